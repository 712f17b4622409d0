// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/widgets/messages.h"

#include <QAction>
#include <QObject>
#include <QString>

// A command of a menu or a toolbar, named for tests and for the help. Its hint, shown
// as its tool tip and in the status bar, is its caption without the ellipsis that
// promises a dialog.
QAction *makeCommandAction(QObject *owner, const char *name, const QString &caption);

// The same command running `handler` of `receiver`; whatever the handler throws is shown
// in the error box and the program goes on.
template <typename Receiver>
QAction *makeCommandAction(QObject *owner, const char *name, const QString &caption,
                           Receiver *receiver, void (Receiver::*handler)())
{
    QAction *action = makeCommandAction(owner, name, caption);
    QObject::connect(action, &QAction::triggered, receiver, [receiver, handler] {
        guarded([receiver, handler] { (receiver->*handler)(); });
    });
    return action;
}
