// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/severity.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// One period during which the person evaded: its first day and its end.
struct EvasionPeriod {
    QDate start;
    QDate end;

    bool operator==(const EvasionPeriod &) const = default;
};

// The category a severity display names. The display is searched for each category
// text in the order medium, grave, especially grave, minor, and the last one found
// decides: "особо тяжкое" contains "тяжкое" yet counts as especially grave.
std::optional<Severity> limitationCategory(const QString &display);

// The days by which the periods prolong a limitation period: each period counted in
// full, overlapping ones twice, none clipped to the start or to the expiry.
qint64 evasionDays(const QList<EvasionPeriod> &periods);

// The months of the period the page gives a category: the years of its table (halved
// for a juvenile in the liability group), 7 years 6 months being 90.
int limitationMonths(Severity category, bool juvenile);

// The date a group's result shows: `from` plus the period of the category the display
// names (halved for a juvenile in the liability group) plus the evasion days; nothing
// when `from` is no date or the display names no category.
std::optional<QDate> limitationExpiry(const QString &severity, bool juvenile, const QDate &from,
                                      const QList<EvasionPeriod> &evasion);

// Why a period from the two-date dialog cannot be taken; empty when it can.
QString evasionPeriodProblem(const QDate &start, const QDate &end);

// The text a group's result label shows after a recompute, or nothing when the label
// keeps what it shows (no start date). A display that names no category fixes no
// period, so the label goes back to "Результат".
// Exemption from criminal liability, counted from the day the crime was committed.
std::optional<QString> calc_uoISD(const QString &severity, bool juvenile, const QDate &committed,
                                  const QList<EvasionPeriod> &evasion);
// Release from serving the sentence, counted from the day of the verdict.
std::optional<QString> calc_uoISD2(const QString &severity, const QDate &verdict,
                                   const QList<EvasionPeriod> &evasion);
