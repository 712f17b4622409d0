// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/widgets/printdocument.h"

#include <QFont>
#include <QList>
#include <QStringList>
#include <QTextFormat>

class QImage;
class QTextCursor;

// One row of a table of labels and values.
struct DocumentField {
    QString label;
    QString value;
};

// Builds every printed document of the program from the same few pieces, so that all of
// them look alike on paper and in a word processor: a title, headings kept with what
// follows them, paragraphs, tables of labels and values, tables whose header row repeats
// on each page, fragments already written as HTML, and pictures. It writes the plain-text
// form of each piece as it goes, for the clipboard.
//
// A cell holds one paragraph (its lines are joined by line separators): the OpenDocument
// writer would make a cell of every paragraph in a cell.
class DocumentBuilder {
public:
    DocumentBuilder(const QString &title, const QString &fileName);
    ~DocumentBuilder();
    DocumentBuilder(const DocumentBuilder &) = delete;
    DocumentBuilder &operator=(const DocumentBuilder &) = delete;

    // The font of every document: a serif face with Cyrillic, 12 pt.
    static QFont bodyFont();
    // Marks a block that must stand on the same page as the first line or row after it.
    // Text in that face at `pointSize`, named as every writer of the document reads it.
    static QTextCharFormat textFormat(qreal pointSize);
    static constexpr int KeepWithNextProperty = QTextFormat::UserProperty + 1;
    // The width of a line in a document's lengths (pixels of a 96 dpi screen): the body
    // of an A4 page with filing margins, 170 mm.
    static constexpr qreal LineWidth = 642.5;

    void heading(const QString &text);
    // One paragraph a line of `text`; `keepWithNext` holds them on the page of what
    // follows them (a part's text over its table).
    void paragraph(const QString &text, bool keepWithNext = false);
    // A paragraph in bold: the answer of a page.
    void emphasis(const QString &text);
    // Two columns, no header; a value left empty shows as a dash.
    void fields(const QList<DocumentField> &rows);
    // A header row repeated on each page the table runs over. `widths` are percentages of
    // the line, one a column, or nothing for columns that share it by their contents.
    void table(const QStringList &header, const QList<QStringList> &rows,
               const QList<int> &widths = {});
    // A fragment the caller already has as HTML and as text (the steps of an explanation).
    void html(const QString &html, const QString &plain);
    // A picture as large on paper as its dots per metre make it, and no wider than the
    // line; `caption` is its text form.
    void image(const QImage &image, const QString &caption);

    PrintDocument take();

private:
    QTextCursor &cursor();
    QTextCharFormat bodyFormat(qreal pointSize = 0) const;
    void nextBlock(bool keepWithNext = false, qreal topMargin = 0);
    void plainLine(const QString &line);

    PrintDocument m_result;
    std::unique_ptr<QTextCursor> m_cursor;
    QFont m_font;
    bool m_empty = true; // the document's first block is still unused
    int m_images = 0;
};
