// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "recordexpiry.h"

#include "law/explanation.h"

#include <QDate>

// The explanation under the record-expiry page's answer. The page's date is taken as the
// day the sentence was served (ст. 86 ч. 3, 4). The day of the crime is not known, and
// ст. 10 makes the period depend on it: a line gives the answer for each period of that
// day where the law says otherwise than the page.
law::Explanation recordExpiryExplanation(std::optional<SentenceKind> kind, bool juvenile,
                                         const QDate &from, const QDate &today);
