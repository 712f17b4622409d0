// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "law/answer.h"
#include "law/edition.h"

#include <QList>
#include <QStringList>

#include <functional>

// ст. 10 ч. 1 УК РФ: a law that improves the position of the person reaches back to acts
// committed before it came into force; one that worsens it does not. A rule therefore
// answers under the edition in force on the day of the crime and under every later one
// up to the day of the computation, and applies the most favourable of them.
namespace law {

template <class R> struct Outcome {
    LawId edition;
    R result;
    QString summary; // the answer under this edition, in a few words
};

// The index of the outcome to apply: the first (the crime's own edition) unless a
// later one is strictly better for the person. `better(a, b)`: a is more favourable.
template <class R>
qsizetype mostFavourable(const QList<Outcome<R>> &outcomes,
                         const std::function<bool(const R &, const R &)> &better)
{
    qsizetype chosen = 0;
    for (qsizetype i = 1; i < outcomes.size(); ++i)
        if (better(outcomes[i].result, outcomes[chosen].result))
            chosen = i;
    return chosen;
}

// The steps that say which edition was applied. `subject` names what was compared
// ("срок давности", "срок погашения судимости").
void explainChoice(QList<Step> &steps, const QString &subject, const QString &article,
                   const QList<LawId> &editions, const QStringList &summaries,
                   qsizetype chosen);

// explainChoice over the outcomes of a rule; editions in a row that give the same
// answer are one answer to the person.
template <class R>
void explainOutcomes(QList<Step> &steps, const QString &subject, const QString &article,
                     const QList<Outcome<R>> &outcomes, qsizetype chosen)
{
    QList<LawId> ids;
    QStringList summaries;
    for (const Outcome<R> &o : outcomes) {
        if (!summaries.isEmpty() && summaries.last() == o.summary)
            continue;
        ids << o.edition;
        summaries << o.summary;
    }
    explainChoice(steps, subject, article, ids, summaries,
                  summaries.indexOf(outcomes[chosen].summary));
}

} // namespace law
