// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/convictionrow.h"

#include "law/explanation.h"
#include "platform/widgets/documentbuilder.h"
#include "platform/widgets/printablesection.h"

// One part of a calculator's printout: what the user entered, a list that belongs to
// it, and the answer with how it was reached.
struct CalculatorSection {
    QString heading; // empty for a page of one part
    QList<DocumentField> inputs;
    QString listHeading;
    QStringList listHeader;
    QList<QStringList> listRows;
    QList<int> listWidths;        // percentages, or none
    QString result;               // the page's result line as shown; empty while it shows none
    law::Explanation explanation; // what the explanation panel under the result shows
};

// A calculator page as printed: its title, its parts, and the name it is saved under.
struct CalculatorSheet {
    QString title;
    QString fileName;
    QList<CalculatorSection> sections;
};

// A calculator page as a printable section: always something to print, the whole
// sheet to print and its results with their explanations to copy.
class PrintableCalculator : public PrintableSection {
public:
    bool canPrint() const override { return true; }
    QString documentTitle() const override;
    PrintDocument printDocument(int choice = 0) const override;
    PrintDocument resultDocument() const override;

protected:
    // The page's controls as they stand.
    virtual CalculatorSheet sheet() const = 0;
};

// The whole page: inputs, lists, results and explanations.
PrintDocument calculatorDocument(const CalculatorSheet &sheet);
// What "Копировать результат" copies: each part's result and explanation.
PrintDocument calculatorResult(const CalculatorSheet &sheet);

// "да" or "нет", for check boxes on paper.
QString yesNo(bool value);
// A date as dd.MM.yyyy, empty for none.
QString dateText(const QDate &date);
// A list of prior convictions as a printed table: its date, article, point and
// severity under the list's own captions, and the four marks that are set named in one
// column, for eight columns do not fit across a sheet without breaking words.
struct ConvictionTable {
    QStringList header;
    QList<QStringList> rows;
    QList<int> widths;
};
ConvictionTable convictionTable(const QStringList &captions, const QList<ConvictionRow> &rows);
