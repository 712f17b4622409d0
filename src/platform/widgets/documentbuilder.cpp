// SPDX-License-Identifier: GPL-3.0-or-later
#include "documentbuilder.h"

#include <QFontInfo>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

namespace {

// Lengths of a document are pixels of a 96 dpi screen; printing scales them.
constexpr qreal kParagraphGap = 4;
constexpr qreal kHeadingGap = 12;
constexpr qreal kFirstLineIndent = 47.2; // 1,25 cm, the indent of a paragraph on Russian paper
constexpr qreal kCellPadding = 4;
constexpr int kWideTable = 5; // columns from which a table's text is set smaller

const QChar kLineSeparator(0x2028);

QString cellText(const QString &text)
{
    QString cell = text;
    cell.replace(QLatin1Char('\n'), kLineSeparator);
    return cell;
}

QString shownValue(const QString &value)
{
    return value.trimmed().isEmpty() ? QStringLiteral("—") : value;
}

} // namespace

QFont DocumentBuilder::bodyFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("PT Serif"), QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(12);
    // One family, the one this machine has: the OpenDocument file names the face the
    // printout used, and a face with Cyrillic is what the PDF embeds.
    font.setFamilies({QFontInfo(font).family()});
    return font;
}

DocumentBuilder::DocumentBuilder(const QString &title, const QString &fileName)
    : m_font(bodyFont())
{
    m_result.title = title;
    m_result.fileName = fileName;
    m_result.document = std::make_shared<QTextDocument>();
    QTextDocument &document = *m_result.document;
    document.setDocumentMargin(0);
    document.setDefaultFont(m_font);
    document.setMetaInformation(QTextDocument::DocumentTitle, title);
    m_cursor = std::make_unique<QTextCursor>(&document);

    QTextBlockFormat block;
    block.setAlignment(Qt::AlignHCenter);
    block.setBottomMargin(kHeadingGap);
    QTextCharFormat chars = bodyFormat(14);
    chars.setFontWeight(QFont::Bold);
    m_cursor->setBlockFormat(block);
    m_cursor->insertText(title, chars);
    m_empty = false;
    plainLine(title);
    plainLine(QString());
}

DocumentBuilder::~DocumentBuilder() = default;

QTextCursor &DocumentBuilder::cursor()
{
    return *m_cursor;
}

QTextCharFormat DocumentBuilder::textFormat(qreal pointSize)
{
    const QFont font = bodyFont();
    QTextCharFormat chars;
    chars.setFontFamilies(font.families());
    // Qt's OpenDocument writer reads the face from the property Qt 5 had; without it the
    // text is called "Sans".
    chars.setProperty(QTextFormat::OldFontFamily, font.families().constFirst());
    chars.setFontPointSize(pointSize);
    return chars;
}

QTextCharFormat DocumentBuilder::bodyFormat(qreal pointSize) const
{
    QTextCharFormat chars = textFormat(pointSize > 0 ? pointSize : m_font.pointSizeF());
    return chars;
}

void DocumentBuilder::plainLine(const QString &line)
{
    m_result.plainText += line + QLatin1Char('\n');
}

// Opens the block the next piece is written into. The empty block Qt leaves after a
// table is taken rather than followed by another.
void DocumentBuilder::nextBlock(bool keepWithNext, qreal topMargin)
{
    QTextCursor &c = cursor();
    c.movePosition(QTextCursor::End);
    const bool reuse = m_empty || (c.block().length() == 1 && !c.currentTable());
    QTextBlockFormat block;
    block.setBottomMargin(kParagraphGap);
    block.setTopMargin(topMargin);
    if (keepWithNext)
        block.setProperty(KeepWithNextProperty, true);
    if (reuse)
        c.setBlockFormat(block);
    else
        c.insertBlock(block);
    const QTextCharFormat chars = bodyFormat();
    c.setCharFormat(chars);
    c.setBlockCharFormat(chars);
    m_empty = false;
}

void DocumentBuilder::heading(const QString &text)
{
    nextBlock(true, kHeadingGap);
    QTextCharFormat chars = cursor().charFormat();
    chars.setFontWeight(QFont::Bold);
    cursor().insertText(text, chars);
    plainLine(QString());
    plainLine(text);
}

void DocumentBuilder::paragraph(const QString &text, bool keepWithNext)
{
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        nextBlock(keepWithNext);
        QTextBlockFormat block = cursor().blockFormat();
        block.setTextIndent(kFirstLineIndent);
        block.setAlignment(Qt::AlignJustify);
        cursor().setBlockFormat(block);
        cursor().insertText(line);
        plainLine(line);
    }
}

void DocumentBuilder::emphasis(const QString &text)
{
    nextBlock(false, kParagraphGap);
    QTextCharFormat chars = cursor().charFormat();
    chars.setFontWeight(QFont::Bold);
    cursor().insertText(cellText(text), chars);
    plainLine(text);
}

void DocumentBuilder::fields(const QList<DocumentField> &rows)
{
    QList<QStringList> cells;
    for (const DocumentField &row : rows)
        cells.append({row.label, shownValue(row.value)});
    table({}, cells, {38, 62});
}

void DocumentBuilder::table(const QStringList &header, const QList<QStringList> &rows,
                            const QList<int> &widths)
{
    const int columns =
        int(header.isEmpty() ? (rows.isEmpty() ? 0 : rows.first().size()) : header.size());
    const int headerRows = header.isEmpty() ? 0 : 1;
    if (columns == 0 || rows.size() + headerRows == 0)
        return;
    nextBlock();

    QTextTableFormat format;
    format.setBorder(0.5);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(Qt::black);
    // Qt draws no lines thinner than a device pixel between collapsed cells, and at a
    // printer's resolution that is all of them; separate cells with no spacing between
    // them draw one line each.
    format.setBorderCollapse(false);
    format.setCellSpacing(0);
    format.setCellPadding(kCellPadding);
    format.setMargin(0);
    format.setTopMargin(kParagraphGap);
    format.setBottomMargin(kParagraphGap);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // Qt lays a justified table out at the left; the OpenDocument writer makes it fill
    // the line between the margins whatever width it writes.
    format.setAlignment(Qt::AlignJustify);
    format.setHeaderRowCount(headerRows);
    if (widths.size() == columns) {
        QList<QTextLength> constraints;
        for (int w : widths)
            constraints.append(QTextLength(QTextLength::PercentageLength, w));
        format.setColumnWidthConstraints(constraints);
    }

    const QTextCharFormat chars = bodyFormat(columns >= kWideTable ? 10 : 0);
    QTextCharFormat bold = chars;
    bold.setFontWeight(QFont::Bold);

    QTextTable *table = cursor().insertTable(int(rows.size()) + headerRows, columns, format);
    const auto fill = [&](int row, const QStringList &values, const QTextCharFormat &f) {
        for (int column = 0; column < columns; ++column) {
            QTextTableCell cell = table->cellAt(row, column);
            cell.firstCursorPosition().insertText(cellText(values.value(column)), f);
            // The cell's own format is its first block's character format: set after the
            // text, or the text's format would take its place.
            if (row < headerRows) {
                QTextTableCellFormat shade = cell.format().toTableCellFormat();
                shade.setBackground(QColor(0xE8, 0xE8, 0xE8));
                cell.setFormat(shade);
            }
        }
        plainLine(values.join(QLatin1Char('\t')));
    };
    if (headerRows)
        fill(0, header, bold);
    for (int row = 0; row < rows.size(); ++row)
        fill(row + headerRows, rows.at(row), chars);
    cursor().movePosition(QTextCursor::End);
}

void DocumentBuilder::html(const QString &html, const QString &plain)
{
    nextBlock();
    const int start = cursor().position();
    cursor().insertHtml(html);
    // Inserted HTML takes the document's font only where it names none; the OpenDocument
    // writer would call such text "Sans".
    QTextCursor range(m_result.document.get());
    range.setPosition(start);
    range.setPosition(cursor().position(), QTextCursor::KeepAnchor);
    range.mergeCharFormat(bodyFormat());
    // HTML that opens with a list leaves the block it was inserted into empty above it.
    QTextCursor opened(m_result.document.get());
    opened.setPosition(start);
    if (start > 0 && opened.block().length() == 1 && opened.block().next().isValid())
        opened.deletePreviousChar();
    plainLine(plain);
}

void DocumentBuilder::image(const QImage &image, const QString &caption)
{
    if (image.isNull())
        return;
    nextBlock();
    QTextBlockFormat block = cursor().blockFormat();
    block.setAlignment(Qt::AlignHCenter);
    cursor().setBlockFormat(block);
    const QUrl name(QStringLiteral("zorvant-image-%1.png").arg(++m_images));
    m_result.document->addResource(QTextDocument::ImageResource, name, image);
    // A document's lengths are pixels of a 96 dpi screen; a picture drawn for print has
    // more dots to the inch.
    const qreal dpi = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96;
    const qreal width = std::min(image.width() * 96 / dpi, LineWidth);
    QTextImageFormat format;
    format.setName(name.toString());
    format.setWidth(width);
    format.setHeight(width * image.height() / image.width());
    cursor().insertImage(format);
    plainLine(caption);
}

PrintDocument DocumentBuilder::take()
{
    m_cursor.reset();
    PrintDocument done = std::move(m_result);
    m_result = {};
    return done;
}
