// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The category of a crime, from least to most severe.
enum class Severity { Minor, Medium, Grave, ParticularlyGrave };

// The exact texts stored in `Tyajest` and compared by the calculators.
QString severityText(Severity severity);

// The highest term of years named in a punishment text: number words in the genitive
// ("до двух лет", "двадцати пяти") or digits, matched as whole words; a number followed
// by another unit ("шести месяцев", "восьмидесяти тысяч рублей") is not a term of
// years. 1 when the text names no term; a term too long for an int reads as the
// largest int.
int highestTermOfYears(const QString &punishment);

// One sanction's say in its owner's category: a term of imprisonment (type 10) by its
// term, a harsher kind (type above 10) "особо тяжкое", any milder kind or no type none.
std::optional<Severity> sanctionSeverity(const QVariant &type, const QString &punishment);

struct SanctionTerms {
    QVariant type;
    QString punishment;
};

// What the severity rule reads from an owner's sanctions, for the rules by edition
// (law/), which take it as plain values: the longest term of imprisonment (type 10) in
// years, read by highestTermOfYears, and whether a harsher kind (type above 10: life
// imprisonment, death) is provided. No term when no sanction is of type 10.
struct SanctionReading {
    std::optional<int> maxYears;
    bool harsher = false;
};
SanctionReading readSanctions(const QList<SanctionTerms> &sanctions);

// The category of an owner: the most severe of its sanctions, "небольшая тяжесть" when
// none of them counts; nothing when the owner has no sanctions at all.
std::optional<Severity> ownerSeverity(const QList<SanctionTerms> &sanctions);
