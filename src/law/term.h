// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "law/answer.h"
#include "law/days.h"
#include "law/parole.h"

#include <QDate>
#include <QList>
#include <QString>

// The term of a sentence on the calendar: when it begins, when its last day falls once
// custody is credited, on which day the part that parole asks for has been served, when
// a probation period ends, and whether the person was a juvenile on the day of a crime.
namespace law {

// A term as the verdict states it. ст. 72 ч. 1 counts terms in months and years; ч. 2
// lets days be counted when punishments are replaced, added or credited.
struct TermLength {
    int years = 0;
    int months = 0;
    int days = 0;
    bool isEmpty() const { return years == 0 && months == 0 && days == 0; }
    bool operator==(const TermLength &) const = default;
};

// "1 год 6 месяцев 10 дней"; "0 дней" for an empty term.
QString termText(const TermLength &term);

// The first day after a term counted from `start`: years and months by the calendar
// (QDate::addYears, addMonths), then the days. The term's last day is the day before.
QDate termOver(const QDate &start, const TermLength &term);

// A term's length in days of the calendar from `start`.
qint64 termDays(const QDate &start, const TermLength &term);

struct ServingInput {
    TermLength term;
    QDate inForce;          // the day the verdict entered into force
    QDate start;            // the first day of the term; empty: `inForce`
    double credited = 0;    // days credited under ст. 72 (law::credit)
    QDate lastCreditedDay;  // the last day of a credited measure; empty: none
    // Evading the sentence, each from its first day to the day of arrest or surrender:
    // days of evasion are no days of serving.
    QList<Period> evasion;
    QDate today;
};

struct Serving {
    QDate start;
    qint64 termDays = 0;     // the term in days from `start`
    double toServe = 0;      // days left to serve from `start`, credit deducted
    qint64 pausedDays = 0;   // days of evasion that moved the end
    QDate lastDay;           // the last day of the sentence
    qint64 daysLeft = 0;     // from `today` to lastDay, both counted; 0 once it is over
    bool servedByCredit = false; // the credit covers the whole term
};

// A term of imprisonment (or of another punishment counted in days of the calendar)
// served from its start, custody credited.
Answer<Serving> serving(const ServingInput &input);

struct ParoleDayInput {
    ServingInput serving;
    ParoleShare share; // paroleShare(): the fraction of the term, or life imprisonment
    bool life = false; // twenty-five years (ст. 79 ч. 5)
};

struct ParoleDay {
    qint64 requiredDays = 0; // the part of the term to serve, in days
    QDate partServed;        // its last day
    QDate from;              // the first day parole may be asked for and applied
    bool beforeEnd = true;   // false: the sentence ends before the part is served
};

// The day on which the part of the term that ст. 79 (93) asks for has actually been
// served, credited custody counting as served; six months at the least (ст. 79 ч. 4).
Answer<ParoleDay> paroleDay(const ParoleDayInput &input);

// ст. 73 ч. 3: the probation period counts from the day the verdict entered into force,
// and the time since it was pronounced counts in it. The last day of the probation.
Answer<QDate> probationLastDay(const QDate &pronounced, const QDate &inForce,
                               const TermLength &probation);

// ст. 87 ч. 1: a juvenile is who, at the time of the crime, was fourteen but not yet
// eighteen. True when `committed` is before the person turned eighteen.
Answer<bool> juvenileOn(const QDate &birth, const QDate &committed);

} // namespace law
