// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QRectF>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

// A stretch of a laid-out document that a page break must not cut: a line of text, a
// table row with all its cells, a heading with what follows it. In the document's own
// units, from its top.
struct PageAtom {
    qreal top = 0;
    qreal bottom = 0;
};

// The header rows of a table, which every page that continues the table repeats.
struct RepeatedHeader {
    qreal top = 0;         // the table's top
    qreal bottom = 0;      // the boundary under the last header row
    qreal tableBottom = 0; // the table's bottom
};

// What one page shows: a table's header rows when the page continues that table, then
// its stretch of the document.
struct PageSlice {
    qreal top = 0;
    qreal bottom = 0;
    qreal headerTop = 0;
    qreal headerBottom = 0;

    qreal headerHeight() const { return headerBottom - headerTop; }
    bool operator==(const PageSlice &) const = default;
};

// The day and the program on every page.
struct PageDecoration {
    QString program = QStringLiteral("Zorvant");
    QDate printed;
};

// Cuts a document `height` tall into pages whose body is `bodyHeight` tall. A page ends
// at the last place above its bottom that cuts no atom; only an atom taller than a page
// is cut, at the page's bottom. Blank space at a break goes with the page above it. A
// page that starts among a table's body rows repeats that table's header rows and has
// that much less room.
QList<PageSlice> paginate(QList<PageAtom> atoms, const QList<RepeatedHeader> &headers, qreal height,
                          qreal bodyHeight);

// The atoms and repeated headers of a laid-out document: every line, every table row (a
// row taller than `bodyHeight` gives up and only its lines stay whole), a table's header
// rows with its first body row, and a heading marked to keep with what follows it.
struct DocumentAtoms {
    QList<PageAtom> atoms;
    QList<RepeatedHeader> headers;
};
DocumentAtoms documentAtoms(const QTextDocument &laidOut, qreal bodyHeight);

// Where everything goes on the sheet the device has (A4 unless a print dialog chose
// another), in millimetres: margins for filing in a case (see documentpages.cpp for
// their source) and the line of the page's header.
struct PageGeometry {
    qreal left = 30;
    qreal right = 10;
    qreal top = 20;
    qreal bottom = 20;
    qreal headerTop = 10; // the header's text starts this far from the sheet's top edge
};

// A document laid out for one printer or PDF writer and cut into its pages. The
// document is copied; the original is left as it was.
class DocumentPages {
public:
    DocumentPages(const QTextDocument &document, QPagedPaintDevice &device,
                  const PageGeometry &geometry = {});
    ~DocumentPages();
    DocumentPages(const DocumentPages &) = delete;
    DocumentPages &operator=(const DocumentPages &) = delete;

    int count() const { return int(m_slices.size()); }
    const QList<PageSlice> &slices() const { return m_slices; }
    // The page's body, in the device's pixels.
    QRectF body() const { return m_body; }
    const QTextDocument &laidOut() const { return *m_document; }

    // Page `index` (from 0) with its header: the program, "стр. N из M" and the day.
    void paint(QPainter &painter, int index, const PageDecoration &decoration) const;
    // Pages `from` to `to` (from 1, both included; 0 for the first or the last), each
    // on a sheet of its own. The painter is active on `device`.
    void print(QPainter &painter, QPagedPaintDevice &device, const PageDecoration &decoration,
               int from = 0, int to = 0) const;

private:
    void paintSlice(QPainter &painter, qreal top, qreal bottom, qreal y) const;

    std::unique_ptr<QTextDocument> m_document;
    PageGeometry m_geometry;
    qreal m_dotsPerMm = 0;
    QRectF m_body;
    qreal m_overdraw = 0;
    QList<PageSlice> m_slices;
};
