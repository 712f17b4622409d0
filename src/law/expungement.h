// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "law/answer.h"
#include "law/category.h"

#include <QDate>

// When a criminal record is expunged (ст. 86 ч. 3; for a crime committed under eighteen,
// ст. 95): a period after the sentence was served, never after the conviction.
namespace law {

enum class Sentence {
    Probation,    // a suspended sentence: the record lasts the probation period
    Milder,       // a punishment milder than imprisonment
    Imprisonment,
};

struct ExpungementInput {
    Sentence sentence = Sentence::Imprisonment;
    Category category = Category::Small;
    bool juvenile = false;
    QDate committed; // the day of the crime; empty: unknown
    // The day the sentence was served (or executed, or the person actually released,
    // ч. 4); for probation the last day of the probation period.
    QDate end;
    QDate today;
};

struct Expungement {
    int months = 0;   // the period after the end; 0 for probation
    QDate expunged;   // the first day without a record
    QDate lastDay() const { return expunged.addDays(-1); }
};

Answer<Expungement> expungement(const ExpungementInput &input);

} // namespace law
