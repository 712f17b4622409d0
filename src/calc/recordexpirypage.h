// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/calculatordocument.h"

#include <QWidget>

class DateEdit;
class ExplanationPanel;
class QCheckBox;
class QComboBox;
class QLabel;

// The "Погашение судимости" page: when a criminal record is expunged.
class RecordExpiryPage : public QWidget, public PrintableCalculator {
    Q_OBJECT
public:
    explicit RecordExpiryPage(QWidget *parent = nullptr);

    // The change handler of the kind, the juvenile box and the date.
    void cxComboBox6PropertiesChange();
    // Reads the three inputs and writes the result line.
    void calc_sudimost();


private:
    CalculatorSheet sheet() const override;

    QComboBox *cxComboBox6;
    QCheckBox *cxCheckBox11;
    DateEdit *cxDateEdit4;
    QLabel *cxLabel21;
    ExplanationPanel *m_explanation;
};
