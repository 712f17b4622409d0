// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/data/windowplacement.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestWindowPlacement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placeOnScreens_data();
    void placeOnScreens();
    void placeSurvivesTheFile();
    void damagedFileGivesNoPlace_data();
    void damagedFileGivesNoPlace();
};

using OptionalRect = std::optional<QRect>;

void TestWindowPlacement::placeOnScreens_data()
{
    QTest::addColumn<OptionalRect>("saved");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QSize>("least");
    QTest::addColumn<QRect>("place");

    const QRect laptop(0, 0, 1280, 770); // available area, the panel below taken off
    const QRect right(1280, 0, 1920, 1050);
    const QList<QRect> one = {laptop};
    const QList<QRect> two = {laptop, right};
    const QRect centred(128, 77, 1024, 616);

    QTest::newRow("first start: four fifths, centred")
        << OptionalRect() << one << QSize() << centred;
    QTest::newRow("contents need more than four fifths")
        << OptionalRect() << one << QSize(1100, 300) << QRect(90, 77, 1100, 616);
    QTest::newRow("contents need more than the screen")
        << OptionalRect() << one << QSize(2000, 300) << QRect(0, 77, 1280, 616);
    QTest::newRow("saved place on the screen")
        << OptionalRect(QRect(10, 20, 700, 500)) << one << QSize() << QRect(10, 20, 700, 500);
    QTest::newRow("saved place on the second screen")
        << OptionalRect(QRect(1500, 100, 900, 600)) << two << QSize() << QRect(1500, 100, 900, 600);
    QTest::newRow("second screen gone")
        << OptionalRect(QRect(1500, 100, 900, 600)) << one << QSize() << centred;
    QTest::newRow("a sliver left on the screen")
        << OptionalRect(QRect(1250, 100, 900, 600)) << one << QSize() << centred;
    QTest::newRow("half on the screen stays where the user put it")
        << OptionalRect(QRect(830, 100, 900, 600)) << one << QSize() << QRect(830, 100, 900, 600);
    QTest::newRow("far above the screen")
        << OptionalRect(QRect(100, -5000, 900, 600)) << one << QSize() << centred;
    QTest::newRow("screen smaller than the saved window: shrunk onto it")
        << OptionalRect(QRect(-100, 50, 1920, 1000)) << one << QSize() << QRect(0, 0, 1280, 770);
    QTest::newRow("empty saved place")
        << OptionalRect(QRect(10, 10, 0, 0)) << one << QSize() << centred;
}

void TestWindowPlacement::placeOnScreens()
{
    QFETCH(OptionalRect, saved);
    QFETCH(QList<QRect>, screens);
    QFETCH(QSize, least);
    QFETCH(QRect, place);
    QCOMPARE(WindowPlacement::placeOnScreens(saved, screens, least), place);
}

void TestWindowPlacement::placeSurvivesTheFile()
{
    QTemporaryDir config;
    // The user's configuration folder of the program may not exist yet.
    const QString path = config.filePath(QStringLiteral("Zorvant/window.ini"));
    QVERIFY(!WindowPlacement::read(path));
    WindowPlacement::write(path, {QRect(-20, 30, 900, 640), true});
    const std::optional<WindowPlace> place = WindowPlacement::read(path);
    QVERIFY(place);
    QCOMPARE(place->rect, QRect(-20, 30, 900, 640));
    QVERIFY(place->maximized);
}

void TestWindowPlacement::damagedFileGivesNoPlace_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("binary junk") << QByteArray("\x00\xFF\x01[\n=\x80", 8);
    QTest::newRow("a value missing") << QByteArray("[window]\nleft=1\ntop=2\nwidth=700\n");
    QTest::newRow("not a number") << QByteArray("[window]\nleft=1\ntop=2\nwidth=7x\nheight=500\n");
    QTest::newRow("sums would overflow")
        << QByteArray("[window]\nleft=2147483000\ntop=0\nwidth=2147483000\nheight=500\n");
    QTest::newRow("negative size")
        << QByteArray("[window]\nleft=0\ntop=0\nwidth=-700\nheight=500\n");
}

void TestWindowPlacement::damagedFileGivesNoPlace()
{
    QFETCH(QByteArray, file);
    QTemporaryDir config;
    const QString path = config.filePath(QStringLiteral("window.ini"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();
    QVERIFY(!WindowPlacement::read(path));
}

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
