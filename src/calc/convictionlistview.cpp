#include "calc/convictionlistview.h"

#include "calc/convictionlist.h"
#include "platform/columnsmenu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>

ConvictionListView::ConvictionListView(ConvictionList *list, QWidget *parent)
    : QTreeView(parent)
{
    setModel(list);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::DefaultContextMenu);

    QHeaderView *h = header();
    h->setStretchLastSection(false);
    h->setSectionsMovable(true);
    h->setSectionResizeMode(QHeaderView::Stretch);
    // A date and a category are read whole; the other columns share what is left.
    h->setSectionResizeMode(ConvictionRow::Date, QHeaderView::ResizeToContents);
    h->setSectionResizeMode(ConvictionRow::Heaviness, QHeaderView::ResizeToContents);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // A new or edited row lands at the top: it becomes the focused one.
    connect(list, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first) { setCurrentIndex(model()->index(first, 0)); });
}

void ConvictionListView::setCommands(QAction *add, QAction *edit, QAction *remove)
{
    for (QAction *a : actions())
        removeAction(a);
    addActions({add, edit, remove});
    m_edit = edit;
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

int ConvictionListView::focusedRow() const
{
    const QModelIndex at = currentIndex();
    return at.isValid() ? at.row() : -1;
}

void ConvictionListView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex at = indexAt(viewport()->mapFrom(this, event->pos()));
    if (at.isValid())
        setCurrentIndex(at);
    if (!actions().isEmpty())
        QMenu::exec(actions(), event->globalPos(), nullptr, this);
}

void ConvictionListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeView::mouseDoubleClickEvent(event);
    if (indexAt(event->position().toPoint()).isValid() && m_edit)
        m_edit->trigger();
}
