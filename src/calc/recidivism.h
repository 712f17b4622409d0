// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/convictionrow.h"

#include <QDate>
#include <QList>
#include <QString>

// The kind of recidivism of a new crime, as the result line says it.
namespace RecidivismText {
inline QString notDangerous()
{
    return QStringLiteral("Рецидив не опасный");
}
inline QString dangerous()
{
    return QStringLiteral("Рецидив опасный");
}
inline QString especiallyDangerous()
{
    return QStringLiteral("Рецидив особо опасный");
}
} // namespace RecidivismText

// How the page reached its answer: the countable prior convictions by the categories
// their text contains, and the condition that decided.
struct RecidivismReckoning {
    enum class Condition {
        None,
        GraveAfterTwoGraveReal,      // especially dangerous: new grave, real, two grave
        EspeciallyGraveAfterGrave,   // especially dangerous: new especially grave
        GraveAfterTwoMediumReal,     // dangerous: new grave, real, two medium
        GraveAfterGrave,             // dangerous: new grave after a grave or especially grave
    };
    int medium = 0;
    int grave = 0; // "особо тяжкое" included: it contains "тяжкое"
    int especiallyGrave = 0;
    Condition condition = Condition::None;
    QString text;
};

RecidivismReckoning reckonRecidivism(const QString &newCrime, bool realDeprivation,
                                     QList<ConvictionRow> &priors, const QDate &today);

// First brings the expunged flag of every prior conviction up to `today`, then counts
// the convictions that weigh (real deprivation of liberty, not deferred, not expunged)
// by the categories their severity text contains, and classifies the new crime, whose
// severity must match a category exactly. `realDeprivation`: the new crime is punished
// with real deprivation of liberty.
QString recidivism(const QString &newCrime, bool realDeprivation, QList<ConvictionRow> &priors,
                   const QDate &today);
