// SPDX-License-Identifier: GPL-3.0-or-later
// The Code database survives the program being killed at any moment while it saves
// edits. A child process (this executable with --post-edits) edits a small Code through
// the data module, as the editors do: it adds, changes and deletes sanctions, each of
// which rewrites its owner's category, and retitles articles. It says "will" before each
// save and "did" once the save returned. The test kills it at random moments, and after
// each kill the file opens, passes the engine's integrity check, holds every save the
// child said it did (and of the one in flight, all or nothing), and no owner shows a
// category other than its sanctions give.

#include "db/dm.h"
#include "db/severity.h"
#include "platform/data/appfolder.h"
#include "platform/data/sqliteconnection.h"
#include "support/codefixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

const QString kChildFlag = QStringLiteral("--post-edits");

// A line on the pipe, written at once: the parent must see every "did" that was said.
void say(const QString &line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    [[maybe_unused]] const auto written =
        ::write(STDOUT_FILENO, bytes.constData(), size_t(bytes.size()));
}

// The child: edits the Code in AppFolder until it is killed.
int postEdits(const QString &folder)
{
    setAppFolder(folder);
    TDM dm;
    if (!dm.ADOConnection1.isOpen())
        return 2;
    QRandomGenerator random(quint32(::getpid()));
    const int kinds[] = {1, 5, 8, 10, 10, 10, 11, 12};
    const char *terms[] = {"до двух лет", "до пяти лет", "от восьми до двадцати лет", "до 3 лет",
                           "на срок до десяти лет"};
    say(QStringLiteral("ready"));
    for (int n = 0;; ++n) {
        Dataset *articles = dm.adsmain;
        articles->moveTo(random.bounded(articles->recordCount()));
        const QString article = articles->value(QStringLiteral("GUID")).toString();
        const int action = random.bounded(4);
        if (action == 3) {
            const QString title = QStringLiteral("Статья %1-%2").arg(::getpid()).arg(n);
            say(QStringLiteral("will\ttitle\t%1\t%2").arg(article, title));
            articles->edit();
            articles->setValue(QStringLiteral("NameSt"), title);
            articles->post();
            say(QStringLiteral("did"));
            continue;
        }
        // The sanctions of a random point, or of the article when it has none, as the
        // article's editor lists them.
        Dataset *points = dm.adspunkt;
        if (points->recordCount() > 0)
            points->moveTo(random.bounded(points->recordCount()));
        dm.linkSanctionsTo(points->recordCount() > 0 ? points : articles);
        Dataset *sanctions = dm.adsSankciy;
        const int kind = kinds[random.bounded(int(std::size(kinds)))];
        const QString term = QString::fromUtf8(terms[random.bounded(int(std::size(terms)))]);
        if (action == 0 || sanctions->recordCount() == 0) {
            sanctions->insert();
        } else {
            sanctions->moveTo(random.bounded(sanctions->recordCount()));
            if (action == 1) {
                say(QStringLiteral("will\tdelete\t%1")
                        .arg(sanctions->value(QStringLiteral("ID")).toString()));
                sanctions->remove();
                say(QStringLiteral("did"));
                continue;
            }
            sanctions->edit();
        }
        say(QStringLiteral("will\tsanction\t%1\t%2\t%3")
                .arg(sanctions->value(QStringLiteral("ID")).toString())
                .arg(kind)
                .arg(term));
        sanctions->setValue(QStringLiteral("type_sankc"), kind);
        sanctions->setValue(QStringLiteral("nakazanie"), term);
        sanctions->post();
        say(QStringLiteral("did"));
    }
}

// What the parent knows of the file: each sanction's kind and term, each title.
struct Contents {
    QMap<QString, QString> sanctions; // ID -> "kind\tterm"
    QMap<QString, QString> titles;    // article GUID -> title
    bool operator==(const Contents &) const = default;
};

Contents read(SqliteConnection &db)
{
    Contents c;
    for (const auto &row :
         db.query(QStringLiteral("select ID, type_sankc, nakazanie from sankciya")).rows)
        c.sanctions.insert(row[0].toString(),
                           row[1].toString() + QLatin1Char('\t') + row[2].toString());
    for (const auto &row : db.query(QStringLiteral("select GUID, NameSt from main")).rows)
        c.titles.insert(row[0].toString(), row[1].toString());
    return c;
}

// Applies one "will" line.
void apply(Contents &c, const QStringList &will)
{
    if (will.value(1) == QLatin1String("title"))
        c.titles[will.value(2)] = will.value(3);
    else if (will.value(1) == QLatin1String("delete"))
        c.sanctions.remove(will.value(2));
    else
        c.sanctions[will.value(2)] = will.value(3) + QLatin1Char('\t') + will.value(4);
}

// Owners whose category is not the one their sanctions give.
QStringList wronglyCategorised(SqliteConnection &db)
{
    QMap<QString, QList<SanctionTerms>> byOwner;
    for (const auto &row :
         db.query(QStringLiteral("select ref_punkt, type_sankc, nakazanie from sankciya")).rows)
        byOwner[row[0].toString()].append({row[1], row[2].toString()});
    QStringList wrong;
    for (auto it = byOwner.cbegin(); it != byOwner.cend(); ++it) {
        const auto expected = ownerSeverity(it.value());
        const auto stored =
            db.query(QStringLiteral("select Tyajest from Punkt where GUID = ?1 union all "
                                    "select Tyajest from main where GUID = ?1"),
                     {it.key()})
                .rows;
        if (expected && (stored.isEmpty() || stored[0][0].toString() != severityText(*expected)))
            wrong.append(it.key());
    }
    return wrong;
}

} // namespace

class CrashRecoveryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedWhileSavingLosesNothingAcknowledged();
};

void CrashRecoveryTest::killedWhileSavingLosesNothingAcknowledged()
{
    QTemporaryDir dir;
    const QString path = CodeFixture::write(dir.path());
    Contents known;
    {
        SqliteConnection db;
        db.open(path);
        known = read(db);
        QCOMPARE(wronglyCategorised(db), QStringList());
    }
    QRandomGenerator random(20240613);
    int kills = 0;
    int acknowledged = 0;
    int inSave = 0;     // kills between a "will" and its "did"
    int rolledBack = 0; // ... after which the file held the state before that save
    QElapsedTimer clock;
    clock.start();
    while (kills < 200) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {kChildFlag, dir.path()});
        QVERIFY(child.waitForStarted());
        QVERIFY2(child.waitForReadyRead(10000), "the child did not start editing");
        // Anywhere from the first save to a few dozen saves later.
        QTest::qSleep(int(random.bounded(40)));
        child.kill();
        QVERIFY(child.waitForFinished());
        ++kills;

        const QStringList lines = QString::fromUtf8(child.readAllStandardOutput())
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QStringLiteral("ready"));
        Contents expected = known;
        QStringList inFlight;
        for (const QString &line : lines.mid(1)) {
            if (line == QLatin1String("did")) {
                apply(expected, inFlight);
                inFlight.clear();
                ++acknowledged;
            } else {
                inFlight = line.split(QLatin1Char('\t'));
            }
        }
        Contents ifDone = expected;
        if (!inFlight.isEmpty()) {
            apply(ifDone, inFlight);
            ++inSave;
        }

        SqliteConnection db;
        db.open(path);
        QCOMPARE(
            db.query(QStringLiteral("pragma integrity_check")).rows.value(0).value(0).toString(),
            QStringLiteral("ok"));
        const Contents stored = read(db);
        QVERIFY2(stored == expected || stored == ifDone,
                 qPrintable(QStringLiteral("kill %1: the file holds neither what was saved nor "
                                           "that and the save in flight (%2)")
                                .arg(kills)
                                .arg(inFlight.join(QLatin1Char(' ')))));
        const QStringList wrong = wronglyCategorised(db);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("kill %1: the category of %2 is not "
                                                            "what its sanctions give")
                                                 .arg(kills)
                                                 .arg(wrong.join(QStringLiteral(", ")))));
        db.close();
        rolledBack += !inFlight.isEmpty() && stored == expected && expected != ifDone ? 1 : 0;
        known = stored;
    }
    // The test is worth something only when the kills land while saves are going on.
    QVERIFY2(acknowledged > kills, qPrintable(QString::number(acknowledged)));
    QVERIFY2(inSave > kills / 4, qPrintable(QString::number(inSave)));
    QVERIFY2(rolledBack > 0, "no save in flight was ever rolled back");
    qInfo("%d kills in %lld ms, %d saves acknowledged, %d kills inside a save, %d of them "
          "rolled back on opening",
          kills, clock.elapsed(), acknowledged, inSave, rolledBack);
}

int main(int argc, char **argv)
{
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == kChildFlag) {
        QCoreApplication app(argc, argv);
        return postEdits(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    CrashRecoveryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashrecovery.moc"
