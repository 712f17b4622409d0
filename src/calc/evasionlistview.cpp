#include "evasionlistview.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>

EvasionListView::EvasionListView(QWidget *parent)
    : QTreeView(parent)
    , m_menu(new QMenu(this))
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionResizeMode(QHeaderView::Stretch);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header()->setSectionsMovable(false);

    m_menu->setObjectName(QStringLiteral("evasionMenu"));
    const struct {
        const char *name;
        QString caption;
        void (EvasionListView::*signal)();
    } items[] = {
        {"addPeriod", QStringLiteral("Добавить"), &EvasionListView::addRequested},
        {"editPeriod", QStringLiteral("Редактировать"), &EvasionListView::editRequested},
        {"deletePeriod", QStringLiteral("Удалить"), &EvasionListView::deleteRequested},
    };
    for (const auto &item : items) {
        QAction *action = m_menu->addAction(item.caption);
        action->setObjectName(QString::fromLatin1(item.name));
        connect(action, &QAction::triggered, this, item.signal);
    }
}

int EvasionListView::focusedRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void EvasionListView::focusRow(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                  QItemSelectionModel::Rows);
}

void EvasionListView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex at = indexAt(viewport()->mapFrom(this, event->pos()));
    if (at.isValid())
        focusRow(at.row());
    m_menu->exec(event->globalPos());
}

void EvasionListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeView::mouseDoubleClickEvent(event);
    if (indexAt(event->position().toPoint()).isValid())
        Q_EMIT editRequested();
}
