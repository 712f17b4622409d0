// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QObject;

// The files of the settings folder beside the executable that the main window reads
// when it is made and writes when it closes: the histories of the three search boxes
// and the column layouts of eight lists.
namespace SettingsFolder {

// AppFolder() + "settings/".
QString path();
// qr1.ini, qr2.ini, qr3.ini: the number, title and text search boxes.
QStringList historyFiles();
// The lists whose layouts view1.ini to view8.ini keep, in the files' order.
QStringList layoutLists();
QString layoutFile(int index); // 0 -> view1.ini

// For each of the eight lists that exists under `window`: applies its file when there
// is one; a missing file leaves the built-in layout, silently.
void restoreLayouts(const QObject *window);
// Writes the file of each list that exists, replacing it; the file of a list this
// window does not have is left alone. Each failure is reported on its own.
void storeLayouts(const QObject *window);

} // namespace SettingsFolder
