// SPDX-License-Identifier: GPL-3.0-or-later
#include "evasionlistview.h"

#include <QAction>
#include <QHeaderView>

EvasionListView::EvasionListView(QWidget *parent)
    : RowListView(parent)
{
    header()->setSectionsMovable(false);

    auto command = [this](const char *name, const QString &caption, void (EvasionListView::*signal)()) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, signal);
        return action;
    };
    setCommands(command("addPeriod", QStringLiteral("Добавить"), &EvasionListView::addRequested),
                command("editPeriod", QStringLiteral("Редактировать"), &EvasionListView::editRequested),
                command("deletePeriod", QStringLiteral("Удалить"), &EvasionListView::deleteRequested));
}
