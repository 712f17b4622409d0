// SPDX-License-Identifier: GPL-3.0-or-later
#include "recidivismexplanation.h"

#include "lawinputs.h"
#include "recidivism.h"

#include "law/bycrimeday.h"
#include "law/edition.h"
#include "law/recidivism.h"

namespace {

// Whether the page's text says the same as the law's kind: the page has one text,
// "Рецидив не опасный", for no recidivism and for simple recidivism alike.
bool sameAsShown(const QString &shown, law::Recidivism kind)
{
    // Both None and Simple compare against the not-dangerous text, because the page shows one text
    // for both. Any text other than the three known ones gives false. The return after the switch
    // is reached only for a value outside the four enumerators.
    switch (kind) {
    case law::Recidivism::None:
    case law::Recidivism::Simple: return shown == RecidivismText::notDangerous();
    case law::Recidivism::Dangerous: return shown == RecidivismText::dangerous();
    case law::Recidivism::EspeciallyDangerous: return shown == RecidivismText::especiallyDangerous();
    }
    return false;
}

// Builds the steps that retell how the page itself counted. The first step gives the reckoning's
// counts of prior convictions by category. Then exactly one step names the ст. 18 condition that
// decided the page's answer. For example, medium=2 with condition GraveAfterTwoMediumReal yields
// the count step and then a step citing ч. 2 п. «а».
QList<law::Step> pageSteps(const QString &newCrime, const RecidivismReckoning &r)
{
    using C = RecidivismReckoning::Condition;
    // Every step of the page's own reasoning cites the same edition, so it is computed once here.
    const QString ed = law::editionText(law::LawId::Fz162of2003);
    const QString art = QStringLiteral("18");
    QList<law::Step> steps;
    // The counts are taken as the reckoning produced them and are not recounted here, so this step
    // always agrees with the page's label.
    steps.append({QStringLiteral("Учтены судимости с реальным лишением свободы, без отсрочки "
                                 "исполнения и не погашенные: средней тяжести — %1, тяжких "
                                 "(с особо тяжкими) — %2, особо тяжких — %3.")
                      .arg(r.medium)
                      .arg(r.grave)
                      .arg(r.especiallyGrave),
                  law::cite(art, QStringLiteral("4"), QStringLiteral("в")), ed});
    switch (r.condition) {
    case C::GraveAfterTwoGraveReal:
        steps.append({QStringLiteral("Новое тяжкое преступление с реальным лишением свободы после "
                                     "двух судимостей за тяжкие: рецидив особо опасный."),
                      law::cite(art, QStringLiteral("3"), QStringLiteral("а")), ed});
        break;
    case C::EspeciallyGraveAfterGrave:
        steps.append({QStringLiteral("Новое особо тяжкое преступление после двух судимостей за "
                                     "тяжкие или судимости за особо тяжкое: рецидив особо "
                                     "опасный."),
                      law::cite(art, QStringLiteral("3"), QStringLiteral("б")), ed});
        break;
    case C::GraveAfterTwoMediumReal:
        steps.append({QStringLiteral("Новое тяжкое преступление с реальным лишением свободы после "
                                     "двух судимостей за преступления средней тяжести: рецидив "
                                     "опасный."),
                      law::cite(art, QStringLiteral("2"), QStringLiteral("а")), ed});
        break;
    case C::GraveAfterGrave:
        steps.append({QStringLiteral("Новое тяжкое преступление после судимости за тяжкое или "
                                     "особо тяжкое: рецидив опасный."),
                      law::cite(art, QStringLiteral("2"), QStringLiteral("б")), ed});
        break;
    // With no condition met, the step quotes the new crime's severity text so the reader sees what
    // was checked.
    case C::None:
        steps.append({QStringLiteral("Новое преступление — «%1»: условия ч. 2 и ч. 3 ст. 18 не "
                                     "выполнены, ответ «Рецидив не опасный».")
                          .arg(newCrime),
                      law::cite(art), ed});
        break;
    }
    return steps;
}

} // namespace

// The result has the page's own steps first, then assumption steps, then one difference line per
// crime-day period where ст. 18 gives another kind. The function returns early with only the
// page's steps and one assumption when the new crime has no category.
law::Explanation recidivismExplanation(const QString &newCrime,
                                       std::optional<law::Guilt> newCrimeGuilt,
                                       bool realImprisonment, const QList<ConvictionRow> &priors,
                                       const RecidivismReckoning &reckoning, const QDate &today)
{
    law::Explanation e;
    const QString &shown = reckoning.text;
    e.steps = pageSteps(newCrime, reckoning);
    // The severity text is all this function knows of the new crime. Without a category there is
    // nothing to feed the law, so the law comparison is skipped.
    const std::optional<law::Category> category = categoryOfSeverity(newCrime);
    if (!category) {
        e.steps.append({QStringLiteral("Статья нового преступления не выбрана или у неё нет "
                                       "категории: вид рецидива не определить."),
                        law::cite(QStringLiteral("18")), QString(), law::Step::Kind::Assumption});
        return e;
    }

    law::RecidivismInput in;
    in.category = *category;
    // An unknown form of guilt is treated as intentional. The assumption step added below records
    // that choice on the page.
    in.guilt = newCrimeGuilt.value_or(law::Guilt::Intentional);
    in.realImprisonment = realImprisonment;
    in.today = today;
    // Prior rows whose heaviness maps to no category are left out of the input but counted, so the
    // explanation can say how many were ignored.
    int withoutCategory = 0;
    for (const ConvictionRow &row : priors) {
        const std::optional<law::Category> c = categoryOfSeverity(row.heaviness);
        if (!c) {
            ++withoutCategory;
            continue;
        }
        // Each prior's flags are copied as the page holds them. The expunged flag is the page's
        // own, reckoned from the conviction date, as the later assumption step explains.
        law::PriorConviction p;
        p.category = *c;
        p.juvenile = row.infancy;
        p.imprisonment = row.deprivation;
        p.conditional = row.respite;
        p.expunged = row.expunged;
        in.priors.append(p);
    }

    // Exactly one of these two guilt assumptions is always added, since prior convictions never
    // carry a form of guilt.
    if (!newCrimeGuilt)
        e.steps.append({QStringLiteral("Форма вины не указана: новое и прежние преступления "
                                       "приняты умышленными."),
                        law::cite(QStringLiteral("18"), QStringLiteral("1")), QString(),
                        law::Step::Kind::Assumption});
    else
        e.steps.append({QStringLiteral("Прежние преступления приняты умышленными: форма вины "
                                       "судимости в списке не хранится."),
                        law::cite(QStringLiteral("18"), QStringLiteral("1")), QString(),
                        law::Step::Kind::Assumption});
    // This assumption is shown only when at least one prior reached the law input, since otherwise
    // no expunged flag was used.
    if (!in.priors.isEmpty())
        e.steps.append({QStringLiteral("Погашение судимостей взято из столбца «Судимость "
                                       "погашена»: он считается от даты осуждения, а срок "
                                       "погашения по ст. 86 течёт от отбытия наказания; "
                                       "отсрочка исполнения принята не отменённой."),
                        law::cite(QStringLiteral("86"), QStringLiteral("4")), QString(),
                        law::Step::Kind::Assumption});
    if (withoutCategory > 0)
        e.steps.append({QStringLiteral("Судимостей без категории преступления: %1 — не учтены.")
                            .arg(withoutCategory),
                        QString(), QString(), law::Step::Kind::Assumption});

    // The law is asked once per crime-day period since the new crime's day is unknown.
    // Neighbouring days with an equal answer are grouped into one period. The input is copied for
    // each call so that one period's committed date does not carry into the next.
    const auto periods = law::answersByCrimeDay<law::Recidivism>(
        [&](const QDate &committed) {
            law::RecidivismInput one = in;
            one.committed = committed;
            return law::recidivism(one);
        },
        today, [](const law::Recidivism &a, const law::Recidivism &b) { return a == b; });
    // More than one period means the answer depends on the unknown day, so the lines below are
    // labelled by period.
    if (periods.size() > 1)
        e.steps.append({QStringLiteral("Дата нового преступления не указана, а ст. 18 менялась: "
                                       "строки выше дают ответ для периодов, где он иной, чем "
                                       "на странице."),
                        QString(), QString(), law::Step::Kind::Assumption});

    // Periods whose kind matches the page's text are skipped, so when the law agrees throughout,
    // differences stays empty.
    for (const auto &p : periods) {
        if (sameAsShown(shown, p.answer.value))
            continue;
        // With a single period there is nothing to tell apart, so the label names the edition in
        // force.
        const QString label = periods.size() == 1 ? QStringLiteral("По действующей редакции: ")
                                                  : law::crimePeriodLabel(p, today);
        // The line is the label, the kind of recidivism, the citation of the decisive step among
        // those of ст. 18, and a full stop. For example: the label, then the kind text, then the
        // citation, then '.'.
        QString line = label + law::recidivismText(p.answer.value) +
                       law::citation(law::decisiveStep(p.answer.steps, {QStringLiteral("ст. 18")})) +
                       QLatin1Char('.');
        // What the law leaves out is most often why it differs from the page.
        for (const law::Step &step : p.answer.steps)
            if (step.article.startsWith(QStringLiteral("ст. 18 ч. 4")))
                line += QLatin1Char(' ') + law::stepLine(step);
        e.differences << line;
    }
    return e;
}
