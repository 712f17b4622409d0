// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lawinputs.h"
#include "limitation.h"

#include "law/explanation.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// What a group of the limitation page knows.
struct LimitationFacts {
    QString severity;                 // the severity display
    std::optional<CrimeInCode> crime; // the chosen article and point, when read from the Code
    bool juvenile = false;            // the liability group's box; the other has none
    QDate date;                       // the crime's day, or the verdict's
    QList<EvasionPeriod> evasion;
    QDate today;
};

// The explanations under the two results: how ст. 78 (ст. 83) and ст. 94 give the date
// shown, and a line where the law, with the category the Code gives the crime by ст. 15
// and ст. 10 applied, gives another date.
law::Explanation liabilityExplanation(const LimitationFacts &facts);
law::Explanation sentenceExplanation(const LimitationFacts &facts);
