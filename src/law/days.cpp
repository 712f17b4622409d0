// SPDX-License-Identifier: GPL-3.0-or-later
#include "law/days.h"

#include <QString>

#include <algorithm>

namespace law {

QDate periodOver(const QDate &start, int months)
{
    return start.addMonths(months);
}

qint64 daysBothIncluded(const Period &period)
{
    if (!period.from.isValid() || !period.to.isValid() || period.to < period.from)
        return 0;
    // Both ends count, so 01.03 to 03.03 gives daysTo 2 plus 1, that is 3 days; an invalid or
    // reversed period gives 0.
    return period.from.daysTo(period.to) + 1;
}

qint64 pauseDays(const Period &pause)
{
    if (!pause.from.isValid() || !pause.to.isValid() || pause.to < pause.from)
        return 0;
    // Unlike daysBothIncluded no day is added, since the period runs again on the pause's last
    // day: 01.03 to 03.03 suspends 2 days.
    return pause.from.daysTo(pause.to);
}

QDate prolongByPauses(const QDate &start, const QDate &over, QList<Period> pauses,
                      qint64 *pausedDays)
{
    // Whole pauses only, cut to the days after the start, in the order they began.
    QList<Period> kept;
    for (Period p : pauses) {
        // A pause whose last day equals its first would add nothing, so it is dropped before
        // merging.
        if (!p.from.isValid() || !p.to.isValid() || p.to <= p.from)
            continue;
        if (p.from < start)
            p.from = start;
        if (p.to > p.from)
            kept.append(p);
    }
    // Sorting by first day lets a single pass merge overlapping or touching pauses: 1–10 and 5–15
    // become 1–15, counted once as 14 days.
    std::sort(kept.begin(), kept.end(),
              [](const Period &a, const Period &b) { return a.from < b.from; });
    QList<Period> merged;
    for (const Period &p : kept) {
        if (!merged.isEmpty() && p.from <= merged.last().to)
            merged.last().to = std::max(merged.last().to, p.to);
        else
            merged.append(p);
    }

    QDate end = over;
    qint64 added = 0;
    for (const Period &p : merged) {
        // A pause that begins once the period is over suspends nothing.
        if (p.from >= end)
            break;
        const qint64 days = pauseDays(p);
        end = end.addDays(days);
        added += days;
    }
    if (pausedDays)
        *pausedDays = added;
    return end;
}

QString countText(qint64 n, const char *one, const char *few, const char *many)
{
    const qint64 mod100 = n % 100;
    const qint64 mod10 = n % 10;
    const char *word = many;
    // Numbers ending in 11–14 always take the many form: 112 gives "лет", while 21 gives the one
    // form.
    if (mod100 < 11 || mod100 > 14) {
        if (mod10 == 1)
            word = one;
        else if (mod10 >= 2 && mod10 <= 4)
            word = few;
    }
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(word);
}

QString monthsText(int months)
{
    const int years = months / 12;
    const int rest = months % 12;
    QStringList parts;
    if (years > 0)
        parts << countText(years, "год", "года", "лет");
    // With no whole years the months are always written, so 0 gives "0 месяцев" rather than an
    // empty text.
    if (rest > 0 || years == 0)
        parts << countText(rest, "месяц", "месяца", "месяцев");
    return parts.join(QLatin1Char(' '));
}

QString dayText(const QDate &day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace law
