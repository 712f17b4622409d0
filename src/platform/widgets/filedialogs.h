// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// Every open and save dialog of the program goes through here, so that tests can give
// the name a person would have chosen instead of showing the dialog.
namespace FileDialogs {

// A filter in the form "Description|*.ext|Other|*.a;*.b" as Qt's dialogs want it:
// "Description (*.ext);;Other (*.a *.b)".
QString qtFilter(const QString &filter);
// The name with "." and the suffix added when it has no extension of its own.
QString withDefaultSuffix(const QString &fileName, const QString &suffix);

// The chosen full path, or an empty text when the user cancelled. A name typed without
// an extension gets the default suffix, unless it is an existing file to be opened. The
// open dialog does not insist that the file exists; the save dialog does not ask before
// replacing one.
QString openFileName(QWidget *parent, const QString &filter, const QString &defaultSuffix);
QString saveFileName(QWidget *parent, const QString &filter, const QString &defaultSuffix);

// The save dialog of an export: it opens at `suggested` (a full path) and ends the name
// with the suffix unless it already does ("Статья 158.1" is no name with an extension of
// its own). Whether to replace a file is the caller's question, asked of the final name.
QString exportFileName(QWidget *parent, const QString &filter, const QString &suffix,
                       const QString &suggested);
// The path the last export dialog was opened at.
QString lastSuggestion();

// Test seam: the next dialog is not shown and returns this name (an empty name is a
// cancel), with the default suffix added by the same rule.
void setNextFileName(const QString &fileName);
// The filter the last dialog was given, as Qt got it.
QString lastFilter();

} // namespace FileDialogs
