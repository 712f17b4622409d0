// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/appfixture.h"

#include "app/datalocation.h"
#include "app/frmmain.h"
#include "app/instances.h"
#include "app/startup.h"
#include "db/deliveredcode.h"
#include "db/dm.h"
#include "platform/data/apperror.h"
#include "platform/data/appfolder.h"
#include "platform/data/sqliteconnection.h"
#include "platform/widgets/messages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray readFile(const QString &path)
{
    // An empty array stands for a missing or unreadable file, so callers first check that a
    // delivered file is not empty.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Missing parent folders are made first, and Truncate replaces an existing file whole.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(bytes);
}

// An installed program as a package lays it out, the user's data folder not yet made:
//   prefix/bin/                   the executable's folder, nothing else in it
//   prefix/share/zorvant/         Zorvant.mdb, settings/, help/
//   home/Zorvant/                 the user's data folder
struct Installed {
    Installed()
    {
        // The user's folder is left unmade, so each test can see whether prepare() creates it.
        QVERIFY(QDir().mkpath(bin()));
        QVERIFY(QDir().mkpath(share()));
        // The installed Code holds articles 105 and 158; a started program therefore lists 2
        // articles.
        AppFixture::writeCodeDatabase(share(), {QStringLiteral("105"), QStringLiteral("158")});
        writeFile(share() + QStringLiteral("settings/description.ini"), "[1]\r\n");
        writeFile(share() + QStringLiteral("help/index.html"), "<html></html>");
    }
    QString bin() const { return root.filePath(QStringLiteral("prefix/bin")); }
    QString share() const { return root.filePath(QStringLiteral("prefix/share/zorvant/")); }
    QString user() const { return root.filePath(QStringLiteral("home/Zorvant/")); }
    // DataLocation gets the executable's folder and the user's folder, and decides by itself
    // whether the program is portable.
    DataLocation location() const { return DataLocation(bin(), user()); }
    // The delivered files every user folder gets, relative to the data folders.
    static QStringList files()
    {
        // Each of these is compared byte for byte between the installed folder and the user's
        // folder.
        return {QStringLiteral("Zorvant.mdb"), QStringLiteral("settings/qr1.ini"),
                QStringLiteral("settings/qr2.ini"), QStringLiteral("settings/qr3.ini"),
                QStringLiteral("settings/description.ini")};
    }

    // The temporary root, with everything under it, is removed when the Installed value is
    // destroyed.
    QTemporaryDir root;
};

// Stamps the installed Code as one this version delivers.
void stampAsDelivered(const QString &database, const QString &version)
{
    SqliteConnection db;
    db.open(database);
    const QString main = QStringLiteral("main");
    // The stamp pairs a version with a digest of the articles in the main table; a later prepare()
    // compares the user's Code with it.
    DeliveredCode::writeStamp(
        db, {version, DeliveredCode::digest(DeliveredCode::storedArticles(db, main))});
}

} // namespace

class TestDataLocation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFixture::initTestCase(); }
    void init() { Messages::startRecording(); }

    void databaseBesideTheExecutableKeepsEverythingThere();
    void freshUserFolderReceivesTheInstalledData();
    void laterStartsKeepWhatTheUserHasAndAddWhatIsMissing();
    void readOnlyInstalledDatabaseGivesTheUserAWritableCopy();
    void failuresToFillTheUserFolderAreReported_data();
    void failuresToFillTheUserFolderAreReported();
    void installedProgramRunsOnTheUsersCopyWithTheInstalledHelp();
    void programGoesOnWhenTheUserFolderCannotBeFilled();
    void earlierCodeIsBroughtUpToTheInstalledOne();
    void programGoesOnWithTheEarlierCodeWhenItCannotBeBroughtUp();
};

void TestDataLocation::databaseBesideTheExecutableKeepsEverythingThere()
{
    // A build folder or portable copy: the installed layout around it changes nothing.
    Installed installed;
    // A database beside the executable makes the location portable, whatever is installed around
    // it.
    AppFixture::writeCodeDatabase(installed.bin(), {QStringLiteral("105")});
    const DataLocation location = installed.location();

    QVERIFY(location.isPortable());
    location.prepare();
    QCOMPARE(location.appFolder(), installed.bin() + QLatin1Char('/'));
    QCOMPARE(location.helpFolder(), installed.bin() + QStringLiteral("/help/"));
    // In portable mode prepare() never makes the user's folder.
    QVERIFY(!QFileInfo::exists(installed.user()));
}

void TestDataLocation::freshUserFolderReceivesTheInstalledData()
{
    Installed installed;
    const DataLocation location = installed.location();
    QVERIFY(!location.isPortable());
    // installedFolder() ends in a slash, the same as share().
    QCOMPARE(location.installedFolder(), installed.share());

    location.prepare();
    QCOMPARE(location.appFolder(), installed.user());
    QCOMPARE(location.helpFolder(), installed.share() + QStringLiteral("help/"));
    for (const QString &name : Installed::files()) {
        const QByteArray delivered = readFile(installed.share() + name);
        QVERIFY2(!delivered.isEmpty(), qPrintable(name));
        QCOMPARE(readFile(installed.user() + name), delivered);
    }
    // Only the delivered files: no temporary copy left behind, no help pages copied.
    QCOMPARE(
        QDir(installed.user()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList({QStringLiteral("settings"), QStringLiteral("Zorvant.mdb")}));
    // Four settings files: qr1 to qr3 and description.ini.
    QCOMPARE(QDir(installed.user() + QStringLiteral("settings"))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                 .size(),
             4);
    QVERIFY(!QFileInfo::exists(installed.bin() + QStringLiteral("/Zorvant.mdb")));
}

void TestDataLocation::laterStartsKeepWhatTheUserHasAndAddWhatIsMissing()
{
    Installed installed;
    installed.location().prepare();

    // The user edits the Code and a history, deletes another; the package is updated.
    const QByteArray usersCode =
        readFile(installed.user() + QStringLiteral("Zorvant.mdb")) + QByteArray(512, '\0');
    writeFile(installed.user() + QStringLiteral("Zorvant.mdb"), usersCode);
    writeFile(installed.user() + QStringLiteral("settings/qr1.ini"), "158\r\n");
    QVERIFY(QFile::remove(installed.user() + QStringLiteral("settings/qr2.ini")));
    // The package update brings a new installed Code and a settings file the user has never had.
    AppFixture::writeCodeDatabase(installed.share(), {QStringLiteral("999")});
    writeFile(installed.share() + QStringLiteral("settings/view1.ini"), "[0]\r\n");

    installed.location().prepare();
    // The user's database and edited history survive the update; only missing files are copied.
    QCOMPARE(readFile(installed.user() + QStringLiteral("Zorvant.mdb")), usersCode);
    QCOMPARE(readFile(installed.user() + QStringLiteral("settings/qr1.ini")),
             QByteArray("158\r\n"));
    for (const char *added : {"settings/qr2.ini", "settings/view1.ini"}) {
        const QString name = QString::fromLatin1(added);
        QCOMPARE(readFile(installed.user() + name), readFile(installed.share() + name));
    }
}

void TestDataLocation::readOnlyInstalledDatabaseGivesTheUserAWritableCopy()
{
    Installed installed;
    const QString delivered = installed.share() + QStringLiteral("Zorvant.mdb");
    QVERIFY(
        QFile::setPermissions(delivered, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    installed.location().prepare();
    // The database refuses a file without the owner's write permission.
    QVERIFY(QFileInfo(installed.user() + QStringLiteral("Zorvant.mdb")).permissions() &
            QFile::WriteOwner);
}

void TestDataLocation::failuresToFillTheUserFolderAreReported_data()
{
    QTest::addColumn<bool>("blockUserFolder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("user folder cannot be made")
        << true << QStringLiteral("Не удалось создать папку данных программы");
    QTest::newRow("no installed database")
        << false << QStringLiteral("Не найдена база данных, установленная вместе с программой");
}

void TestDataLocation::failuresToFillTheUserFolderAreReported()
{
    QFETCH(bool, blockUserFolder);
    QFETCH(QString, expected);
    Installed installed;
    if (blockUserFolder) // a file where the user's home should be
        writeFile(installed.root.filePath(QStringLiteral("home")), "x");
    else
        QVERIFY(QFile::remove(installed.share() + QStringLiteral("Zorvant.mdb")));

    try {
        // prepare() reports the failure by throwing AppError, whose text must start with the
        // expected sentence.
        installed.location().prepare();
        QFAIL("no error");
    } catch (const AppError &e) {
        QVERIFY2(e.text().startsWith(expected), qPrintable(e.text()));
    }
    // appFolder() still names the user's folder after the failure, and no database is left there.
    QCOMPARE(installed.location().appFolder(), installed.user());
    QVERIFY(!QFileInfo::exists(installed.user() + QStringLiteral("Zorvant.mdb")));
}

void TestDataLocation::installedProgramRunsOnTheUsersCopyWithTheInstalledHelp()
{
    Installed installed;
    startUp(installed.location());
    // Values are taken before shutDown(), because the program's instances are gone after it; -1
    // stands for no open article dataset.
    const QString appFolder = AppFolder();
    const QString helpFolder = HelpFolder();
    const QString database = DM ? DM->ADOConnection1.path() : QString();
    const int articles = DM && DM->adsmain->isActive() ? DM->adsmain->recordCount() : -1;
    shutDown();

    QCOMPARE(appFolder, installed.user());
    QCOMPARE(helpFolder, installed.share() + QStringLiteral("help/"));
    QCOMPARE(database, installed.user() + QStringLiteral("Zorvant.mdb"));
    QCOMPARE(articles, 2);
    QCOMPARE(Messages::recorded(), QStringList());

    // A start on the program's own folders again finds its help beside them.
    RunningProgram portable(installed.share());
    QCOMPARE(HelpFolder(), installed.share() + QStringLiteral("help/"));
    QCOMPARE(AppFolder(), installed.share());
}

void TestDataLocation::programGoesOnWhenTheUserFolderCannotBeFilled()
{
    Installed installed;
    writeFile(installed.root.filePath(QStringLiteral("home")), "x");

    startUp(installed.location());
    const QString appFolder = AppFolder();
    // The window still appears with no Code loaded, and the first message reports the folder
    // error.
    const bool shown = frmMain && frmMain->isVisible();
    const bool empty = DM && !DM->adsmain->isActive();
    shutDown();

    QVERIFY(shown);
    QVERIFY(empty);
    QCOMPARE(appFolder, installed.user());
    const QStringList messages = Messages::recorded();
    QVERIFY2(!messages.isEmpty() && messages.first().startsWith(QStringLiteral(
                                        "Не удалось создать папку данных программы")),
             qPrintable(messages.join(QLatin1Char('\n'))));
}

void TestDataLocation::earlierCodeIsBroughtUpToTheInstalledOne()
{
    Installed installed;
    stampAsDelivered(installed.share() + QStringLiteral("Zorvant.mdb"), QStringLiteral("2.1"));
    installed.location().prepare();
    // On a first start the stamped Code is copied as it is, with no report.
    QCOMPARE(Messages::recorded(), QStringList()); // a first start takes the Code as it is

    // The Code an earlier program left: article 105 as delivered, 158 never delivered.
    AppFixture::writeCodeDatabase(installed.user(), {QStringLiteral("105")});
    // This start finds the user's Code behind the installed version and adds the one missing
    // article.
    installed.location().prepare();

    // The earlier database is kept beside it under ".bak-" plus today's date in yyyy-MM-dd form.
    const QString backup = installed.user() + QStringLiteral("Zorvant.mdb.bak-") +
                           QDate::currentDate().toString(Qt::ISODate);
    QCOMPARE(Messages::recorded(),
             QStringList(QStringLiteral("Кодекс в базе данных обновлён до версии 2.1.\n"
                                        "Добавлено статей: 1.\n"
                                        "Обновлено статей: 0.\n"
                                        "Оставлено в вашей редакции (вы их изменяли): 0.\n"
                                        "Прежняя база данных сохранена в файле «%1».")
                             .arg(QDir::toNativeSeparators(backup))));
    // A program started on the user's folder now lists both articles.
    RunningProgram program(installed.user());
    QCOMPARE(DM->adsmain->recordCount(), 2);
}

void TestDataLocation::programGoesOnWithTheEarlierCodeWhenItCannotBeBroughtUp()
{
    Installed installed;
    stampAsDelivered(installed.share() + QStringLiteral("Zorvant.mdb"), QStringLiteral("2.1"));
    installed.location().prepare();
    AppFixture::writeCodeDatabase(installed.user(), {QStringLiteral("105")});
    const QByteArray earlier = readFile(installed.user() + QStringLiteral("Zorvant.mdb"));
    // Read and enter only: nothing can be created in the user's folder, so no backup can be
    // written and the Code cannot be brought up.
    QVERIFY(QFile::setPermissions(installed.user(), QFile::ReadOwner | QFile::ExeOwner));

    startUp(installed.location());
    const int articles = DM && DM->adsmain->isActive() ? DM->adsmain->recordCount() : -1;
    // The lists' layouts are written when the program closes.
    QFile::setPermissions(installed.user(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    shutDown();

    // The earlier Code stays in use: one article, and the file's bytes are unchanged.
    QCOMPARE(articles, 1);
    QCOMPARE(readFile(installed.user() + QStringLiteral("Zorvant.mdb")), earlier);
    const QStringList messages = Messages::recorded();
    // Exactly one message, reporting that the Code was not brought up and naming the
    // write-protected folder.
    QVERIFY2(
        messages.size() == 1 &&
            messages.first().startsWith(QStringLiteral("Кодекс не обновлён до версии 2.1.\n")) &&
            messages.first().contains(QStringLiteral("папка защищена от записи")),
        qPrintable(messages.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestDataLocation)
#include "tst_datalocation.moc"
