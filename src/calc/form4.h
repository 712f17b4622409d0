// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/convictionrow.h"

#include <QDialog>

#include <functional>
#include <optional>

class ArticlePointPicker;
class DateEdit;
class QCheckBox;
class QLabel;
class TDM;
struct DialogCommands;

// The dialog of one prior conviction, shared by the profile and recidivism pages. It is
// made once and keeps what it showed between uses.
class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(TDM *dm, QWidget *parent = nullptr);
    ~TForm4() override;

    // Shows the dialog as its previous use left it; the row it holds on OK. The caller
    // works out `expunged`.
    std::optional<ConvictionRow> addConviction();
    // Loads the date, the article and point by their shown numbers and the three flags,
    // then shows the dialog; the row it holds on OK.
    std::optional<ConvictionRow> editConviction(const ConvictionRow &row);

    // The row the controls describe now.
    ConvictionRow conviction() const;
    ArticlePointPicker *picker() const { return m_picker; }

    // Tests answer the dialog here: the hook runs instead of exec() and returns
    // QDialog::Accepted or Rejected. An empty function restores exec().
    static void setExecHook(std::function<int(TForm4 &)> hook);

    void dxBarButton1Click(); // "Сохранить и закрыть"
    void dxBarButton2Click(); // "Закрыть"

private:
    bool run();

    DateEdit *cxDateEdit1;
    ArticlePointPicker *m_picker;
    QCheckBox *cxCheckBox1;
    QCheckBox *cxCheckBox2;
    QCheckBox *cxCheckBox3;
};
