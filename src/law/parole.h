// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "law/answer.h"
#include "law/category.h"

#include <QDate>
#include <QString>

#include <optional>

// The part of a sentence that must actually be served before conditional early release
// (ст. 79; for a crime committed under eighteen, ст. 93).
namespace law {

// A crime against the sexual inviolability of a minor, by the victim's age.
enum class MinorVictim { None, Minor, Under14 };

struct ParoleInput {
    std::optional<Category> category; // of the crime the sentence was imposed for
    bool life = false;                // life imprisonment (ч. 5)
    double termYears = 0;             // the term imposed
    std::optional<double> servedYears; // actually served; none when not known
    bool earlierParoleRevoked = false; // an earlier parole revoked under ч. 7
    bool juvenile = false;             // the crime was committed under eighteen
    QString article;                   // the article of the crime, for ч. 3 п. «г»
    MinorVictim sexualCrimeAgainst = MinorVictim::None;
    bool drugTrafficking = false;      // a crime tied to illegal drug trafficking
    bool womanWithChild = false;       // pregnant, or a child in the colony's children's home
    bool noMaliciousViolations = false; // life: none in the last three years
    bool newGraveCrimeDuringLife = false;
    QDate committed; // the day of the crime; empty: unknown
    QDate today;     // the day of the computation
};

struct ParoleShare {
    int numerator = 0; // the fraction of the term; 0 for life imprisonment
    int denominator = 1;
    double requiredYears = 0; // what must be served, six months at least
    bool floorApplied = false; // ч. 4 raised the fraction to six months
    std::optional<bool> mayApply; // whether the served part is enough; none unknown
};

Answer<ParoleShare> paroleShare(const ParoleInput &input);

} // namespace law
