// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "law/answer.h"
#include "law/edition.h"

#include <QDate>
#include <QList>

#include <functional>

// For a page that does not know the day of the crime: the answer of a rule for a crime of
// each period between the days the amending laws came into force, so that it can say
// "для преступления, совершённого с 03.08.2013: …".
namespace law {

template <class T> struct CrimePeriodAnswer {
    QDate from; // the first day of the crime that gives this answer
    QDate to;   // the last; `today` for the last period
    Answer<T> answer;
};

// `rule(committed)` answers for a crime of that day; `same` says whether two answers
// are one to the person. Periods in a row with the same answer are joined.
template <class T>
QList<CrimePeriodAnswer<T>>
answersByCrimeDay(const std::function<Answer<T>(const QDate &)> &rule, const QDate &today,
                  const std::function<bool(const T &, const T &)> &same)
{
    QList<QDate> starts;
    for (const Edition &e : editions())
        if (e.inForce <= today && !starts.contains(e.inForce))
            starts.append(e.inForce);
    QList<CrimePeriodAnswer<T>> out;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const QDate to = i + 1 < starts.size() ? starts[i + 1].addDays(-1) : today;
        Answer<T> a = rule(starts[i]);
        // A joined period keeps the answer of its latest day: its steps name the wording
        // in force nearest today.
        if (!out.isEmpty() && same(out.last().answer.value, a.value)) {
            out.last().to = to;
            out.last().answer = std::move(a);
        } else
            out.append({starts[i], to, std::move(a)});
    }
    return out;
}

// "Для преступления, совершённого с 03.08.2013: " for a period that runs to `today`,
// "… с 01.01.1997 по 02.08.2013: " for an earlier one.
template <class T>
QString crimePeriodLabel(const CrimePeriodAnswer<T> &period, const QDate &today)
{
    const QString from = period.from.toString(QStringLiteral("dd.MM.yyyy"));
    if (period.to >= today)
        return QStringLiteral("Для преступления, совершённого с %1: ").arg(from);
    return QStringLiteral("Для преступления, совершённого с %1 по %2: ")
        .arg(from, period.to.toString(QStringLiteral("dd.MM.yyyy")));
}

} // namespace law
