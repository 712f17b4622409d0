// SPDX-License-Identifier: GPL-3.0-or-later
// The article search answered from memory gives exactly what the engine gives for the
// same statement: the same rows with the same values in the same order, for patterns,
// blanks, letter case, the keyword, empty and NULL fields, while typing narrows or widens
// a search, and after the file changes.

#include "reference/articlesearch.h"

#include "db/articleindex.h"
#include "db/dm.h"
#include "platform/data/dataset.h"
#include "support/codefixture.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString kAll = QStringLiteral("Все");

// A value as a dataset shows it, whichever form the long texts travel in.
QList<QList<QVariant>> shown(const QueryResult &r)
{
    QList<QList<QVariant>> rows;
    for (const QList<QVariant> &row : r.rows) {
        QList<QVariant> values;
        for (int c = 0; c < row.size(); ++c) {
            QVariant v = row[c];
            if (v.metaType() == QMetaType::fromType<Utf8Text>())
                v = QString::fromUtf8(v.value<Utf8Text>().bytes);
            values.append(Dataset::fromStorage(v, r.declaredTypes.value(c)));
        }
        rows.append(values);
    }
    return rows;
}

QStringList keys(const QueryResult &r)
{
    QStringList k;
    for (const auto &row : r.rows)
        k.append(row.value(0).toString());
    return k;
}

} // namespace

class ArticleSearchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void sameAsEngine_data();
    void sameAsEngine();
    void typingNarrowsAndWidens();
    void followsChangesToTheFile();
    void knownAndUnknownStatements();

private:
    // Runs the search both ways and checks that they agree; returns the keys found.
    QStringList compare(const QString &number, const QString &title, const QString &text);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SqliteConnection> db;
    std::unique_ptr<ArticleIndex> index;
};

void ArticleSearchTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
    db = std::make_unique<SqliteConnection>();
    db->open(CodeFixture::write(dir->path()));
    // Beside the fixture's NULL fields: empty ones, Latin letters, blanks, pattern
    // characters in the data, and a text long enough to travel as bytes.
    const QString longText = QStringLiteral("Часть первая. ").repeated(30) +
                             QStringLiteral("Тайное ХИЩЕНИЕ, then Latin Words.");
    db->exec(QStringLiteral("insert into main values (?, ?, ?, ?, ?, ?)"),
             {QStringLiteral("I"), QString(""), QString(""), QStringLiteral("2020-02-29"),
              QString(""), QVariant()});
    db->exec(QStringLiteral("insert into main values (?, ?, ?, ?, ?, ?)"),
             {QStringLiteral("J"), QStringLiteral("15%8"), QStringLiteral("Latin Title "),
              QStringLiteral("2021-03-01"), longText, QStringLiteral("тяжкое")});
    db->exec(QStringLiteral("insert into main values (?, ?, ?, ?, ?, ?)"),
             {QStringLiteral("K"), QStringLiteral("1_58"), QStringLiteral("  Кража  с пробелами"),
              QVariant(), QStringLiteral("ёлка Ёлка"), QVariant()});
    index = std::make_unique<ArticleIndex>(db.get());
}

QStringList ArticleSearchTest::compare(const QString &number, const QString &title,
                                       const QString &text)
{
    const ArticleQuery q = articleQuery(number, title, text);
    const QueryResult engine = db->query(q.sql, q.params, LongText::Deferred);
    QueryResult fast;
    [&] {
        QVERIFY(index->answer(q.sql, q.params, fast));
        QCOMPARE(fast.columns, engine.columns);
        QCOMPARE(fast.declaredTypes, engine.declaredTypes);
        QCOMPARE(keys(fast), keys(engine));
        QCOMPARE(shown(fast), shown(engine));
    }();
    return keys(engine);
}

void ArticleSearchTest::sameAsEngine_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    auto row = [](const char *name, const char *n, const char *t, const char *x, const char *e) {
        QTest::newRow(name) << QString::fromUtf8(n) << QString::fromUtf8(t) << QString::fromUtf8(x)
                            << QString::fromUtf8(e);
    };
    row("every box at the keyword: a number and a title needed, even empty", "Все", "Все", "Все",
        "A B C D G H I J K");
    row("a number anywhere in the field", "158", "Все", "Все", "C D");
    row("percent typed: any run, a NULL field still out", "%", "Все", "Все", "A B C D G H I J K");
    row("underscore typed: one character, so an empty field drops out", "_", "Все", "Все",
        "A B C D G H J K");
    row("underscore inside a number", "1_8", "Все", "Все", "C D");
    row("empty boxes: the text must exist", "", "", "", "A B C D H I J K");
    row("the keyword in small letters is a text", "Все", "все", "Все", "H");
    row("the keyword in capitals in the text box", "Все", "Все", "ВСЕ", "H");
    row("Cyrillic capitals match small letters", "Все", "КРАЖА", "Все", "C K");
    row("Latin letters in another case", "Все", "latin TITLE", "Все", "J");
    row("a trailing blank must be there", "Все", "Title ", "Все", "J");
    row("two blanks inside", "Все", "а  с", "Все", "K");
    row("yo in either case", "Все", "Все", "ЁЛКА ёлка", "K");
    row("a word in texts short and long", "Все", "Все", "хищение", "C D J");
    row("words deep in a long text, other case", "Все", "Все", "тайное хищение", "J");
    row("a Latin word deep in a long text", "Все", "Все", "latin words", "J");
    row("all three boxes at once", "158", "кража", "хищение", "C");
    row("a double quote in the text", "Все", "Все", "\"тайное\"", "C");
    row("an apostrophe in the text", "Все", "Все", "'мелкое'", "D");
    row("nothing matches", "Все", "Все", "пиратство", "");
}

void ArticleSearchTest::sameAsEngine()
{
    QFETCH(QString, number);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(compare(number, title, text), expected.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

void ArticleSearchTest::typingNarrowsAndWidens()
{
    // Letters typed and taken back in each box, the keyword reached by typing (which drops
    // the text condition, so the list grows), and boxes changed one after another.
    const QString word = QStringLiteral("хищение");
    for (int i = 1; i <= word.size(); ++i)
        compare(kAll, kAll, word.left(i));
    for (int i = word.size() - 1; i >= 0; --i)
        compare(kAll, kAll, word.left(i));
    for (const QString &t :
         {QStringLiteral("В"), QStringLiteral("Вс"), kAll, QStringLiteral("Всеx"),
          QStringLiteral("%"), QStringLiteral("%_"), QStringLiteral("%_%")})
        compare(kAll, kAll, t);
    for (const QString &n : {QStringLiteral("1"), QStringLiteral("15"), QStringLiteral("158"),
                             QStringLiteral("158."), QStringLiteral("158"), kAll})
        compare(n, QStringLiteral("к"), QStringLiteral("а"));
    QCOMPARE(compare(QStringLiteral("1"), QStringLiteral("Кр"), kAll),
             QStringList({QStringLiteral("C"), QStringLiteral("K")}));
    QCOMPARE(compare(QStringLiteral("1"), QStringLiteral("Кр"), QStringLiteral("т")),
             QStringList({QStringLiteral("C")}));
}

void ArticleSearchTest::followsChangesToTheFile()
{
    QCOMPARE(compare(kAll, QStringLiteral("Грабёж"), kAll), QStringList());
    db->exec(QStringLiteral("update main set NameSt = 'Грабёж' where GUID = 'A'"));
    QCOMPARE(compare(kAll, QStringLiteral("Грабёж"), kAll), QStringList({QStringLiteral("A")}));
    db->exec(QStringLiteral("insert into main values ('Z', '161', 'Грабёж', null, null, null)"));
    QCOMPARE(compare(kAll, QStringLiteral("Грабёж"), kAll),
             QStringList({QStringLiteral("A"), QStringLiteral("Z")}));
    db->exec(QStringLiteral("delete from main where GUID = 'A'"));
    QCOMPARE(compare(kAll, QStringLiteral("Грабёж"), kAll), QStringList({QStringLiteral("Z")}));

    // Rows moved in the table's order: a rowid changed, a row put back at the front.
    db->exec(QStringLiteral("update main set rowid = 1000 where GUID = 'B'"));
    db->exec(QStringLiteral(
        "insert into main (rowid, GUID, NumberSt, NameSt) values (0, 'Y', '1', 'Грабёж')"));
    QCOMPARE(compare(kAll, kAll, kAll).first(), QStringLiteral("Y"));
    QCOMPARE(compare(kAll, kAll, kAll).last(), QStringLiteral("B"));
    QCOMPARE(compare(kAll, QStringLiteral("Грабёж"), kAll),
             QStringList({QStringLiteral("Y"), QStringLiteral("Z")}));
    db->exec(QStringLiteral("delete from main where GUID = 'Y'"));

    // Another program writing the file.
    SqliteConnection other;
    other.open(db->path());
    other.exec(QStringLiteral("update main set NameSt = 'Разбой' where GUID = 'Z'"));
    QCOMPARE(compare(kAll, QStringLiteral("Грабёж"), kAll), QStringList());

    // A table emptied at once, which the engine reports row by row to nobody.
    db->execScript(QStringLiteral("delete from main"));
    QCOMPARE(compare(kAll, kAll, kAll), QStringList());

    // A table that is gone is the engine's to report.
    db->execScript(QStringLiteral("alter table main rename to main_gone"));
    const ArticleQuery q = articleQuery(kAll, kAll, kAll);
    QueryResult r;
    QVERIFY(!index->answer(q.sql, q.params, r));
}

void ArticleSearchTest::knownAndUnknownStatements()
{
    // The pickers' statement, with its patterns written out.
    const QueryResult engine = db->query(TDM::pickerQuery(), {}, LongText::Deferred);
    QueryResult r;
    QVERIFY(index->answer(TDM::pickerQuery(), {}, r));
    QCOMPARE(shown(r), shown(engine));

    QVERIFY(index->answer(QStringLiteral("select * from main \r\n"), {}, r));
    QCOMPARE(keys(r).size(), 11); // every article, even those without a number or a title
    QVERIFY(!index->answer(QStringLiteral("select * from main order by NumberSt"), {}, r));
    QVERIFY(!index->answer(QStringLiteral("select * from Punkt"), {}, r));
    QVERIFY(!index->answer(QStringLiteral("select * from mainwhere ((NumberSt like ?) and "
                                          "(Namest like ?))"),
                           {QStringLiteral("%"), QStringLiteral("%")}, r));
    QVERIFY(!index->answer(QStringLiteral("select * from main where NameSt = ?"),
                           {QStringLiteral("Кража")}, r));
    // A pattern that is not text binds as the engine converts it.
    QVERIFY(!index->answer(ArticleIndex::searchStatement(false), {158, QStringLiteral("%")}, r));
}

QTEST_GUILESS_MAIN(ArticleSearchTest)
#include "tst_articlesearch.moc"
