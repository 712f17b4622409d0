// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

// Where the main window was when the program last closed, kept in the user's
// configuration beside the start-up options: its place as a normal window and whether
// it was maximised.
struct WindowPlace {
    QRect rect; // the window's inside, without the frame the desktop draws around it
    bool maximized = false;
};

namespace WindowPlacement {

// The place for the window among the screens' available areas (`screens`, the first
// one the primary): the saved place while enough of it lies on one screen to grab it
// and move it, shrunk and moved onto that screen when the screen has become smaller;
// else, as at the first start, four fifths of the primary screen, centred. `least` is
// the smallest size the window's contents allow; the first place is never smaller
// while the screen has room, so that it stays centred.
QRect placeOnScreens(const std::optional<QRect> &saved, const QList<QRect> &screens,
                     const QSize &least = QSize());
QRect firstPlace(const QRect &screen, const QSize &least = QSize());

// window.ini in the user's configuration folder of this program.
QString defaultFileName();
// Nothing when the file is missing or does not hold a whole, non-empty rectangle.
std::optional<WindowPlace> read(const QString &fileName);
// Throws AppError "Cannot create file ..." with the system's reason.
void write(const QString &fileName, const WindowPlace &place);

} // namespace WindowPlacement
