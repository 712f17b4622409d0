// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/data/apperror.h"
#include "platform/data/startupoptions.h"

#include <QDir>

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestStartupOptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void autohideReadsTheStoredText_data();
    void autohideReadsTheStoredText();
    void missingFileIsOff();
    void writtenValueIsReadBack();
    void defaultLocationIsTheUsersConfig();
    void autohideRefusedIsReported();

    void autostartOnKeepsAnEntryThatExists();
    void autostartOffThenOnWritesTheCurrentPath();
    void execLineQuotesThePath_data();
    void execLineQuotesThePath();
    void autostartRefusedIsReported_data();
    void autostartRefusedIsReported();

private:
    QByteArray readEntry(const StartupOptions &options);
};

namespace {
const QString kOldPath = QStringLiteral("/opt/old place/Zorvant");
const QString kNewPath = QStringLiteral("/home/user/Программы/Zorvant");

QString execOf(const QByteArray &entry)
{
    for (const QByteArray &line : entry.split('\n'))
        if (line.startsWith("Exec="))
            return QString::fromUtf8(line.mid(5));
    return QString();
}
} // namespace

QByteArray TestStartupOptions::readEntry(const StartupOptions &options)
{
    QFile file(options.autostartFileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestStartupOptions::autohideReadsTheStoredText_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("on");
    QTest::newRow("1") << QByteArray("autohide=1\n") << true;
    QTest::newRow("2") << QByteArray("autohide=2\n") << true;
    QTest::newRow("negative number") << QByteArray("autohide=-1\n") << true;
    QTest::newRow("0") << QByteArray("autohide=0\n") << false;
    QTest::newRow("empty") << QByteArray("autohide=\n") << false;
    QTest::newRow("yes") << QByteArray("autohide=yes\n") << false;
    QTest::newRow("true") << QByteArray("autohide=true\n") << false;
    QTest::newRow("number with text after it") << QByteArray("autohide=1x\n") << false;
    QTest::newRow("list") << QByteArray("autohide=1, 2\n") << false;
    QTest::newRow("in its section") << QByteArray("[General]\nautohide=1\n") << true;
    QTest::newRow("other section only") << QByteArray("[Other]\nautohide=1\n") << false;
    QTest::newRow("value absent") << QByteArray("something=1\n") << false;
}

void TestStartupOptions::autohideReadsTheStoredText()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, on);
    QTemporaryDir config;
    StartupOptions options(config.path());
    QFile f(options.fileName());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();
    QCOMPARE(options.autohide(), on);
}

void TestStartupOptions::missingFileIsOff()
{
    QTemporaryDir config;
    QVERIFY(!StartupOptions(config.filePath(QStringLiteral("not/there"))).autohide());
}

void TestStartupOptions::writtenValueIsReadBack()
{
    QTemporaryDir config;
    // The user's config folder of the program may not exist yet on a fresh account.
    StartupOptions options(config.filePath(QStringLiteral("Zorvant")));
    options.setAutohide(true);
    QVERIFY(StartupOptions(config.filePath(QStringLiteral("Zorvant"))).autohide());
    QCOMPARE(QSettings(options.fileName(), QSettings::IniFormat).value(QStringLiteral("autohide")),
             QVariant(QStringLiteral("1")));
    options.setAutohide(false);
    QVERIFY(!options.autohide());
    QCOMPARE(QSettings(options.fileName(), QSettings::IniFormat).value(QStringLiteral("autohide")),
             QVariant(QStringLiteral("0")));
}

void TestStartupOptions::defaultLocationIsTheUsersConfig()
{
    QStandardPaths::setTestModeEnabled(true);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QVERIFY(StartupOptions().fileName().startsWith(folder + QLatin1Char('/')));
}

void TestStartupOptions::autohideRefusedIsReported()
{
    QTemporaryDir home;
    // A file where the configuration folder should be: the system refuses the write.
    QFile blocker(home.filePath(QStringLiteral("config")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    StartupOptions options(blocker.fileName());
    QVERIFY_THROWS_EXCEPTION(AppError, options.setAutohide(true));
    QVERIFY(!options.autohide());
}

void TestStartupOptions::autostartOnKeepsAnEntryThatExists()
{
    QTemporaryDir home;
    const QString config = home.filePath(QStringLiteral("config"));
    const QString autostart = home.filePath(QStringLiteral("autostart"));
    StartupOptions before(config, autostart, kOldPath);
    QVERIFY(!before.autostart());
    before.setAutostart(true);
    QVERIFY(before.autostart());
    const QByteArray entry = readEntry(before);
    QCOMPARE(execOf(entry), QStringLiteral("\"/opt/old place/Zorvant\""));

    // The program has moved since; the entry stays as the user's system has it.
    StartupOptions after(config, autostart, kNewPath);
    QVERIFY(after.autostart());
    after.setAutostart(true);
    QCOMPARE(readEntry(after), entry);
}

void TestStartupOptions::autostartOffThenOnWritesTheCurrentPath()
{
    QTemporaryDir home;
    const QString config = home.filePath(QStringLiteral("config"));
    const QString autostart = home.filePath(QStringLiteral("autostart"));
    StartupOptions(config, autostart, kOldPath).setAutostart(true);

    StartupOptions options(config, autostart, kNewPath);
    options.setAutostart(false);
    QVERIFY(!options.autostart());
    QVERIFY(!QFileInfo::exists(options.autostartFileName()));
    options.setAutostart(false); // nothing left to remove: no error
    options.setAutostart(true);
    QVERIFY(options.autostart());
    const QByteArray entry = readEntry(options);
    QCOMPARE(execOf(entry), StartupOptions::execLine(kNewPath));
    QVERIFY(entry.startsWith("[Desktop Entry]\n"));
    QVERIFY(entry.contains("\nType=Application\n"));
    QCOMPARE(QFileInfo(options.autostartFileName()).fileName(), QStringLiteral("Zorvant.desktop"));
}

void TestStartupOptions::execLineQuotesThePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << QStringLiteral("/usr/bin/Zorvant")
                           << QStringLiteral("\"/usr/bin/Zorvant\"");
    QTest::newRow("blanks and Cyrillic") << QStringLiteral("/home/ю/Мои программы/Zorvant")
                                         << QStringLiteral("\"/home/ю/Мои программы/Zorvant\"");
    // Inside the quotes the desktop wants \" \` \$ \\, and the file escapes each
    // backslash once more; a percent sign is doubled.
    QTest::newRow("quote") << QStringLiteral("/a\"b/Z") << QStringLiteral("\"/a\\\\\"b/Z\"");
    QTest::newRow("dollar and backtick")
        << QStringLiteral("/$HOME/`x`/Z") << QStringLiteral("\"/\\\\$HOME/\\\\`x\\\\`/Z\"");
    QTest::newRow("backslash") << QStringLiteral("/a\\b/Z") << QStringLiteral("\"/a\\\\\\\\b/Z\"");
    QTest::newRow("percent") << QStringLiteral("/100%/Z") << QStringLiteral("\"/100%%/Z\"");
}

void TestStartupOptions::execLineQuotesThePath()
{
    QFETCH(QString, path);
    QFETCH(QString, exec);
    QCOMPARE(StartupOptions::execLine(path), exec);
}

void TestStartupOptions::autostartRefusedIsReported_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("path");
    QTest::newRow("on: a file where the autostart folder should be") << true << kNewPath;
    QTest::newRow("on: a line break in the program's path")
        << true << QStringLiteral("/tmp/a\nX-Evil=1/Zorvant");
    QTest::newRow("off: the entry cannot be removed") << false << kNewPath;
}

void TestStartupOptions::autostartRefusedIsReported()
{
    QFETCH(bool, on);
    QFETCH(QString, path);
    QTemporaryDir home;
    const QString autostart = home.filePath(QStringLiteral("autostart"));
    if (on && !path.contains(u'\n')) {
        QFile blocker(autostart);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    StartupOptions options(home.filePath(QStringLiteral("config")), autostart, path);
    if (!on) // a folder with something in it where the entry should be
        QVERIFY(QDir().mkpath(options.autostartFileName() + QStringLiteral("/inside")));

    try {
        options.setAutostart(on);
        QFAIL("the refusal went unreported");
    } catch (const AppError &error) {
        const QString opening =
            on ? QStringLiteral("Не удалось включить автозапуск: файл \"%1\". ")
               : QStringLiteral("Не удалось отключить автозапуск: файл \"%1\". ");
        QVERIFY2(error.text().startsWith(opening.arg(options.autostartFileName())),
                 qPrintable(error.text()));
    }
    QCOMPARE(options.autostart(), !on);
}

QTEST_GUILESS_MAIN(TestStartupOptions)
#include "tst_startupoptions.moc"
