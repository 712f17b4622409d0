// SPDX-License-Identifier: GPL-3.0-or-later
// Bringing a user's Code up to the one a newer program delivers: a database as version
// 2.0 delivered it (its 32 articles, random keys, no stamp) and as version 2.1 delivers
// them (name-based keys and a stamp), with what a user does to them, end with the
// delivered Code and the user's own articles exactly as they were; a database that
// cannot be brought up ends as it was, with the reason told.

#include "codebuild.h"

#include "db/codeupgrade.h"
#include "db/deliveredcode.h"
#include "db/deliveredrecord.h"
#include "db/dm.h"
#include "platform/data/sqliteconnection.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kSource = QStringLiteral(ZORVANT_SOURCE_DIR);
const QDate kToday(2026, 12, 14);

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

void run(const QString &database, const QString &sql)
{
    SqliteConnection db;
    db.open(database);
    db.execScript(sql);
}

QString cell(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("NULL") : v.toString();
}

// One article as stored, keys included: its row, its parts and every sanction of it and
// of its parts, each in table order. Empty when no article has the number.
QStringList articleRows(const QString &database, const QString &number)
{
    SqliteConnection db;
    db.openReadOnly(database);
    QStringList rows;
    const auto add = [&](const QString &sql, const QVariantList &params) {
        for (const QList<QVariant> &row : db.query(sql, params).rows) {
            QStringList cells;
            for (const QVariant &v : row)
                cells.append(cell(v));
            rows.append(cells.join(QLatin1Char('|')));
        }
    };
    const QueryResult article =
        db.query(QStringLiteral("select GUID from main where NumberSt = ?"), {number});
    if (article.rows.isEmpty())
        return rows;
    const QVariant key = article.rows[0][0];
    add(QStringLiteral("select * from main where NumberSt = ?"), {number});
    add(QStringLiteral("select * from Punkt where ref_main = ? order by rowid"), {key});
    add(QStringLiteral("select * from sankciya where ref_punkt = ?1 or ref_punkt in "
                       "(select GUID from Punkt where ref_main = ?1) order by rowid"),
        {key});
    return rows;
}

// Every row of every table the Code is kept in, in table order.
QStringList contentOf(const QString &database)
{
    SqliteConnection db;
    db.openReadOnly(database);
    QStringList rows;
    for (const char *table : {"main", "Punkt", "sankciya", "sankc_type"}) {
        for (const QList<QVariant> &row :
             db.query(QStringLiteral("select * from %1 order by rowid").arg(QLatin1String(table)))
                 .rows) {
            QStringList cells{QLatin1String(table)};
            for (const QVariant &v : row)
                cells.append(cell(v));
            rows.append(cells.join(QLatin1Char('|')));
        }
    }
    return rows;
}

QStringList numbersOf(const QString &database)
{
    SqliteConnection db;
    db.openReadOnly(database);
    QStringList numbers;
    for (const QList<QVariant> &row :
         db.query(QStringLiteral("select NumberSt from main order by rowid")).rows)
        numbers.append(row.value(0).toString());
    return numbers;
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// A data/ folder: the kinds of punishment as delivered and the given article files.
QString dataFolder(const QString &root, const QString &name, const QString &articlesFrom)
{
    const QString folder = QDir(root).filePath(name);
    QDir().mkpath(folder + QStringLiteral("/code"));
    QFile::copy(kSource + QStringLiteral("/data/sankc_type.txt"),
                folder + QStringLiteral("/sankc_type.txt"));
    const QDir from(articlesFrom);
    for (const QString &f : from.entryList({QStringLiteral("*.txt")}, QDir::Files))
        QFile::copy(from.filePath(f), folder + QStringLiteral("/code/") + f);
    return folder;
}

// The title of one article file, with `words` added to it.
void retitle(const QString &folder, const QString &number, const QString &words)
{
    const QString path = folder + QStringLiteral("/code/") + number + QStringLiteral(".txt");
    QString text = QString::fromUtf8(bytesOf(path));
    const QRegularExpression title(QStringLiteral("^(Название: .*)$"),
                                   QRegularExpression::MultilineOption);
    QVERIFY2(title.match(text).hasMatch(), qPrintable(path));
    text.replace(title, QStringLiteral("\\1 ") + words);
    writeBytes(path, text.toUtf8());
}

const QByteArray kNewArticle = "Статья: 999.1\n"
                               "Название: Статья, которой не было\n"
                               "Дата: 01.01.2026\n"
                               "Текст:\n"
                               "1. Деяние -\n"
                               "наказывается штрафом в размере до ста тысяч рублей.\n"
                               "Пункт: 1\n"
                               "Текст пункта:\n"
                               "Деяние -\n"
                               "наказывается штрафом в размере до ста тысяч рублей.\n"
                               "Санкция: штраф\n"
                               "Условие: основное\n"
                               "Наказание: штраф в размере до ста тысяч рублей\n";

// A database as version 2.0 delivered it: random keys and no stamp.
void makePrevious(const QString &database)
{
    SqliteConnection db;
    db.open(database);
    db.execScript(QStringLiteral("drop table CodeVersion; begin"));
    for (const char *table : {"main", "Punkt", "sankciya"}) {
        const QString name = QLatin1String(table);
        const QString key =
            name == QStringLiteral("sankciya") ? QStringLiteral("ID") : QStringLiteral("GUID");
        for (const QList<QVariant> &row :
             db.query(QStringLiteral("select %1 from %2").arg(key, name)).rows) {
            const QString fresh = TDM::NewGUID();
            db.exec(QStringLiteral("update %1 set %2 = ? where %2 = ?").arg(name, key),
                    {fresh, row[0]});
            db.exec(QStringLiteral("update Punkt set ref_main = ? where ref_main = ?"),
                    {fresh, row[0]});
            db.exec(QStringLiteral("update sankciya set ref_punkt = ? where ref_punkt = ?"),
                    {fresh, row[0]});
        }
    }
    db.execScript(QStringLiteral("commit"));
}

} // namespace

class TestCodeUpgrade : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void previousVersionsDatabase_data();
    void previousVersionsDatabase();
    void previousReleaseBecomesTheCodeDeliveredNow();
    void databaseWithNameBasedKeys();
    void laterStartsChangeNothing();
    void messageSaysWhatWasDone();
    void failureLeavesTheDatabaseAsItWas_data();
    void failureLeavesTheDatabaseAsItWas();
    void failureAfterTheCopyKeepsTheCopy();
    void journalLeftByACrashIsRolledBackFirst();
    void everyEarlierReleaseHasItsRecord();

private:
    QTemporaryDir m_root;
    // The 32 articles 2.0 delivered (tools/codeconvert/handchecked holds them byte for
    // byte), and a newer Code: 105 and 158 reworded, 327 gone, 999.1 new.
    QString m_previousData;
    QString m_deliveredData;
    QString m_delivered; // built from m_deliveredData as version 2.1
    QString m_record = kSource + QStringLiteral("/data/delivered");
    QString m_user;     // the user's folder
    QString m_database; // the user's database in it
    int m_runs = 0;
};

void TestCodeUpgrade::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_previousData = dataFolder(m_root.path(), QStringLiteral("previous"),
                                kSource + QStringLiteral("/tools/codeconvert/handchecked"));
    m_deliveredData = dataFolder(m_root.path(), QStringLiteral("delivered"),
                                 m_previousData + QStringLiteral("/code"));
    retitle(m_deliveredData, QStringLiteral("105"), QStringLiteral("(новая редакция)"));
    retitle(m_deliveredData, QStringLiteral("158"), QStringLiteral("(новая редакция)"));
    QVERIFY(QFile::remove(m_deliveredData + QStringLiteral("/code/327.txt")));
    writeBytes(m_deliveredData + QStringLiteral("/code/999.1.txt"), kNewArticle);
    m_delivered = m_root.filePath(QStringLiteral("Zorvant.mdb"));
    buildCodeFile(m_deliveredData, m_delivered, QStringLiteral("2.1"));
}

void TestCodeUpgrade::init()
{
    m_user = m_root.filePath(QStringLiteral("user-%1").arg(++m_runs));
    QVERIFY(QDir().mkpath(m_user));
    m_database = m_user + QStringLiteral("/Zorvant.mdb");
    buildCodeFile(m_previousData, m_database, QStringLiteral("2.0"));
    makePrevious(m_database);
}

void TestCodeUpgrade::previousVersionsDatabase_data()
{
    QTest::addColumn<QString>("edits");
    QTest::addColumn<QList<int>>("counts");    // added, updated, kept, not restored, removed
    QTest::addColumn<QStringList>("usersOwn"); // articles that stay exactly as they were
    QTest::addColumn<QStringList>("absent");

    QTest::newRow("A database as the previous version delivered it becomes the delivered Code")
        << QString() << QList<int>{1, 2, 0, 0, 1} << QStringList() << QStringList();
    QTest::newRow("An edited article, an added one and a deleted sanction stay as the user "
                  "left them")
        << QStringLiteral(
               "update main set NameSt = 'Кража (с пометками)' where NumberSt = '158';"
               "insert into main (GUID, NumberSt, NameSt, DateSt, TextSt) values "
               "('{11111111-1111-4111-8111-111111111111}', '1000', 'Своя статья', "
               "'2026-01-01', 'Текст');"
               "insert into Punkt (GUID, ref_main, NameSetProof, Notes) values "
               "('{22222222-2222-4222-8222-222222222222}', "
               "'{11111111-1111-4111-8111-111111111111}', '1', 'Часть');"
               "insert into sankciya (ID, ref_punkt, type_sankc, uslovie, nakazanie) values "
               "('{33333333-3333-4333-8333-333333333333}', "
               "'{22222222-2222-4222-8222-222222222222}', 1, 'основное', 'штраф');"
               "delete from sankciya where rowid = (select s.rowid from sankciya s "
               "join Punkt p on s.ref_punkt = p.GUID join main m on p.ref_main = m.GUID "
               "where m.NumberSt = '111' order by s.rowid limit 1);")
        << QList<int>{1, 1, 2, 0, 1}
        << QStringList{QStringLiteral("158"), QStringLiteral("111"), QStringLiteral("1000")}
        << QStringList();
    QTest::newRow("An article the user deleted stays deleted")
        << QStringLiteral("delete from main where NumberSt = '116.1';") << QList<int>{1, 2, 0, 1, 1}
        << QStringList() << QStringList{QStringLiteral("116.1")};
    QTest::newRow("A renumbered article stays under its number and the old number stays out")
        << QStringLiteral("update main set NumberSt = '158.1-а' where NumberSt = '158.1';")
        << QList<int>{1, 2, 0, 1, 1} << QStringList{QStringLiteral("158.1-а")}
        << QStringList{QStringLiteral("158.1")};
    QTest::newRow("The user's own article under a number the new Code adds stands in its place")
        << QStringLiteral("insert into main (GUID, NumberSt, NameSt) values "
                          "('{44444444-4444-4444-8444-444444444444}', '999.1', 'Своя');")
        << QList<int>{0, 2, 1, 0, 1} << QStringList{QStringLiteral("999.1")} << QStringList();
    QTest::newRow("An edited article the new Code no longer has stays")
        << QStringLiteral("update main set TextSt = TextSt || ' (прим.)' where NumberSt = '327';")
        << QList<int>{1, 2, 1, 0, 0} << QStringList{QStringLiteral("327")} << QStringList();
}

void TestCodeUpgrade::previousVersionsDatabase()
{
    QFETCH(QString, edits);
    QFETCH(QList<int>, counts);
    QFETCH(QStringList, usersOwn);
    QFETCH(QStringList, absent);
    if (!edits.isEmpty())
        run(m_database, edits);
    const QStringList before = contentOf(m_database);
    QHash<QString, QStringList> own;
    for (const QString &number : usersOwn)
        own.insert(number, articleRows(m_database, number));
    const QStringList numbersBefore = numbersOf(m_database);

    const CodeUpgrade done = upgradeCode(m_database, m_delivered, m_record, kToday);

    QCOMPARE(done.outcome, CodeUpgrade::Outcome::Upgraded);
    QCOMPARE((QList<int>{done.added, done.updated, done.kept, done.notRestored, done.removed}),
             counts);
    QCOMPARE(done.backup, m_database + QStringLiteral(".bak-2026-12-14"));
    QCOMPARE(contentOf(done.backup), before);
    QVERIFY2(done.message.contains(done.backup), qPrintable(done.message));

    // The delivered articles in the delivered order, each as delivered, keys included;
    // the user's own in their places.
    QStringList expected;
    const QStringList delivered = numbersOf(m_delivered);
    for (const QString &number : delivered)
        if (!absent.contains(number))
            expected.append(number);
    for (const QString &number : numbersBefore)
        if (!delivered.contains(number) && own.contains(number))
            expected.append(number);
    QCOMPARE(numbersOf(m_database), expected);
    for (const QString &number : numbersOf(m_database)) {
        if (own.contains(number))
            QCOMPARE(articleRows(m_database, number), own.value(number));
        else
            QCOMPARE(articleRows(m_database, number), articleRows(m_delivered, number));
    }
    SqliteConnection db;
    db.openReadOnly(m_database);
    QCOMPARE(DeliveredCode::readStamp(db, QStringLiteral("main"))->version, QStringLiteral("2.1"));
}

void TestCodeUpgrade::previousReleaseBecomesTheCodeDeliveredNow()
{
    // The 32 articles of 2.0 against the whole Code this build delivers: every article
    // the Code adds is added, though some state of 2.0 had it too, and the result is the
    // delivered Code itself.
    const QString code = m_root.filePath(QStringLiteral("code.mdb"));
    buildCodeFile(kSource + QStringLiteral("/data"), code, QStringLiteral("2.1"));
    const QStringList previous = numbersOf(m_database);
    const QStringList delivered = numbersOf(code);
    qsizetype added = 0;
    for (const QString &number : delivered)
        added += previous.contains(number) ? 0 : 1;

    const CodeUpgrade done = upgradeCode(m_database, code, m_record, kToday);

    QCOMPARE(done.outcome, CodeUpgrade::Outcome::Upgraded);
    QCOMPARE(done.added, added);
    QCOMPARE(done.kept, 0);
    QCOMPARE(done.notRestored, 0);
    QCOMPARE(numbersOf(m_database), delivered);
    for (const QString &number : delivered)
        QCOMPARE(articleRows(m_database, number), articleRows(code, number));
}

void TestCodeUpgrade::databaseWithNameBasedKeys()
{
    // The user's Code came with 2.1; 2.2 rewords 105 and 116. By their keys the program
    // knows the article the user renumbered and the one the user deleted.
    const QString records = m_root.filePath(QStringLiteral("records"));
    QVERIFY(QDir().mkpath(records));
    QVERIFY(
        QFile::copy(m_record + QStringLiteral("/2.0.txt"), records + QStringLiteral("/2.0.txt")));
    writeBytes(records + QStringLiteral("/2.1.txt"),
               DeliveredRecord::format(
                   QStringLiteral("2.1"),
                   {deliveredState(m_deliveredData, QStringLiteral("2.1"), QStringLiteral("t"))},
                   QStringLiteral("test")));
    const QString newerData = dataFolder(m_root.path(), QStringLiteral("newer"),
                                         m_deliveredData + QStringLiteral("/code"));
    retitle(newerData, QStringLiteral("105"), QStringLiteral("(редакция 2.2)"));
    retitle(newerData, QStringLiteral("116"), QStringLiteral("(редакция 2.2)"));
    const QString newer = m_root.filePath(QStringLiteral("newer.mdb"));
    buildCodeFile(newerData, newer, QStringLiteral("2.2"));

    QVERIFY(QFile::remove(m_database));
    QVERIFY(QFile::copy(m_delivered, m_database));
    run(m_database, QStringLiteral("update main set NumberSt = '158-стар' where NumberSt = '158';"
                                   "delete from main where NumberSt = '116.1';"));
    const QStringList renumbered = articleRows(m_database, QStringLiteral("158-стар"));

    const CodeUpgrade done = upgradeCode(m_database, newer, records, kToday);

    QCOMPARE(done.outcome, CodeUpgrade::Outcome::Upgraded);
    QCOMPARE((QList<int>{done.added, done.updated, done.kept, done.notRestored, done.removed}),
             (QList<int>{0, 2, 1, 1, 0}));
    QStringList expected = numbersOf(newer);
    expected.removeOne(QStringLiteral("116.1"));
    expected.replace(expected.indexOf(QStringLiteral("158")), QStringLiteral("158-стар"));
    QCOMPARE(numbersOf(m_database), expected);
    QCOMPARE(articleRows(m_database, QStringLiteral("158-стар")), renumbered);
    for (const char *number : {"105", "116", "999.1"})
        QCOMPARE(articleRows(m_database, QLatin1String(number)),
                 articleRows(newer, QLatin1String(number)));
}

void TestCodeUpgrade::laterStartsChangeNothing()
{
    QCOMPARE(upgradeCode(m_database, m_delivered, m_record, kToday).outcome,
             CodeUpgrade::Outcome::Upgraded);
    const QByteArray upgraded = bytesOf(m_database);
    const QStringList files = entriesOf(m_user);

    const CodeUpgrade again = upgradeCode(m_database, m_delivered, m_record, kToday.addDays(1));
    QCOMPARE(again.outcome, CodeUpgrade::Outcome::Current);
    QCOMPARE(again.message, QString());
    QCOMPARE(bytesOf(m_database), upgraded);
    QCOMPARE(entriesOf(m_user), files);

    // A Code newer than the one delivered is never taken back to it.
    run(m_database, QStringLiteral("update CodeVersion set Value = '9.0' where Name = 'version';"
                                   "update CodeVersion set Value = 'x' where Name = 'digest';"));
    const QByteArray newer = bytesOf(m_database);
    QCOMPARE(upgradeCode(m_database, m_delivered, m_record, kToday).outcome,
             CodeUpgrade::Outcome::Current);
    QCOMPARE(bytesOf(m_database), newer);
}

void TestCodeUpgrade::messageSaysWhatWasDone()
{
    // An earlier copy of the same day is never replaced.
    const QString earlier = m_database + QStringLiteral(".bak-2026-12-14");
    writeBytes(earlier, "an earlier copy");
    run(m_database,
        QStringLiteral("update main set NameSt = 'Кража (с пометками)' "
                       "where NumberSt = '158'; delete from main where NumberSt = '119';"));

    const CodeUpgrade done = upgradeCode(m_database, m_delivered, m_record, kToday);

    QCOMPARE(done.backup, earlier + QStringLiteral("-2"));
    QCOMPARE(bytesOf(earlier), QByteArray("an earlier copy"));
    QCOMPARE(done.message,
             QStringLiteral("Кодекс в базе данных обновлён до версии 2.1.\n"
                            "Добавлено статей: 1.\n"
                            "Обновлено статей: 1.\n"
                            "Оставлено в вашей редакции (вы их изменяли): 1.\n"
                            "Не добавлены статьи, которые вы удалили или перенумеровали: 1.\n"
                            "Удалены статьи, которых нет в новой редакции Кодекса: 1.\n"
                            "Прежняя база данных сохранена в файле «%1».")
                 .arg(QDir::toNativeSeparators(earlier + QStringLiteral("-2"))));
}

void TestCodeUpgrade::failureLeavesTheDatabaseAsItWas_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");
    QTest::newRow("A read-only folder")
        << QStringLiteral("read-only folder") << QStringLiteral("папка защищена от записи");
    QTest::newRow("An SQLite file with other tables")
        << QStringLiteral("other tables")
        << QStringLiteral("— не база данных Кодекса этой программы: в нём нет таблицы «main»");
    QTest::newRow("A file that is not SQLite")
        << QStringLiteral("not SQLite") << QStringLiteral("file is not a database");
    QTest::newRow("A database another program holds locked")
        << QStringLiteral("locked") << QStringLiteral("database is locked");
}

void TestCodeUpgrade::failureLeavesTheDatabaseAsItWas()
{
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    SqliteConnection other;
    if (damage == QStringLiteral("other tables")) {
        QVERIFY(QFile::remove(m_database));
        other.openForBuild(m_database);
        other.execScript(QStringLiteral("create table notes (line text); "
                                        "insert into notes values ('запись');"));
        other.close();
    } else if (damage == QStringLiteral("not SQLite")) {
        writeBytes(m_database, QByteArray("Zorvant.mdb\n").repeated(400));
    } else if (damage == QStringLiteral("locked")) {
        other.open(m_database);
        other.execScript(QStringLiteral("begin exclusive"));
    }
    const QByteArray before = bytesOf(m_database);
    const QStringList files = entriesOf(m_user);
    if (damage == QStringLiteral("read-only folder"))
        QVERIFY(QFile::setPermissions(m_user, QFile::ReadOwner | QFile::ExeOwner));

    const CodeUpgrade done = upgradeCode(m_database, m_delivered, m_record, kToday);
    QFile::setPermissions(m_user, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    other.close();

    QCOMPARE(done.outcome, CodeUpgrade::Outcome::Failed);
    QVERIFY2(done.message.startsWith(QStringLiteral("Кодекс не обновлён до версии 2.1.\n")),
             qPrintable(done.message));
    QVERIFY2(done.message.contains(reason), qPrintable(done.message));
    QVERIFY2(done.message.endsWith(
                 QStringLiteral("База данных «%1» осталась прежней, программа работает с прежней "
                                "редакцией Кодекса.")
                     .arg(QDir::toNativeSeparators(m_database))),
             qPrintable(done.message));
    QCOMPARE(done.backup, QString());
    QCOMPARE(bytesOf(m_database), before);
    QCOMPARE(entriesOf(m_user), files);
}

void TestCodeUpgrade::failureAfterTheCopyKeepsTheCopy()
{
    // A part left behind by an article the user deleted holds the key of a part the new
    // article brings: its insertion fails, and with it the whole change.
    run(m_database,
        QStringLiteral(
            "insert into Punkt (GUID, ref_main, NameSetProof) values ('%1', 'нет', '1');")
            .arg(DeliveredCode::partKey(QStringLiteral("999.1"), QStringLiteral("1"))));
    const QStringList before = contentOf(m_database);

    const CodeUpgrade done = upgradeCode(m_database, m_delivered, m_record, kToday);

    QCOMPARE(done.outcome, CodeUpgrade::Outcome::Failed);
    QCOMPARE(contentOf(m_database), before);
    QCOMPARE(done.backup, m_database + QStringLiteral(".bak-2026-12-14"));
    QCOMPARE(contentOf(done.backup), before);
    QVERIFY2(done.message.endsWith(QStringLiteral("Копия базы данных сохранена в файле «%1».")
                                       .arg(QDir::toNativeSeparators(done.backup))),
             qPrintable(done.message));
    // Nothing half done: the next start tries again from the same file.
    QCOMPARE(entriesOf(m_user), (QStringList{QStringLiteral("Zorvant.mdb"),
                                             QStringLiteral("Zorvant.mdb.bak-2026-12-14")}));
}

void TestCodeUpgrade::journalLeftByACrashIsRolledBackFirst()
{
    // The database and its journal as a program that died halfway through a change left
    // them: the file already holds part of the change, the journal what it replaced.
    const QStringList before = contentOf(m_database);
    const QString crashed = m_root.filePath(QStringLiteral("crashed"));
    QVERIFY(QDir().mkpath(crashed));
    {
        SqliteConnection writer;
        writer.open(m_database);
        writer.execScript(QStringLiteral("pragma cache_size = 1; begin; "
                                         "update main set TextSt = TextSt || ' (не дописано)'; "
                                         "update sankciya set nakazanie = 'не дописано';"));
        for (const QString &name :
             {QStringLiteral("Zorvant.mdb"), QStringLiteral("Zorvant.mdb-journal")})
            QVERIFY(
                QFile::copy(m_user + QLatin1Char('/') + name, crashed + QLatin1Char('/') + name));
    }
    const QString database = crashed + QStringLiteral("/Zorvant.mdb");
    QVERIFY(bytesOf(database) != bytesOf(m_database));

    const CodeUpgrade done = upgradeCode(database, m_delivered, m_record, kToday);

    QCOMPARE(done.outcome, CodeUpgrade::Outcome::Upgraded);
    QCOMPARE(contentOf(done.backup), before);
    QCOMPARE(done.kept, 0);
}

void TestCodeUpgrade::everyEarlierReleaseHasItsRecord()
{
    // The package's changelog names every release, this one first. What each earlier one
    // delivered is known only from its record, written when the next version begins.
    const QRegularExpression entry(QStringLiteral("^zorvant \\(([^)]+)\\)"),
                                   QRegularExpression::MultilineOption);
    QStringList versions;
    auto found = entry.globalMatch(
        QString::fromUtf8(bytesOf(kSource + QStringLiteral("/packaging/debian/changelog.in"))));
    while (found.hasNext())
        versions.append(found.next().captured(1));
    QVERIFY(!versions.isEmpty());
    QCOMPARE(versions.first(), QStringLiteral(ZORVANT_VERSION));
    for (const QString &version : versions.mid(1)) {
        const QString path = m_record + QLatin1Char('/') + version + QStringLiteral(".txt");
        const DeliveredRecord record = DeliveredRecord::parse(bytesOf(path), path);
        QVERIFY2(!record.isEmpty(),
                 qPrintable(QStringLiteral("no record of %1: run tools/deliveredrecord/"
                                           "record-from-git build/tools/mkcodedb %1")
                                .arg(version)));
        QCOMPARE(record.states().first().version, version);
    }
}

QTEST_GUILESS_MAIN(TestCodeUpgrade)
#include "tst_codeupgrade.moc"
