// SPDX-License-Identifier: GPL-3.0-or-later
// The severity rule and its reading of the terms in a punishment text: no text makes it
// misbehave, no term reads as less than a year, and a term of twenty-five years added to
// any text makes imprisonment particularly grave, however long the numbers before it.

#include "fuzzcheck.h"

#include "db/severity.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(Fuzz::bytes(data, size));
    FUZZ_CHECK(highestTermOfYears(text) >= 1, "a term below one year");
    const QString longer = text + QStringLiteral(" до 25 лет");
    FUZZ_CHECK(highestTermOfYears(longer) >= 25, "a term of 25 years was not read");
    FUZZ_CHECK(sanctionSeverity(QVariant(10), longer) == Severity::ParticularlyGrave,
               "imprisonment for 25 years is not particularly grave");
    FUZZ_CHECK(sanctionSeverity(QVariant(11), text) == Severity::ParticularlyGrave,
               "a harsher kind than imprisonment is not particularly grave");
    FUZZ_CHECK(!sanctionSeverity(QVariant(5), text), "a milder kind counted");
    FUZZ_CHECK(!sanctionSeverity(QVariant(), text), "a sanction without a kind counted");
    // A kind stored as text in a damaged file.
    (void)sanctionSeverity(QVariant(text), text);
    const auto owner = ownerSeverity({{QVariant(10), text}, {QVariant(4), longer}});
    FUZZ_CHECK(owner && *owner == *sanctionSeverity(QVariant(10), text),
               "the owner's category is not its most severe sanction's");
    return 0;
}
