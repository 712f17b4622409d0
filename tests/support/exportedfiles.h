// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads exported PDF and OpenDocument files back as a person's tools would: poppler's
// pdftotext and pdfinfo, unzip, and an XML reader. Header-only, so that every test
// area may use it.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace ExportedFiles {

// The program's standard output, or an empty text when it did not run to a clean end.
inline QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// The text of pages `first` to `last` (from 1; 0 for all) in drawing order, each run of
// blanks and line ends made one space.
inline QString pdfText(const QString &file, int first = 0, int last = 0)
{
    QStringList arguments = {QStringLiteral("-raw"), QStringLiteral("-enc"),
                             QStringLiteral("UTF-8")};
    if (first > 0)
        arguments << QStringLiteral("-f") << QString::number(first);
    if (last > 0)
        arguments << QStringLiteral("-l") << QString::number(last);
    arguments << file << QStringLiteral("-");
    return QString::fromUtf8(run(QStringLiteral("pdftotext"), arguments)).simplified();
}

inline int pdfPages(const QString &file)
{
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {file}));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The fonts a PDF names, with whether each is embedded: "DejaVuSerif yes".
inline QStringList pdfFonts(const QString &file)
{
    QStringList fonts;
    const QStringList lines =
        QString::fromUtf8(run(QStringLiteral("pdffonts"), {file})).split(QLatin1Char('\n'));
    for (const QString &line : lines.mid(2)) {
        const QStringList parts = line.simplified().split(QLatin1Char(' '));
        if (parts.size() >= 5)
            fonts << parts.first() + QLatin1Char(' ') + parts.at(parts.size() - 5);
    }
    return fonts;
}

// The lines of `pdfimages -list` for the pictures a PDF holds, one a picture, each made
// of the columns that tool prints (width the fourth, x-ppi the thirteenth).
inline QList<QStringList> pdfImages(const QString &file)
{
    QList<QStringList> images;
    const QStringList lines =
        QString::fromUtf8(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines.mid(2))
        images.append(line.simplified().split(QLatin1Char(' ')));
    return images;
}

// Whether the file is an OpenDocument text by its first bytes: a zip whose first entry,
// stored without compression, is "mimetype" holding the text document's type.
inline bool isOdtPackage(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(200);
    const auto u16 = [&](int at) { return quint8(head[at]) | quint8(head[at + 1]) << 8; };
    const auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    if (head.size() < 30 || !head.startsWith("PK\x03\x04") || u16(8) != 0)
        return false;
    const int nameLength = u16(26);
    const int dataAt = 30 + nameLength + u16(28);
    const QByteArray type("application/vnd.oasis.opendocument.text");
    return head.mid(30, nameLength) == "mimetype" && u32(18) == quint32(type.size()) &&
           head.mid(dataAt, type.size()) == type;
}

inline QByteArray odtEntry(const QString &file, const QString &entry)
{
    return run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, entry});
}

// The text of content.xml, every element's characters in order, spaces for the
// elements that stand for them; empty when the XML is not well formed.
inline QString odtText(const QString &file)
{
    QXmlStreamReader xml(odtEntry(file, QStringLiteral("content.xml")));
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() &&
                 (xml.name() == QLatin1String("s") || xml.name() == QLatin1String("tab") ||
                  xml.name() == QLatin1String("line-break") || xml.name() == QLatin1String("p")))
            text += QLatin1Char(' ');
    }
    if (xml.hasError())
        return {};
    return text.simplified();
}

} // namespace ExportedFiles
