// SPDX-License-Identifier: GPL-3.0-or-later
// The case file reader, its round trip and every computation it feeds: a case read from
// any bytes, written as the program saves it and read again, is the same case; and the
// case section computes and reports it without a fault, whatever dates and terms it holds.

#include "fuzzcheck.h"

#include "case/casecalc.h"
#include "case/casefile.h"
#include "case/casereport.h"

#include <QDate>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const CaseReadResult read = readCase(Fuzz::bytes(data, size));
    FUZZ_CHECK(read.data.has_value() == read.error.isEmpty(),
               "a read gives either a case or a message, never both or neither");
    if (!read.data)
        return 0;

    const CaseReadResult again = readCase(writeCase(*read.data));
    FUZZ_CHECK(again.data.has_value(), "a case as read cannot be read back once written");
    FUZZ_CHECK(*again.data == *read.data, "the case written and read again has changed");

    const CaseResult result = computeCase(*read.data, QDate(2026, 12, 13));
    (void)caseReportHtml(*read.data, result);
    return 0;
}
