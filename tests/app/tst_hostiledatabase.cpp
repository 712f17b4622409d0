// SPDX-License-Identifier: GPL-3.0-or-later
// The program started on a damaged or strange Code database: it starts, says in Russian
// what is wrong with the file, and leaves every byte of the file as it was.

#include "support/appfixture.h"
#include "support/codefixture.h"

#include "app/frmmain.h"
#include "app/instances.h"
#include "db/dm.h"
#include "platform/data/sqliteconnection.h"
#include "platform/widgets/messages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kWhole = -1;
constexpr int kHalf = -2;

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class TestHostileDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFixture::initTestCase(); }
    void init() { Messages::startRecording(); }
    void startsSaysWhatIsWrongAndChangesNothing_data();
    void startsSaysWhatIsWrongAndChangesNothing();
};

void TestHostileDatabase::startsSaysWhatIsWrongAndChangesNothing_data()
{
    // The small Code of the tests, changed by `sql`, then cut to `keep` bytes (or to half
    // its size) or with a page of garbage written at `garbageAt`.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("keep");
    QTest::addColumn<int>("garbageAt");
    QTest::addColumn<QString>("said"); // a part of the message; empty: nothing to say
    const auto row = [](const char *name, const char *sql, int keep, int garbageAt,
                        const char *said) {
        QTest::newRow(name) << QString::fromUtf8(sql) << keep << garbageAt
                            << QString::fromUtf8(said);
    };
    const int all = kWhole;
    const int none = -1;
    row("a file cut in the middle", "", kHalf, none, "повреждён");
    row("a file cut after its first page", "", 4096, none, "повреждён");
    row("an empty file", "", 0, none, "нет таблицы «main»");
    row("a page overwritten with garbage", "", all, 8192, "повреждён");
    row("the table of sanctions missing", "drop table sankciya", all, none,
        "нет таблицы «sankciya»");
    row("the table of points missing", "drop table Punkt", all, none, "нет таблицы «Punkt»");
    row("the table of kinds of punishment missing", "drop table sankc_type", all, none,
        "нет таблицы «sankc_type»");
    row("the field of the category missing",
        "create table m2 as select GUID, NumberSt, NameSt, DateSt, TextSt from main;"
        "drop table main; alter table m2 rename to main",
        all, none, "нет поля «Tyajest»");
    row("a table of another shape under the name of the articles",
        "drop table main; create table main (x)", all, none, "нет поля «GUID»");
    row("NULL keys",
        "update main set GUID = null where GUID = 'B';"
        "update sankciya set ID = null where ID = 'sC2'",
        all, none, "без ключа");
    row("duplicate keys",
        "create table m2 (GUID TEXT, NumberSt TEXT, NameSt TEXT, DateSt DATE, TextSt TEXT,"
        " Tyajest TEXT); insert into m2 select * from main; insert into m2 select * from main"
        " where GUID = 'A'; drop table main; alter table m2 rename to main",
        all, none, "повторяется");
    row("a text of 1 MB",
        "update main set TextSt = replace(hex(zeroblob(524288)), '0', 'я'),"
        " NameSt = replace(hex(zeroblob(524288)), '0', 'ж') where GUID = 'C'",
        all, none, "");
    row("numbers where texts belong",
        "update main set NumberSt = 158, NameSt = 12345, TextSt = 1.5, Tyajest = 3,"
        " DateSt = 20240101 where GUID = 'C'; update Punkt set NameSetProof = 2, Tyajest = 4.5"
        " where GUID = 'C1'; update sankciya set nakazanie = 5 where ID = 'sC2'",
        all, none, "");
    row("a text where a number belongs",
        "update sankciya set type_sankc = 'десять' where ID = 'sC1b'", all, none, "");
    row("bytes where texts belong",
        "update main set NameSt = x'00FF', TextSt = x'D0', DateSt = x'01' where GUID = 'B'", all,
        none, "");
    row("texts that are not UTF-8",
        "update main set NameSt = cast(x'C0FFEE' as text), TextSt = cast(x'D0' as text)"
        " where GUID = 'D'",
        all, none, "");
    row("a number key", "update main set GUID = 7 where GUID = 'H'", all, none, "");
}

void TestHostileDatabase::startsSaysWhatIsWrongAndChangesNothing()
{
    QFETCH(QString, sql);
    QFETCH(int, keep);
    QFETCH(int, garbageAt);
    QFETCH(QString, said);
    QTemporaryDir app;
    const QString path = CodeFixture::write(app.path());
    AppFixture::writeSettingsFolder(app.path());
    if (!sql.isEmpty()) {
        SqliteConnection db;
        db.open(path);
        db.execScript(sql);
        db.execScript(QStringLiteral("vacuum"));
    }
    QByteArray bytes = bytesOf(path);
    if (keep != kWhole)
        bytes.truncate(keep == kHalf ? bytes.size() / 2 : keep);
    if (garbageAt >= 0)
        for (int i = garbageAt; i < garbageAt + 4096 && i < bytes.size(); ++i)
            bytes[i] = char(i * 131 + 7);
    writeBytes(path, bytes);

    {
        RunningProgram program(app.path());
        QVERIFY(frmMain && frmMain->isVisible());
        const QStringList shown = Messages::recorded();
        if (said.isEmpty()) {
            QCOMPARE(shown, QStringList());
        } else {
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().contains(said), qPrintable(shown.first()));
            // Russian words, and the file named, whatever the engine's own words add.
            QVERIFY2(shown.first().contains(QRegularExpression(QStringLiteral("^[А-Я]"))),
                     qPrintable(shown.first()));
            QVERIFY2(shown.first().contains(QDir::toNativeSeparators(path)),
                     qPrintable(shown.first()));
        }
    }
    QCOMPARE(bytesOf(path), bytes);
    QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
}

QTEST_MAIN(TestHostileDatabase)
#include "tst_hostiledatabase.moc"
