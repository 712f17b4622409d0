// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "law/answer.h"
#include "law/category.h"
#include "law/days.h"

#include <QDate>
#include <QList>
#include <QString>

// Limitation periods: of criminal liability (ст. 78) and of a sentence's execution
// (ст. 83), halved for a crime committed under eighteen (ст. 94).
namespace law {

struct LimitationInput {
    Category category = Category::Small;
    bool lifeOrDeath = false; // the sanction provides life imprisonment or death
    bool juvenile = false;    // the crime was committed under eighteen
    QString article;          // for the crimes no limitation reaches; may be empty
    QString part;
    bool terroristConnection = false; // ст. 277–279, 360 tied to terrorist activity
    // Liability: the day of the crime. Execution: the day the verdict entered into force.
    QDate start;
    // The day of the crime, which decides the editions; empty means `start` (liability)
    // or unknown (execution: `start` is taken and the steps say so).
    QDate committed;
    // Each pause from its first day to the day the period runs again: the day of arrest
    // or surrender, or the day after a deferment ended or the day it was revoked.
    QList<Period> evasion;     // evading investigation, trial or the sentence
    QList<Period> fineEvasion; // evading a court fine of ст. 76.2 (liability only)
    QList<Period> deferment;   // a deferment of the sentence (execution only)
    QDate today;               // the day of the computation
};

struct Limitation {
    enum class Kind {
        Runs,         // the period runs and ends on `over`
        CourtDecides, // life imprisonment or death: the court decides (`over` as if it ran)
        NotApplied,   // the crime is one no limitation reaches
    };
    Kind kind = Kind::Runs;
    int months = 0;         // the period, after halving
    qint64 pausedDays = 0;  // days of suspension that prolong it
    QDate over;             // the first day the person is free of liability or execution

    QDate lastDay() const { return over.addDays(-1); }
};

Answer<Limitation> liabilityLimitation(const LimitationInput &input);
Answer<Limitation> executionLimitation(const LimitationInput &input);

} // namespace law
