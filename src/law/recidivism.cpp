// SPDX-License-Identifier: GPL-3.0-or-later
#include "law/recidivism.h"

#include "law/edition.h"
#include "law/retroactivity.h"

namespace law {

namespace {

enum class Wording { Enacted, Of2003 };

// ст. 18 "статья в ред. 162-ФЗ" [Код]; the Code as enacted as the research reads it
// (zakonbase.ru, the edition of 13.06.1996), not confirmed by an official text.
const Parameter<Wording> &wordings()
{
    static const Parameter<Wording> p = {{LawId::Original, Wording::Enacted},
                                         {LawId::Fz162of2003, Wording::Of2003}};
    return p;
}

bool realPrison(const PriorConviction &p)
{
    return p.imprisonment && (!p.conditional || p.sentToServe);
}

struct Computed {
    Recidivism value = Recidivism::None;
    QList<Step> steps;
};

Computed of2003(const RecidivismInput &in, const QString &ed)
{
    Computed c;
    const QString art = QStringLiteral("18");
    if (in.guilt != Guilt::Intentional) {
        c.steps.append({QStringLiteral("Новое преступление неосторожное: рецидива нет."),
                        cite(art, QStringLiteral("1")), ed});
        return c;
    }
    int counted = 0, medium = 0, grave = 0, especially = 0, graveOrMoreReal = 0;
    int skippedSmall = 0, skippedJuvenile = 0, skippedConditional = 0, skippedExpunged = 0,
        skippedCareless = 0;
    for (const PriorConviction &p : in.priors) {
        if (p.expunged) {
            ++skippedExpunged;
            continue;
        }
        if (p.guilt != Guilt::Intentional) {
            ++skippedCareless;
            continue;
        }
        if (p.category == Category::Small) {
            ++skippedSmall;
            continue;
        }
        if (p.juvenile) {
            ++skippedJuvenile;
            continue;
        }
        if (p.conditional && !p.sentToServe) {
            ++skippedConditional;
            continue;
        }
        ++counted;
        const bool real = realPrison(p);
        medium += p.category == Category::Medium && p.imprisonment;
        grave += p.category == Category::Grave && real;
        especially += p.category == Category::EspeciallyGrave;
        graveOrMoreReal += p.category >= Category::Grave && real;
    }
    const auto skipped = [&](int n, const QString &why, const QString &point) {
        if (n > 0)
            c.steps.append({QStringLiteral("Не учтено судимостей: %1 — %2.").arg(n).arg(why),
                            cite(art, QStringLiteral("4"), point), ed});
    };
    skipped(skippedExpunged, QStringLiteral("погашены или сняты"), QStringLiteral("в"));
    skipped(skippedCareless, QStringLiteral("за неосторожные преступления"), QString());
    skipped(skippedSmall, QStringLiteral("за умышленные преступления небольшой тяжести"),
            QStringLiteral("а"));
    skipped(skippedJuvenile, QStringLiteral("за преступления, совершённые до восемнадцати лет"),
            QStringLiteral("б"));
    skipped(skippedConditional,
            QStringLiteral("условное осуждение или отсрочка, которые не отменялись"),
            QStringLiteral("в"));
    if (skippedCareless > 0)
        c.steps.last().article = cite(art, QStringLiteral("1"));

    if (counted == 0) {
        c.steps.append({QStringLiteral("Учитываемых судимостей за умышленные преступления нет: "
                                       "рецидива нет."),
                        cite(art, QStringLiteral("1")), ed});
        return c;
    }
    const bool newGrave = in.category == Category::Grave;
    const bool newEspecially = in.category == Category::EspeciallyGrave;
    if (newGrave && in.realImprisonment && grave >= 2) {
        c.value = Recidivism::EspeciallyDangerous;
        c.steps.append({QStringLiteral("Тяжкое преступление с реальным лишением свободы после "
                                       "двух осуждений за тяжкие преступления к реальному "
                                       "лишению свободы: рецидив особо опасный."),
                        cite(art, QStringLiteral("3"), QStringLiteral("а")), ed});
    } else if (newEspecially && (grave >= 2 || especially >= 1)) {
        c.value = Recidivism::EspeciallyDangerous;
        c.steps.append({QStringLiteral("Особо тяжкое преступление после двух осуждений за тяжкие "
                                       "или осуждения за особо тяжкое преступление: рецидив "
                                       "особо опасный."),
                        cite(art, QStringLiteral("3"), QStringLiteral("б")), ed});
    } else if (newGrave && in.realImprisonment && medium >= 2) {
        c.value = Recidivism::Dangerous;
        c.steps.append({QStringLiteral("Тяжкое преступление с реальным лишением свободы после "
                                       "двух и более осуждений за умышленные преступления "
                                       "средней тяжести к лишению свободы: рецидив опасный."),
                        cite(art, QStringLiteral("2"), QStringLiteral("а")), ed});
    } else if (newGrave && graveOrMoreReal >= 1) {
        c.value = Recidivism::Dangerous;
        c.steps.append({QStringLiteral("Тяжкое преступление после осуждения за тяжкое или особо "
                                       "тяжкое преступление к реальному лишению свободы: рецидив "
                                       "опасный."),
                        cite(art, QStringLiteral("2"), QStringLiteral("б")), ed});
    } else {
        c.value = Recidivism::Simple;
        c.steps.append({QStringLiteral("Умышленное преступление лица, имеющего судимость за "
                                       "умышленное преступление: рецидив (не опасный)."),
                        cite(art, QStringLiteral("1")), ed});
    }
    return c;
}

Computed enacted(const RecidivismInput &in, const QString &ed)
{
    Computed c;
    const QString art = QStringLiteral("18");
    c.steps.append({QStringLiteral("Первоначальная редакция ст. 18 взята из исследования и не "
                                   "сверена с официальным текстом."),
                    cite(art), ed, Step::Kind::Uncertain});
    if (in.guilt != Guilt::Intentional) {
        c.steps.append({QStringLiteral("Новое преступление неосторожное: рецидива нет."),
                        cite(art, QStringLiteral("1")), ed});
        return c;
    }
    int intentional = 0, imprisoned = 0, imprisonedMediumOrGrave = 0, graveOrMore = 0,
        skipped = 0;
    for (const PriorConviction &p : in.priors) {
        if (p.expunged || p.juvenile) {
            ++skipped;
            continue;
        }
        if (p.guilt != Guilt::Intentional)
            continue;
        ++intentional;
        imprisoned += p.imprisonment;
        imprisonedMediumOrGrave += p.imprisonment && (p.category == Category::Medium ||
                                                      p.category == Category::Grave);
        graveOrMore += p.category >= Category::Grave;
    }
    if (skipped > 0)
        c.steps.append({QStringLiteral("Не учтено судимостей: %1 — погашенные, снятые или за "
                                       "преступления, совершённые до восемнадцати лет.")
                            .arg(skipped),
                        cite(art, QStringLiteral("4")), ed});
    if (intentional == 0) {
        c.steps.append({QStringLiteral("Учитываемых судимостей за умышленные преступления нет: "
                                       "рецидива нет."),
                        cite(art, QStringLiteral("1")), ed});
        return c;
    }
    const bool real = in.realImprisonment;
    if ((real && imprisonedMediumOrGrave >= 3) ||
        (in.category == Category::Grave && graveOrMore >= 2) ||
        (in.category == Category::EspeciallyGrave && graveOrMore >= 1)) {
        c.value = Recidivism::EspeciallyDangerous;
        c.steps.append({QStringLiteral("Рецидив особо опасный."), cite(art, QStringLiteral("3")),
                        ed});
    } else if ((real && imprisoned >= 2) ||
               (in.category >= Category::Grave && graveOrMore >= 1)) {
        c.value = Recidivism::Dangerous;
        c.steps.append({QStringLiteral("Рецидив опасный."), cite(art, QStringLiteral("2")), ed});
    } else {
        c.value = Recidivism::Simple;
        c.steps.append({QStringLiteral("Умышленное преступление лица, ранее осуждённого за "
                                       "умышленное преступление: рецидив (не опасный)."),
                        cite(art, QStringLiteral("1")), ed});
    }
    return c;
}

} // namespace

QString recidivismText(Recidivism kind)
{
    switch (kind) {
    case Recidivism::None: return QStringLiteral("рецидива нет");
    case Recidivism::Simple: return QStringLiteral("рецидив (не опасный)");
    case Recidivism::Dangerous: return QStringLiteral("опасный рецидив");
    case Recidivism::EspeciallyDangerous: return QStringLiteral("особо опасный рецидив");
    }
    return QString();
}

Answer<Recidivism> recidivism(const RecidivismInput &input)
{
    Answer<Recidivism> a;
    RecidivismInput in = input;
    const QDate today = in.today.isValid() ? in.today : QDate::currentDate();
    if (!in.committed.isValid()) {
        in.committed = today;
        a.steps.append({QStringLiteral("Дата нового преступления не указана: применена "
                                       "редакция, действующая на день расчёта."),
                        QString(), QString(), Step::Kind::Assumption});
    }
    const QList<LawId> laws = wordings().laws();
    QList<Outcome<Recidivism>> outcomes;
    QList<QList<Step>> stepsByDay;
    for (const QDate &day : comparedDays(in.committed, today, laws)) {
        const auto &[law, w] = wordings().at(day);
        const QString ed = editionText(law, laws);
        Computed c = w == Wording::Enacted ? enacted(in, ed) : of2003(in, ed);
        outcomes.append({law, c.value, recidivismText(c.value)});
        stepsByDay.append(c.steps);
    }
    const qsizetype chosen = mostFavourable<Recidivism>(
        outcomes, [](const Recidivism &x, const Recidivism &y) { return x < y; });
    a.value = outcomes[chosen].result;
    a.steps += stepsByDay[chosen];
    explainOutcomes(a.steps, QStringLiteral("вид рецидива"), cite(QStringLiteral("18")), outcomes, chosen);
    return a;
}

} // namespace law
