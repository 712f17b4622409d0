// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "law/answer.h"
#include "law/category.h"

#include <QDate>
#include <QList>

// The kind of recidivism of a new crime (ст. 18).
namespace law {

enum class Recidivism { None, Simple, Dangerous, EspeciallyDangerous };

QString recidivismText(Recidivism kind);

struct PriorConviction {
    Category category = Category::Small;
    Guilt guilt = Guilt::Intentional;
    bool juvenile = false;     // committed under eighteen
    bool imprisonment = false; // sentenced to imprisonment
    bool conditional = false;  // the sentence was suspended or deferred
    bool sentToServe = false;  // the suspension or deferment was revoked and the person sent
    bool expunged = false;     // the record was expunged or removed by the day of the new crime
};

struct RecidivismInput {
    Category category = Category::Small; // of the new crime
    Guilt guilt = Guilt::Intentional;
    bool realImprisonment = false; // the new crime is punished with real imprisonment
    QList<PriorConviction> priors;
    QDate committed; // the day of the new crime; empty: unknown
    QDate today;
};

Answer<Recidivism> recidivism(const RecidivismInput &input);

} // namespace law
