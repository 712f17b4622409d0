// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/calculatordocument.h"

#include <QPointer>
#include <QWidget>

class ArticlePointPicker;
class ConvictionList;
class ConvictionListView;
class ExplanationPanel;
class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class TDM;
class TForm4;

// The "Рецидив" page: the kind of recidivism of a new crime from the person's prior
// convictions. Every input recomputes the result at once.
class RecidivismPage : public QWidget, public PrintableCalculator {
    Q_OBJECT
public:
    explicit RecidivismPage(TDM *dm, QWidget *parent = nullptr);

    ConvictionList *convictions() const { return m_convictions; }
    ArticlePointPicker *picker() const { return m_picker; }
    // The dialog through which prior convictions are added and edited; without one the
    // commands only recompute.
    void setConvictionDialog(TForm4 *dialog);

    // Brings the expunged column up to today and writes the result line.
    void calc_recid();

    void cxExtLookupComboBox1PropertiesChange();
    void cxExtLookupComboBox2PropertiesChange();
    void cxButton7Click(); // add a prior conviction
    void cxButton8Click(); // edit the focused one; a double-click on a row as well
    void cxButton9Click(); // delete the focused one, without asking


Q_SIGNALS:
    void copyFromProfileRequested(); // "Копировать из характеристики"
    void copyToProfileRequested();   // "Копировать в характеристику"

private:
    CalculatorSheet sheet() const override;
    QPushButton *button(const char *name, const QString &caption);

    QPointer<TForm4> m_dialog;
    ArticlePointPicker *m_picker;
    QCheckBox *cxCheckBox10;
    ConvictionList *m_convictions;
    ConvictionListView *cxGrid6TableView1;
    QPushButton *cxButton7;
    QPushButton *cxButton8;
    QPushButton *cxButton9;
    QPushButton *cxButton15;
    QPushButton *cxButton16;
    QLabel *cxLabel18;
    ExplanationPanel *m_explanation;
    QAction *m_add;
    QAction *m_edit;
    QAction *m_remove;
};
