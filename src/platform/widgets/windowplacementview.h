// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

// Puts a top-level window where it was when the program last closed, among the
// screens there are now, and takes its place off it again.
namespace WindowPlacementView {

// The first start and a place off every screen get the first place of the primary
// screen; a window that was maximised is maximised again.
void restore(QWidget &window, const QString &fileName);
// Throws AppError when the file cannot be written.
void store(const QWidget &window, const QString &fileName);

} // namespace WindowPlacementView
