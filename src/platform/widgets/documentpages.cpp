// SPDX-License-Identifier: GPL-3.0-or-later
#include "documentpages.h"

#include "platform/widgets/documentbuilder.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>

// The sheet. Organisational documents are laid out by ГОСТ Р 7.0.97-2016 "Организационно-
// распорядительная документация. Требования к оформлению документов" (утв. приказом
// Росстандарта от 08.12.2016 № 2004-ст), раздел 5: fields of at least 20 mm on the left,
// 10 mm on the right, 20 mm at the top and the bottom; page numbers in the middle of the
// top field, at least 10 mm from the sheet's top edge. Papers kept longer than ten
// years, as the materials of a criminal case are, get a left field of at least 30 mm
// for the binding (the departmental instructions that apply the standard say so, e.g.
// the instruction on paperwork of the ФАС России, п. 3.2.2). Hence 30/10/20/20 and the
// header at 10 mm.

namespace {

constexpr qreal kEpsilon = 0.01;

// A forbidden stretch: the union of atoms that overlap.
struct Span {
    qreal top;
    qreal bottom;
};

QList<Span> mergedSpans(QList<PageAtom> atoms)
{
    std::sort(atoms.begin(), atoms.end(), [](const PageAtom &a, const PageAtom &b) {
        return a.top < b.top || (a.top == b.top && a.bottom > b.bottom);
    });
    QList<Span> spans;
    for (const PageAtom &atom : atoms) {
        if (atom.bottom - atom.top <= kEpsilon)
            continue;
        if (!spans.isEmpty() && atom.top < spans.last().bottom - kEpsilon)
            spans.last().bottom = std::max(spans.last().bottom, atom.bottom);
        else
            spans.append({atom.top, atom.bottom});
    }
    return spans;
}

// The first span whose bottom lies below `y`.
qsizetype spanAfter(const QList<Span> &spans, qreal y)
{
    return std::upper_bound(spans.begin(), spans.end(), y,
                            [](qreal v, const Span &s) { return v < s.bottom - kEpsilon; }) -
           spans.begin();
}

} // namespace

QList<PageSlice> paginate(QList<PageAtom> atoms, const QList<RepeatedHeader> &headers, qreal height,
                          qreal bodyHeight)
{
    const QList<Span> spans = mergedSpans(std::move(atoms));
    QList<PageSlice> pages;
    qreal start = 0;
    do {
        PageSlice page;
        page.top = start;
        for (const RepeatedHeader &h : headers) {
            if (h.bottom <= start + kEpsilon && start < h.tableBottom - kEpsilon &&
                h.bottom - h.top < bodyHeight) {
                page.headerTop = h.top;
                page.headerBottom = h.bottom;
            }
        }
        const qreal limit = start + bodyHeight - page.headerHeight();
        qreal end = limit;
        if (limit >= height - kEpsilon) {
            end = height;
        } else {
            const qsizetype i = spanAfter(spans, limit);
            if (i < spans.size() && spans[i].top < limit - kEpsilon &&
                spans[i].top > start + kEpsilon)
                end = spans[i].top; // the stretch under the limit goes whole to the next page
        }
        page.bottom = end;
        pages.append(page);
        // Blank space at a break is not carried over to the top of the next page.
        start = end;
        const qsizetype next = spanAfter(spans, start);
        if (next < spans.size() && spans[next].top > start)
            start = spans[next].top;
        else if (next == spans.size())
            start = height;
    } while (start < height - kEpsilon);
    return pages;
}

namespace {

void lineAtoms(const QAbstractTextDocumentLayout &layout, const QTextBlock &block,
               QList<PageAtom> &atoms)
{
    // A blank line may be cut; Qt also tucks an empty block beside a table.
    if (block.length() <= 1)
        return;
    const QTextLayout *text = block.layout();
    const qreal origin = layout.blockBoundingRect(block).top() - text->boundingRect().top();
    for (int i = 0; i < text->lineCount(); ++i) {
        const QTextLine line = text->lineAt(i);
        atoms.append({origin + line.y(), origin + line.y() + line.height()});
    }
}

// The rows of a table from its cells' text: a row's boundaries lie in the middle of
// the space between the text of two rows, which is where the border between them runs
// (cells pad their text alike above and below). The table's own edges are as far from
// its first and last text.
void tableAtoms(const QAbstractTextDocumentLayout &layout, const QTextTable &table,
                qreal bodyHeight, DocumentAtoms &result)
{
    const int rows = table.rows();
    if (rows == 0)
        return;
    QList<qreal> textTop(rows, std::numeric_limits<qreal>::max());
    QList<qreal> textBottom(rows, std::numeric_limits<qreal>::lowest());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            // A cell spanning rows binds them through its lines alone.
            if (cell.row() != r || cell.column() != c || cell.rowSpan() > 1)
                continue;
            const QTextBlock first = cell.firstCursorPosition().block();
            const QTextBlock end = cell.lastCursorPosition().block();
            textTop[r] = std::min(textTop[r], layout.blockBoundingRect(first).top());
            textBottom[r] = std::max(textBottom[r], layout.blockBoundingRect(end).bottom());
        }
    }
    for (int r = 0; r < rows; ++r) {
        if (textTop[r] > textBottom[r]) // only spanning cells: the row has no height of its own
            textTop[r] = textBottom[r] = r > 0 ? textBottom[r - 1] : 0;
    }

    // frameBoundingRect() of a table is placed at its first cell's text, but its size is
    // the table's own.
    const qreal tableHeight = layout.frameBoundingRect(const_cast<QTextTable *>(&table)).height();
    const qreal edge = (tableHeight - (textBottom[rows - 1] - textTop[0])) / 2;
    QList<qreal> boundary(rows + 1);
    boundary[0] = textTop[0] - edge;
    for (int r = 1; r < rows; ++r)
        boundary[r] = (textBottom[r - 1] + textTop[r]) / 2;
    boundary[rows] = textBottom[rows - 1] + edge;

    const int headerRows = std::min(table.format().headerRowCount(), rows);
    const qreal headerHeight = boundary[headerRows] - boundary[0];
    for (int r = 0; r < rows; ++r) {
        const qreal room = bodyHeight - (r >= headerRows ? headerHeight : 0);
        if (boundary[r + 1] - boundary[r] <= room)
            result.atoms.append({boundary[r], boundary[r + 1]});
    }
    if (headerRows > 0 && headerRows < rows) {
        // A header never stands alone at a page's foot.
        if (boundary[headerRows + 1] - boundary[0] <= bodyHeight)
            result.atoms.append({boundary[0], boundary[headerRows + 1]});
        result.headers.append({boundary[0], boundary[headerRows], boundary[rows]});
    }
}

void frameAtoms(const QAbstractTextDocumentLayout &layout, const QTextFrame &frame,
                qreal bodyHeight, DocumentAtoms &result)
{
    for (QTextFrame *child : frame.childFrames()) {
        if (const auto *table = qobject_cast<const QTextTable *>(child))
            tableAtoms(layout, *table, bodyHeight, result);
        frameAtoms(layout, *child, bodyHeight, result);
    }
}

// Qt scales a block's top and bottom margins and a list's indent to the device it lays
// out for, but not a block's left and right margins and first-line indent: at a
// printer's resolution an indent of 1,25 cm would shrink to a millimetre.
void scaleIndents(QTextDocument &document, qreal factor)
{
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.textIndent() == 0 && format.leftMargin() == 0 && format.rightMargin() == 0)
            continue;
        format.setTextIndent(format.textIndent() * factor);
        format.setLeftMargin(format.leftMargin() * factor);
        format.setRightMargin(format.rightMargin() * factor);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
}

} // namespace

DocumentAtoms documentAtoms(const QTextDocument &laidOut, qreal bodyHeight)
{
    const QAbstractTextDocumentLayout &layout = *laidOut.documentLayout();
    DocumentAtoms result;
    QList<QTextBlock> keepers;
    for (QTextBlock block = laidOut.begin(); block.isValid(); block = block.next()) {
        lineAtoms(layout, block, result.atoms);
        if (block.blockFormat().boolProperty(DocumentBuilder::KeepWithNextProperty))
            keepers.append(block);
    }
    frameAtoms(layout, *laidOut.rootFrame(), bodyHeight, result);

    // A heading goes with the first atom under it: a line, a table's first rows.
    QList<PageAtom> sorted = result.atoms;
    std::sort(sorted.begin(), sorted.end(), [](const PageAtom &a, const PageAtom &b) {
        return a.top < b.top || (a.top == b.top && a.bottom > b.bottom);
    });
    for (const QTextBlock &block : keepers) {
        const QRectF rect = layout.blockBoundingRect(block);
        const auto next = std::lower_bound(
            sorted.begin(), sorted.end(), rect.bottom() - kEpsilon,
            [](const PageAtom &a, qreal y) { return a.top < y; });
        if (next != sorted.end() && next->bottom - rect.top() <= bodyHeight)
            result.atoms.append({rect.top(), next->bottom});
    }
    return result;
}

DocumentPages::DocumentPages(const QTextDocument &document, QPagedPaintDevice &device,
                             const PageGeometry &geometry)
    : m_document(document.clone())
    , m_geometry(geometry)
{
    scaleIndents(*m_document, device.logicalDpiX() / 96.0);
    m_dotsPerMm = device.logicalDpiY() / 25.4;
    const QSizeF paper = device.pageLayout().fullRect(QPageLayout::Millimeter).size();
    m_body = QRectF(geometry.left * m_dotsPerMm, geometry.top * m_dotsPerMm,
                    (paper.width() - geometry.left - geometry.right) * m_dotsPerMm,
                    (paper.height() - geometry.top - geometry.bottom) * m_dotsPerMm);
    // Laid out for the device itself, so that the text measured is the text drawn.
    m_document->documentLayout()->setPaintDevice(&device);
    m_document->setTextWidth(m_body.width());
    const qreal height = m_document->documentLayout()->documentSize().height();
    const DocumentAtoms atoms = documentAtoms(*m_document, m_body.height());
    m_slices = paginate(atoms.atoms, atoms.headers, height, m_body.height());
    // A break between table rows runs along their border: each page draws the whole of it.
    m_overdraw = 0.5 * device.logicalDpiY() / 96.0;
}

DocumentPages::~DocumentPages() = default;

void DocumentPages::paintSlice(QPainter &painter, qreal top, qreal bottom, qreal y) const
{
    painter.save();
    painter.translate(m_body.left(), m_body.top() + y - top);
    const qreal side = 2 * m_dotsPerMm;
    const QRectF clip(-side, top, m_body.width() + 2 * side, bottom - top + m_overdraw);
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    m_document->documentLayout()->draw(&painter, context);
    painter.restore();
}

void DocumentPages::paint(QPainter &painter, int index, const PageDecoration &decoration) const
{
    const PageSlice &slice = m_slices.at(index);
    painter.save();
    QFont font = DocumentBuilder::bodyFont();
    font.setPointSizeF(9);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const qreal lineHeight = QFontMetricsF(font, painter.device()).height();
    const QRectF header(m_body.left(), m_geometry.headerTop * m_dotsPerMm, m_body.width(),
                        lineHeight);
    painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, decoration.program);
    painter.drawText(header, Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("стр. %1 из %2").arg(index + 1).arg(count()));
    if (decoration.printed.isValid())
        painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Сформировано %1")
                             .arg(decoration.printed.toString(QStringLiteral("dd.MM.yyyy"))));
    QPen rule(Qt::black);
    rule.setWidthF(0.25 * m_dotsPerMm);
    painter.setPen(rule);
    const qreal ruleY = header.bottom() + m_dotsPerMm;
    painter.drawLine(QPointF(m_body.left(), ruleY), QPointF(m_body.right(), ruleY));
    painter.restore();

    qreal y = 0;
    if (slice.headerHeight() > 0) {
        paintSlice(painter, slice.headerTop, slice.headerBottom, 0);
        y = slice.headerHeight();
    }
    paintSlice(painter, slice.top, slice.bottom, y);
}

void DocumentPages::print(QPainter &painter, QPagedPaintDevice &device,
                          const PageDecoration &decoration, int from, int to) const
{
    const int first = std::max(from, 1);
    const int last = to <= 0 ? count() : std::min(to, count());
    for (int page = first; page <= last; ++page) {
        if (page > first)
            device.newPage();
        paint(painter, page - 1, decoration);
    }
}
