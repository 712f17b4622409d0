// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "law/answer.h"
#include "law/days.h"

#include <QDate>
#include <QList>
#include <QString>

// Credit of the time a person was held before the verdict entered into force against
// the punishment imposed (ст. 72 ч. 3, 3.1–3.4), day by day under the edition in force on
// each day and every later one (ст. 10).
namespace law {

enum class Measure {
    Custody,          // содержание под стражей
    HouseArrest,      // домашний арест
    StrictConditions, // strict conditions, a punishment cell (ч. 3.3)
    Detention,        // задержание по подозрению: credited as custody
    Ban,              // запрет п. 1 ч. 6 ст. 105.1 УПК РФ: two days for one day of custody
};

enum class Punishment {
    Prison,
    StrictRegimeColony,
    SpecialRegimeColony,
    GeneralRegimeColony,
    EducationalColony,
    ColonySettlement,
    DisciplinaryUnit,
    RestrictionOfLiberty,
    ForcedLabour,
    Arrest,
    CorrectiveLabour,
    MilitaryRestriction,
    CompulsoryWorks, // credited in hours
};

struct MeasurePeriod {
    Measure measure = Measure::Custody;
    Period period; // both days counted: the day of arrest and the day the verdict took effect
};

struct CreditInput {
    QList<MeasurePeriod> periods;
    Punishment punishment = Punishment::GeneralRegimeColony;
    // ч. 3.2: especially dangerous recidivism, a death sentence commuted by pardon, or a
    // crime of the listed articles (see `article`, `part`).
    bool especiallyDangerousRecidivism = false;
    bool commutedDeathSentence = false;
    QString article;
    QString part;
    bool terroristConnection = false; // ст. 277–279, 360 tied to terrorist activity
    // The day of the crime, which decides the editions compared (ст. 9, 10): each day of a
    // measure is credited by the most favourable edition from that day to `today`. Empty:
    // unknown, and each day is credited by the editions from the day itself.
    QDate committed;
    QDate today;
};

struct Credit {
    double days = 0;  // days of the punishment credited (hours for compulsory works)
    bool hours = false; // `days` counts hours of compulsory works
};

Answer<Credit> credit(const CreditInput &input);

} // namespace law
