// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "parole.h"

#include "law/explanation.h"

#include <QDate>
#include <QLocale>

// The explanation under the parole page's answer. The page knows the category, the two
// terms and the two boxes, but neither the day of the crime nor its article: the rule of
// ст. 79 answers under the edition in force on `today`, and the steps say what would
// settle the rest. A line says where the law wants more than the page's answer.
law::Explanation paroleExplanation(std::optional<ParoleCategory> category, const QString &term,
                                   const QString &served, bool earlierRevoked,
                                   bool noViolations, const QDate &today,
                                   const QLocale &locale = QLocale());
