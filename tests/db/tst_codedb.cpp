// SPDX-License-Identifier: GPL-3.0-or-later
// The Code shipped with the program, converted from the official text of 04.08.2023 with
// the laws that amended it later applied: it opens, keeps the ownership rule, every stored
// category is the one the program's rule gives for the sanctions, and articles from every
// chapter carry the numbers, titles, dates, parts, kinds of punishment and terms the
// official text and those laws give them.

#include "db/dm.h"
#include "db/severity.h"
#include "platform/data/appfolder.h"
#include "platform/widgets/messages.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

// The tests read the database with SQL through db, except opensThroughTheDataModule, which goes
// through the data module on a copy.
class CodeDatabaseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before all tests: the file must exist beside the program, and db stays open on it
    // for every test after.
    void initTestCase();
    void opensThroughTheDataModule();
    void articlesAreComplete();
    void storedSeverityFollowsTheRule();
    void currentParts_data();
    void currentParts();
    void currentTermOfImprisonment_data();
    void currentTermOfImprisonment();
    void officialArticle_data();
    void officialArticle();
    void kindsOfPunishment_data();
    void kindsOfPunishment();
    void amendedPunishment_data();
    void amendedPunishment();
    void amendedText_data();
    void amendedText();
    void addedAndRepealed_data();
    void addedAndRepealed();

private:
    // All sanctions stored for one owner, a part or an article without parts, as kind and wording
    // pairs; both kinds of owner are found by ref_punkt, and no order is asked for.
    QList<SanctionTerms> sanctionsOf(const QString &owner) const
    {
        QList<SanctionTerms> out;
        // The kind stays a QVariant in the result, so callers compare it with toInt().
        const QueryResult r = db.query(
            QStringLiteral("select type_sankc, nakazanie from sankciya where ref_punkt = ?"),
            {owner});
        for (const auto &row : r.rows)
            out.append({row.value(0), row.value(1).toString()});
        return out;
    }
    // The key of a part, or of the article itself when `part` is empty.
    QueryResult owner(const QString &article, const QString &part) const
    {
        if (part.isEmpty())
            return db.query(QStringLiteral("select GUID, Tyajest from main where NumberSt = ?"),
                            {article});
        return db.query(
            QStringLiteral(
                "select p.GUID, p.Tyajest from Punkt p join main m on p.ref_main = m.GUID "
                "where m.NumberSt = ? and p.NameSetProof = ?"),
            {article, part});
    }
    // Ordered by rowid, so the list follows the order the parts were stored in rather than any
    // sort of their names.
    QStringList partsOf(const QString &article) const
    {
        QStringList out;
        const QueryResult r = db.query(
            QStringLiteral("select p.NameSetProof from Punkt p join main m on p.ref_main = m.GUID "
                           "where m.NumberSt = ? order by p.rowid"),
            {article});
        for (const auto &row : r.rows)
            out.append(row.value(0).toString());
        return out;
    }
    // Path built from the build directory macro; the same file is copied for the data-module test.
    QString code = QStringLiteral(ZORVANT_BIN_DIR "/Zorvant.mdb");
    SqliteConnection db;
};

void CodeDatabaseTest::initTestCase()
{
    QVERIFY2(QFile::exists(code), "the build places Zorvant.mdb beside the program");
    // Opened once and shared by all the tests below, every one of which only selects.
    db.open(code);
}

// The database is copied to a temporary folder made the program's folder, so the data module opens
// a copy and not the build's file.
void CodeDatabaseTest::opensThroughTheDataModule()
{
    QTemporaryDir dir;
    QVERIFY(QFile::copy(code, dir.filePath(QStringLiteral("Zorvant.mdb"))));
    setAppFolder(dir.path());
    // Any message the data module shows while opening is recorded, and the next check wants none.
    Messages::startRecording();
    {
        // The data module lives in its own scope so it is destroyed, and any message on closing
        // recorded, before recording stops.
        TDM dm;
        QCOMPARE(Messages::recorded(), QStringList());
        // The Special Part in force on 04.08.2023 has 396 articles; later wordings may add some.
        QVERIFY(dm.adsmain->recordCount() >= 396);
        // The sanction kinds table is read whole through the module; its twelve kinds include the
        // ids articlesAreComplete checks by name.
        QCOMPARE(dm.adstypesanck->recordCount(), 12);
    }
    Messages::stopRecording();
}

// Every article needs a number, a title, an ISO date and a text, and owns either parts or
// sanctions, never both.
void CodeDatabaseTest::articlesAreComplete()
{
    const QueryResult articles =
        db.query(QStringLiteral("select GUID, NumberSt, NameSt, DateSt, TextSt from main"));
    QVERIFY(articles.rows.size() >= 396);
    int withPoints = 0;
    int withOwnSanctions = 0;
    QStringList punishNothing;
    for (const auto &a : articles.rows) {
        const QString number = a.value(1).toString();
        QVERIFY2(!number.isEmpty() && !a.value(2).toString().isEmpty(), qPrintable(number));
        QVERIFY2(QDate::fromString(a.value(3).toString(), Qt::ISODate).isValid(),
                 qPrintable(number));
        QVERIFY2(!a.value(4).toString().isEmpty(), qPrintable(number));
        // count(*) always gives one row; if it did not, value() would give a null read as 0.
        const int points =
            db.query(QStringLiteral("select count(*) from Punkt where ref_main = ?"), {a.value(0)})
                .rows.value(0)
                .value(0)
                .toInt();
        const int own = int(sanctionsOf(a.value(0).toString()).size());
        // The ownership rule: sanctions hang on the parts of an article with parts, and on the
        // article itself otherwise.
        QVERIFY2(points == 0 || own == 0, qPrintable(number)); // points or own sanctions
        if (points == 0 && own == 0)
            punishNothing.append(number);
        // A bool adds as 0 or 1, counting articles of each shape.
        withPoints += points > 0;
        withOwnSanctions += own > 0;
    }
    // Both shapes must occur, so a load that put every sanction on one level fails here.
    QVERIFY(withPoints > 0);
    QVERIFY(withOwnSanctions > 0);
    // Only ст. 331, which defines the crimes against military service, punishes nothing.
    QCOMPARE(punishNothing, QStringList{QStringLiteral("331")});

    // The ids 10, 11 and 12 are fixed kinds the later tests rely on: fixed-term imprisonment, life
    // imprisonment and the death penalty.
    const QueryResult kinds = db.query(QStringLiteral("select id, sankc_name from sankc_type"));
    QMap<int, QString> names;
    // Collected into a map so a missing id reads as an empty name and fails its comparison.
    for (const auto &k : kinds.rows)
        names.insert(k.value(0).toInt(), k.value(1).toString());
    QCOMPARE(names.value(10), QString::fromUtf8("лишение свободы на определенный срок"));
    QCOMPARE(names.value(11), QString::fromUtf8("пожизненное лишение свободы"));
    QCOMPARE(names.value(12), QString::fromUtf8("смертная казнь"));
}

// Checks the stored category of every sanction owner against ownerSeverity, the program's rule
// applied to the same sanctions.
void CodeDatabaseTest::storedSeverityFollowsTheRule()
{
    // The union gives every part and every article without parts, exactly the owners the ownership
    // rule allows; the third column names the owner in a failure message.
    const QueryResult owners = db.query(
        QStringLiteral("select GUID, Tyajest, NameSetProof from Punkt union all "
                       "select GUID, Tyajest, NumberSt from main m "
                       "where not exists (select 1 from Punkt p where p.ref_main = m.GUID)"));
    QVERIFY(!owners.rows.isEmpty());
    for (const auto &o : owners.rows) {
        const auto expected = ownerSeverity(sanctionsOf(o.value(0).toString()));
        // Where ownerSeverity gives nothing, the stored category must be null, not an empty
        // string.
        if (!expected) { // an article that punishes nothing has no category
            QVERIFY2(o.value(1).isNull(), qPrintable(o.value(2).toString()));
            continue;
        }
        // The comparison is on the text the program writes for the category, so a changed category
        // text fails here too.
        QCOMPARE(o.value(1).toString(), severityText(*expected));
    }
}

// Parts as the database lists them in stored order; an empty list means the article is stored
// without parts.
void CodeDatabaseTest::currentParts_data()
{
    QTest::addColumn<QString>("article");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("327 in five parts")
        << QStringLiteral("327") << QStringList({"1", "2", "3", "4", "5"});
    QTest::newRow("213 with the explosives part")
        << QStringLiteral("213") << QStringList({"1", "2", "3"});
    QTest::newRow("205.1 with its ч. 1.1")
        << QStringLiteral("205.1") << QStringList({"1", "1.1", "2", "3", "4"});
    QTest::newRow("332 with its ч. 2.1 and 2.2")
        << QStringLiteral("332") << QStringList({"1", "2", "2.1", "2.2", "3"});
    QTest::newRow("116.1 with the part on a previous conviction")
        << QStringLiteral("116.1") << QStringList({"1", "2"});
    QTest::newRow("222 as reworded in 2021, in seven parts")
        << QStringLiteral("222") << QStringList({"1", "2", "3", "4", "5", "6", "7"});
    // An article without parts keeps its sanctions on itself.
    QTest::newRow("106 without parts") << QStringLiteral("106") << QStringList();
    // With neither parts nor sanctions, 331 is the single article articlesAreComplete allows to
    // punish nothing.
    QTest::newRow("331, whose repealed parts are left out")
        << QStringLiteral("331") << QStringList();
    QTest::newRow("337 with ч. 2.2, 3.2 and 6 of 29.12.2025 № 534-ФЗ")
        << QStringLiteral("337")
        << QStringList({"1", "2", "2.1", "2.2", "3", "3.1", "3.2", "4", "5", "6"});
    QTest::newRow("279 in three parts since 28.12.2024 № 510-ФЗ")
        << QStringLiteral("279") << QStringList({"1", "2", "3"});
    QTest::newRow("226.1 with ч. 1.1 of 11.03.2024 № 43-ФЗ")
        << QStringLiteral("226.1") << QStringList({"1", "1.1", "2", "3"});
    QTest::newRow("180 in three parts since 06.04.2024 № 79-ФЗ")
        << QStringLiteral("180") << QStringList({"1", "2", "3"});
}

// partsOf gives an empty list both for an article without parts and for a number not stored at
// all, so the empty rows here do not prove the article exists; other tests look those articles up.
void CodeDatabaseTest::currentParts()
{
    QFETCH(QString, article);
    QFETCH(QStringList, parts);
    QCOMPARE(partsOf(article), parts);
}

// The upper term of imprisonment of a part and the category that follows from it.
void CodeDatabaseTest::currentTermOfImprisonment_data()
{
    // The years are the upper bound of the imprisonment wording, and the category is the one
    // stored for that owner.
    QTest::addColumn<QString>("article");
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("years");
    QTest::addColumn<QString>("severity");
    QTest::newRow("327.2 a passport") << QStringLiteral("327") << QStringLiteral("2") << 3
                                      << QString::fromUtf8("средняя тяжесть");
    QTest::newRow("327.3 using a forged passport") << QStringLiteral("327") << QStringLiteral("3")
                                                   << 1 << QString::fromUtf8("небольшая тяжесть");
    QTest::newRow("327.4 as reworded on 09.11.2024 by № 383-ФЗ")
        << QStringLiteral("327") << QStringLiteral("4") << 6 << QString::fromUtf8("тяжкое");
    QTest::newRow("213.3 explosives")
        << QStringLiteral("213") << QStringLiteral("3") << 8 << QString::fromUtf8("тяжкое");
    QTest::newRow("264.2 drunk, fled or unlicensed")
        << QStringLiteral("264") << QStringLiteral("2") << 7 << QString::fromUtf8("тяжкое");
    // An empty part makes owner look the article up itself.
    QTest::newRow("106, an article without parts")
        << QStringLiteral("106") << QString() << 5 << QString::fromUtf8("средняя тяжесть");
    QTest::newRow("131.1 from three to six years")
        << QStringLiteral("131") << QStringLiteral("1") << 6 << QString::fromUtf8("тяжкое");
    QTest::newRow("159.3.1 up to three years") << QStringLiteral("159.3") << QStringLiteral("1")
                                               << 3 << QString::fromUtf8("средняя тяжесть");
    QTest::newRow("264.1.1 up to two years") << QStringLiteral("264.1") << QStringLiteral("1") << 2
                                             << QString::fromUtf8("небольшая тяжесть");
    QTest::newRow("291.4 from seven to twelve years since 2016")
        << QStringLiteral("291") << QStringLiteral("4") << 12 << QString::fromUtf8("особо тяжкое");
    QTest::newRow("332.2.1 from two to three years")
        << QStringLiteral("332") << QStringLiteral("2.1") << 3
        << QString::fromUtf8("средняя тяжесть");
    // 0 means no fixed-term imprisonment among the part's sanctions; a category is still stored,
    // following from its other sanctions by the same rule.
    QTest::newRow("332.1 no imprisonment") << QStringLiteral("332") << QStringLiteral("1") << 0
                                           << QString::fromUtf8("небольшая тяжесть");
    QTest::newRow("361.1 up to twenty years")
        << QStringLiteral("361") << QStringLiteral("1") << 20 << QString::fromUtf8("особо тяжкое");
    QTest::newRow("226.1.1 up to five years since 11.03.2024 № 43-ФЗ")
        << QStringLiteral("226.1") << QStringLiteral("1") << 5
        << QString::fromUtf8("средняя тяжесть");
    QTest::newRow("337.6, added on 29.12.2025, from seven to twelve years")
        << QStringLiteral("337") << QStringLiteral("6") << 12 << QString::fromUtf8("особо тяжкое");
    QTest::newRow("276.1, a new article without parts, from ten to fifteen years")
        << QStringLiteral("276.1") << QString() << 15 << QString::fromUtf8("особо тяжкое");
}

// The owner must be unique; among its sanctions of kind 10, fixed-term imprisonment,
// highestTermOfYears reads the upper years from each wording and the largest wins.
void CodeDatabaseTest::currentTermOfImprisonment()
{
    QFETCH(QString, article);
    QFETCH(QString, part);
    QFETCH(int, years);
    QFETCH(QString, severity);
    const QueryResult point = owner(article, part);
    QCOMPARE(point.rows.size(), 1);
    // Starts at 0 so an owner without imprisonment reads 0, as the row for 332.1 expects.
    int highest = 0;
    for (const SanctionTerms &s : sanctionsOf(point.rows[0].value(0).toString()))
        if (s.type.toInt() == 10)
            highest = std::max(highest, highestTermOfYears(s.punishment));
    // A range such as from three to six years counts as its upper bound, 6, as the 131.1 row
    // shows.
    QCOMPARE(highest, years);
    // The stored category is checked in the same row, so a wrong term or a wrong category fails it
    // alike.
    QCOMPARE(point.rows[0].value(1).toString(), severity);
}

// Number, title and date as the official text and the laws applied to it give them, one
// article from each chapter; the date is that of the latest law noted in the article.
void CodeDatabaseTest::officialArticle_data()
{
    QTest::addColumn<QString>("article");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QDate>("date");
    // Names each row by the article number, so a failure says which article; titles are UTF-8
    // literals, numbers plain ASCII.
    const auto row = [](const char *article, const char *title, QDate date) {
        QTest::addRow("%s", article)
            << QString::fromLatin1(article) << QString::fromUtf8(title) << date;
    };
    row("105", "Убийство", QDate(2024, 8, 8));
    row("106", "Убийство матерью новорожденного ребенка", QDate(2011, 12, 7));
    row("126", "Похищение человека", QDate(2024, 8, 8));
    row("131", "Изнасилование", QDate(2022, 1, 28));
    row("159.3", "Мошенничество с использованием электронных средств платежа", QDate(2018, 4, 23));
    row("205.1", "Содействие террористической деятельности", QDate(2025, 11, 17));
    row("228.1",
        "Незаконные производство, сбыт или пересылка наркотических средств, психотропных "
        "веществ или их аналогов, а также незаконные сбыт или пересылка растений, содержащих "
        "наркотические средства или психотропные вещества, либо их частей, содержащих "
        "наркотические средства или психотропные вещества",
        QDate(2017, 12, 31));
    row("264.1",
        "Управление транспортным средством в состоянии опьянения лицом, подвергнутым "
        "административному наказанию или имеющим судимость",
        QDate(2021, 7, 1));
    row("275", "Государственная измена", QDate(2024, 12, 28));
    row("284", "Утрата документов, содержащих государственную тайну", QDate(2025, 7, 23));
    row("290", "Получение взятки", QDate(2025, 7, 31));
    row("295",
        "Посягательство на жизнь лица, осуществляющего правосудие или предварительное "
        "расследование",
        QDate(2020, 6, 8));
    row("331", "Понятие преступлений против военной службы", QDate(2024, 12, 28));
    row("357", "Геноцид", QDate(2009, 12, 27));
    row("248", "Нарушение правил безопасности при обращении с патогенными биологическими агентами",
        QDate(2024, 10, 29));
    row("272.1",
        "Незаконные использование и (или) передача, сбор и (или) хранение компьютерной "
        "информации, содержащей персональные данные, а равно создание и (или) обеспечение "
        "функционирования информационных ресурсов, предназначенных для ее незаконных хранения "
        "и (или) распространения",
        QDate(2024, 11, 30));
    row("217.3", "Нарушение требований к антитеррористической защищенности объектов (территорий)",
        QDate(2023, 7, 31));
}

// Exactly one stored article per number; a date that is not ISO parses invalid and fails the
// comparison.
void CodeDatabaseTest::officialArticle()
{
    QFETCH(QString, article);
    QFETCH(QString, title);
    QFETCH(QDate, date);
    const QueryResult r =
        db.query(QStringLiteral("select NameSt, DateSt from main where NumberSt = ?"), {article});
    QCOMPARE(r.rows.size(), 1);
    QCOMPARE(r.rows[0].value(0).toString(), title);
    QCOMPARE(QDate::fromString(r.rows[0].value(1).toString(), Qt::ISODate), date);
}

// The kinds of punishment of a part (or of an article without parts), life imprisonment
// and the death penalty among them where the Code names them.
void CodeDatabaseTest::kindsOfPunishment_data()
{
    QTest::addColumn<QString>("article");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QString>("severity");
    const QString grave = QString::fromUtf8("особо тяжкое");
    // Kinds are listed in stored order, not sorted: here 10 comes first and 12 last.
    QTest::newRow("105.2: a term, life or death")
        << QStringLiteral("105") << QStringLiteral("2") << QList<int>{10, 6, 11, 12} << grave;
    QTest::newRow("131.5: a term or life")
        << QStringLiteral("131") << QStringLiteral("5") << QList<int>{10, 2, 11} << grave;
    QTest::newRow("205.1.1.1: a term with a fine, or life")
        << QStringLiteral("205.1") << QStringLiteral("1.1") << QList<int>{10, 1, 11} << grave;
    QTest::newRow("317 without parts: death among its kinds")
        << QStringLiteral("317") << QString() << QList<int>{10, 6, 11, 12} << grave;
    QTest::newRow("357 without parts: death among its kinds")
        << QStringLiteral("357") << QString() << QList<int>{10, 6, 11, 12} << grave;
    // Seven kinds, with fixed-term imprisonment, 10, stored as the last of the alternatives.
    QTest::newRow("158.1 without parts: seven alternatives")
        << QStringLiteral("158.1") << QString() << QList<int>{1, 3, 4, 6, 7, 8, 10}
        << QString::fromUtf8("небольшая тяжесть");
    QTest::newRow("332.1: military punishments only")
        << QStringLiteral("332") << QStringLiteral("1") << QList<int>{5, 8, 9}
        << QString::fromUtf8("небольшая тяжесть");
}

// Reads the kinds in rowid order, so the list must match the stored order exactly, count and
// duplicates included.
void CodeDatabaseTest::kindsOfPunishment()
{
    QFETCH(QString, article);
    QFETCH(QString, part);
    QFETCH(QList<int>, kinds);
    QFETCH(QString, severity);
    // An owner that is not stored gives no rows and fails here before its sanctions are read.
    const QueryResult o = owner(article, part);
    QCOMPARE(o.rows.size(), 1);
    QList<int> stored;
    const QueryResult r = db.query(
        QStringLiteral("select type_sankc from sankciya where ref_punkt = ? order by rowid"),
        {o.rows[0].value(0)});
    for (const auto &row : r.rows)
        stored.append(row.value(0).toInt());
    QCOMPARE(stored, kinds);
    QCOMPARE(o.rows[0].value(1).toString(), severity);
}

// One punishment of a part as a law after 04.08.2023 worded it: the term it replaced, or
// the kind it added, is what the database holds.
void CodeDatabaseTest::amendedPunishment_data()
{
    QTest::addColumn<QString>("article");
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("punishment");
    QTest::newRow("291.2.2 corrective labour up to two years, 23.07.2025 № 218-ФЗ")
        << QStringLiteral("291.2") << QStringLiteral("2") << 4
        << QString::fromUtf8("исправительные работы на срок до двух лет");
    QTest::newRow("291.2.2 forced labour added by the same law")
        << QStringLiteral("291.2") << QStringLiteral("2") << 7
        << QString::fromUtf8("принудительные работы на срок до трех лет");
    QTest::newRow("322.1.1 from two to five years, 09.11.2024 № 383-ФЗ")
        << QStringLiteral("322.1") << QStringLiteral("1") << 10
        << QString::fromUtf8("лишение свободы на срок от двух до пяти лет");
    QTest::newRow("151.3 from four to eight years, 28.12.2024 № 514-ФЗ")
        << QStringLiteral("151") << QStringLiteral("3") << 10
        << QString::fromUtf8("лишение свободы на срок от четырех до восьми лет");
}

// Keeps only the wordings of the given kind; exactly one must equal the new wording, so the
// replaced wording stored beside it would fail too.
void CodeDatabaseTest::amendedPunishment()
{
    QFETCH(QString, article);
    QFETCH(QString, part);
    QFETCH(int, kind);
    QFETCH(QString, punishment);
    const QueryResult o = owner(article, part);
    QCOMPARE(o.rows.size(), 1);
    QStringList ofKind;
    for (const SanctionTerms &s : sanctionsOf(o.rows[0].value(0).toString()))
        if (s.type.toInt() == kind)
            ofKind.append(s.punishment);
    QCOMPARE(ofKind, QStringList{punishment});
}

// Words an amending law put into an article's text, and words it took out; the amendment
// notes themselves are no text.
void CodeDatabaseTest::amendedText_data()
{
    QTest::addColumn<QString>("article");
    QTest::addColumn<QString>("has");
    QTest::addColumn<QString>("lacks");
    QTest::newRow("105.2 point о), 08.08.2024 № 218-ФЗ, without its note")
        << QStringLiteral("105")
        << QString::fromUtf8("о) совершенное с публичной демонстрацией, в том числе в средствах "
                             "массовой информации")
        << QString::fromUtf8("Дополнение пунктом");
    QTest::newRow("167.2 hate motive, 28.02.2025 № 31-ФЗ")
        << QStringLiteral("167")
        << QString::fromUtf8("из хулиганских побуждений, по мотивам политической")
        << QString::fromUtf8("В редакции");
    QTest::newRow("201.3 refers to ст. 7.30.3 of the Administrative Code, 28.12.2024 № 501-ФЗ")
        << QStringLiteral("201.3") << QString::fromUtf8("частью 2 или 3 статьи 7.30.3 Кодекса")
        << QString::fromUtf8("7.29.2");
    QTest::newRow("170.2 no longer lists the repealed 200.2")
        << QStringLiteral("170.2") << QString::fromUtf8("200.1, 200.3, 200.5 и 200.7")
        << QString::fromUtf8("200.2");
    QTest::newRow("331.4 on volunteer formations, 28.12.2024 № 507-ФЗ")
        << QStringLiteral("331")
        << QString::fromUtf8("частями второй.1 и второй.2 статьи 332")
        << QString::fromUtf8("второй1");
}

// has must be in the text and lacks must not; in the note rows, lacks is the opening of an
// amendment note, so a note left in the text fails.
void CodeDatabaseTest::amendedText()
{
    QFETCH(QString, article);
    QFETCH(QString, has);
    QFETCH(QString, lacks);
    // The article must be stored once, and its whole text is searched, not a single part of it.
    const QueryResult r =
        db.query(QStringLiteral("select TextSt from main where NumberSt = ?"), {article});
    QCOMPARE(r.rows.size(), 1);
    const QString text = r.rows[0].value(0).toString();
    QVERIFY2(text.contains(has), qPrintable(has));
    QVERIFY2(!text.contains(lacks), qPrintable(lacks));
}

// Articles added after 04.08.2023 are in the database; the one repealed is not.
void CodeDatabaseTest::addedAndRepealed_data()
{
    QTest::addColumn<QString>("article");
    QTest::addColumn<bool>("inForce");
    // Each added article must be stored exactly once.
    for (const char *added : {"173.3", "217.3", "272.1", "274.3", "274.4", "274.5", "276.1",
                              "294.1", "321.1"})
        QTest::addRow("%s added", added) << QString::fromLatin1(added) << true;
    // The repealed article must be absent, so a later load that brought it back fails here.
    QTest::newRow("200.2 repealed on 11.03.2024 by № 43-ФЗ") << QStringLiteral("200.2") << false;
}

void CodeDatabaseTest::addedAndRepealed()
{
    QFETCH(QString, article);
    QFETCH(bool, inForce);
    // An empty part looks up the article row itself; a repealed article must give no row at all.
    QCOMPARE(owner(article, QString()).rows.size(), inForce ? 1 : 0);
}

// The tests open no widget, so a core application without a GUI runs them.
QTEST_GUILESS_MAIN(CodeDatabaseTest)
#include "tst_codedb.moc"
