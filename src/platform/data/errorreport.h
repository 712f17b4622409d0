// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Errors met where nothing can be thrown to a handler: the database that does not open
// while the program starts, or opens with rows the program cannot edit. The data
// layer reports them here and goes on; it cannot show a message box itself, so the
// screen's message boxes take the reports over wherever they are linked in. A program
// without them (a tool, a test of the data layer alone) gets each report as a warning.
namespace ErrorReport {

using Sink = void (*)(const QString &text);

// Null goes back to warnings.
void setSink(Sink sink);
void report(const QString &text);

} // namespace ErrorReport
