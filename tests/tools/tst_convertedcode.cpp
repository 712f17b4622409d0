// SPDX-License-Identifier: GPL-3.0-or-later
// The Code in data/ is what the converter makes of the official text: converting the
// source again gives the committed files, the 32 hand-checked articles agree with the
// conversion on parts and sanctions or the difference is explained in a committed table,
// and the committed report of the severity rule is the one the data gives.

#include "codetext.h"
#include "severityreport.h"

#include "db/codeedition.h"
#include "db/severity.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kRepository = QStringLiteral(ZORVANT_SOURCE_DIR);
// The edition of the source. The laws of data/amendments bring articles past it; a file
// dated later than both the edition and the wording the converter gives holds a newer
// wording written by hand, which the converter keeps.
const QDate kEdition(2023, 8, 4);

QString readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QDate dateOf(const QString &path)
{
    static const QRegularExpression date(QStringLiteral("^Дата:\\s*(\\S+)"),
                                         QRegularExpression::MultilineOption);
    return QDate::fromString(date.match(readText(path)).captured(1), QStringLiteral("dd.MM.yyyy"));
}

// "ст. 158 ч. 3: санкции, тяжесть": where two versions of an article differ.
using Differences = QMap<QString, QStringList>; // part ("—" for the article) -> aspects

} // namespace

class ConvertedCodeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void conversionIsCommitted();
    void handChecked_data();
    void handChecked();
    void everyListedDifferenceIsAHandCheckedArticle();
    void severityReportIsCurrent();
    void theEditionIsNamedWhereUsersSeeIt();

private:
    static Differences compare(const ArticleText &hand, const ArticleText &converted,
                               const QMap<int, QString> &kinds);

    QTemporaryDir converted;
    QMap<int, QString> kinds;
    // article -> part -> aspects, from the committed table
    QMap<QString, Differences> listed;
    QString handFolder = kRepository + QStringLiteral("/tools/codeconvert/handchecked");
};

void ConvertedCodeTest::initTestCase()
{
    QVERIFY(converted.isValid());
    QProcess python;
    python.setProcessChannelMode(QProcess::MergedChannels);
    python.start(QStringLiteral(PYTHON3_EXECUTABLE),
                 {kRepository + QStringLiteral("/tools/codeconvert/codeconvert.py"),
                  QStringLiteral("--source"),
                  kRepository + QStringLiteral("/data/source/uk-rf-2023-08-04.html"),
                  QStringLiteral("--out"), converted.path()});
    QVERIFY2(python.waitForFinished(120000), "the converter finishes");
    QVERIFY2(python.exitCode() == 0, python.readAll().constData());

    kinds = readSanctionKinds(kRepository + QStringLiteral("/data/sankc_type.txt"));

    // | Статья | Часть | Расхождение | Объяснение |
    const QStringList lines =
        readText(handFolder + QStringLiteral("/differences.md")).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList cells = line.split(QLatin1Char('|'));
        if (cells.size() != 6 || !cells[1].trimmed().front().isDigit())
            continue;
        QStringList aspects;
        for (const QString &a : cells[3].split(QLatin1Char(',')))
            aspects.append(a.trimmed());
        QVERIFY2(!cells[4].trimmed().isEmpty(),
                 qPrintable(line + QStringLiteral(": нет объяснения")));
        listed[cells[1].trimmed()].insert(cells[2].trimmed(), aspects);
    }
    QVERIFY2(!listed.isEmpty(), "the table of differences is read");
}

// Converting the source again with the amendments gives the committed files: no file
// was edited by hand, and the converter was run after its last change and after the
// last amendment file was added.
void ConvertedCodeTest::conversionIsCommitted()
{
    const QDir fresh(converted.path());
    const QDir committed(kRepository + QStringLiteral("/data/code"));
    const QStringList freshFiles = fresh.entryList({QStringLiteral("*.txt")}, QDir::Files);
    QVERIFY(freshFiles.size() > 300);
    for (const QString &name : committed.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        const QString path = committed.filePath(name);
        const QDate converterDate = freshFiles.contains(name) ? dateOf(fresh.filePath(name))
                                                              : QDate();
        if (dateOf(path) > std::max(kEdition, converterDate))
            continue; // a newer wording than the converter gives, kept as it is
        QVERIFY2(freshFiles.contains(name), qPrintable(name + QStringLiteral(": нет в источнике")));
        QVERIFY2(readText(path) == readText(fresh.filePath(name)),
                 qPrintable(name + QStringLiteral(": отличается от преобразованного текста")));
    }
    for (const QString &name : freshFiles)
        QVERIFY2(committed.exists(name), qPrintable(name + QStringLiteral(": не в data/code")));
}

Differences ConvertedCodeTest::compare(const ArticleText &hand, const ArticleText &converted,
                                       const QMap<int, QString> &kinds)
{
    Differences out;
    auto compareSanctions = [&](const QString &part, const QList<SanctionText> &x,
                                const QList<SanctionText> &y) {
        QStringList aspects;
        QStringList kindsX, kindsY;
        for (const SanctionText &s : x)
            kindsX.append(s.kind);
        for (const SanctionText &s : y)
            kindsY.append(s.kind);
        if (kindsX != kindsY) {
            aspects.append(QStringLiteral("санкции"));
        } else {
            bool condition = false, punishment = false;
            for (int i = 0; i < x.size(); ++i) {
                condition = condition || x[i].condition != y[i].condition;
                punishment = punishment || x[i].punishment != y[i].punishment;
            }
            if (condition)
                aspects.append(QStringLiteral("условие"));
            if (punishment)
                aspects.append(QStringLiteral("наказание"));
        }
        auto severity = [&](const QList<SanctionText> &list) {
            QList<SanctionTerms> terms;
            for (const SanctionText &s : list)
                terms.append({kinds.key(s.kind), s.punishment});
            return ownerSeverity(terms);
        };
        if (severity(x) != severity(y))
            aspects.append(QStringLiteral("тяжесть"));
        if (!aspects.isEmpty())
            out.insert(part, aspects);
    };

    QStringList partsX, partsY;
    for (const PartText &p : hand.parts)
        partsX.append(p.number);
    for (const PartText &p : converted.parts)
        partsY.append(p.number);
    if (partsX != partsY)
        out.insert(QStringLiteral("—"), {QStringLiteral("части")});
    else if (!hand.sanctions.isEmpty() || !converted.sanctions.isEmpty())
        compareSanctions(QStringLiteral("—"), hand.sanctions, converted.sanctions);
    for (const PartText &p : hand.parts)
        for (const PartText &q : converted.parts)
            if (p.number == q.number)
                compareSanctions(p.number, p.sanctions, q.sanctions);
    return out;
}

void ConvertedCodeTest::handChecked_data()
{
    QTest::addColumn<QString>("file");
    const QStringList files =
        QDir(handFolder).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString &f : files)
        QTest::addRow("ст. %s", qPrintable(f.chopped(4))) << f;
}

void ConvertedCodeTest::handChecked()
{
    QFETCH(QString, file);
    const ArticleText hand = readArticle(handFolder + QLatin1Char('/') + file);
    const ArticleText conversion = readArticle(converted.filePath(file));
    const Differences found = compare(hand, conversion, kinds);
    const Differences expected = listed.value(hand.number);
    QStringList unexplained, stale;
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        if (expected.value(it.key()) != it.value())
            unexplained.append(
                QStringLiteral("| %1 | %2 | %3 |")
                    .arg(hand.number, it.key(), it.value().join(QStringLiteral(", "))));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        if (!found.contains(it.key()))
            stale.append(QStringLiteral("%1 ч. %2").arg(hand.number, it.key()));
    QVERIFY2(unexplained.isEmpty(),
             qPrintable(QStringLiteral("расхождения не объяснены в differences.md:\n") +
                        unexplained.join(QLatin1Char('\n'))));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("в differences.md объяснено расхождение, "
                                                        "которого нет: ") +
                                         stale.join(QStringLiteral(", "))));
}

void ConvertedCodeTest::everyListedDifferenceIsAHandCheckedArticle()
{
    for (const QString &article : listed.keys())
        QVERIFY2(QFile::exists(handFolder + QLatin1Char('/') + article + QStringLiteral(".txt")),
                 qPrintable(article));
}

void ConvertedCodeTest::severityReportIsCurrent()
{
    const QDir committed(kRepository + QStringLiteral("/data/code"));
    QList<ArticleText> articles;
    for (const QString &name : committed.entryList({QStringLiteral("*.txt")}, QDir::Files))
        articles.append(readArticle(committed.filePath(name)));
    const QString report = severityReport(articles, kinds);
    QVERIFY2(report == readText(kRepository + QStringLiteral("/data/severity-report.md")),
             "data/severity-report.md is written again by mkcodedb --report data "
             "data/severity-report.md");
}

// The About box takes the edition from codeEdition(); the help page says it in its own words.
void ConvertedCodeTest::theEditionIsNamedWhereUsersSeeIt()
{
    QVERIFY(codeEdition().contains(kEdition.toString(QStringLiteral("dd.MM.yyyy"))));
    QVERIFY2(readText(kRepository + QStringLiteral("/help/database.html")).contains(codeEdition()),
             qPrintable(QStringLiteral("help/database.html says «%1»").arg(codeEdition())));
}

QTEST_GUILESS_MAIN(ConvertedCodeTest)
#include "tst_convertedcode.moc"
