// SPDX-License-Identifier: GPL-3.0-or-later
#include "rowlistview.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>

void setUpRowView(QTreeView *view)
{
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setAllColumnsShowFocus(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

RowListView::RowListView(QWidget *parent)
    : QTreeView(parent)
{
    setUpRowView(this);
    setUniformRowHeights(true);
    header()->setSectionResizeMode(QHeaderView::Stretch);
}

void RowListView::setCommands(QAction *add, QAction *edit, QAction *remove)
{
    for (QAction *a : actions())
        removeAction(a);
    addActions({add, edit, remove});
    m_edit = edit;
}

int RowListView::focusedRow() const
{
    const QModelIndex at = currentIndex();
    return at.isValid() ? at.row() : -1;
}

void RowListView::focusRow(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                  QItemSelectionModel::Rows);
}

void RowListView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex at = indexAt(viewport()->mapFrom(this, event->pos()));
    if (at.isValid())
        focusRow(at.row());
    if (!actions().isEmpty())
        QMenu::exec(actions(), event->globalPos(), nullptr, this);
}

void RowListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeView::mouseDoubleClickEvent(event);
    if (indexAt(event->position().toPoint()).isValid() && m_edit)
        m_edit->trigger();
}
