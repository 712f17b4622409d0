// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/data/textcodec.h"

#include "platform/data/apperror.h"
#include "platform/data/cp1251.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace TextCodec {

namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr char kUtf16LeMark[] = "\xFF\xFE";
constexpr char kUtf16BeMark[] = "\xFE\xFF";

// The mark at the start of the bytes is taken away by hand, so the decoder is told to
// keep a second one as the character it is.
QString decodeAfterMark(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    return QStringDecoder(encoding, QStringDecoder::Flag::Stateless |
                                        QStringDecoder::Flag::ConvertInitialBom)(bytes);
}

} // namespace

bool startsWithMark(QByteArrayView bytes)
{
    return bytes.startsWith(kUtf8Mark) || bytes.startsWith(kUtf16LeMark) ||
           bytes.startsWith(kUtf16BeMark);
}

QString wellFormed(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

QString decode(const QByteArray &bytes)
{
    // Malformed sequences after a mark become U+FFFD rather than stopping the read. The
    // UTF-16 decoder passes a surrogate without its pair through as it is, which no
    // encoding can write back, so that becomes U+FFFD here.
    if (bytes.startsWith(kUtf8Mark))
        return decodeAfterMark(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3));
    if (bytes.startsWith(kUtf16LeMark))
        return wellFormed(
            decodeAfterMark(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2)));
    if (bytes.startsWith(kUtf16BeMark))
        return wellFormed(
            decodeAfterMark(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2)));
    return Cp1251::decode(bytes);
}

QByteArray encode(const QString &text)
{
    // "яю", "юя" and "п»ї" in Windows-1251 are the very bytes of the marks: such a
    // file would be read back as UTF-16 or UTF-8, so it is written as UTF-8 with its
    // mark like a text the code page cannot hold.
    if (Cp1251::canEncode(text)) {
        QByteArray bytes = Cp1251::encode(text);
        if (!startsWithMark(bytes))
            return bytes;
    }
    return QByteArray(kUtf8Mark) + wellFormed(text).toUtf8();
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString joinLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

} // namespace TextCodec

namespace TextFile {

QStringList readLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Cannot open file \"%1\". %2")
                           .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    return TextCodec::splitLines(TextCodec::decode(file.readAll()));
}

void writeLines(const QString &fileName, const QStringList &lines)
{
    QSaveFile file(fileName);
    const QByteArray bytes = TextCodec::encode(TextCodec::joinLines(lines));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(QStringLiteral("Cannot create file \"%1\". %2")
                           .arg(QDir::toNativeSeparators(fileName), file.errorString()));
}

} // namespace TextFile
