// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandaction.h"

#include <QAction>

QAction *makeCommandAction(QObject *owner, const char *name, const QString &caption)
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    QString hint = caption;
    if (hint.endsWith(QStringLiteral("...")))
        hint.chop(3);
    else if (hint.endsWith(QChar(0x2026)))
        hint.chop(1);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    return action;
}
