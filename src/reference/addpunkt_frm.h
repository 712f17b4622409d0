// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reference/editordialog.h"

class QLineEdit;
class QPlainTextEdit;
class TDM;

// The point editor: the number and text of the current point of adspunkt.
class Taddpunkt_frm : public EditorDialog {
    Q_OBJECT
public:
    explicit Taddpunkt_frm(TDM *dm, QWidget *parent = nullptr);

    int exec() override;
    // Tests answer the dialog here instead of a person; the hook returns the result.
    static void setExecHook(std::function<int(Taddpunkt_frm &)> hook);

    QLineEdit *numberEdit;    // NameSetProof
    QPlainTextEdit *textEdit; // Notes
};
