// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The executable's folder with a trailing '/'. The database, the settings folder and
// the help pages are found through it, never through the current directory.
const QString &AppFolder();
void setAppFolder(const QString &folder); // adds the trailing '/' when missing

// The folder of the help pages, with a trailing '/'. It is "help/" in AppFolder unless
// start-up names another one: an installed program keeps the user's data apart from
// the pages it was shipped with.
QString HelpFolder();
void setHelpFolder(const QString &folder); // empty: back to "help/" in AppFolder
