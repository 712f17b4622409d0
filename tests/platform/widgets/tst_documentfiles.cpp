// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/data/apperror.h"
#include "platform/widgets/documentbuilder.h"
#include "platform/widgets/documentfiles.h"

#include "support/exportedfiles.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <csignal>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A device that takes `room` bytes and refuses the rest, as a full disk does.
class FillingDevice : public QIODevice {
public:
    explicit FillingDevice(qint64 room)
        : m_room(room)
    {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override
    {
        if (size > m_room)
            return -1;
        m_room -= size;
        return size;
    }

private:
    qint64 m_room;
};

// Root may write into any folder; for the length of a check the file system is asked
// as an ordinary user ("nobody") would be.
class AsOrdinaryUser {
public:
    AsOrdinaryUser()
    {
        if (geteuid() == 0) {
            setfsgid(65534);
            setfsuid(65534);
        }
    }
    ~AsOrdinaryUser()
    {
        if (geteuid() == 0) {
            setfsuid(0);
            setfsgid(0);
        }
    }
    AsOrdinaryUser(const AsOrdinaryUser &) = delete;
    AsOrdinaryUser &operator=(const AsOrdinaryUser &) = delete;
};

// No file may grow past `bytes` while it lives: the disk is full.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    rlimit m_saved{};
    void (*m_signal)(int) = nullptr;
};

PrintDocument sample()
{
    DocumentBuilder builder(QStringLiteral("Справка о судимости"), QStringLiteral("Справка"));
    builder.fields({{QStringLiteral("Фамилия"), QStringLiteral("Щукин")},
                    {QStringLiteral("Адрес"), QStringLiteral("г. Ёлкино, ул. Южная")}});
    builder.heading(QStringLiteral("Судимости"));
    builder.table({QStringLiteral("Дата"), QStringLiteral("Статья"), QStringLiteral("Примечание")},
                  {{QStringLiteral("01.02.2003"), QStringLiteral("158"),
                    QStringLiteral("первая строка\nвторая строка")}});
    builder.paragraph(QStringLiteral("Съешь же ещё этих мягких французских булок, да выпей чаю."));
    return builder.take();
}

enum class Trouble { ReadOnlyFolder, MissingFolder, ReadOnlyFileSystem, ReadOnlyFile, FullDisk };

// What the folder holds of the file and its temporary companions.
QStringList entries(const QString &folder, const QString &file)
{
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .filter(QFileInfo(file).completeBaseName());
}

} // namespace

Q_DECLARE_METATYPE(Trouble)

class TestDocumentFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void pdfHoldsTheTextInAnEmbeddedCyrillicFace();
    void odtIsAnOpenDocumentTextWithTheSameText();
    void odtKeepsAMultiLineCellOneCellInTheDocumentsFace();
    void picturesKeepTheirPrintedSize_data();
    void picturesKeepTheirPrintedSize();
    void refusedWritesAreReported_data();
    void refusedWritesAreReported();
    void failedSavesLeaveNothingBehind_data();
    void failedSavesLeaveNothingBehind();
};

void TestDocumentFiles::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void TestDocumentFiles::pdfHoldsTheTextInAnEmbeddedCyrillicFace()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("справка.pdf"));
    PageDecoration decoration;
    decoration.printed = QDate(2024, 3, 5);
    DocumentFiles::savePdf(sample(), decoration, file);

    QCOMPARE(ExportedFiles::pdfPages(file), 1);
    const QString text = ExportedFiles::pdfText(file);
    for (const char *expected :
         {"Справка о судимости", "Щукин", "г. Ёлкино, ул. Южная", "первая строка", "вторая строка",
          "Съешь же ещё этих мягких французских булок, да выпей чаю.", "Zorvant", "стр. 1 из 1",
          "Сформировано 05.03.2024"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    const QStringList fonts = ExportedFiles::pdfFonts(file);
    QVERIFY(!fonts.isEmpty());
    for (const QString &font : fonts)
        QVERIFY2(font.endsWith(QStringLiteral(" yes")), qPrintable(font));
}

void TestDocumentFiles::odtIsAnOpenDocumentTextWithTheSameText()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("справка.odt"));
    PageDecoration decoration;
    decoration.printed = QDate(2024, 3, 5);
    DocumentFiles::saveOdt(sample(), decoration, file);

    QVERIFY(ExportedFiles::isOdtPackage(file));
    const QString text = ExportedFiles::odtText(file);
    QVERIFY2(!text.isEmpty(), "content.xml is missing or not well-formed XML");
    for (const char *expected : {"Zorvant, сформировано 05.03.2024", "Справка о судимости", "Щукин",
                                 "г. Ёлкино, ул. Южная", "первая строка вторая строка",
                                 "Съешь же ещё этих мягких французских булок, да выпей чаю."})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    QVERIFY(ExportedFiles::odtEntry(file, QStringLiteral("META-INF/manifest.xml"))
                .contains("content.xml"));
}

// Qt's OpenDocument writer makes a cell of each paragraph in a cell and names the face
// "Sans" for text whose format names none: the builder keeps a cell one paragraph and
// names its face everywhere.
void TestDocumentFiles::odtKeepsAMultiLineCellOneCellInTheDocumentsFace()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(DocumentFiles::writeOdt(sample(), {}, buffer));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.odt"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(buffer.data());
    out.close();

    QXmlStreamReader xml(ExportedFiles::odtEntry(file, QStringLiteral("content.xml")));
    QList<int> cellsPerRow;
    QHash<QString, QString> faceOfStyle;
    QString style;
    QStringList spans;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("table-row"))
            cellsPerRow.append(0);
        else if (xml.name() == QLatin1String("table-cell"))
            ++cellsPerRow.last();
        else if (xml.name() == QLatin1String("style"))
            style = xml.attributes().value(QStringLiteral("style:name")).toString();
        else if (xml.name() == QLatin1String("text-properties"))
            faceOfStyle[style] =
                xml.attributes().value(QStringLiteral("fo:font-family")).toString();
        else if (xml.name() == QLatin1String("span"))
            spans << xml.attributes().value(QStringLiteral("text:style-name")).toString();
    }
    QVERIFY(!xml.hasError());
    // The fields (two rows of two) and the table of convictions (two rows of three).
    QCOMPARE(cellsPerRow, (QList<int>{2, 2, 3, 3}));
    QVERIFY(!spans.isEmpty());
    for (const QString &span : spans)
        QCOMPARE(faceOfStyle.value(span), DocumentBuilder::bodyFont().family());
}

void TestDocumentFiles::picturesKeepTheirPrintedSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<qreal>("printedMm");
    QTest::newRow("a picture drawn at 300 dpi is as wide as its dots make it")
        << 1000 << 300 << 1000 * 25.4 / 300;
    QTest::newRow("a picture wider than the line is scaled to the line, 170 mm")
        << 3000 << 96 << qreal(170);
}

// A picture keeps its size on paper in the PDF and in the OpenDocument file: its
// resolution in the PDF is its pixels over its printed width.
void TestDocumentFiles::picturesKeepTheirPrintedSize()
{
    QFETCH(int, width);
    QFETCH(int, dpi);
    QFETCH(qreal, printedMm);
    QImage picture(width, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    picture.setDotsPerMeterX(qRound(dpi / 0.0254));
    picture.setDotsPerMeterY(qRound(dpi / 0.0254));
    DocumentBuilder builder(QStringLiteral("Временная шкала"), QStringLiteral("Шкала"));
    builder.image(picture, QStringLiteral("[шкала]"));
    const PrintDocument document = builder.take();
    QCOMPARE(document.plainText, QStringLiteral("Временная шкала\n\n[шкала]\n"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("шкала.pdf"));
    const QString odt = dir.filePath(QStringLiteral("шкала.odt"));
    DocumentFiles::savePdf(document, {}, pdf);
    DocumentFiles::saveOdt(document, {}, odt);

    const QList<QStringList> images = ExportedFiles::pdfImages(pdf);
    QCOMPARE(images.size(), 1);
    const QStringList &columns = images.first();
    QCOMPARE(columns.at(3).toInt(), width);
    const qreal ppi = columns.at(12).toDouble();
    QVERIFY2(qAbs(width / ppi * 25.4 - printedMm) < 0.5,
             qPrintable(columns.join(QLatin1Char(' '))));

    QVERIFY(ExportedFiles::odtEntry(odt, QStringLiteral("META-INF/manifest.xml"))
                .contains("Pictures/"));
    QXmlStreamReader xml(ExportedFiles::odtEntry(odt, QStringLiteral("content.xml")));
    QString frameWidth;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("frame"))
            frameWidth = xml.attributes().value(QStringLiteral("svg:width")).toString();
    QVERIFY(frameWidth.endsWith(QStringLiteral("pt")));
    frameWidth.chop(2);
    QVERIFY2(qAbs(frameWidth.toDouble() * 25.4 / 72 - printedMm) < 0.5, qPrintable(frameWidth));
}

void TestDocumentFiles::refusedWritesAreReported_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<qint64>("room");
    QTest::newRow("a PDF to a device that refuses from the start") << "pdf" << qint64(0);
    QTest::newRow("a PDF to a device that fills up after 512 bytes") << "pdf" << qint64(512);
    QTest::newRow("an ODT to a device that refuses from the start") << "odt" << qint64(0);
    QTest::newRow("an ODT to a device that fills up after 512 bytes") << "odt" << qint64(512);
    QTest::newRow("a PDF to /dev/full") << "pdf" << qint64(-1);
    QTest::newRow("an ODT to /dev/full") << "odt" << qint64(-1);
}

void TestDocumentFiles::refusedWritesAreReported()
{
    QFETCH(QString, format);
    QFETCH(qint64, room);
    FillingDevice filling(room);
    QFile full(QStringLiteral("/dev/full"));
    QIODevice *device = &filling;
    if (room < 0) {
        QVERIFY(full.open(QIODevice::WriteOnly));
        device = &full;
    }
    const bool written = format == QLatin1String("pdf")
                             ? DocumentFiles::writePdf(sample(), {}, *device)
                             : DocumentFiles::writeOdt(sample(), {}, *device);
    QVERIFY(!written);
}

void TestDocumentFiles::failedSavesLeaveNothingBehind_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<Trouble>("trouble");
    QTest::addColumn<QString>("reason");
    const struct {
        const char *name;
        Trouble trouble;
        const char *reason;
    } cases[] = {
        {"into a read-only folder", Trouble::ReadOnlyFolder, "нет права записи в папку"},
        {"into a folder that is not there", Trouble::MissingFolder, "папки «"},
        {"onto a read-only file system", Trouble::ReadOnlyFileSystem, "нет права записи в папку"},
        {"over a read-only file", Trouble::ReadOnlyFile, "файл защищен от записи"},
        {"onto a full disk, over a file that is kept", Trouble::FullDisk,
         "файл не записан целиком, возможно, на диске нет места"},
    };
    for (const char *format : {"pdf", "odt"})
        for (const auto &c : cases)
            QTest::addRow("a %s %s", format, c.name)
                << QString::fromLatin1(format) << c.trouble << QString::fromUtf8(c.reason);
}

void TestDocumentFiles::failedSavesLeaveNothingBehind()
{
    QFETCH(QString, format);
    QFETCH(Trouble, trouble);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther));
    QString folder = dir.path();
    QString file = dir.filePath(QStringLiteral("Статья 158.") + format);
    const QByteArray old = "прежний файл";
    std::unique_ptr<AsOrdinaryUser> ordinary;
    std::unique_ptr<FullDisk> full;
    switch (trouble) {
    case Trouble::ReadOnlyFolder:
        folder = dir.filePath(QStringLiteral("только чтение"));
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));
        file = folder + QStringLiteral("/Статья 158.") + format;
        ordinary = std::make_unique<AsOrdinaryUser>();
        break;
    case Trouble::MissingFolder:
        file = dir.filePath(QStringLiteral("нет такой/Статья 158.") + format);
        break;
    case Trouble::ReadOnlyFileSystem:
        folder = QStringLiteral("/proc");
        file = QStringLiteral("/proc/zorvant-export.") + format;
        break;
    case Trouble::ReadOnlyFile:
    case Trouble::FullDisk: {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(old);
        f.close();
        if (trouble == Trouble::ReadOnlyFile)
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadOther));
        else
            full = std::make_unique<FullDisk>(1024);
        break;
    }
    }
    const QStringList before = entries(folder, file);

    QString message;
    try {
        if (format == QLatin1String("pdf"))
            DocumentFiles::savePdf(sample(), {}, file);
        else
            DocumentFiles::saveOdt(sample(), {}, file);
    } catch (const AppError &error) {
        message = error.text();
    }
    full.reset();
    ordinary.reset();

    QVERIFY2(
        message.startsWith(QStringLiteral("Не удалось сохранить файл «%1»: ")
                               .arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()))),
        qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QCOMPARE(entries(folder, file), before);
    if (trouble == Trouble::ReadOnlyFile || trouble == Trouble::FullDisk) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), old);
    }
    if (trouble == Trouble::ReadOnlyFolder)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QTEST_MAIN(TestDocumentFiles)
#include "tst_documentfiles.moc"
