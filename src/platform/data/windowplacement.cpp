// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowplacement.h"

#include "apperror.h"
#include "inifile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kWindow = QStringLiteral("window");

// Enough of the window to take hold of it with the mouse and bring it back.
constexpr int kGrabWidth = 100;
constexpr int kGrabHeight = 50;
constexpr int kFarAway = 1000000;

bool graspable(const QRect &window, const QRect &screen)
{
    const QRect common = window.intersected(screen);
    return common.width() >= qMin(kGrabWidth, window.width()) &&
           common.height() >= qMin(kGrabHeight, window.height()) && !common.isEmpty();
}

} // namespace

namespace WindowPlacement {

QRect firstPlace(const QRect &screen, const QSize &least)
{
    const QSize size = QSize(screen.width() * 4 / 5, screen.height() * 4 / 5)
                           .expandedTo(least)
                           .boundedTo(screen.size());
    QRect place(QPoint(0, 0), size);
    place.moveCenter(screen.center());
    return place;
}

QRect placeOnScreens(const std::optional<QRect> &saved, const QList<QRect> &screens,
                     const QSize &least)
{
    if (screens.isEmpty())
        return saved.value_or(QRect(0, 0, 800, 600));
    if (saved && saved->isValid()) {
        for (const QRect &screen : screens) {
            if (!graspable(*saved, screen))
                continue;
            QRect place = *saved;
            if (place.width() <= screen.width() && place.height() <= screen.height())
                return place;
            place.setSize(place.size().boundedTo(screen.size()));
            place.moveLeft(qBound(screen.left(), place.left(), screen.right() - place.width() + 1));
            place.moveTop(qBound(screen.top(), place.top(), screen.bottom() - place.height() + 1));
            return place;
        }
    }
    return firstPlace(screens.first(), least);
}

QString defaultFileName()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("window.ini"));
}

std::optional<WindowPlace> read(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile())
        return std::nullopt;
    const IniFile ini(fileName);
    int values[4] = {};
    const char *const keys[4] = {"left", "top", "width", "height"};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = ini.readString(kWindow, QString::fromLatin1(keys[i])).toInt(&ok);
        // Far beyond any desktop: damage, and sums of such values would overflow.
        if (!ok || qAbs(values[i]) > kFarAway)
            return std::nullopt;
    }
    WindowPlace place;
    place.rect = QRect(values[0], values[1], values[2], values[3]);
    if (!place.rect.isValid())
        return std::nullopt;
    place.maximized = ini.readString(kWindow, QStringLiteral("maximized")) == QStringLiteral("1");
    return place;
}

void write(const QString &fileName, const WindowPlace &place)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    IniFile ini = IniFile::empty(fileName);
    ini.writeString(kWindow, QStringLiteral("left"), QString::number(place.rect.left()));
    ini.writeString(kWindow, QStringLiteral("top"), QString::number(place.rect.top()));
    ini.writeString(kWindow, QStringLiteral("width"), QString::number(place.rect.width()));
    ini.writeString(kWindow, QStringLiteral("height"), QString::number(place.rect.height()));
    ini.writeString(kWindow, QStringLiteral("maximized"),
                    place.maximized ? QStringLiteral("1") : QStringLiteral("0"));
    QString reason;
    if (!ini.trySave(&reason))
        throw AppError(QStringLiteral("Cannot create file \"%1\". %2")
                           .arg(QDir::toNativeSeparators(fileName), reason));
}

} // namespace WindowPlacement
