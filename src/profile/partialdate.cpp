// SPDX-License-Identifier: GPL-3.0-or-later
#include "partialdate.h"

#include "platform/data/apperror.h"

namespace PartialDate {

QString unknownMark(Part part)
{
    return part == Part::Year ? QStringLiteral("????") : QStringLiteral("??");
}

QString partText(Part part, std::optional<int> value)
{
    if (!value)
        return unknownMark(part);
    if (part == Part::Year)
        return QString::number(*value);
    return QStringLiteral("%1").arg(*value, 2, 10, QLatin1Char('0'));
}

QString compose(std::optional<int> day, std::optional<int> month, std::optional<int> year)
{
    return partText(Part::Day, day) + QLatin1Char('/') + partText(Part::Month, month)
        + QLatin1Char('/') + partText(Part::Year, year);
}

QString partChars(const QString &text, Part part)
{
    switch (part) {
    case Part::Day:
        return text.mid(0, 2);
    case Part::Month:
        return text.mid(3, 2);
    case Part::Year:
        return text.mid(6, 4);
    }
    return QString();
}

std::optional<int> readPart(const QString &chars, Part part)
{
    if (chars == unknownMark(part))
        return std::nullopt;
    bool ok = false;
    const int value = chars.toInt(&ok, 10);
    if (!ok)
        throw AppError(QStringLiteral("''%1'' is not a valid integer value").arg(chars));
    return value;
}

std::optional<QDate> fullDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() != 10 || t[2] != QLatin1Char('/') || t[5] != QLatin1Char('/'))
        return std::nullopt;
    try {
        const std::optional<int> day = readPart(partChars(t, Part::Day), Part::Day);
        const std::optional<int> month = readPart(partChars(t, Part::Month), Part::Month);
        const std::optional<int> year = readPart(partChars(t, Part::Year), Part::Year);
        if (!day || !month || !year)
            return std::nullopt;
        const QDate date(*year, *month, *day);
        if (!date.isValid())
            return std::nullopt;
        return date;
    } catch (const AppError &) {
        return std::nullopt;
    }
}

} // namespace PartialDate
