// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

class QPainter;

// The program's icon (a bound copy of the Code), drawn rather than shipped so that it
// is crisp at every size the window frame, the tray and the about box ask for. The
// icon files installed for the desktop are drawn by the same code at build time.
QIcon programIcon();

// The picture on a square of `size` pixels from the painter's origin; below 32 pixels
// the title is left out, as it would be a blur.
void paintProgramIcon(QPainter &painter, int size);
QPixmap programIconPixmap(int size);
