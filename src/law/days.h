// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>

// How the rules count days. A period of years or months counted from a day D ends at
// the end of the day before the same date N years later, so the person is free of it
// from D + N (the way the Supreme Court counts limitation periods: its plenary
// resolution of 29.11.2016 № 56, amending resolution № 19, as the project's research
// reports it). Adding years or months keeps the day of the month or takes the last day
// of a shorter month (QDate::addMonths).
namespace law {

struct Period {
    QDate from; // the first day
    QDate to;   // the last day, or the day the period was broken off
    bool operator==(const Period &) const = default;
};

// The day a period of `months` counted from `start` no longer runs.
QDate periodOver(const QDate &start, int months);

// Days from the first to the last day, both counted (custody from the day of arrest
// to the day the verdict enters into force).
qint64 daysBothIncluded(const Period &period);

// The days a pause suspends a running period: it stops on the pause's first day and
// runs again from its last (the day of arrest or surrender), so from.daysTo(to); 0 for a
// pause without both days or ending before it begins.
qint64 pauseDays(const Period &pause);

// A running period from `start` that would be over on `over` is suspended by each of
// `pauses` that begins before it is over, and prolonged by its pauseDays. Overlapping pauses count once; days before `start` do not
// count. Returns the new day the period is over; `pausedDays` receives the days added.
QDate prolongByPauses(const QDate &start, const QDate &over, QList<Period> pauses,
                      qint64 *pausedDays);

// "10 лет", "7 лет 6 месяцев", "6 месяцев"
QString monthsText(int months);
// The number and the word in the form Russian gives it after that number:
// countText(21, "день", "дня", "дней") is "21 день", countText(12, ...) "12 дней".
QString countText(qint64 n, const char *one, const char *few, const char *many);
// "dd.MM.yyyy"
QString dayText(const QDate &day);

} // namespace law
