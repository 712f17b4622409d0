// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "case/casecalc.h"
#include "case/casedata.h"
#include "platform/widgets/printdocument.h"

#include <QList>
#include <QString>

class CaseTimeline;
class QAbstractItemModel;
class QImage;

// One of the case page's lists as it goes on paper: its caption, the model the page shows
// it through (so that paper and screen say the same), and its columns' shares of the line
// in percent, the check-box columns counted as one. A list with more columns than fit
// across a sheet gives `rowTitle` instead: each row goes as a table of its own, a caption
// and a value a line, under "<rowTitle> N".
struct CaseDocumentList {
    QString heading;
    const QAbstractItemModel *model = nullptr;
    QList<int> widths;
    QString rowTitle;
};

// The case as printed and exported, in the page's order: the person, the crimes, the
// verdict, the other lists, the timeline as a picture, then every answer with the steps
// that led to it.
PrintDocument caseDocument(const CaseData &data, const CaseResult &result,
                           const CaseDocumentList &crimes, const QList<CaseDocumentList> &lists,
                           const CaseTimeline &timeline);
// What "Копировать результат" copies: the answers and their steps.
PrintDocument caseResultDocument(const CaseData &data, const CaseResult &result);
// "Расчёт по делу": the title of both documents.
QString caseDocumentTitle();
// "Расчёт по делу (ст. 158, 109)": the articles of the crimes, each once, in their order.
QString caseFileName(const CaseData &data);
// The timeline drawn by its own paint() as wide as a printed line, at 300 dpi.
QImage timelinePicture(const CaseTimeline &timeline);
