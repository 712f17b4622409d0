// SPDX-License-Identifier: GPL-3.0-or-later
// The help page on the category of a crime says what the program does: each worked
// example on the page names a sanction and a category in one table row, and the
// program's own rule derives that category from that sanction. The examples taken from
// the Code quote its sanctions and the category the shipped database holds, and set
// beside it the category the Code in force gives the same part.

#include "db/severity.h"
#include "platform/data/sqliteconnection.h"

#include <QFile>
#include <QtTest>
#include <algorithm>

class HelpSeverityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void example_data();
    void example();
    void codeExample_data();
    void codeExample();

private:
    // The table row holding a cell with exactly this text; empty unless there is one
    // such cell on the page, so that an example cannot be confused with another.
    QString rowWithCell(const QString &text) const;
    static QString cell(const QString &text) { return QStringLiteral("<td>%1</td>").arg(text); }

    QString page;
    SqliteConnection db;
};

namespace {

// The category that ст. 15 чч. 2–5 give a deed, as the page words it: ч. 2 as worded by
// the Federal Law of 07.12.2011 № 420-ФЗ, чч. 3 and 4 as worded by the Federal Law of
// 17.06.2019 № 146-ФЗ (careless deeds up to ten years medium, up to fifteen years grave),
// ч. 5 unchanged (intentional deeds only). Empty where no part applies.
QString codeCategory(int highestYears, bool harsherThanTerm, bool careless)
{
    const int medium = careless ? 10 : 5;
    const int grave = careless ? 15 : 10;
    if (harsherThanTerm || highestYears > grave)
        return careless ? QString() : QStringLiteral("особо тяжкое (ч. 5)");
    if (highestYears > medium)
        return QStringLiteral("тяжкое (ч. 4)");
    if (highestYears > 3)
        return QStringLiteral("средней тяжести (ч. 3)");
    return QStringLiteral("небольшой тяжести (ч. 2)");
}

} // namespace

void HelpSeverityTest::initTestCase()
{
    QFile file(QStringLiteral(ZORVANT_BIN_DIR "/help/severity.html"));
    QVERIFY2(file.open(QIODevice::ReadOnly), "the build places the help pages beside the program");
    page = QString::fromUtf8(file.readAll());
    const QString code = QStringLiteral(ZORVANT_BIN_DIR "/Zorvant.mdb");
    QVERIFY2(QFile::exists(code), "the build places Zorvant.mdb beside the program");
    db.open(code);
}

QString HelpSeverityTest::rowWithCell(const QString &text) const
{
    const QString wanted = cell(text);
    const qsizetype at = page.indexOf(wanted);
    if (at < 0 || page.indexOf(wanted, at + 1) >= 0)
        return {};
    const qsizetype begin = page.lastIndexOf(QStringLiteral("<tr>"), at);
    const qsizetype end = page.indexOf(QStringLiteral("</tr>"), at);
    if (begin < 0 || end < 0)
        return {};
    return page.mid(begin, end - begin);
}

void HelpSeverityTest::example_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("punishment");
    QTest::addColumn<QString>("category");

    const auto row = [](const char *name, int kind, const char *punishment, const char *category) {
        QTest::newRow(name) << kind << QString::fromUtf8(punishment) << QString::fromUtf8(category);
    };
    // Examples.
    row("up to two years", 10, "лишение свободы на срок до двух лет", "небольшая тяжесть");
    row("months are not years", 10, "лишение свободы на срок от шести месяцев до одного года",
        "небольшая тяжесть");
    row("thousands of roubles are not years", 10,
        "лишение свободы на срок до двух лет со штрафом в размере до восьмидесяти тысяч рублей",
        "небольшая тяжесть");
    row("no term", 10, "лишение свободы", "небольшая тяжесть");
    row("exactly three years", 10, "лишение свободы на срок до трех лет", "средняя тяжесть");
    row("the higher of two terms", 10, "лишение свободы на срок от двух до пяти лет",
        "средняя тяжесть");
    row("term in digits", 10, "лишение свободы на срок до 4 лет", "средняя тяжесть");
    row("a fraction is rounded up", 10, "лишение свободы на срок до 2,5 лет", "средняя тяжесть");
    row("up to ten years", 10, "лишение свободы на срок до десяти лет", "тяжкое");
    row("up to twenty years", 10, "лишение свободы на срок от восьми до двадцати лет",
        "особо тяжкое");
    row("life imprisonment", 11, "пожизненное лишение свободы", "особо тяжкое");
    row("death penalty", 12, "смертная казнь", "особо тяжкое");
    row("a milder kind alone", 7, "принудительные работы на срок до пяти лет", "небольшая тяжесть");
    // What the rule cannot tell apart.
    row("an additional punishment's term", 10,
        "лишение свободы на срок до двух лет с лишением права занимать определенные должности на "
        "срок до трех лет",
        "средняя тяжесть");
    row("months after years", 10, "лишение свободы на срок до двух лет шести месяцев",
        "небольшая тяжесть");
    row("a law's date and number", 10,
        "лишение свободы на срок до двух лет (в ред. Федерального закона от 07.12.2011 N 420-ФЗ)",
        "особо тяжкое");
}

void HelpSeverityTest::example()
{
    QFETCH(int, kind);
    QFETCH(QString, punishment);
    QFETCH(QString, category);

    // What saving this sanction as its part's only one writes.
    const std::optional<Severity> derived =
        ownerSeverity(QList<SanctionTerms>{SanctionTerms{QVariant(kind), punishment}});
    QVERIFY(derived);
    QCOMPARE(severityText(*derived), category);

    const QString row = rowWithCell(punishment);
    QVERIFY2(!row.isEmpty(),
             qPrintable(QStringLiteral("one row of the page shows «%1»").arg(punishment)));
    QVERIFY2(row.contains(cell(category)),
             qPrintable(QStringLiteral("the row of «%1» states «%2»").arg(punishment, category)));
    const QueryResult name =
        db.query(QStringLiteral("select sankc_name from sankc_type where id = ?"), {kind});
    QCOMPARE(name.rows.size(), 1);
    const QString kindCell =
        cell(QStringLiteral("%1 — %2").arg(kind).arg(name.rows.first().value(0).toString()));
    QVERIFY2(row.contains(kindCell),
             qPrintable(QStringLiteral("the row names the kind: %1").arg(kindCell)));
}

void HelpSeverityTest::codeExample_data()
{
    QTest::addColumn<QString>("article");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("careless");

    // careless: the part's own words say the harm was caused "по неосторожности".
    const auto row = [](const char *article, const char *part, const char *category,
                        bool careless) {
        QTest::addRow("part %s of article %s", part, article)
            << QString::fromLatin1(article) << QString::fromLatin1(part)
            << QString::fromUtf8(category) << careless;
    };
    row("158", "1", "небольшая тяжесть", false);
    row("158", "3", "тяжкое", false);
    row("112", "1", "средняя тяжесть", false);
    row("105", "2", "особо тяжкое", false);
    row("264", "2", "тяжкое", true);
    row("264", "6", "особо тяжкое", true);
}

void HelpSeverityTest::codeExample()
{
    QFETCH(QString, article);
    QFETCH(QString, part);
    QFETCH(QString, category);
    QFETCH(bool, careless);

    const QueryResult owner = db.query(
        QStringLiteral("select p.GUID, p.Tyajest from Punkt p join main m on p.ref_main = m.GUID "
                       "where m.NumberSt = ? and p.NameSetProof = ?"),
        {article, part});
    QCOMPARE(owner.rows.size(), 1);
    const QueryResult rows =
        db.query(QStringLiteral("select type_sankc, nakazanie from sankciya where ref_punkt = ?"),
                 {owner.rows.first().value(0)});
    QList<SanctionTerms> sanctions;
    for (const auto &r : rows.rows)
        sanctions.append({r.value(0), r.value(1).toString()});
    QVERIFY(!sanctions.isEmpty());

    const std::optional<Severity> derived = ownerSeverity(sanctions);
    QVERIFY(derived);
    QCOMPARE(severityText(*derived), category);
    QCOMPARE(owner.rows.first().value(1).toString(), category);

    const QString row = rowWithCell(QStringLiteral("ч. %1 ст. %2").arg(part, article));
    QVERIFY2(!row.isEmpty(), "one row of the page shows the part");
    QVERIFY2(row.contains(cell(category)),
             qPrintable(QStringLiteral("the row states «%1»").arg(category)));
    // Every sanction that counts is quoted as the Code holds it.
    int highestYears = 0;
    bool harsherThanTerm = false;
    for (const SanctionTerms &s : sanctions) {
        if (s.type.toInt() >= 10)
            QVERIFY2(row.contains(s.punishment),
                     qPrintable(QStringLiteral("the row quotes «%1»").arg(s.punishment)));
        if (s.type.toInt() == 10)
            highestYears = std::max(highestYears, highestTermOfYears(s.punishment));
        harsherThanTerm = harsherThanTerm || s.type.toInt() > 10;
    }

    // The last cell names the Code's category first.
    const QString code = codeCategory(highestYears, harsherThanTerm, careless);
    QVERIFY(!code.isEmpty());
    const QString lastCell = row.mid(row.lastIndexOf(QStringLiteral("<td>")));
    QVERIFY2(lastCell.startsWith(QStringLiteral("<td>") + code),
             qPrintable(QStringLiteral("the row states «%1» under the Code in force, not «%2»")
                            .arg(code, lastCell)));
}

QTEST_APPLESS_MAIN(HelpSeverityTest)

#include "tst_helpseverity.moc"
