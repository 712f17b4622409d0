// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class HelpWindow;
class QWidget;

// The help command: the pages of HelpFolder() in the program's own help window, one
// window for the whole run. A topic names the section or dialog in use: a section's
// page name, or a dialog's object name.
namespace Help {

// The page of a topic; the contents page for an empty or unknown topic.
QString pageForTopic(const QString &topic);
// The topic of the main window's section `index`.
QString sectionTopic(int index);
// The topics F1 can ask for: the six sections and every dialog that has a page.
QStringList topics();

// Opens the window at the topic's page. When the folder or its contents page is
// missing, the user is told so with the folder's path.
void show(QWidget *parent = nullptr, const QString &topic = QString());
// The window, once it has been shown; null before.
HelpWindow *window();
// Closes and destroys the window; start-up calls it at shut-down.
void closeWindow();

// F1 opens the page of the dialog in use also where the dialog has no help command of
// its own, and the page a widget names in its "helpTopic" property (the main window
// names its section's). Installed once for the whole run.
void installF1();

} // namespace Help
