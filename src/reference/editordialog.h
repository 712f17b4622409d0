// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/widgets/dialogcommands.h"

#include <QDialog>

#include <functional>

class Dataset;
class QVBoxLayout;

// What the article, point and sanction editors have in common: the "Главная" menu bar
// with "Файл" and "Помощь", the "Меню" toolbar, and their results. The editors hold no
// data of their own; they show the records their caller has prepared.
class EditorDialog : public QDialog {
    Q_OBJECT
public:
    enum Result {
        SaveAndClose = 99, // "Сохранить и закрыть": the only result that means save
        CloseOnly = 98,    // "Закрыть"; closing by the frame gives QDialog::Rejected
    };

    const DialogCommands &commands() const { return m_commands; }

    // Shows the editor for the record its caller has prepared (inserted or put into
    // editing), then posts the record on "Сохранить и закрыть" and cancels it on any
    // other answer. The record is never left half-edited, not even when the store is
    // refused (the refusal goes on to the error box). Returns the editor's result.
    int editRecord(Dataset &record);

    // "Вы желаете удалить запись?" in a box of its own, OK and Cancel; true for OK.
    static bool confirmDelete();

    void dxBarButton1Click(); // "Сохранить и закрыть"
    void dxBarButton2Click(); // "Закрыть"

protected:
    EditorDialog(const char *objectName, const QString &caption, QWidget *parent);

    // Where each editor puts its fields, below the menu and the toolbar.
    QVBoxLayout *body() const { return m_body; }

    // Shows the dialog modally, unless a test has set a hook to answer it instead.
    template <typename Editor>
    static int runModal(Editor &editor, const std::function<int(Editor &)> &hook)
    {
        if (hook)
            return hook(editor);
        return editor.QDialog::exec();
    }

private:
    DialogCommands m_commands;
    QVBoxLayout *m_body;
};
