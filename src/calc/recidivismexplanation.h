// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convictionrow.h"
#include "recidivism.h"

#include "law/category.h"
#include "law/explanation.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The explanation under the recidivism page's answer: how the page counted (`shown`, with
// the rows' expunged flags as it set them) and, where ст. 18 says otherwise, a line. The
// page knows the new crime's
// category and whether it is punished by real imprisonment, and each prior conviction's
// category, age, imprisonment, deferment and expunged flag (as the page computed it);
// it knows neither the day of the new crime nor the form of guilt. A line gives the kind
// of recidivism ст. 18 gives for each period of that day where it differs from the page.
law::Explanation recidivismExplanation(const QString &newCrime,
                                       std::optional<law::Guilt> newCrimeGuilt,
                                       bool realImprisonment, const QList<ConvictionRow> &priors,
                                       const RecidivismReckoning &shown, const QDate &today);
