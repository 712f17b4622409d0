// SPDX-License-Identifier: GPL-3.0-or-later
#include "law/credit.h"

#include "law/articlelist.h"
#include "law/edition.h"

#include <QLocale>

namespace law {

namespace {

struct Ratio {
    int num; // units of punishment
    int den; // per days held
};

bool isImprisonment(Punishment p)
{
    switch (p) {
    case Punishment::Prison:
    case Punishment::StrictRegimeColony:
    case Punishment::SpecialRegimeColony:
    case Punishment::GeneralRegimeColony:
    case Punishment::EducationalColony:
    case Punishment::ColonySettlement:
        return true;
    default:
        return false;
    }
}

QString punishmentText(Punishment p)
{
    switch (p) {
    case Punishment::Prison: return QStringLiteral("тюрьма");
    case Punishment::StrictRegimeColony: return QStringLiteral("исправительная колония строгого режима");
    case Punishment::SpecialRegimeColony: return QStringLiteral("исправительная колония особого режима");
    case Punishment::GeneralRegimeColony: return QStringLiteral("исправительная колония общего режима");
    case Punishment::EducationalColony: return QStringLiteral("воспитательная колония");
    case Punishment::ColonySettlement: return QStringLiteral("колония-поселение");
    case Punishment::DisciplinaryUnit: return QStringLiteral("дисциплинарная воинская часть");
    case Punishment::RestrictionOfLiberty: return QStringLiteral("ограничение свободы");
    case Punishment::ForcedLabour: return QStringLiteral("принудительные работы");
    case Punishment::Arrest: return QStringLiteral("арест");
    case Punishment::CorrectiveLabour: return QStringLiteral("исправительные работы");
    case Punishment::MilitaryRestriction: return QStringLiteral("ограничение по военной службе");
    case Punishment::CompulsoryWorks: return QStringLiteral("обязательные работы");
    }
    return QString();
}

QString measureText(Measure m)
{
    switch (m) {
    case Measure::Custody: return QStringLiteral("содержание под стражей");
    case Measure::HouseArrest: return QStringLiteral("домашний арест");
    case Measure::StrictConditions:
        return QStringLiteral("строгие условия, штрафной изолятор или помещение камерного типа");
    case Measure::Detention: return QStringLiteral("задержание");
    case Measure::Ban:
        return QStringLiteral("запрет выходить за пределы жилого помещения (п. 1 ч. 6 ст. 105.1 "
                              "УПК РФ)");
    }
    return QString();
}

struct Rule {
    Ratio ratio;
    QString article; // the part and point that gave it
    QString text;
};

// The ratios of one edition.
struct Edition72 {
    bool byRegime; // ч. 3.1–3.4 exist
};

// ст. 72 ч. 3 "в ред. 186-ФЗ", ч. 3.1, 3.3, 3.4 "дополнение частью — 186-ФЗ", ч. 3.2
// "дополнение частью — 186-ФЗ, в ред. 569-ФЗ" [Код]. Before 186-ФЗ, as the research
// reports the earlier ч. 3: one day of custody for one day of imprisonment, of a
// disciplinary unit or of arrest; for two of restriction of liberty; for three of
// corrective labour or military restriction; for eight hours of compulsory works; house
// arrest counted as custody.
const Parameter<Edition72> &editions72()
{
    static const Parameter<Edition72> p = {{LawId::Original, {false}},
                                           {LawId::Fz186of2018, {true}}};
    return p;
}

// ч. 3.2 as worded on 04.08.2023 [Код]; what 569-ФЗ changed in the list is not known, so
// this list is taken for every day since 186-ФЗ.
bool oneForOne(const CreditInput &in)
{
    static const QList<ArticleRef> listed = {
        {QStringLiteral("205"), {}},   {QStringLiteral("205.1"), {}},
        {QStringLiteral("205.2"), {}}, {QStringLiteral("205.3"), {}},
        {QStringLiteral("205.4"), {}}, {QStringLiteral("205.5"), {}},
        {QStringLiteral("206"), QStringLiteral("3")}, {QStringLiteral("206"), QStringLiteral("4")},
        {QStringLiteral("208"), {}},   {QStringLiteral("209"), {}},
        {QStringLiteral("211"), QStringLiteral("4")}, {QStringLiteral("228"), QStringLiteral("2")},
        {QStringLiteral("228"), QStringLiteral("3")}, {QStringLiteral("228.1"), {}},
        {QStringLiteral("229"), {}},   {QStringLiteral("275"), {}},
        {QStringLiteral("276"), {}},   {QStringLiteral("361"), {}}};
    static const QList<ArticleRef> tied = {{QStringLiteral("277"), {}},
                                           {QStringLiteral("278"), {}},
                                           {QStringLiteral("279"), {}},
                                           {QStringLiteral("360"), {}}};
    return in.especiallyDangerousRecidivism || in.commutedDeathSentence ||
           isListed(listed, in.article, in.part) ||
           (in.terroristConnection && isListed(tied, in.article, in.part));
}

// ч. 3 (both editions): custody against a punishment other than imprisonment.
Ratio otherPunishment(Punishment p, bool after186)
{
    switch (p) {
    case Punishment::DisciplinaryUnit: return after186 ? Ratio{3, 2} : Ratio{1, 1};
    case Punishment::RestrictionOfLiberty: return {2, 1};
    case Punishment::ForcedLabour: return {2, 1};
    case Punishment::Arrest: return after186 ? Ratio{2, 1} : Ratio{1, 1};
    case Punishment::CorrectiveLabour:
    case Punishment::MilitaryRestriction: return {3, 1};
    case Punishment::CompulsoryWorks: return {8, 1};
    default: return {1, 1};
    }
}

Rule directRule(Measure m, const CreditInput &in, LawId law, const Edition72 &e)
{
    const QString art = QStringLiteral("72");
    const Punishment p = in.punishment;
    if (!e.byRegime) {
        if (isImprisonment(p) || m == Measure::StrictConditions)
            return {{1, 1}, cite(art, QStringLiteral("3")),
                    m == Measure::HouseArrest
                        ? QStringLiteral("домашний арест засчитывается как содержание под "
                                         "стражей: один день за один день лишения свободы")
                        : QStringLiteral("один день за один день лишения свободы")};
        Ratio r = otherPunishment(p, false);
        QString text = p == Punishment::CompulsoryWorks
                           ? QStringLiteral("один день за восемь часов обязательных работ")
                           : QStringLiteral("один день за %1 дн. (%2)")
                                 .arg(r.num)
                                 .arg(punishmentText(p));
        if (m == Measure::HouseArrest)
            text += QStringLiteral("; домашний арест засчитывается как содержание под стражей");
        return {r, cite(art, QStringLiteral("3")), text};
    }
    Q_UNUSED(law);
    if (m == Measure::HouseArrest) {
        if (isImprisonment(p))
            return {{1, 2}, cite(art, QStringLiteral("3.4")),
                    QStringLiteral("два дня домашнего ареста за один день лишения свободы")};
        const Ratio r = otherPunishment(p, true);
        return {{r.num, 2 * r.den}, cite(art, QStringLiteral("3.4")),
                QStringLiteral("два дня домашнего ареста за один день содержания под стражей, "
                               "который засчитывается по ч. 3 (%1)")
                    .arg(punishmentText(p))};
    }
    if (!isImprisonment(p)) {
        const Ratio r = otherPunishment(p, true);
        return {r, cite(art, QStringLiteral("3")),
                p == Punishment::CompulsoryWorks
                    ? QStringLiteral("один день за восемь часов обязательных работ")
                    : QStringLiteral("один день за %1 (%2)")
                          .arg(r.den == 1 && r.num == 2 ? QStringLiteral("два дня")
                                                        : r.num == 3 && r.den == 2
                                                              ? QStringLiteral("полтора дня")
                                                              : QStringLiteral("три дня"),
                               punishmentText(p))};
    }
    if (m == Measure::StrictConditions)
        return {{1, 1}, cite(art, QStringLiteral("3.3")),
                QStringLiteral("один день за один день в строгих условиях или в изоляторе")};
    if (oneForOne(in))
        return {{1, 1}, cite(art, QStringLiteral("3.2")),
                QStringLiteral("один день за один день (особо опасный рецидив, замена смертной "
                               "казни или статья из перечня ч. 3.2)")};
    switch (p) {
    case Punishment::GeneralRegimeColony:
    case Punishment::EducationalColony:
        return {{3, 2}, cite(art, QStringLiteral("3.1"), QStringLiteral("б")),
                QStringLiteral("один день за полтора дня (%1)").arg(punishmentText(p))};
    case Punishment::ColonySettlement:
        return {{2, 1}, cite(art, QStringLiteral("3.1"), QStringLiteral("в")),
                QStringLiteral("один день за два дня (колония-поселение)")};
    default:
        return {{1, 1}, cite(art, QStringLiteral("3.1"), QStringLiteral("а")),
                QStringLiteral("один день за один день (%1)").arg(punishmentText(p))};
    }
}

// The two kinds ст. 72 does not name are credited through custody: detention is a day
// of custody, and a day of the ban of п. 1 ч. 6 ст. 105.1 УПК РФ half of one (see the
// steps credit() adds for them, which say what is and is not confirmed).
Rule rule(Measure m, const CreditInput &in, LawId law, const Edition72 &e)
{
    if (m == Measure::Detention) {
        Rule r = directRule(Measure::Custody, in, law, e);
        r.text = QStringLiteral("как содержание под стражей: ") + r.text;
        return r;
    }
    if (m == Measure::Ban) {
        Rule r = directRule(Measure::Custody, in, law, e);
        r.ratio.den *= 2;
        r.text = QStringLiteral("два дня запрета за один день содержания под стражей, а он — ") +
                 r.text;
        return r;
    }
    return directRule(m, in, law, e);
}

QString number(double v)
{
    return QLocale(QLocale::Russian).toString(v, 'g', 10);
}

} // namespace

Answer<Credit> credit(const CreditInput &input)
{
    Answer<Credit> a;
    a.value.hours = input.punishment == Punishment::CompulsoryWorks;
    const QDate today = input.today.isValid() ? input.today : QDate::currentDate();
    const QString unit = a.value.hours ? QStringLiteral("ч.") : QStringLiteral("дн.");
    a.steps.append({QStringLiteral("Дни меры пресечения считаются включительно: и день "
                                   "задержания, и день вступления приговора в законную силу."),
                    QString(), QString(), Step::Kind::Convention});
    const QList<LawId> laws = editions72().laws();

    if (input.committed.isValid())
        // Обзор судебной практики Верховного Суда РФ, утверждённый его Президиумом
        // (consultant.ru, cons_doc_LAW_409601), п. 1: house arrest of a person who committed
        // the crime before 14.07.2018 counts one day for one day, also while it went on
        // after that day, since ч. 3.4 worsens the position and has no retroactive force.
        a.steps.append({QStringLiteral("Редакции ст. 72 сравниваются со дня преступления (%1): "
                                       "закон, ухудшающий положение, не применяется к "
                                       "преступлению, совершённому до его вступления в силу, "
                                       "и ко всем дням меры, даже после этого дня; так "
                                       "разъясняет практику Верховный Суд РФ (домашний арест "
                                       "при преступлении до 14.07.2018 — день за день).")
                            .arg(dayText(input.committed)),
                        cite(QStringLiteral("10"), QStringLiteral("1")),
                        editionText(LawId::Original), Step::Kind::Choice});
    else if (!input.periods.isEmpty())
        a.steps.append({QStringLiteral("День преступления не указан: каждый день меры засчитан "
                                       "по редакции, действовавшей в этот день, или более "
                                       "поздней. Если преступление совершено до 14.07.2018, "
                                       "домашний арест и после этого дня засчитывается день "
                                       "за день: укажите день преступления."),
                        QString(), QString(), Step::Kind::Assumption});
    bool detention = false;
    bool ban = false;
    for (const MeasurePeriod &mp : input.periods) {
        detention = detention || (mp.measure == Measure::Detention && daysBothIncluded(mp.period) > 0);
        ban = ban || (mp.measure == Measure::Ban && daysBothIncluded(mp.period) > 0);
    }
    if (detention)
        a.steps.append({QStringLiteral("Задержание по подозрению засчитано как содержание под "
                                       "стражей: в срок содержания под стражей засчитывается "
                                       "время задержания (п. 1 ч. 10 ст. 109 УПК РФ; текст "
                                       "УПК РФ программой не сверен)."),
                        cite(QStringLiteral("72"), QStringLiteral("3.1")), QString(),
                        Step::Kind::Uncertain});
    if (ban)
        a.steps.append({QStringLiteral("Статья 72 не называет запрет определённых действий "
                                       "(мера введена Федеральным законом от 18.04.2018 "
                                       "№ 72-ФЗ). Зачтено только время запрета выходить за "
                                       "пределы жилого помещения (п. 1 ч. 6 ст. 105.1 УПК РФ): "
                                       "два дня запрета за один день содержания под стражей "
                                       "(п. 1.1 ч. 10 ст. 109 УПК РФ), а тот — по ст. 72. Суды "
                                       "засчитывают его по-разному (есть и расчёт «два дня "
                                       "запрета за один день лишения свободы»); текст УПК РФ "
                                       "программой не сверен."),
                        cite(QStringLiteral("72"), QStringLiteral("3.1")), QString(),
                        Step::Kind::Uncertain});

    for (const MeasurePeriod &mp : input.periods) {
        if (daysBothIncluded(mp.period) == 0)
            continue;
        // The period split at each day a law of ст. 72 came into force within it.
        QList<QDate> cuts = comparedDays(mp.period.from, mp.period.to, laws);
        for (qsizetype i = 0; i < cuts.size(); ++i) {
            const Period piece{cuts[i], i + 1 < cuts.size() ? cuts[i + 1].addDays(-1)
                                                            : mp.period.to};
            const qint64 days = daysBothIncluded(piece);
            // ст. 10: each day is credited by the edition then in force or a later one
            // up to today, whichever credits more.
            Rule best{{0, 1}, QString(), QString()};
            LawId bestLaw = LawId::Original;
            QStringList others;
            const QDate from = input.committed.isValid() && input.committed < piece.from
                                   ? input.committed
                                   : piece.from;
            for (const QDate &day : comparedDays(from, today, laws)) {
                const auto &[law, e] = editions72().at(day);
                const Rule r = rule(mp.measure, input, law, e);
                if (double(r.ratio.num) / r.ratio.den >
                    double(best.ratio.num) / best.ratio.den + 1e-12) {
                    if (!best.article.isEmpty())
                        others << editionText(bestLaw, laws) + QStringLiteral(": ") + best.text;
                    best = r;
                    bestLaw = law;
                } else if (!best.article.isEmpty() && r.text != best.text) {
                    others << editionText(law, laws) + QStringLiteral(": ") + r.text;
                }
            }
            const double credited = double(days) * best.ratio.num / best.ratio.den;
            a.value.days += credited;
            QString what = measureText(mp.measure);
            what[0] = what[0].toUpper();
            a.steps.append({QStringLiteral("%1 с %2 по %3 — %4 дн.: %5; засчитано %6 %7")
                                .arg(what, dayText(piece.from),
                                     dayText(piece.to))
                                .arg(days)
                                .arg(best.text, number(credited), unit),
                            best.article, editionText(bestLaw, laws)});
            for (const QString &other : others)
                a.steps.append({QStringLiteral("Не применена как менее благоприятная (ст. 10): ") +
                                    other + QLatin1Char('.'),
                                cite(QStringLiteral("10"), QStringLiteral("1")),
                                editionText(LawId::Original), Step::Kind::Choice});
        }
    }
    a.steps.append({QStringLiteral("Всего засчитано %1 %2 (%3).")
                        .arg(number(a.value.days), unit, punishmentText(input.punishment)),
                    QString(), QString()});
    return a;
}

} // namespace law
