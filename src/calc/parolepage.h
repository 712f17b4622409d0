// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/calculatordocument.h"

#include <QWidget>

class ExplanationPanel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The "УДО" page: whether conditional early release may be applied.
class ParolePage : public QWidget, public PrintableCalculator {
    Q_OBJECT
public:
    explicit ParolePage(QWidget *parent = nullptr);

    // Recomputes the answer from the five inputs; each of them calls it on change.
    void cxComboBox2PropertiesChange();


private:
    CalculatorSheet sheet() const override;

    QComboBox *cxComboBox2;
    QLineEdit *cxTextEdit2;
    QLineEdit *cxTextEdit3;
    QCheckBox *cxCheckBox7;
    QCheckBox *cxCheckBox8;
    QLabel *cxLabel9;
    ExplanationPanel *m_explanation;
};
