// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference/addpunkt_frm.h"

#include "db/dm.h"
#include "platform/widgets/fieldbinding.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
std::function<int(Taddpunkt_frm &)> &execHook()
{
    static std::function<int(Taddpunkt_frm &)> hook;
    return hook;
}
} // namespace

Taddpunkt_frm::Taddpunkt_frm(TDM *dm, QWidget *parent)
    : EditorDialog("addpunkt_frm", QStringLiteral("Добавление / редактирование записи"), parent)
{
    // Resizable, with the system menu and maximise but no minimise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    numberEdit = new QLineEdit;
    numberEdit->setObjectName(QStringLiteral("numberEdit"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Номер пункта"), numberEdit);
    body()->addLayout(form);

    auto *group = new QGroupBox(QStringLiteral("Текст пункта"));
    group->setObjectName(QStringLiteral("textGroup"));
    textEdit = new QPlainTextEdit;
    textEdit->setObjectName(QStringLiteral("textEdit"));
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(textEdit);
    body()->addWidget(group, 1);

    FieldBinding::bind(numberEdit, dm->adspunkt, QStringLiteral("NameSetProof"));
    FieldBinding::bind(textEdit, dm->adspunkt, QStringLiteral("Notes"));
    resize(460, 320);
}

int Taddpunkt_frm::exec()
{
    return runModal(*this, execHook());
}

void Taddpunkt_frm::setExecHook(std::function<int(Taddpunkt_frm &)> hook)
{
    execHook() = std::move(hook);
}
