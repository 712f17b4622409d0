// SPDX-License-Identifier: GPL-3.0-or-later
#include "choicedialog.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace {

std::optional<int> nextAnswer;
QStringList lastOffered;

} // namespace

namespace ChoiceDialog {

int ask(QWidget *parent, const QString &title, const QString &question, const QStringList &choices)
{
    lastOffered = choices;
    if (nextAnswer) {
        const int answer = *nextAnswer;
        nextAnswer.reset();
        return answer < choices.size() ? answer : -1;
    }
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("choiceDialog"));
    dialog.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(question));
    auto *group = new QButtonGroup(&dialog);
    for (int i = 0; i < choices.size(); ++i) {
        auto *button = new QRadioButton(choices.at(i));
        button->setObjectName(QStringLiteral("choice%1").arg(i + 1));
        button->setChecked(i == 0);
        group->addButton(button, i);
        layout->addWidget(button);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return group->checkedId();
}

void setNextAnswer(int answer)
{
    nextAnswer = answer;
}

QStringList lastChoices()
{
    return lastOffered;
}

} // namespace ChoiceDialog
