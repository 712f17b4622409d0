// SPDX-License-Identifier: GPL-3.0-or-later
#include "appfixture.h"

#include "app/startup.h"
#include "db/schema.h"
#include "platform/data/sqliteconnection.h"
#include "platform/data/startupoptions.h"
#include "platform/data/windowplacement.h"
#include "platform/widgets/messages.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <QTest>

namespace AppFixture {

void initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QStandardPaths::setTestModeEnabled(true);
    removeStartupOptions();
    // Every test binary starts as at the first start, whatever an earlier run left.
    QFile::remove(WindowPlacement::defaultFileName());
    Messages::startRecording();
}

void writeCodeDatabase(const QString &folder, const QStringList &articleNumbers)
{
    const QString path = QDir(folder).filePath(QStringLiteral("Zorvant.mdb"));
    QFile::remove(path);
    SqliteConnection db;
    db.openForBuild(path);
    db.execScript(codeSchemaSql());
    int n = 0;
    for (const QString &number : articleNumbers)
        db.exec(QStringLiteral(
                    "insert into main (GUID, NumberSt, NameSt, TextSt) values (?1, ?2, ?3, ?4)"),
                {QStringLiteral("{00000000-0000-0000-0000-%1}").arg(++n, 12, 10, QLatin1Char('0')),
                 number, QStringLiteral("Статья %1").arg(number), QStringLiteral("Текст")});
    writeSettingsFolder(folder);
}

void writeSettingsFolder(const QString &folder)
{
    const QDir settings(QDir(folder).filePath(QStringLiteral("settings")));
    QVERIFY(settings.mkpath(QStringLiteral(".")));
    for (const char *name : {"qr1.ini", "qr2.ini", "qr3.ini"}) {
        QFile file(settings.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("\xC2\xF1\xE5\r\n"); // "Все" in Windows-1251
    }
}

void writeAutohide(const QString &text)
{
    const QString fileName = StartupOptions().fileName();
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[General]\nautohide=" + text.toUtf8() + "\n");
}

void removeStartupOptions()
{
    QFile::remove(StartupOptions().fileName());
}

} // namespace AppFixture

RunningProgram::RunningProgram(const QString &appFolder)
{
    startUp(appFolder);
}

RunningProgram::~RunningProgram()
{
    shutDown();
}
