// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "case/casecalc.h"

#include <QList>
#include <QString>

// What the computation of a case shares between its files; not for callers.

namespace casecalc {

law::Step assumption(const QString &text);
bool isImprisonment(PunishmentKind kind);
QList<law::Period> evasions(const CaseData &data, EvasionKind kind);

// Each fills its answers of `r`, given the crimes, the recidivism and the credit.
void computeSentence(const CaseData &data, CaseResult &r);
void computeParole(const CaseData &data, CaseResult &r);
void computeExecution(const CaseData &data, CaseResult &r);
void computeRecord(const CaseData &data, CaseResult &r);

} // namespace casecalc
