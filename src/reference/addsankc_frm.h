// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reference/editordialog.h"

class QComboBox;
class QLineEdit;
class TDM;

// The sanction editor: type, condition and punishment of the current sanction of
// adsSankciy.
class Taddsankc_frm : public EditorDialog {
    Q_OBJECT
public:
    explicit Taddsankc_frm(TDM *dm, QWidget *parent = nullptr);

    int exec() override;
    // Tests answer the dialog here instead of a person; the hook returns the result.
    static void setExecHook(std::function<int(Taddsankc_frm &)> hook);

    QComboBox *typeBox;        // type_sankc, by the names of sankc_type
    QLineEdit *conditionEdit;  // uslovie
    QLineEdit *punishmentEdit; // nakazanie
};
