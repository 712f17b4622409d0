// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/data/apperror.h"
#include "platform/data/cp1251.h"
#include "platform/data/textcodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestTextCodec : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codePageBothWays_data();
    void codePageBothWays();
    void everyByteComesBack();
    void charactersOutsideTheCodePage();
    void markSelectsTheEncoding_data();
    void markSelectsTheEncoding();
    void writtenInTheCodePageUnlessACharacterWouldBeLost();
    void writtenTextReadsBackAsWritten_data();
    void writtenTextReadsBackAsWritten();
    void historyBeginningLikeAMarkSurvivesItsSave();
    void lines_data();
    void lines();
    void linesFileWrittenWithCrLfAndReadBack();
    void linesFileErrorsNameTheFile();
};

void TestTextCodec::codePageBothWays_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII") << QByteArray("count=2") << QStringLiteral("count=2");
    QTest::newRow("first and last capital") << QByteArray("\xC0\xDF") << QStringLiteral("АЯ");
    QTest::newRow("first and last small") << QByteArray("\xE0\xFF") << QStringLiteral("ая");
    QTest::newRow("yo") << QByteArray("\xA8\xB8") << QStringLiteral("Ёё");
    QTest::newRow("number sign") << QByteArray("\xB9") << QStringLiteral("№");
    QTest::newRow("guillemets and dash") << QByteArray("\xAB\x97\xBB") << QStringLiteral("«—»");
    QTest::newRow("euro, no-break space") << QByteArray("\x88\xA0") << QStringView(u"€\u00A0").toString();
    QTest::newRow("Ukrainian letters") << QByteArray("\xB2\xAF\xAA\xA5") << QStringLiteral("ІЇЄҐ");
    QTest::newRow("Serbian letters") << QByteArray("\x80\x8A\x9A\x9F") << QStringLiteral("ЂЉљџ");
    QTest::newRow("unassigned byte") << QByteArray("\x98") << QString(QChar(0x98));
}

void TestTextCodec::codePageBothWays()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(Cp1251::decode(bytes), text);
    QVERIFY(Cp1251::canEncode(text));
    QCOMPARE(Cp1251::encode(text), bytes);
}

void TestTextCodec::everyByteComesBack()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = Cp1251::decode(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 256);
    QCOMPARE(Cp1251::encode(text), all);
}

void TestTextCodec::charactersOutsideTheCodePage()
{
    const QString text = QStringLiteral("Müller Ω 😀");
    QVERIFY(!Cp1251::canEncode(text));
    QCOMPARE(Cp1251::encode(QStringLiteral("aΩb")), QByteArray("a?b"));
}

void TestTextCodec::markSelectsTheEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("no mark: Windows-1251") << QByteArray("\xC2\xF1\xE5") << QStringLiteral("Все");
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF\xD0\x92\xD1\x81\xD0\xB5")
                                << QStringLiteral("Все");
    QTest::newRow("UTF-16 LE mark") << QByteArray("\xFF\xFE\x12\x04\x41\x04\x35\x04", 8)
                                    << QStringLiteral("Все");
    QTest::newRow("UTF-16 BE mark") << QByteArray("\xFE\xFF\x04\x12\x04\x41\x04\x35", 8)
                                    << QStringLiteral("Все");
    QTest::newRow("invalid UTF-8 after the mark") << QByteArray("\xEF\xBB\xBF" "a\xC0\xFF" "b")
                                                  << QStringView(u"a\uFFFD\uFFFDb").toString();
    QTest::newRow("odd UTF-16 byte") << QByteArray("\xFF\xFE\x41\x00\x42", 5)
                                     << QStringView(u"A\uFFFD").toString();
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("UTF-16 LE: a high surrogate without its pair")
        << QByteArray("\xFF\xFE\x3D\xD8\x41\x00", 6) << QStringView(u"\uFFFDA").toString();
    QTest::newRow("UTF-16 BE: a low surrogate without its pair")
        << QByteArray("\xFE\xFF\xDC\x00\x00\x41", 6) << QStringView(u"\uFFFDA").toString();
    QTest::newRow("UTF-16 LE: a high surrogate at the very end")
        << QByteArray("\xFF\xFE\x41\x00\x3D\xD8", 6) << QStringView(u"A\uFFFD").toString();
    QTest::newRow("UTF-16 LE: two high surrogates, then a pair")
        << QByteArray("\xFF\xFE\x3D\xD8\x3D\xD8\x00\xDE", 8)
        << QStringView(u"\uFFFD\U0001F600").toString();
    QTest::newRow("UTF-16 LE: a surrogate pair is one character")
        << QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6) << QStringView(u"\U0001F600").toString();
    QTest::newRow("a second UTF-8 mark is a character of the text")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a") << QStringView(u"\uFEFFa").toString();
    QTest::newRow("a second UTF-16 LE mark is a character of the text")
        << QByteArray("\xFF\xFE\xFF\xFE\x61\x00", 6) << QStringView(u"\uFEFFa").toString();
}

void TestTextCodec::markSelectsTheEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(TextCodec::decode(bytes), text);
}

void TestTextCodec::writtenInTheCodePageUnlessACharacterWouldBeLost()
{
    QCOMPARE(TextCodec::encode(QStringLiteral("Все")), QByteArray("\xC2\xF1\xE5"));
    const QString foreign = QStringLiteral("Łukasz Ω");
    const QByteArray bytes = TextCodec::encode(foreign);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(TextCodec::decode(bytes), foreign);
}

void TestTextCodec::writtenTextReadsBackAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("яю at the start: the bytes of the UTF-16 LE mark")
        << QStringLiteral("яюшка") << true;
    QTest::newRow("юя at the start: the bytes of the UTF-16 BE mark") << QStringLiteral("юя") << true;
    QTest::newRow("п»ї at the start: the bytes of the UTF-8 mark")
        << QStringLiteral("п»ї=1\r\n") << true;
    QTest::newRow("я alone stays in the code page") << QStringLiteral("я") << false;
    QTest::newRow("п» without ї stays in the code page") << QStringLiteral("п»") << false;
    QTest::newRow("яю after the first letter stays in the code page")
        << QStringLiteral("аяю") << false;
    QTest::newRow("a mark as the first character") << QStringView(u"\uFEFFa").toString() << true;
    QTest::newRow("a character beyond the 16-bit plane")
        << QStringView(u"\U0001F600").toString() << true;
    QTest::newRow("empty") << QString() << false;
}

void TestTextCodec::writtenTextReadsBackAsWritten()
{
    QFETCH(QString, text);
    QFETCH(bool, utf8);
    const QByteArray bytes = TextCodec::encode(text);
    QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), utf8);
    QCOMPARE(TextCodec::decode(bytes), text);
}

void TestTextCodec::historyBeginningLikeAMarkSurvivesItsSave()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qr2.ini"));
    const QStringList history{QStringLiteral("юя"), QStringLiteral("кража"), QStringLiteral("Все")};
    TextFile::writeLines(path, history);
    QCOMPARE(TextFile::readLines(path), history);
    // A surrogate without its pair cannot be written; it comes back as U+FFFD and the
    // rest of the line with it.
    TextFile::writeLines(path, {QStringView(u"a\xD800" u"b").toString()});
    QCOMPARE(TextFile::readLines(path), QStringList{QStringView(u"a\uFFFDb").toString()});
}

void TestTextCodec::lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("one line ended") << QStringLiteral("Все\r\n") << QStringList{QStringLiteral("Все")};
    QTest::newRow("last line not ended") << QStringLiteral("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("LF and CR") << QStringLiteral("a\nb\rc\n") << QStringList{"a", "b", "c"};
    QTest::newRow("empty line kept") << QStringLiteral("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"};
    QTest::newRow("only a line end") << QStringLiteral("\r\n") << QStringList{""};
}

void TestTextCodec::lines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(TextCodec::splitLines(text), lines);
}

void TestTextCodec::linesFileWrittenWithCrLfAndReadBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qr1.ini"));
    TextFile::writeLines(path, {QStringLiteral("кража"), QStringLiteral("105")});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\xEA\xF0\xE0\xE6\xE0\r\n105\r\n"));
    QCOMPARE(TextFile::readLines(path), (QStringList{QStringLiteral("кража"), QStringLiteral("105")}));
}

void TestTextCodec::linesFileErrorsNameTheFile()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("settings/qr1.ini"));
    try {
        TextFile::readLines(missing);
        QFAIL("a missing file was read");
    } catch (const AppError &error) {
        QVERIFY2(error.text().startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(missing)),
                 qPrintable(error.text()));
    }
    try {
        TextFile::writeLines(missing, {QStringLiteral("a")});
        QFAIL("a file was written into a missing folder");
    } catch (const AppError &error) {
        QVERIFY2(error.text().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(missing)),
                 qPrintable(error.text()));
    }
}

QTEST_APPLESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
