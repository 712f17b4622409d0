// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QWidget;

// A small modal question with one answer out of several, as radio buttons with OK and
// Отмена. Tests give the answer instead of a person.
namespace ChoiceDialog {

// The index of the answer chosen, or -1 when the user cancelled. `choices` are shown in
// order, the first one chosen beforehand.
int ask(QWidget *parent, const QString &title, const QString &question, const QStringList &choices);

// Test seam: the next question is not shown and gets this answer (-1 is a cancel).
void setNextAnswer(int answer);
// The choices the last question offered.
QStringList lastChoices();

} // namespace ChoiceDialog
