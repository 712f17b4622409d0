// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference/addsankc_frm.h"

#include "db/dm.h"
#include "platform/widgets/fieldbinding.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
std::function<int(Taddsankc_frm &)> &execHook()
{
    static std::function<int(Taddsankc_frm &)> hook;
    return hook;
}
} // namespace

Taddsankc_frm::Taddsankc_frm(TDM *dm, QWidget *parent)
    : EditorDialog("addsankc_frm", QStringLiteral("Добавление / удаление записи"), parent)
{
    typeBox = new QComboBox;
    typeBox->setObjectName(QStringLiteral("typeBox"));
    conditionEdit = new QLineEdit;
    conditionEdit->setObjectName(QStringLiteral("conditionEdit"));
    punishmentEdit = new QLineEdit;
    punishmentEdit->setObjectName(QStringLiteral("punishmentEdit"));
    punishmentEdit->setMinimumWidth(380);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Тип санкции"), typeBox);
    form->addRow(QStringLiteral("Условие"), conditionEdit);
    form->addRow(QStringLiteral("Наказание"), punishmentEdit);
    body()->addLayout(form);
    // A fixed dialog border.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    FieldBinding::bind(typeBox, dm->adsSankciy, QStringLiteral("type_sankc"), dm->adstypesanck,
                       QStringLiteral("id"), QStringLiteral("sankc_name"));
    FieldBinding::bind(conditionEdit, dm->adsSankciy, QStringLiteral("uslovie"));
    FieldBinding::bind(punishmentEdit, dm->adsSankciy, QStringLiteral("nakazanie"));
}

int Taddsankc_frm::exec()
{
    return runModal(*this, execHook());
}

void Taddsankc_frm::setExecHook(std::function<int(Taddsankc_frm &)> hook)
{
    execHook() = std::move(hook);
}
