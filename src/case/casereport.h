// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "case/casecalc.h"
#include "law/answer.h"

#include <QList>
#include <QString>

// What the case answers, in words: each question with its answer and the steps that
// led to it. The page lists them and a printout or an export prints them, so both say
// the same. QtCore only.
struct CaseAnswer {
    QString key;      // "liability:0", "credit", "credit:1", "end" ...
    QString question; // "Давность привлечения (ст. 78, 94): ч. 2 ст. 158"
    QString answer;   // "истекает с 20.07.2024"
    QList<law::Step> steps;
    bool detail = false; // a line under the one before it (a measure under the credit)
};

QList<CaseAnswer> caseAnswers(const CaseData &data, const CaseResult &result);

// The whole case as HTML, QtCore only: the inputs, then every answer with its
// explanation. The fuzz target of the case file formats each case it reads through it;
// the printed and exported document, with the timeline drawn in, is case/casedocument.h.
QString caseReportHtml(const CaseData &data, const CaseResult &result);
