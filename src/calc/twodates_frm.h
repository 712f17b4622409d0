// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDialog>

#include <functional>

class DateEdit;
class QPushButton;

// The dialog of one evasion period: its start and end dates. Both limitation groups
// share the one instance, and it keeps its dates between uses.
class Ttwodates_frm : public QDialog {
    Q_OBJECT
public:
    explicit Ttwodates_frm(QWidget *parent = nullptr);

    QDate startDate() const;
    QDate endDate() const;
    void setPeriod(const QDate &start, const QDate &end);

    // Shows the dialog modally; QDialog::Accepted for "ОК".
    int ask();

    // Test seam: while set, ask() calls the hook instead of showing the dialog; the hook
    // fills the controls, found by objectName, and returns Accepted or Rejected.
    static void setExecHook(std::function<int(Ttwodates_frm &)> hook);

private:
    DateEdit *cxDateEdit1;
    DateEdit *cxDateEdit2;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
