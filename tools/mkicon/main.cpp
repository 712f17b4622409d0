// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's icon into the files the desktop looks for, with the very code
// the running program draws its window icon with:
//   FOLDER/scalable/apps/NAME.svg and FOLDER/<n>x<n>/apps/NAME.png for each size.
#include "app/appicon.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>

#include <cstdio>

namespace {

bool writeSvg(const QString &fileName)
{
    constexpr int size = 256;
    QSvgGenerator svg;
    svg.setFileName(fileName);
    svg.setSize(QSize(size, size));
    svg.setViewBox(QRect(0, 0, size, size));
    svg.setTitle(QStringLiteral("Zorvant"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    paintProgramIcon(painter, size);
    return painter.end();
}

} // namespace

int main(int argc, char *argv[])
{
    // Runs in the build, where there is no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: mkicon FOLDER NAME SIZE...\n");
        return 2;
    }
    const QDir folder(args.at(1));
    const QString name = args.at(2);

    auto fail = [](const QString &fileName) {
        std::fprintf(stderr, "mkicon: cannot write %s\n", qPrintable(fileName));
        return 1;
    };
    const QString scalable = QStringLiteral("scalable/apps");
    const QString svgFile = folder.filePath(scalable + QLatin1Char('/') + name + ".svg");
    if (!folder.mkpath(scalable) || !writeSvg(svgFile))
        return fail(svgFile);
    for (const QString &arg : args.mid(3)) {
        bool ok = false;
        const int size = arg.toInt(&ok);
        if (!ok || size <= 0) {
            std::fprintf(stderr, "mkicon: not a size: %s\n", qPrintable(arg));
            return 2;
        }
        const QString sub = QStringLiteral("%1x%1/apps").arg(size);
        const QString pngFile = folder.filePath(sub + QLatin1Char('/') + name + ".png");
        if (!folder.mkpath(sub) || !programIconPixmap(size).save(pngFile, "PNG"))
            return fail(pngFile);
    }
    return 0;
}
