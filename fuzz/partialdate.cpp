// SPDX-License-Identifier: GPL-3.0-or-later
// The partial-date parser and the partial-date panel that loads a typed text. A text
// whose three parts read is composed again into the same parts; the panel takes any
// text, loads what reads, and its result loads back into the same result.

#include "fuzzcheck.h"

#include "platform/data/apperror.h"
#include "profile/partialdate.h"
#include "profile/stdate.h"

#include <optional>

using PartialDate::Part;

namespace {

std::optional<std::optional<int>> part(const QString &text, Part p)
{
    try {
        return PartialDate::readPart(PartialDate::partChars(text, p), p);
    } catch (const AppError &) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(Fuzz::bytes(data, size));
    const auto day = part(text, Part::Day);
    const auto month = part(text, Part::Month);
    const auto year = part(text, Part::Year);
    if (day && month && year) {
        const QString composed = PartialDate::compose(*day, *month, *year);
        FUZZ_CHECK(part(composed, Part::Day) == day && part(composed, Part::Month) == month &&
                       part(composed, Part::Year) == year,
                   "a composed partial date reads back changed");
    }

    static Tstdate *panel = new Tstdate;
    try {
        panel->set_date(text);
    } catch (const AppError &) {
    }
    panel->GenRes();
    const QString result = panel->result();
    try {
        panel->set_date(result);
    } catch (const AppError &) {
        FUZZ_CHECK(false, "the panel's own result does not load");
    }
    panel->GenRes();
    FUZZ_CHECK(panel->result() == result, "the panel's result loads back changed");
    return 0;
}
