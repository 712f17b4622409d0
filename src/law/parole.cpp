// SPDX-License-Identifier: GPL-3.0-or-later
#include "law/parole.h"

#include "law/articlelist.h"
#include "law/days.h"
#include "law/edition.h"
#include "law/retroactivity.h"

#include <QLocale>

namespace law {

namespace {

struct Fraction {
    int num;
    int den;
    QString point; // of ч. 3 ст. 79, or of ст. 93
    QString what;
};

struct AdultRules {
    bool hasMinors;     // п. «г»: crimes against the sexual inviolability of minors
    bool hasDrugs;      // п. «г»: grave and especially grave drug-trafficking crimes
    QList<ArticleRef> listedArticles; // п. «г»: by article
    bool hasUnder14;    // п. «д»
    bool hasWomanShare; // ч. 3.1
};

// ст. 79 ч. 3 пп. «а»–«в» "в ред. 25-ФЗ"; п. «г» "дополнение пунктом — 215-ФЗ, в ред. 245-ФЗ,
// 352-ФЗ, 18-ФЗ, 302-ФЗ, 375-ФЗ"; п. «д» "дополнение пунктом — 14-ФЗ"; ч. 3.1 "дополнение
// частью — 260-ФЗ" [Код]. The notes do not say which law put which article into п. «г»:
// drug crimes are given to 18-ФЗ and minors to 215-ФЗ as the research says; ст. 210 to
// 245-ФЗ, which gave ст. 210 its wording; ст. 205–205.5 to 302-ФЗ, which enacted
// ст. 205.3–205.5; ст. 361 to 375-ФЗ, which enacted it. The wording before 25-ФЗ is not
// confirmed by any source seen, so this parameter starts with 25-ФЗ.
const Parameter<AdultRules> &adultRules()
{
    static const QList<ArticleRef> terror = {
        {QStringLiteral("205"), {}},   {QStringLiteral("205.1"), {}}, {QStringLiteral("205.2"), {}},
        {QStringLiteral("205.3"), {}}, {QStringLiteral("205.4"), {}}, {QStringLiteral("205.5"), {}}};
    static const QList<ArticleRef> with210 = {{QStringLiteral("210"), {}}};
    static const QList<ArticleRef> with361 = {{QStringLiteral("361"), {}}};
    static const Parameter<AdultRules> p = {
        {LawId::Fz25of2001, {false, false, {}, false, false}},
        {LawId::Fz215of2009, {true, false, {}, false, false}},
        {LawId::Fz245of2009, {true, false, with210, false, false}},
        {LawId::Fz14of2012, {true, false, with210, true, false}},
        {LawId::Fz18of2012, {true, true, with210, true, false}},
        {LawId::Fz302of2013, {true, true, terror + with210, true, false}},
        {LawId::Fz375of2016, {true, true, terror + with210 + with361, true, false}},
        {LawId::Fz260of2020, {true, true, terror + with210 + with361, true, true}},
    };
    return p;
}

struct JuvenileRules {
    bool graveAtThird; // п. «а» covers grave crimes (since 162-ФЗ)
    bool hasWomanShare; // ч. 2 (since 260-ФЗ)
};

// ст. 93 "в ред. 260-ФЗ" [Код]; before it 162-ФЗ gave one third for small, medium and
// grave and two thirds for especially grave, and the Code as enacted one half for grave
// crimes (the research's reading; not confirmed by an official text).
const Parameter<JuvenileRules> &juvenileRules()
{
    static const Parameter<JuvenileRules> p = {
        {LawId::Original, {false, false}},
        {LawId::Fz162of2003, {true, false}},
        {LawId::Fz260of2020, {true, true}},
    };
    return p;
}

QString fractionText(int num, int den)
{
    if (num == 1 && den == 2)
        return QStringLiteral("половина");
    if (num == 1 && den == 3)
        return QStringLiteral("одна треть");
    if (num == 2 && den == 3)
        return QStringLiteral("две трети");
    if (num == 3 && den == 4)
        return QStringLiteral("три четверти");
    if (num == 4 && den == 5)
        return QStringLiteral("четыре пятых");
    if (num == 1 && den == 4)
        return QStringLiteral("одна четверть");
    return QStringLiteral("%1/%2").arg(num).arg(den);
}

QString yearsText(double years)
{
    const qint64 days = qRound64(years * 365.25);
    const int months = int(years * 12 + 1e-9);
    QString text = QLocale(QLocale::Russian).toString(years, 'f', 2) + QStringLiteral(" г.");
    if (std::abs(years * 12 - months) < 1e-9)
        return text + QStringLiteral(" (") + monthsText(months) + QLatin1Char(')');
    return text + QStringLiteral(" (около %1 дн.)").arg(days);
}

struct Computed {
    ParoleShare value;
    QList<Step> steps;
};

Computed adult(const ParoleInput &in, const QDate &day)
{
    Computed c;
    const auto &[law, r] = adultRules().at(day);
    const QString ed = editionText(law);
    const QString ed25 = editionText(LawId::Fz25of2001);
    const QString art = QStringLiteral("79");
    if (adultRules().startsAfter(day))
        c.steps.append({QStringLiteral("Доли ч. 3 ст. 79 в редакции до Федерального закона от "
                                       "09.03.2001 № 25-ФЗ не подтверждены источником; применены "
                                       "доли в ред. этого закона."),
                        cite(art, QStringLiteral("3")), ed25, Step::Kind::Uncertain});

    Fraction f{1, 3, QStringLiteral("а"), QStringLiteral("за преступление небольшой или средней "
                                                          "тяжести — не менее одной трети")};
    QString fEdition = ed25;
    const Category cat = *in.category;
    if (cat == Category::Grave)
        f = {1, 2, QStringLiteral("б"), QStringLiteral("за тяжкое преступление — не менее "
                                                        "половины")};
    if (cat == Category::EspeciallyGrave)
        f = {2, 3, QStringLiteral("в"), QStringLiteral("за особо тяжкое преступление — не менее "
                                                        "двух третей")};
    const auto raise = [&](const Fraction &g, const QString &edition) {
        if (g.num * f.den > f.num * g.den) {
            f = g;
            fEdition = edition;
        }
    };
    if (in.earlierParoleRevoked)
        raise({2, 3, QStringLiteral("в"),
               QStringLiteral("лицу, ранее освобождавшемуся условно-досрочно, если освобождение "
                              "было отменено по ч. 7 ст. 79, — не менее двух третей")},
              ed25);
    const bool listed = isListed(r.listedArticles, in.article, QString());
    const bool drugs = r.hasDrugs && in.drugTrafficking && cat >= Category::Grave;
    const bool minors = r.hasMinors && in.sexualCrimeAgainst != MinorVictim::None;
    if (minors || drugs || listed) {
        QString why = minors  ? QStringLiteral("за преступление против половой "
                                               "неприкосновенности несовершеннолетнего")
                      : drugs ? QStringLiteral("за тяжкое или особо тяжкое преступление, "
                                               "связанное с незаконным оборотом наркотических "
                                               "средств")
                              : QStringLiteral("за преступление по ст. ") + in.article;
        raise({3, 4, QStringLiteral("г"), why + QStringLiteral(" — не менее трёх четвертей")}, ed);
        if (listed && !minors && !drugs)
            c.steps.append({QStringLiteral("Каким законом ст. %1 включена в п. «г», примечания к "
                                           "тексту Кодекса не говорят; принято: %2.")
                                .arg(in.article, lawName(law)),
                            cite(art, QStringLiteral("3"), QStringLiteral("г")), ed,
                            Step::Kind::Uncertain});
    }
    if (r.hasUnder14 && in.sexualCrimeAgainst == MinorVictim::Under14)
        raise({4, 5, QStringLiteral("д"),
               QStringLiteral("за преступление против половой неприкосновенности "
                              "несовершеннолетнего, не достигшего четырнадцати лет, — не менее "
                              "четырёх пятых")},
              editionText(LawId::Fz14of2012));

    QString partOf = QStringLiteral("3");
    if (r.hasWomanShare && in.womanWithChild && cat == Category::Small && f.point == "а") {
        f = {1, 4, QString(), QStringLiteral("беременной женщине или женщине с ребёнком в доме "
                                             "ребёнка исправительного учреждения за преступление "
                                             "небольшой тяжести — не менее одной четверти")};
        partOf = QStringLiteral("3.1");
        fEdition = editionText(LawId::Fz260of2020);
    }
    c.value.numerator = f.num;
    c.value.denominator = f.den;
    c.steps.append({QStringLiteral("Фактически отбыть нужно %1.").arg(f.what),
                    cite(art, partOf, f.point), fEdition});
    return c;
}

Computed juvenile(const ParoleInput &in, const QDate &day)
{
    Computed c;
    const auto &[law, r] = juvenileRules().at(day);
    const QString ed = editionText(law);
    const QString art = QStringLiteral("93");
    const Category cat = *in.category;
    Fraction f{1, 3, QStringLiteral("а"), QString()};
    if (cat == Category::EspeciallyGrave)
        f = {2, 3, r.graveAtThird ? QStringLiteral("б") : QStringLiteral("в"), QString()};
    else if (cat == Category::Grave && !r.graveAtThird)
        f = {1, 2, QStringLiteral("б"), QString()};
    QString part = r.hasWomanShare ? QStringLiteral("1") : QString();
    if (r.hasWomanShare && in.womanWithChild && cat == Category::Small) {
        f = {1, 4, QString(), QString()};
        part = QStringLiteral("2");
    }
    c.value.numerator = f.num;
    c.value.denominator = f.den;
    c.steps.append({QStringLiteral("Преступление совершено в несовершеннолетнем возрасте: за %1 "
                                   "фактически отбыть нужно не менее %2 срока.")
                        .arg(categoryText(cat), fractionText(f.num, f.den)),
                    cite(art, part, f.point), ed});
    if (law == LawId::Original)
        c.steps.append({QStringLiteral("Доли ст. 93 до Федерального закона от 08.12.2003 № 162-ФЗ "
                                       "взяты из исследования и не сверены с официальным текстом."),
                        cite(art), ed, Step::Kind::Uncertain});
    if (in.earlierParoleRevoked)
        c.steps.append({QStringLiteral("Ст. 93 не повышает долю после отмены прежнего "
                                       "условно-досрочного освобождения; отметка не учтена."),
                        cite(art), ed, Step::Kind::Assumption});
    return c;
}

Computed compute(const ParoleInput &in, const QDate &day)
{
    Computed c;
    if (in.life) {
        const QString ed = editionText(LawId::Fz162of2003);
        c.value.requiredYears = 25;
        c.steps.append({QStringLiteral("Пожизненное лишение свободы: фактически отбыть нужно не "
                                       "менее двадцати пяти лет, без злостных нарушений порядка "
                                       "отбывания наказания в течение предшествующих трёх лет; "
                                       "новое тяжкое или особо тяжкое преступление в период "
                                       "отбывания исключает освобождение."),
                        cite(QStringLiteral("79"), QStringLiteral("5")), ed});
        if (in.servedYears)
            c.value.mayApply = *in.servedYears >= 25 && in.noMaliciousViolations &&
                               !in.newGraveCrimeDuringLife;
        return c;
    }
    c = in.juvenile ? juvenile(in, day) : adult(in, day);
    ParoleShare &v = c.value;
    v.requiredYears = in.termYears * v.numerator / v.denominator;
    c.steps.append({QStringLiteral("Назначено %1: %2 срока — %3.")
                        .arg(yearsText(in.termYears), fractionText(v.numerator, v.denominator),
                             yearsText(v.requiredYears)),
                    QString(), QString()});
    if (v.requiredYears < 0.5) {
        v.requiredYears = 0.5;
        v.floorApplied = true;
        c.steps.append({QStringLiteral("Фактически отбытый срок лишения свободы не может быть "
                                       "менее шести месяцев: нужно отбыть не менее 6 месяцев."),
                        cite(QStringLiteral("79"), QStringLiteral("4")),
                        editionText(LawId::Original)});
        if (in.juvenile)
            c.steps.append({QStringLiteral("Ст. 93 своего минимума не устанавливает; применена "
                                           "общая норма ч. 4 ст. 79."),
                            cite(QStringLiteral("93")), QString(), Step::Kind::Assumption});
    }
    if (in.servedYears)
        v.mayApply = *in.servedYears >= v.requiredYears;
    return c;
}

QString summary(const ParoleShare &v, bool life)
{
    if (life)
        return QStringLiteral("не менее 25 лет");
    return QStringLiteral("%1 срока, не менее %2")
        .arg(fractionText(v.numerator, v.denominator), yearsText(v.requiredYears));
}

QList<LawId> rulingLaws(const ParoleInput &in)
{
    return in.juvenile ? juvenileRules().laws() : adultRules().laws();
}

} // namespace

Answer<ParoleShare> paroleShare(const ParoleInput &input)
{
    Answer<ParoleShare> a;
    ParoleInput in = input;
    const QDate today = in.today.isValid() ? in.today : QDate::currentDate();
    if (!in.life && !in.category) {
        a.steps.append({QStringLiteral("Категория преступления не указана: долю срока определить "
                                       "нельзя."),
                        cite(QStringLiteral("79"), QStringLiteral("3")), QString(),
                        Step::Kind::Assumption});
        return a;
    }
    if (!in.committed.isValid()) {
        in.committed = today;
        a.steps.append({QStringLiteral("Дата преступления не указана: применена редакция, "
                                       "действующая на день расчёта. Дата преступления позволит "
                                       "сравнить редакции по ст. 10."),
                        QString(), QString(), Step::Kind::Assumption});
    }
    if (!in.life && !in.juvenile && in.article.trimmed().isEmpty())
        a.steps.append({QStringLiteral("Статья не указана: повышенные доли пп. «г» и «д» ч. 3 "
                                       "ст. 79 проверены только по отметкам о виде преступления. "
                                       "Статья преступления позволит проверить перечень п. «г»."),
                        cite(QStringLiteral("79"), QStringLiteral("3"), QStringLiteral("г")),
                        QString(), Step::Kind::Assumption});

    const QList<LawId> laws = rulingLaws(in);
    QList<Outcome<ParoleShare>> outcomes;
    QList<QList<Step>> stepsByDay;
    for (const QDate &day : comparedDays(in.committed, today, laws)) {
        Computed c = compute(in, day);
        outcomes.append({lastInForce(laws, day), c.value, summary(c.value, in.life)});
        stepsByDay.append(c.steps);
    }
    const qsizetype chosen = mostFavourable<ParoleShare>(
        outcomes, [](const ParoleShare &x, const ParoleShare &y) {
            return x.requiredYears < y.requiredYears - 1e-9;
        });
    a.value = outcomes[chosen].result;
    a.steps += stepsByDay[chosen];
    if (!in.servedYears)
        a.steps.append({QStringLiteral("Отбытый срок не указан: ответ даёт только необходимую "
                                       "часть срока."),
                        QString(), QString(), Step::Kind::Assumption});
    else
        a.steps.append({QStringLiteral("Отбыто %1: условно-досрочное освобождение %2.")
                            .arg(yearsText(*in.servedYears),
                                 *a.value.mayApply ? QStringLiteral("может быть применено")
                                                   : QStringLiteral("не может быть применено")),
                        QString(), QString()});

    explainOutcomes(a.steps, QStringLiteral("часть срока, которую нужно отбыть"),
                  cite(in.juvenile ? QStringLiteral("93") : QStringLiteral("79")), outcomes, chosen);
    return a;
}

} // namespace law
