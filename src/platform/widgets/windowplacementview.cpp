// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowplacementview.h"

#include "platform/data/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace WindowPlacementView {

void restore(QWidget &window, const QString &fileName)
{
    QList<QRect> screens;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        screens.append(primary->availableGeometry());
    for (QScreen *other : QGuiApplication::screens())
        if (other != QGuiApplication::primaryScreen())
            screens.append(other->availableGeometry());
    const std::optional<WindowPlace> saved = WindowPlacement::read(fileName);
    window.setGeometry(
        WindowPlacement::placeOnScreens(saved ? std::optional<QRect>(saved->rect) : std::nullopt,
                                        screens, window.minimumSizeHint()));
    if (saved && saved->maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void store(const QWidget &window, const QString &fileName)
{
    WindowPlace place;
    // A maximised window still knows the place it goes back to.
    place.rect = window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
    place.maximized = window.isMaximized();
    WindowPlacement::write(fileName, place);
}

} // namespace WindowPlacementView
