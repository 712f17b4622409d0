// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordexpiry.h"

#include <QLocale>

// Maps a kind of sentence to years. A juvenile gets the shorter term for the three crime
// categories; for example, GraveCrime gives 3 for a juvenile and 6 otherwise. The return after the
// switch is reached only for a value outside the enum.
std::optional<int> recordExpiryYears(SentenceKind kind, bool juvenile)
{
    switch (kind) {
    case SentenceKind::Probation:
        return std::nullopt;
    case SentenceKind::MilderThanImprisonment:
        return 1;
    case SentenceKind::MinorOrMediumCrime:
        return juvenile ? 1 : 3;
    case SentenceKind::GraveCrime:
        return juvenile ? 3 : 6;
    case SentenceKind::EspeciallyGraveCrime:
        return juvenile ? 3 : 8;
    }
    return std::nullopt;
}

QString recordExpiryText(std::optional<SentenceKind> kind, bool juvenile, const QDate &from)
{
    if (!kind)
        return QString();
    // Probation has no term of years, so its text needs no date.
    const std::optional<int> years = recordExpiryYears(*kind, juvenile);
    if (!years)
        return QStringLiteral("Результат: по истечении испытательного срока");

    // QDate::addYears takes 28 February for 29 February in a common year.
    const QDate expiry = from.addYears(*years);
    // An invalid or missing from date makes addYears give an invalid date, which leads to the
    // invalid-input text.
    if (!expiry.isValid())
        return QStringLiteral("Результат: неверные данные");

    QString text = QStringLiteral("Результат: по истечении ")
        + QLocale().toString(expiry, QLocale::ShortFormat);
    // Only the milder-than-imprisonment kind adds the alternative of the sentence being served.
    if (*kind == SentenceKind::MilderThanImprisonment)
        text += QStringLiteral("  или исполнения наказания;");
    return text;
}
