// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

#include <functional>

class QPainter;

// An icon drawn by code at each size it is asked for, the first time it is asked for:
// nothing is drawn or decoded while a window is being built, and a drawing stays sharp
// at any size. `paint` draws on a square of `size` pixels from the painter's origin.
using IconPainter = std::function<void(QPainter &painter, int size)>;
QIcon drawnIcon(IconPainter paint);
