// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "law/answer.h"

#include <QDate>
#include <QString>

#include <optional>

namespace law {

// The categories of ст. 15, from least to most severe.
enum class Category { Small, Medium, Grave, EspeciallyGrave };
enum class Guilt { Intentional, Careless };

// "преступление небольшой тяжести", "тяжкое преступление", ...
QString categoryText(Category category);
// "преступления небольшой тяжести", "тяжкого преступления", ...
QString categoryGenitive(Category category);

// The form of guilt a part's own text gives: careless when it says "по неосторожности"
// (in any letter case), intentional otherwise. The caller may override it.
Guilt guiltFromText(const QString &partText);

struct CrimeGravity {
    // The longest term of imprisonment in years the Code provides for the act; none
    // when its sanction has no imprisonment.
    std::optional<int> maxYears;
    // The sanction provides life imprisonment or death: "более строгое наказание".
    bool lifeOrDeath = false;
    Guilt guilt = Guilt::Intentional;
};

// ст. 15 ч. 2–5 in the edition in force on `day`.
Answer<Category> categoryOn(const CrimeGravity &crime, const QDate &day);

// ст. 15 for a crime committed on `committed`, judged on `today`: the least severe
// category any edition from the crime's day to `today` gives (ст. 10).
Answer<Category> crimeCategory(const CrimeGravity &crime, const QDate &committed,
                               const QDate &today);

} // namespace law
