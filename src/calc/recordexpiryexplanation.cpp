// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordexpiryexplanation.h"

#include "law/bycrimeday.h"
#include "law/days.h"
#include "law/expungement.h"

namespace {

// Turns the page's kind into a law input. Probation and milder sentences set the sentence, while
// the three crime kinds set only the category. The page's date becomes the end of the sentence.
law::ExpungementInput inputOf(SentenceKind kind, bool juvenile, const QDate &from,
                              const QDate &today)
{
    law::ExpungementInput in;
    in.juvenile = juvenile;
    in.end = from;
    in.today = today;
    switch (kind) {
    case SentenceKind::Probation: in.sentence = law::Sentence::Probation; break;
    case SentenceKind::MilderThanImprisonment: in.sentence = law::Sentence::Milder; break;
    case SentenceKind::MinorOrMediumCrime: in.category = law::Category::Medium; break;
    case SentenceKind::GraveCrime: in.category = law::Category::Grave; break;
    case SentenceKind::EspeciallyGraveCrime: in.category = law::Category::EspeciallyGrave; break;
    }
    return in;
}

} // namespace

law::Explanation recordExpiryExplanation(std::optional<SentenceKind> kind, bool juvenile,
                                         const QDate &from, const QDate &today)
{
    law::Explanation e;
    if (!kind)
        return e;
    // Probation needs no date: its steps come from the law with a null end date, and no difference
    // lines are made.
    if (*kind == SentenceKind::Probation) {
        e.steps = law::expungement(inputOf(*kind, juvenile, QDate(), today)).steps;
        return e;
    }
    // Any other kind without a valid date gets an empty explanation, matching the page's
    // invalid-input text.
    if (!from.isValid())
        return e;

    // rule takes the crime's day and the day the law is applied. Passing committed twice gives the
    // law of that day, and passing today applies ст. 10 now. same compares only the term in
    // months, so periods split only where the term changes.
    const auto rule = [&](const QDate &committed, const QDate &judged) {
        law::ExpungementInput in = inputOf(*kind, juvenile, from, judged);
        in.committed = committed;
        return law::expungement(in);
    };
    const auto same = [](const law::Expungement &a, const law::Expungement &b) {
        return a.months == b.months;
    };
    // The law as it stood for each period of the crime's day, and with ст. 10 applied today.
    const auto asThen = law::answersByCrimeDay<law::Expungement>(
        [&](const QDate &committed) { return rule(committed, committed); }, today, same);
    const auto periods = law::answersByCrimeDay<law::Expungement>(
        [&](const QDate &committed) { return rule(committed, today); }, today, same);
    // The page's term in months, for example 6 years for a grave crime by an adult gives 72.
    // Probation has already returned, so value_or(0) is not taken for it.
    const int pageMonths = recordExpiryYears(*kind, juvenile).value_or(0) * 12;

    e.steps.append({QStringLiteral("Дата в поле «Дата » принята за день отбытия наказания (при "
                                   "досрочном освобождении — день освобождения)."),
                    law::cite(QStringLiteral("86"), QStringLiteral("4")), QString(),
                    law::Step::Kind::Assumption});
    // The page's period is that of the edition it follows; its steps say which.
    const law::CrimePeriodAnswer<law::Expungement> *explained = nullptr;
    // The first period, under the law of the crime's own day, whose term equals the page's is
    // taken as the edition the page follows.
    for (const auto &p : asThen)
        if (p.answer.value.months == pageMonths) {
            explained = &p;
            break;
        }
    // The edition is named only when its period has already ended, since a current edition needs
    // no note.
    if (explained && explained->to < today)
        e.steps.append({QStringLiteral("Срок страницы — срок редакции, действовавшей для "
                                       "преступлений, совершённых с %1 по %2.")
                            .arg(law::dayText(explained->from), law::dayText(explained->to)),
                        QString(), QString(), law::Step::Kind::Choice});
    if (!explained) {
        // When no edition gives the page's term, the steps of the last period are shown.
        e.steps += periods.last().answer.steps;
    } else {
        // With ст. 10 applied today the same crime may keep the page's period (a harsher
        // later law does not reach back): those steps say so. Otherwise the page follows
        // an edition that a milder later law has displaced, and its own steps are shown
        // without the comparison made for that day.
        const law::Answer<law::Expungement> now = rule(explained->from, today);
        // If applying the law today to that period's first day still gives the page's term,
        // today's steps explain it.
        if (now.value.months == pageMonths) {
            e.steps += now.steps;
        } else {
            for (const law::Step &step : explained->answer.steps)
                if (step.kind != law::Step::Kind::Choice)
                    e.steps.append(step);
        }
    }
    if (periods.size() > 1)
        e.steps.append({QStringLiteral("Дата преступления не указана, а срок погашения по ст. 10 "
                                       "зависит от неё: строки выше дают ответ для периодов, где "
                                       "он иной, чем на странице."),
                        QString(), QString(), law::Step::Kind::Assumption});

    // Each period whose term differs from the page's yields a line with the term, the day of
    // expungement and the decisive citation from ст. 86 ч. 3 or ст. 95.
    for (const auto &p : periods) {
        if (p.answer.value.months == pageMonths)
            continue;
        const QString label = periods.size() == 1 ? QStringLiteral("По действующей редакции: ")
                                                  : law::crimePeriodLabel(p, today);
        e.differences << label +
                             QStringLiteral("судимость погашается через %1, с %2")
                                 .arg(law::monthsText(p.answer.value.months),
                                      law::dayText(p.answer.value.expunged)) +
                             law::citation(law::decisiveStep(
                                 p.answer.steps,
                                 {QStringLiteral("ст. 86 ч. 3"), QStringLiteral("ст. 95")})) +
                             QLatin1Char('.');
    }
    return e;
}
