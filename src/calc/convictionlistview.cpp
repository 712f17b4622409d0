// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/convictionlistview.h"

#include "calc/convictionlist.h"
#include "platform/widgets/columnsmenu.h"

#include <QHeaderView>

ConvictionListView::ConvictionListView(ConvictionList *list, QWidget *parent)
    : RowListView(parent)
{
    setModel(list);

    QHeaderView *h = header();
    h->setStretchLastSection(false);
    h->setSectionsMovable(true);
    // A date and a category are read whole; the other columns share what is left.
    h->setSectionResizeMode(ConvictionRow::Date, QHeaderView::ResizeToContents);
    h->setSectionResizeMode(ConvictionRow::Heaviness, QHeaderView::ResizeToContents);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // A new or edited row lands at the top: it becomes the focused one.
    connect(list, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first) { setCurrentIndex(model()->index(first, 0)); });
}

void ConvictionListView::setColumnsHideable(bool hideable)
{
    QHeaderView *h = header();
    h->setContextMenuPolicy(hideable ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    disconnect(h, &QHeaderView::customContextMenuRequested, this, nullptr);
    if (hideable)
        connect(h, &QHeaderView::customContextMenuRequested, this,
                [h](const QPoint &pos) { showColumnsMenu(h, pos); });
}
