// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/convictionrow.h"
#include "law/category.h"
#include "law/term.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// Every input of one criminal case, grouped as a lawyer thinks of it: the person, the
// crimes, the verdict, the measures before the verdict entered into force, the periods
// of evasion and the prior convictions. The page holds one, the rules of casecalc.h read
// it, and the case file stores it.

// The main punishments of ст. 44, in its order; deprivation of a title is only ever
// added to another punishment and is left out.
enum class PunishmentKind {
    Fine,
    Disqualification,
    CompulsoryWorks,
    CorrectiveLabour,
    MilitaryRestriction,
    RestrictionOfLiberty,
    ForcedLabour,
    Arrest,
    DisciplinaryUnit,
    Imprisonment,
    LifeImprisonment,
    Death,
};

// Where a term of imprisonment is served (ст. 58).
enum class Regime { Settlement, General, Strict, Special, Prison, Educational };

// The measures before the verdict entered into force that ст. 72 credits.
enum class MeasureKind { Detention, Custody, HouseArrest, Ban };

enum class EvasionKind {
    Investigation, // from investigation or trial: suspends the limitation of liability
    Serving,       // from serving the sentence: suspends the limitation of execution
};

// The texts the page shows and the file names; every list in the order of its enum.
QString punishmentText(PunishmentKind kind);
QString regimeText(Regime regime);
QString measureKindText(MeasureKind kind);
QString evasionKindText(EvasionKind kind);
QString guiltText(law::Guilt guilt);

// Whether the kind is served as a term on the calendar, so that its end can be counted.
bool hasCalendarTerm(PunishmentKind kind);

struct CaseCrime {
    QString article; // "158", as the Code numbers it
    QString part;    // "2"; empty for an article without parts
    QDate committed;
    law::Guilt guilt = law::Guilt::Intentional;
    // Read from the Code when the crime was chosen: the longest term of imprisonment its
    // sanctions provide (none when they provide no imprisonment), and whether they
    // provide life imprisonment or death.
    std::optional<int> maxYears;
    bool lifeOrDeath = false;
    bool operator==(const CaseCrime &) const = default;
};

struct CaseVerdict {
    QDate pronounced;
    QDate inForce;
    PunishmentKind punishment = PunishmentKind::Imprisonment;
    law::TermLength term;
    Regime regime = Regime::General;
    // The first day of serving when it is later than the day in force (a colony-settlement
    // reached by oneself, the day of registration with the inspection); empty: inForce.
    QDate termStart;
    bool suspended = false;
    law::TermLength probation;
    bool deferred = false;
    QDate deferredUntil; // the day the deferment ended or was revoked; empty: it goes on
    bool operator==(const CaseVerdict &) const = default;
};

// A measure from its first day to its last, both counted.
struct CaseMeasure {
    MeasureKind kind = MeasureKind::Custody;
    QDate from;
    QDate to;
    bool operator==(const CaseMeasure &) const = default;
};

// Evasion from its first day to the day of arrest or surrender.
struct CaseEvasion {
    EvasionKind kind = EvasionKind::Investigation;
    QDate from;
    QDate to;
    bool operator==(const CaseEvasion &) const = default;
};

struct CasePrior {
    // The conviction lists' eight columns; `expunged` is worked out by the case's rules
    // for the day of the new crime and is never stored.
    ConvictionRow conviction;
    PunishmentKind punishment = PunishmentKind::Imprisonment;
    law::Guilt guilt = law::Guilt::Intentional;
    QDate committed; // the day of that crime; empty: unknown
    QDate ended;     // the day the sentence was served; for probation its last day
    bool operator==(const CasePrior &) const = default;
};

struct CaseData {
    QDate birthDate;
    QList<CaseCrime> crimes;
    CaseVerdict verdict;
    QList<CaseMeasure> measures;
    QList<CaseEvasion> evasions;
    QList<CasePrior> priors;
    bool operator==(const CaseData &) const = default;
};
