// SPDX-License-Identifier: GPL-3.0-or-later
#include "limitation.h"

#include <QLocale>

namespace {

const QString kNoResult = QStringLiteral("Результат");
// The c of "иcтечения" is a Latin letter: the label has always been written so.
const QString kExpiryPrefix = QStringLiteral("Дата иcтечения срока: ");

struct Term {
    int years;
    int months;
};

Term limitationTerm(Severity category, bool juvenile)
{
    switch (category) {
    case Severity::Minor:
        return {juvenile ? 1 : 2, 0};
    case Severity::Medium:
        return {juvenile ? 3 : 6, 0};
    case Severity::Grave:
        return {juvenile ? 5 : 10, 0};
    case Severity::ParticularlyGrave:
        return juvenile ? Term{7, 6} : Term{15, 0};
    }
    return {0, 0};
}

std::optional<QString> limitationText(const QString &severity, bool juvenile, const QDate &from,
                                      const QList<EvasionPeriod> &evasion)
{
    if (!from.isValid())
        return std::nullopt;
    const std::optional<QDate> expiry = limitationExpiry(severity, juvenile, from, evasion);
    if (!expiry)
        return kNoResult;
    return kExpiryPrefix + QLocale().toString(*expiry, QLocale::ShortFormat);
}

} // namespace

int limitationMonths(Severity category, bool juvenile)
{
    const Term term = limitationTerm(category, juvenile);
    return term.years * 12 + term.months;
}

std::optional<QDate> limitationExpiry(const QString &severity, bool juvenile, const QDate &from,
                                      const QList<EvasionPeriod> &evasion)
{
    const std::optional<Severity> category = limitationCategory(severity);
    if (!from.isValid() || !category)
        return std::nullopt;
    const Term term = limitationTerm(*category, juvenile);
    // Years first, then months: 31.08.2010 + 7 years is 31.08.2017, + 6 months 28.02.2018.
    return from.addYears(term.years).addMonths(term.months).addDays(evasionDays(evasion));
}

std::optional<Severity> limitationCategory(const QString &display)
{
    static const Severity order[] = {Severity::Medium, Severity::Grave, Severity::ParticularlyGrave,
                                     Severity::Minor};
    std::optional<Severity> found;
    for (const Severity category : order) {
        if (display.contains(severityText(category)))
            found = category;
    }
    return found;
}

qint64 evasionDays(const QList<EvasionPeriod> &periods)
{
    qint64 days = 0;
    for (const EvasionPeriod &period : periods) {
        if (period.start.isValid() && period.end.isValid())
            days += period.start.daysTo(period.end);
    }
    return days;
}

QString evasionPeriodProblem(const QDate &start, const QDate &end)
{
    const QString heading = QStringLiteral("Неверный ввод даты:\n");
    if (!start.isValid() || !end.isValid())
        return heading + QStringLiteral("даты начала и окончания периода должны быть заполнены");
    if (end < start)
        return heading +
               QStringLiteral("дата окончания периода не может быть раньше даты начала периода");
    return QString();
}

std::optional<QString> calc_uoISD(const QString &severity, bool juvenile, const QDate &committed,
                                  const QList<EvasionPeriod> &evasion)
{
    return limitationText(severity, juvenile, committed, evasion);
}

std::optional<QString> calc_uoISD2(const QString &severity, const QDate &verdict,
                                   const QList<EvasionPeriod> &evasion)
{
    return limitationText(severity, false, verdict, evasion);
}
