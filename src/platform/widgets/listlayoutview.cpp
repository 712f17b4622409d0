// SPDX-License-Identifier: GPL-3.0-or-later
#include "listlayoutview.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

namespace {

// Wider than any screen; a larger stored width is damage, not a wish.
constexpr int kMaxWidth = 10000;

bool sortingEnabled(const QAbstractItemView *view)
{
    if (const auto *tree = qobject_cast<const QTreeView *>(view))
        return tree->isSortingEnabled();
    if (const auto *table = qobject_cast<const QTableView *>(view))
        return table->isSortingEnabled();
    return false;
}

QString captionOf(const QAbstractItemView *view, int column)
{
    return view->model()->headerData(column, Qt::Horizontal).toString().trimmed();
}

bool modelCarriesName(const QAbstractItemModel *model, const QString &name)
{
    while (model) {
        if (model->objectName() == name)
            return true;
        const auto *proxy = qobject_cast<const QAbstractProxyModel *>(model);
        model = proxy ? proxy->sourceModel() : nullptr;
    }
    return false;
}

} // namespace

namespace ListLayoutView {

QHeaderView *columnHeader(const QAbstractItemView *view)
{
    if (const auto *tree = qobject_cast<const QTreeView *>(view))
        return tree->header();
    if (const auto *table = qobject_cast<const QTableView *>(view))
        return table->horizontalHeader();
    return nullptr;
}

QAbstractItemView *find(const QObject *root, const QString &name)
{
    if (!root || name.isEmpty())
        return nullptr;
    const QList<QAbstractItemView *> views = root->findChildren<QAbstractItemView *>();
    for (QAbstractItemView *view : views)
        if (view->objectName() == name && columnHeader(view) && view->model())
            return view;
    for (QAbstractItemView *view : views)
        if (columnHeader(view) && modelCarriesName(view->model(), name))
            return view;
    return nullptr;
}

ListLayout capture(const QAbstractItemView *view)
{
    ListLayout layout;
    const QHeaderView *h = columnHeader(view);
    if (!h || !view->model())
        return layout;
    for (int c = 0; c < h->count(); ++c) {
        ColumnLayout column;
        column.caption = captionOf(view, c);
        column.position = h->visualIndex(c);
        column.hidden = h->isSectionHidden(c);
        column.width = column.hidden ? 0 : h->sectionSize(c);
        layout.columns.append(column);
    }
    if (sortingEnabled(view) && h->isSortIndicatorShown()) {
        const int section = h->sortIndicatorSection();
        if (section >= 0 && section < h->count()) {
            layout.sortColumn = section;
            layout.descending = h->sortIndicatorOrder() == Qt::DescendingOrder;
        }
    }
    return layout;
}

void apply(QAbstractItemView *view, const ListLayout &layout)
{
    QHeaderView *h = columnHeader(view);
    if (!h || !view->model())
        return;
    const int n = qMin<int>(h->count(), layout.columns.size());
    QList<bool> fits(n);
    for (int c = 0; c < n; ++c)
        fits[c] = layout.columns.at(c).caption == captionOf(view, c);

    // Hiding every column would leave nothing to click for showing one again.
    bool anyShown = false;
    for (int c = 0; c < h->count(); ++c)
        anyShown =
            anyShown || (c < n && fits[c] ? !layout.columns.at(c).hidden : !h->isSectionHidden(c));
    for (int c = 0; c < n; ++c) {
        if (!fits[c])
            continue;
        const ColumnLayout &column = layout.columns.at(c);
        if (anyShown)
            h->setSectionHidden(c, column.hidden);
        // A stretched or fixed column takes its width from the list, not from the user.
        if (column.width > 0 && h->sectionResizeMode(c) == QHeaderView::Interactive)
            h->resizeSection(c, qBound(h->minimumSectionSize(), column.width, kMaxWidth));
    }

    if (n == h->count()) {
        QList<int> atPosition(n, -1);
        bool whole = true;
        for (int c = 0; c < n && whole; ++c) {
            const int position = layout.columns.at(c).position;
            whole = fits[c] && position >= 0 && position < n && atPosition[position] < 0;
            if (whole)
                atPosition[position] = c;
        }
        if (whole)
            for (int v = 0; v < n; ++v)
                h->moveSection(h->visualIndex(atPosition[v]), v);
    }

    const int sort = layout.sortColumn;
    // With sorting on, the view sorts its rows whenever the indicator moves.
    if (sortingEnabled(view) && sort >= 0 && sort < n && fits[sort])
        h->setSortIndicator(sort, layout.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

} // namespace ListLayoutView
