// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/documentbuilder.h"
#include "platform/widgets/documentpages.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPdfWriter>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

Q_DECLARE_METATYPE(QList<PageAtom>)
Q_DECLARE_METATYPE(QList<RepeatedHeader>)
Q_DECLARE_METATYPE(QList<PageSlice>)

namespace {

// Rows of 30 from `from`, `count` of them.
QList<PageAtom> rows(qreal from, int count, qreal height = 30)
{
    QList<PageAtom> atoms;
    for (int i = 0; i < count; ++i)
        atoms.append({from + i * height, from + (i + 1) * height});
    return atoms;
}

PageSlice slice(qreal top, qreal bottom, qreal headerTop = 0, qreal headerBottom = 0)
{
    return {top, bottom, headerTop, headerBottom};
}

struct Extent {
    qreal top;
    qreal bottom;
};

// Where a table row's text lies in the laid-out document: from its highest cell's first
// line to its lowest cell's last.
QList<Extent> rowExtents(const QTextDocument &document, const QTextTable &table)
{
    const QAbstractTextDocumentLayout &layout = *document.documentLayout();
    QList<Extent> extents;
    for (int r = 0; r < table.rows(); ++r) {
        Extent e{1e12, -1e12};
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            e.top =
                std::min(e.top, layout.blockBoundingRect(cell.firstCursorPosition().block()).top());
            e.bottom = std::max(
                e.bottom, layout.blockBoundingRect(cell.lastCursorPosition().block()).bottom());
        }
        extents.append(e);
    }
    return extents;
}

QTextTable *firstTable(const QTextDocument &document)
{
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            return table;
    return nullptr;
}

// A long table of rows from one to nine lines tall under a paragraph.
PrintDocument tallRows()
{
    DocumentBuilder builder(QStringLiteral("Проверка разбиения"), QStringLiteral("Проверка"));
    builder.paragraph(QStringLiteral("Таблица ниже длиннее нескольких страниц."));
    QList<QStringList> cells;
    for (int i = 0; i < 80; ++i) {
        QStringList lines;
        for (int k = 0; k <= (i * 7) % 9; ++k)
            lines << QStringLiteral("строка %1 ячейки %2").arg(k + 1).arg(i + 1);
        cells.append({QString::number(i + 1), lines.join(QLatin1Char('\n')), QStringLiteral("да")});
    }
    builder.table({QStringLiteral("№"), QStringLiteral("Текст"), QStringLiteral("Отметка")}, cells,
                  {10, 70, 20});
    return builder.take();
}

} // namespace

class TestDocumentPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paginate_data();
    void paginate();
    void tableRowsStayWholeAndHeadersRepeat();
    void headingStaysWithWhatFollows();

private:
    QBuffer m_sink;
};

void TestDocumentPages::paginate_data()
{
    QTest::addColumn<QList<PageAtom>>("atoms");
    QTest::addColumn<QList<RepeatedHeader>>("headers");
    QTest::addColumn<qreal>("height");
    QTest::addColumn<QList<PageSlice>>("pages");

    QTest::newRow("a document shorter than a page is one page")
        << rows(0, 3) << QList<RepeatedHeader>{} << qreal(90) << QList<PageSlice>{slice(0, 90)};
    QTest::newRow("an empty document is still one page")
        << QList<PageAtom>{} << QList<RepeatedHeader>{} << qreal(0)
        << QList<PageSlice>{slice(0, 0)};
    QTest::newRow("a line the page's bottom would cut moves whole to the next page")
        << rows(0, 7) << QList<RepeatedHeader>{} << qreal(210)
        << QList<PageSlice>{slice(0, 90), slice(90, 180), slice(180, 210)};
    QTest::newRow("a document ending just at a page's bottom has no empty page after it")
        << rows(0, 12, 25) << QList<RepeatedHeader>{} << qreal(300)
        << QList<PageSlice>{slice(0, 100), slice(100, 200), slice(200, 300)};
    QTest::newRow("blank space at a break is not carried to the next page's top")
        << QList<PageAtom>{{0, 90}, {120, 200}} << QList<RepeatedHeader>{} << qreal(200)
        << QList<PageSlice>{slice(0, 100), slice(120, 200)};
    QTest::newRow("an atom taller than a page is cut at the page's bottom")
        << QList<PageAtom>{{0, 250}, {250, 280}} << QList<RepeatedHeader>{} << qreal(280)
        << QList<PageSlice>{slice(0, 100), slice(100, 200), slice(200, 280)};
    QTest::newRow("overlapping atoms move together: a heading with its table's first row")
        << (rows(0, 2) + QList<PageAtom>{{60, 90}, {90, 120}, {60, 120}}) << QList<RepeatedHeader>{}
        << qreal(120) << QList<PageSlice>{slice(0, 60), slice(60, 120)};
    // Header rows 20 tall over body rows of 30: the pages after the first repeat them and
    // hold two rows instead of three.
    QTest::newRow("a page continuing a table repeats its header and has that much less room")
        << (QList<PageAtom>{{0, 20}, {0, 50}} + rows(20, 8)) << QList<RepeatedHeader>{{0, 20, 260}}
        << qreal(260)
        << QList<PageSlice>{slice(0, 80), slice(80, 140, 0, 20), slice(140, 200, 0, 20),
                            slice(200, 260, 0, 20)};
    QTest::newRow("after the table pages have no header")
        << (QList<PageAtom>{{0, 20}, {0, 50}} + rows(20, 4) + rows(140, 4))
        << QList<RepeatedHeader>{{0, 20, 140}} << qreal(260)
        << QList<PageSlice>{slice(0, 80), slice(80, 140, 0, 20), slice(140, 230), slice(230, 260)};
}

void TestDocumentPages::paginate()
{
    QFETCH(QList<PageAtom>, atoms);
    QFETCH(QList<RepeatedHeader>, headers);
    QFETCH(qreal, height);
    QFETCH(QList<PageSlice>, pages);
    const QList<PageSlice> result = ::paginate(atoms, headers, height, 100);
    if (result != pages) {
        QStringList got;
        for (const PageSlice &p : result)
            got << QStringLiteral("[%1 %2 | %3 %4]")
                       .arg(p.top)
                       .arg(p.bottom)
                       .arg(p.headerTop)
                       .arg(p.headerBottom);
        QFAIL(qPrintable(QStringLiteral("pages: ") + got.join(QLatin1Char(' '))));
    }
}

// Qt's own layout moves a row to the next page only when none of its text fits above
// the page's end; a row whose first lines fit is split. This document has such rows.
void TestDocumentPages::tableRowsStayWholeAndHeadersRepeat()
{
    const PrintDocument document = tallRows();
    QPdfWriter writer(&m_sink);
    const DocumentPages pages(*document.document, writer);
    const QTextDocument &laidOut = pages.laidOut();
    const QTextTable *table = firstTable(laidOut);
    QVERIFY(table);
    const QList<Extent> extents = rowExtents(laidOut, *table);
    const qreal body = pages.body().height();

    bool naiveCutsARow = false;
    for (const Extent &e : extents)
        naiveCutsARow = naiveCutsARow || int(e.top / body) != int(e.bottom / body);
    QVERIFY2(naiveCutsARow, "the fixture must have a row that a plain cut every page would split");
    QVERIFY(pages.count() >= 4);

    const QList<PageSlice> &slices = pages.slices();
    for (int r = 0; r < extents.size(); ++r) {
        int shownOn = -1;
        for (int p = 0; p < slices.size(); ++p) {
            const bool inside = extents[r].top >= slices[p].top - 0.5 &&
                                extents[r].bottom <= slices[p].bottom + 0.5;
            const bool outside = extents[r].bottom <= slices[p].top + 0.5 ||
                                 extents[r].top >= slices[p].bottom - 0.5;
            QVERIFY2(inside || outside,
                     qPrintable(QStringLiteral("row %1 is cut by page %2").arg(r + 1).arg(p + 1)));
            if (inside && shownOn < 0)
                shownOn = p;
        }
        QVERIFY2(shownOn >= 0, qPrintable(QStringLiteral("row %1 is on no page").arg(r + 1)));
        // Every page after the one where the table starts shows the header row above it.
        if (r > 0 && shownOn > 0) {
            QVERIFY(slices[shownOn].headerHeight() > 0);
            QVERIFY(extents[0].top >= slices[shownOn].headerTop &&
                    extents[0].bottom <= slices[shownOn].headerBottom);
        }
    }
    for (int p = 0; p < slices.size(); ++p) {
        QVERIFY(slices[p].bottom - slices[p].top + slices[p].headerHeight() <= body + 0.5);
        if (p > 0)
            QVERIFY(slices[p].top >= slices[p - 1].bottom - 0.5);
    }
}

void TestDocumentPages::headingStaysWithWhatFollows()
{
    QPdfWriter writer(&m_sink);
    // Enough paragraphs to leave about a line free at the foot of the first page, tried
    // for a run of lengths so that one of them puts the heading right there.
    bool tried = false;
    for (int filler = 30; filler < 60; ++filler) {
        DocumentBuilder builder(QStringLiteral("Заголовок"), QStringLiteral("Файл"));
        for (int i = 0; i < filler; ++i)
            builder.paragraph(QStringLiteral("Абзац номер %1.").arg(i + 1));
        builder.heading(QStringLiteral("Санкции"));
        builder.table({QStringLiteral("Тип"), QStringLiteral("Наказание")},
                      {{QStringLiteral("штраф"), QStringLiteral("до ста тысяч рублей")}});
        const PrintDocument document = builder.take();
        const DocumentPages pages(*document.document, writer);
        const QTextDocument &laidOut = pages.laidOut();
        QTextBlock heading;
        for (QTextBlock b = laidOut.begin(); b.isValid(); b = b.next())
            if (b.text() == QStringLiteral("Санкции"))
                heading = b;
        const QRectF at = laidOut.documentLayout()->blockBoundingRect(heading);
        const QList<Extent> rows = rowExtents(laidOut, *firstTable(laidOut));
        const auto page = [&](qreal y) {
            for (int p = 0; p < pages.count(); ++p)
                if (y < pages.slices()[p].bottom)
                    return p;
            return -1;
        };
        // The case in point: a plain cut would leave the heading alone on the first page.
        const qreal body = pages.body().height();
        if (at.bottom() < body && rows[1].bottom > body) {
            tried = true;
            QCOMPARE(page(at.center().y()), page((rows[1].top + rows[1].bottom) / 2));
        }
    }
    QVERIFY2(tried, "no length of the filler put the heading at a page's foot");
}

QTEST_MAIN(TestDocumentPages)
#include "tst_documentpages.moc"
