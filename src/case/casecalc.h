// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "case/casedata.h"
#include "law/credit.h"
#include "law/expungement.h"
#include "law/limitation.h"
#include "law/recidivism.h"
#include "law/term.h"

#include <QDate>
#include <QList>

#include <optional>

// Every date and answer of one case, worked out from its inputs and the day of the
// computation through the rules of law/. Each answer carries its steps; an answer that
// cannot be given holds no value and its steps say why. QtCore only.

struct CrimeOutcome {
    law::Answer<std::optional<law::Category>> category; // none: no article chosen
    law::Answer<bool> juvenile;
    law::Answer<std::optional<law::Limitation>> liability; // ст. 78, 94
};

struct CaseResult {
    QDate today;
    QList<CrimeOutcome> crimes;
    // The crime whose category the sentence follows (the gravest; the first of equals);
    // -1 without a crime whose category is known.
    int gravest = -1;

    law::Answer<std::optional<law::Recidivism>> recidivism; // ст. 18, the gravest kind
    // Each prior's record: the first day without it, or none when it cannot be told.
    QList<std::optional<QDate>> priorExpunged;
    // Whether each prior counted as a record on the day of the new crime.
    QList<bool> priorInForce;

    // ст. 72: each measure on its own, and all of them; none when the punishment takes
    // no credit in days.
    QList<double> creditPerMeasure;
    law::Answer<std::optional<law::Credit>> credit;

    law::Answer<std::optional<QDate>> probationEnd;       // ст. 73 ч. 3: the last day
    law::Answer<std::optional<law::Serving>> sentence;    // the end, the days left
    law::Answer<std::optional<law::ParoleDay>> parole;    // ст. 79, 93
    law::Answer<std::optional<law::Limitation>> execution; // ст. 83, 94
    law::Answer<std::optional<law::Expungement>> record;  // ст. 86, 95
};

// The category of one crime (ст. 15, ст. 10 applied) from what the Code says of it; none
// while no article is chosen. The crime's day decides the editions; without one, today.
law::Answer<std::optional<law::Category>> crimeCategoryOf(const CaseCrime &crime,
                                                          const QDate &today);

// The measures a case credits: each cut to the day the verdict entered into force, the
// last day credited.
QList<law::MeasurePeriod> creditedMeasures(const CaseData &data, QList<law::Step> *steps);

CaseResult computeCase(const CaseData &data, const QDate &today);
