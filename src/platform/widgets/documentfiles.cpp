// SPDX-License-Identifier: GPL-3.0-or-later
#include "documentfiles.h"

#include "platform/data/apperror.h"
#include "platform/widgets/documentbuilder.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>

#include <functional>

namespace {

// Passes writes on and remembers whether any was refused: neither the PDF writer nor
// the OpenDocument writer looks at what its device answers.
class WriteCheck : public QIODevice {
public:
    // Opens itself write-only at once, since the writers write only to an open device; `target` is
    // held by reference, so it must outlive this object.
    explicit WriteCheck(QIODevice &target)
        : m_target(target)
    {
        open(QIODevice::WriteOnly);
    }

    // A file device may hold written data in its buffer, and a refusal may only show when that is
    // flushed. A refusal met earlier stays a failure even when the flush succeeds.
    bool succeeded()
    {
        if (auto *file = qobject_cast<QFileDevice *>(&m_target))
            m_failed = !file->flush() || m_failed;
        return !m_failed;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // A short write counts as refused: 4096 bytes asked and 1000 taken returns -1. After the first
    // refusal, every later write is refused too, so no data lands after a gap.
    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_failed || m_target.write(data, size) != size) {
            m_failed = true;
            return -1;
        }
        return size;
    }

private:
    QIODevice &m_target;
    bool m_failed = false;
};

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The checks run before the file is opened, so the message names the real reason. Each `fail`
// throws, so nothing after a failed check runs.
void save(const QString &fileName, const std::function<bool(QIODevice &)> &write)
{
    const QFileInfo info(fileName);
    const QString folder = info.absolutePath();
    const auto fail = [&](const QString &why) {
        throw AppError(QStringLiteral("Не удалось сохранить файл «%1»: %2")
                           .arg(shown(info.absoluteFilePath()), why));
    };
    if (!QFileInfo(folder).isDir())
        fail(QStringLiteral("папки «%1» нет").arg(shown(folder)));
    if (info.isDir())
        fail(QStringLiteral("так называется папка"));
    // Renaming over a read-only file would succeed, even where the system lets the user
    // write anything; the file was made read-only so that it stays.
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFile::WriteOwner)))
        fail(QStringLiteral("файл защищен от записи"));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("нет права записи в папку «%1»").arg(shown(folder)));
    const QString incomplete =
        QStringLiteral("файл не записан целиком, возможно, на диске нет места; "
                       "прежний файл, если он был, не изменен");
    // `cancelWriting` drops the temporary file, so the old file is left as it was.
    if (!write(file)) {
        file.cancelWriting();
        fail(incomplete);
    }
    // The rename over the target happens only here, and a failure at this step also leaves the old
    // file.
    if (!file.commit())
        fail(incomplete);
}

} // namespace

namespace DocumentFiles {

void setUpPage(QPagedPaintDevice &device)
{
    device.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

bool writePdf(const PrintDocument &document, const PageDecoration &decoration, QIODevice &device)
{
    // The PDF writer and the painter live in the inner scope, so they are finished with `checked`
    // before `succeeded` is asked.
    WriteCheck checked(device);
    {
        QPdfWriter writer(&checked);
        writer.setTitle(document.title);
        writer.setCreator(decoration.program);
        setUpPage(writer);
        // The pages read the writer's page layout and resolution, so `setUpPage` must come first.
        const DocumentPages pages(*document.document, writer);
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        pages.print(painter, writer, decoration);
        if (!painter.end())
            return false;
    }
    return checked.succeeded();
}

bool writeOdt(const PrintDocument &document, const PageDecoration &decoration, QIODevice &device)
{
    // The program line is added to a copy, so the caller's document is not changed.
    std::unique_ptr<QTextDocument> copy(document.document->clone());
    QTextCursor cursor(copy.get());
    // Splitting at the start leaves an empty first block. The title keeps its own formats in the
    // block that now holds it, and the empty block takes the program line.
    cursor.insertBlock(cursor.blockFormat(), cursor.charFormat());
    cursor.movePosition(QTextCursor::Start);
    QTextBlockFormat line;
    line.setAlignment(Qt::AlignRight);
    line.setBottomMargin(8);
    cursor.setBlockFormat(line);
    // The body face at 9 pt, named in the way the OpenDocument writer reads it.
    const QTextCharFormat small = DocumentBuilder::textFormat(9);
    QString text = decoration.program;
    // With no valid date, the line holds only the program's name.
    if (decoration.printed.isValid())
        text += QStringLiteral(", сформировано ") +
                decoration.printed.toString(QStringLiteral("dd.MM.yyyy"));
    cursor.insertText(text, small);

    WriteCheck checked(device);
    QTextDocumentWriter writer(&checked, "ODF");
    const bool written = writer.write(copy.get());
    // The writer ignores what the device answers, so both results are needed.
    return written && checked.succeeded();
}

void savePdf(const PrintDocument &document, const PageDecoration &decoration,
             const QString &fileName)
{
    // The lambda captures by reference, which works because `save` calls it before returning.
    save(fileName, [&](QIODevice &file) { return writePdf(document, decoration, file); });
}

void saveOdt(const PrintDocument &document, const PageDecoration &decoration,
             const QString &fileName)
{
    save(fileName, [&](QIODevice &file) { return writeOdt(document, decoration, file); });
}

} // namespace DocumentFiles
