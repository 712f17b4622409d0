#pragma once

class QAction;
class QObject;
class QString;

// A command of a menu or a toolbar, named for tests and for the help. Its hint, shown
// as its tool tip and in the status bar, is its caption without the ellipsis that
// promises a dialog.
QAction *makeCommandAction(QObject *owner, const char *name, const QString &caption);
