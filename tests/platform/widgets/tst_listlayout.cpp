// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/data/apperror.h"
#include "platform/data/listlayout.h"
#include "platform/widgets/listlayoutview.h"

#include <QFile>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

// A list of three columns "№", "Название", "Дата" with rows 2, 10, 1.
struct SmallList {
    QStandardItemModel model{0, 3};
    QTreeView view;

    SmallList()
    {
        model.setHorizontalHeaderLabels(
            {QStringLiteral("№"), QStringLiteral("Название"), QStringLiteral("Дата")});
        for (int n : {2, 10, 1}) {
            auto *number = new QStandardItem;
            number->setData(n, Qt::DisplayRole);
            model.appendRow(
                {number, new QStandardItem(QStringLiteral("Статья %1").arg(n)), new QStandardItem});
        }
        view.setModel(&model);
        view.header()->setStretchLastSection(false);
        view.header()->setSortIndicator(-1, Qt::AscendingOrder);
        view.setSortingEnabled(true);
    }

    QHeaderView *header() const { return view.header(); }
    QList<int> firstColumn() const
    {
        QList<int> values;
        for (int r = 0; r < model.rowCount(); ++r)
            values.append(view.model()->index(r, 0).data().toInt());
        return values;
    }
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class TestListLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTripThroughTheFile();
    void missingFileGivesNothing();
    void damagedFileChangesNothingItCannotMean_data();
    void damagedFileChangesNothingItCannotMean();
    void listsAreFoundByTheirOwnOrTheirModelsName();
    void listThatMayNotBeSortedKeepsItsRowOrder();
    void unwritableFileIsReported();
};

void TestListLayout::roundTripThroughTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("view1.ini"));
    {
        SmallList list;
        list.header()->moveSection(2, 0); // Дата, №, Название
        list.header()->resizeSection(1, 211);
        list.header()->setSectionHidden(0, true);
        list.view.sortByColumn(0, Qt::DescendingOrder);
        ListLayoutFile::write(path, ListLayoutView::capture(&list.view));
    }
    const std::optional<ListLayout> stored = ListLayoutFile::read(path, 3);
    QVERIFY(stored);

    SmallList list;
    ListLayoutView::apply(&list.view, *stored);
    QHeaderView *h = list.header();
    QCOMPARE(h->logicalIndex(0), 2);
    QCOMPARE(h->logicalIndex(1), 0);
    QCOMPARE(h->logicalIndex(2), 1);
    QCOMPARE(h->sectionSize(1), 211);
    QVERIFY(h->isSectionHidden(0));
    QVERIFY(!h->isSectionHidden(1) && !h->isSectionHidden(2));
    QCOMPARE(h->sortIndicatorSection(), 0);
    QCOMPARE(h->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(list.firstColumn(), (QList<int>{10, 2, 1}));
    QCOMPARE(ListLayoutView::capture(&list.view), *stored);
}

void TestListLayout::missingFileGivesNothing()
{
    QTemporaryDir dir;
    QVERIFY(!ListLayoutFile::read(dir.filePath(QStringLiteral("view1.ini")), 3));
}

void TestListLayout::damagedFileChangesNothingItCannotMean_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<int>>("order"); // logical index at each place
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<bool>>("hidden");
    QTest::addColumn<int>("sort");

    // One column's section: its stored caption and whatever else the row gives it.
    const auto column = [](int c, const char *caption, const char *rest = "") {
        return QByteArray("[column") + QByteArray::number(c) + "]\ncaption=" + caption + "\n" +
               rest;
    };
    const auto ours = [&](const char *a = "", const char *b = "", const char *c = "") {
        return column(0, "№", a) + column(1, "Название", b) + column(2, "Дата", c);
    };
    const QList<int> builtIn = {0, 1, 2};
    const QList<bool> shown = {false, false, false};
    const QList<int> widths = {100, 100, 100};

    QTest::newRow("binary junk") << QByteArray("\x00\xFF\x01[\n=\x80", 8) << builtIn << widths
                                 << shown << -1;
    QTest::newRow("huge count, nothing else")
        << QByteArray("[list]\ncolumns=2147483647\nsort_column=2147483647\n") << builtIn << widths
        << shown << -1;
    QTest::newRow("two columns at one place: order ignored, widths taken")
        << "[list]\ncolumns=3\n" + ours("position=1\nwidth=70\n", "position=1\n", "position=0\n")
        << builtIn << QList<int>{70, 100, 100} << shown << -1;
    QTest::newRow("a width beyond any screen, a negative one")
        << "[list]\ncolumns=3\n" + ours("width=99999999\n", "width=-5\n") << builtIn
        << QList<int>{10000, 100, 100} << shown << -1;
    QTest::newRow("every column hidden: all stay shown")
        << "[list]\ncolumns=3\n" + ours("hidden=1\n", "hidden=1\n", "hidden=1\n") << builtIn
        << widths << shown << -1;
    QTest::newRow("another list's columns: nothing applied")
        << "[list]\ncolumns=3\nsort_column=1\n" +
               column(0, "Тип", "position=2\nwidth=30\nhidden=1\n") +
               column(1, "Условие", "position=1\n") + column(2, "Наказание", "position=0\n")
        << builtIn << widths << shown << -1;
    QTest::newRow("one column renamed: the others still follow the file")
        << "[list]\ncolumns=3\nsort_column=0\n" + column(0, "Номер", "position=2\nwidth=30\n") +
               column(1, "Название", "position=0\nwidth=150\n") +
               column(2, "Дата", "position=1\nhidden=1\n")
        << builtIn << QList<int>{100, 150, 100} << QList<bool>{false, false, true} << -1;
    QTest::newRow("hand-written in another letter case")
        << QByteArray("[LIST]\nColumns=3\nSORT_COLUMN=2\nsort_order=DESCENDING\n"
                      "[Column0]\nCaption=№\nPOSITION=1\n[COLUMN1]\ncaption=Название\nposition=2\n"
                      "[column2]\ncaption=Дата\nposition=0\n")
        << QList<int>{2, 0, 1} << widths << shown << 2;
}

void TestListLayout::damagedFileChangesNothingItCannotMean()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, order);
    QFETCH(QList<int>, widths);
    QFETCH(QList<bool>, hidden);
    QFETCH(int, sort);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("view1.ini"));
    // The rows are UTF-8; a hand-edited file is saved with its mark.
    writeFile(path, QByteArray("\xEF\xBB\xBF") + file);
    SmallList list;
    for (int c = 0; c < 3; ++c)
        list.header()->resizeSection(c, 100);
    const std::optional<ListLayout> stored = ListLayoutFile::read(path, 3);
    QVERIFY(stored);
    ListLayoutView::apply(&list.view, *stored);

    for (int v = 0; v < 3; ++v)
        QCOMPARE(list.header()->logicalIndex(v), order.at(v));
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(list.header()->isSectionHidden(c), hidden.at(c));
        if (!hidden.at(c))
            QCOMPARE(list.header()->sectionSize(c), widths.at(c));
    }
    QCOMPARE(list.header()->sortIndicatorSection(), sort);
}

void TestListLayout::listsAreFoundByTheirOwnOrTheirModelsName()
{
    QWidget window;
    SmallList named;
    named.view.setObjectName(QStringLiteral("cxGridTableView2"));
    named.view.setParent(&window);

    // A grid over a dataset carries the list's name on its model, behind a sorting proxy.
    QStandardItemModel model(1, 2);
    model.setObjectName(QStringLiteral("cxGrid9cxGridDBTableView2"));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    auto *grid = new QTreeView(&window);
    grid->setObjectName(QStringLiteral("cxGrid9"));
    grid->setModel(&proxy);

    QCOMPARE(ListLayoutView::find(&window, QStringLiteral("cxGridTableView2")), &named.view);
    QCOMPARE(ListLayoutView::find(&window, QStringLiteral("cxGrid9cxGridDBTableView2")), grid);
    QCOMPARE(ListLayoutView::find(&window, QStringLiteral("cxGrid6TableView1")), nullptr);
    named.view.setParent(nullptr);
}

void TestListLayout::listThatMayNotBeSortedKeepsItsRowOrder()
{
    // Lists addressed by row number must not be reordered by a layout file.
    QStandardItemModel model(3, 1);
    model.setHorizontalHeaderLabels({QStringLiteral("Дата")});
    for (int r = 0; r < 3; ++r)
        model.setData(model.index(r, 0), 3 - r);
    QTableView table;
    table.setModel(&model);
    ListLayout layout;
    layout.columns = {{QStringLiteral("Дата"), 0, 80, false}};
    layout.sortColumn = 0;
    ListLayoutView::apply(&table, layout);
    QCOMPARE(table.horizontalHeader()->sectionSize(0), 80);
    QCOMPARE(model.index(0, 0).data().toInt(), 3);
    QCOMPARE(ListLayoutView::capture(&table).sortColumn, -1);
}

void TestListLayout::unwritableFileIsReported()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings/view1.ini")); // no such folder
    try {
        ListLayoutFile::write(path, ListLayout());
        QFAIL("no error");
    } catch (const AppError &error) {
        QVERIFY2(error.text().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path)),
                 qPrintable(error.text()));
    }
}

QTEST_MAIN(TestListLayout)
#include "tst_listlayout.moc"
