// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "db/severitycategory.h"
#include "law/category.h"
#include "law/days.h"

#include <QList>
#include <QString>

#include <optional>

class ArticlePointPicker;
struct EvasionPeriod;

// What the calculator pages hand the rules of law/: the plain values their controls hold.

// The periods of an evasion list as pauses of a limitation period.
QList<law::Period> pausesOf(const QList<EvasionPeriod> &evasion);

// What the Code says of the crime chosen in a picker, when it is known: its longest term
// of imprisonment and harsher kinds, read from its sanctions as the severity rule reads
// them, and its form of guilt from its own text.
struct CrimeInCode {
    law::CrimeGravity gravity;
    QString article;
    QString part;
};

// The crime chosen in a picker as the Code states it; none until an article is chosen.
std::optional<CrimeInCode> crimeInCode(const ArticlePointPicker &picker);
