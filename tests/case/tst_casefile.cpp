// SPDX-License-Identifier: GPL-3.0-or-later
// The case file: what is written comes back whole, a file the reader cannot trust is
// refused whole with a message, and a save that stops half way leaves the old file.

#include "case/casefile.h"
#include "platform/data/apperror.h"
#include "support/casefixtures.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// Each slot is one check that Qt Test runs. hostileFilesAreRefused_data feeds
// hostileFilesAreRefused one row per hostile fixture.
class TestCaseFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyFieldComesBack();
    void anEmptyCaseComesBack();
    void theFileSaysWhatItIs();
    void hostileFilesAreRefused_data();
    void hostileFilesAreRefused();
    void aFileIsReadNoFurtherThanTheLimit();
    void unknownKeysAreLeftAlone();
    void anInterruptedSaveLeavesTheOldFile();
    void aSaveThatCannotBeMadeSaysWhy();
};

// Round-trips the fullCase fixture through writeCase and readCase, then through saveCaseFile and
// readCaseFile.
void TestCaseFile::everyFieldComesBack()
{
    const CaseData full = CaseFixtures::fullCase();
    const CaseReadResult back = readCase(writeCase(full));
    QVERIFY2(back.data, qPrintable(back.error));
    QCOMPARE(back.error, QString());
    // Field by field first, so that a difference names its field.
    QCOMPARE(back.data->birthDate, full.birthDate);
    QCOMPARE(back.data->crimes.size(), full.crimes.size());
    for (qsizetype i = 0; i < full.crimes.size(); ++i)
        QVERIFY2(back.data->crimes[i] == full.crimes[i], qPrintable(QString::number(i)));
    QVERIFY(back.data->verdict == full.verdict);
    QVERIFY(back.data->measures == full.measures);
    QVERIFY(back.data->evasions == full.evasions);
    QVERIFY(back.data->priors == full.priors);
    // Compared whole last, to catch any member that none of the checks above names.
    QVERIFY(*back.data == full);

    // Through a file on disk as well.
    QTemporaryDir dir;
    // A Cyrillic file name, so saving and reading go through a non-ASCII path.
    const QString path = dir.filePath(QStringLiteral("дело.zcase"));
    // saveCaseFile reports failure by throwing AppError, as the last two tests show; an exception
    // here would fail the test.
    saveCaseFile(path, full);
    const CaseReadResult fromDisk = readCaseFile(path);
    QVERIFY2(fromDisk.data, qPrintable(fromDisk.error));
    QVERIFY(*fromDisk.data == full);
}

void TestCaseFile::anEmptyCaseComesBack()
{
    // A default CaseData must come back equal to itself, so the reader may not put values where
    // the writer left fields empty.
    const CaseReadResult back = readCase(writeCase(CaseData{}));
    QVERIFY2(back.data, qPrintable(back.error));
    QVERIFY(*back.data == CaseData{});
}

void TestCaseFile::theFileSaysWhatItIs()
{
    // Parses the written bytes with QJsonDocument directly, which checks the layout independently
    // of readCase.
    const QJsonObject root = QJsonDocument::fromJson(writeCase(CaseData{})).object();
    QCOMPARE(root.value(QStringLiteral("format")).toString(), QStringLiteral("zorvant-case"));
    QCOMPARE(root.value(QStringLiteral("version")).toInt(), kCaseFileVersion);
    // Dates as the program writes them everywhere.
    const QJsonObject person = QJsonDocument::fromJson(writeCase(CaseFixtures::fullCase()))
                                   .object()
                                   .value(QStringLiteral("person"))
                                   .toObject();
    // The date is written as dd.MM.yyyy text under the person object.
    QCOMPARE(person.value(QStringLiteral("birthDate")).toString(), QStringLiteral("17.05.1990"));
}

void TestCaseFile::hostileFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // The sentence becomes the row name, so a failing row says which hostile file it was.
    for (const CaseFixtures::HostileFile &f : CaseFixtures::hostileFiles())
        QTest::newRow(f.name) << f.bytes << f.message;
}

void TestCaseFile::hostileFilesAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const CaseReadResult r = readCase(bytes);
    QVERIFY(!r.data);
    // The error need only contain the fragment, and it is printed when it does not.
    QVERIFY2(r.error.contains(message), qPrintable(r.error));
}

// Extends a valid case to 100 MiB; QFile::resize fills the new bytes with zeros. The refusal must
// name the path with native separators and carry the not-a-case message.
void TestCaseFile::aFileIsReadNoFurtherThanTheLimit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.zcase"));
    QFile big(path);
    QVERIFY(big.open(QIODevice::WriteOnly));
    big.write(writeCase(CaseFixtures::fullCase()));
    QVERIFY(big.resize(100LL * 1024 * 1024)); // sparse: nothing more is written
    big.close();
    const CaseReadResult r = readCaseFile(path);
    QVERIFY(!r.data);
    QVERIFY2(r.error.contains(QDir::toNativeSeparators(path)), qPrintable(r.error));
    QVERIFY2(r.error.contains(QStringLiteral("не файл дела")), qPrintable(r.error));

    // A path that was never created, so opening fails before anything is read.
    const CaseReadResult missing = readCaseFile(dir.filePath(QStringLiteral("нет.zcase")));
    QVERIFY(!missing.data);
    QVERIFY2(missing.error.startsWith(QStringLiteral("Не удалось открыть файл")),
             qPrintable(missing.error));
}

void TestCaseFile::unknownKeysAreLeftAlone()
{
    // An unknown key at the root and one inside the verdict, the latter holding an array. Neither
    // may fail the read or disturb the known inForce field beside them.
    const QByteArray bytes(R"({"format": "zorvant-case", "version": 1, "note": "клиент Иванов",
        "verdict": {"inForce": "28.11.2018", "comment": [1, 2]}})");
    const CaseReadResult r = readCase(bytes);
    QVERIFY2(r.data, qPrintable(r.error));
    QCOMPARE(r.data->verdict.inForce, QDate(2018, 11, 28));
}

// Saves the fixture and keeps its bytes, then starts a save of an empty case whose callback
// returns false. The old bytes must survive, and the message must say the previous file was not
// changed.
void TestCaseFile::anInterruptedSaveLeavesTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("дело.zcase"));
    saveCaseFile(path, CaseFixtures::fullCase());
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();

    // Proves the callback ran, so the old file surviving does not just mean the save never got
    // that far.
    bool written = false;
    try {
        saveCaseFile(path, CaseData{}, [&] {
            written = true;
            return false; // the program dies here, every byte written, nothing renamed
        });
        QFAIL("an interrupted save reported success");
    } catch (const AppError &e) {
        QVERIFY2(e.text().contains(QStringLiteral("прежний файл не изменён")), qPrintable(e.text()));
    }
    QVERIFY(written);
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), old);
    // No half-written file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("дело.zcase")});
}

void TestCaseFile::aSaveThatCannotBeMadeSaysWhy()
{
    QTemporaryDir dir;
    // The folder in the path is never created, so the save cannot open its file.
    const QString path = dir.filePath(QStringLiteral("нет такой папки/дело.zcase"));
    try {
        saveCaseFile(path, CaseFixtures::fullCase());
        QFAIL("a save into a missing folder reported success");
    } catch (const AppError &e) {
        QVERIFY2(e.text().startsWith(QStringLiteral("Не удалось сохранить дело в файл «")),
                 qPrintable(e.text()));
    }
    // The failed save must not leave a file at the target path.
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(TestCaseFile)
#include "tst_casefile.moc"
