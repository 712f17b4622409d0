#pragma once

#include "platform/widgets/printablesection.h"

#include <QWidget>

class ExplanationPanel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
struct CalculatorSheet;

// The "УДО" page: whether conditional early release may be applied.
class ParolePage : public QWidget, public PrintableSection {
    Q_OBJECT
public:
    explicit ParolePage(QWidget *parent = nullptr);

    // Recomputes the answer from the five inputs; each of them calls it on change.
    void cxComboBox2PropertiesChange();

    bool canPrint() const override { return true; }
    QString documentTitle() const override;
    PrintDocument printDocument(int choice = 0) const override;
    PrintDocument resultDocument() const override;

private:
    CalculatorSheet sheet() const;

    QComboBox *cxComboBox2;
    QLineEdit *cxTextEdit2;
    QLineEdit *cxTextEdit3;
    QCheckBox *cxCheckBox7;
    QCheckBox *cxCheckBox8;
    QLabel *cxLabel9;
    ExplanationPanel *m_explanation;
};
