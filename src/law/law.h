// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The computing rules of the General Part of the Criminal Code, edition by edition.
//
// Every rule is a plain function over plain values (no widget, no database): a page, the
// case section or an export reads what it needs from the Code and the person, fills an
// input struct and calls the rule. Each returns Answer<T> (answer.h): the value and the
// steps that led to it, each step a Russian sentence with its article, part and point
// and the edition that worded it. stepsToText() and stepsToHtml() (explanation.h) are
// the one way to show them.
//
// Dates decide editions. A rule answers under the edition in force on the day of the
// crime and under every later one up to `today`, and applies the most favourable (ст. 10,
// retroactivity.h); its steps say which and why. An input left empty (a date, an article)
// is taken as the step marked Step::Kind::Assumption says.
//
//   category.h     ст. 15   the category from the longest term, the form of guilt and a day
//   limitation.h   ст. 78, 83, 94   limitation of liability and of execution
//   parole.h       ст. 79, 93   the part of a sentence to serve before parole
//   credit.h       ст. 72   credit of custody and house arrest against the punishment
//   expungement.h  ст. 86, 95   when a criminal record is expunged
//   recidivism.h   ст. 18   the kind of recidivism
//   term.h         ст. 72, 73, 79, 87   a sentence's term on the calendar, the parole day,
//                  the end of probation, a juvenile on the day of the crime
//   edition.h      the table of amending laws, and Parameter: a value by edition
//   days.h         how days are counted
//   bycrimeday.h   the answers for each period of the crime's day, when that day is unknown

#include "law/answer.h"
#include "law/bycrimeday.h"
#include "law/category.h"
#include "law/credit.h"
#include "law/days.h"
#include "law/edition.h"
#include "law/explanation.h"
#include "law/expungement.h"
#include "law/limitation.h"
#include "law/parole.h"
#include "law/recidivism.h"
#include "law/term.h"
