// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class SqliteConnection;

// What the program asks of a Code database before it shows or edits anything in it.
namespace CodeFileCheck {

// Throws AppError, in Russian and naming the file, when the file is damaged, or lacks a
// table or a field of the program's schema: the program then neither reads nor writes it.
void requireUsable(const SqliteConnection &db);

// A warning, in Russian and naming the file, when rows of the edited tables have no key
// or share one: such rows are shown, but saving or deleting them is refused. Empty when
// every key is there once.
QString keyWarning(const SqliteConnection &db);

} // namespace CodeFileCheck
