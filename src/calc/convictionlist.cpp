#include "calc/convictionlist.h"

#include <QHeaderView>
#include <QMouseEvent>

ConvictionList::ConvictionList(const QStringList &captions, QObject *parent)
    : QAbstractTableModel(parent), m_captions(captions)
{
}

void ConvictionList::setRows(const QList<ConvictionRow> &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

void ConvictionList::insertTop(const ConvictionRow &row)
{
    beginInsertRows(QModelIndex(), 0, 0);
    m_rows.prepend(row);
    endInsertRows();
}

void ConvictionList::removeAt(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    beginRemoveRows(QModelIndex(), index, index);
    m_rows.removeAt(index);
    endRemoveRows();
}

void ConvictionList::clear()
{
    setRows({});
}

int ConvictionList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ConvictionList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ConvictionRow::ColumnCount;
}

QVariant ConvictionList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ConvictionRow &r = m_rows.at(index.row());
    const auto flag = [role](bool value) -> QVariant {
        if (role == Qt::CheckStateRole)
            return value ? Qt::Checked : Qt::Unchecked;
        return {};
    };
    switch (index.column()) {
    case ConvictionRow::Date:
        if (role == Qt::DisplayRole)
            return r.date.isValid() ? r.date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
        return {};
    case ConvictionRow::Article:
        return role == Qt::DisplayRole ? QVariant(r.article) : QVariant();
    case ConvictionRow::Point:
        return role == Qt::DisplayRole ? QVariant(r.point) : QVariant();
    case ConvictionRow::Heaviness:
        return role == Qt::DisplayRole ? QVariant(r.heaviness) : QVariant();
    case ConvictionRow::Deprivation:
        return flag(r.deprivation);
    case ConvictionRow::Infancy:
        return flag(r.infancy);
    case ConvictionRow::Respite:
        return flag(r.respite);
    case ConvictionRow::Expunged:
        return flag(r.expunged);
    }
    return {};
}

QVariant ConvictionList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_captions.size())
        return m_captions.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ConvictionList::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void copyConvictions(const ConvictionList &from, ConvictionList &to)
{
    QList<ConvictionRow> rows;
    rows.reserve(from.rows().size());
    for (const ConvictionRow &row : from.rows())
        rows.prepend(row);
    to.setRows(rows);
}

ConvictionListView::ConvictionListView(QWidget *parent)
    : QTreeView(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setSectionResizeMode(QHeaderView::Stretch);
    header()->setDefaultAlignment(Qt::AlignCenter);
}

void ConvictionListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeView::mouseDoubleClickEvent(event);
    if (indexAt(event->position().toPoint()).isValid())
        Q_EMIT rowDoubleClicked();
}
