// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/convictionlist.h"

ConvictionList::ConvictionList(QStringList captions, QObject *parent)
    : QAbstractTableModel(parent)
    , m_captions(std::move(captions))
{
    while (m_captions.size() < ConvictionRow::ColumnCount)
        m_captions.append(QString());
}

void ConvictionList::setRows(const QList<ConvictionRow> &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

void ConvictionList::insertTop(const ConvictionRow &row)
{
    beginInsertRows({}, 0, 0);
    m_rows.prepend(row);
    endInsertRows();
}

void ConvictionList::removeAt(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    beginRemoveRows({}, index, index);
    m_rows.removeAt(index);
    endRemoveRows();
}

void ConvictionList::clear()
{
    if (m_rows.isEmpty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void ConvictionList::setExpunged(int index, bool expunged)
{
    if (index < 0 || index >= m_rows.size() || m_rows[index].expunged == expunged)
        return;
    m_rows[index].expunged = expunged;
    const QModelIndex at = this->index(index, ConvictionRow::Expunged);
    Q_EMIT dataChanged(at, at, {Qt::CheckStateRole});
}

int ConvictionList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ConvictionList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(ConvictionRow::ColumnCount);
}

QVariant ConvictionList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const ConvictionRow &r = m_rows.at(index.row());
    const auto check = [](bool on) { return on ? Qt::Checked : Qt::Unchecked; };
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case ConvictionRow::Date:
            return r.date.isValid() ? r.date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
        case ConvictionRow::Article:
            return r.article;
        case ConvictionRow::Point:
            return r.point;
        case ConvictionRow::Heaviness:
            return r.heaviness;
        }
        return {};
    }
    if (role == Qt::CheckStateRole) {
        switch (index.column()) {
        case ConvictionRow::Deprivation:
            return check(r.deprivation);
        case ConvictionRow::Infancy:
            return check(r.infancy);
        case ConvictionRow::Respite:
            return check(r.respite);
        case ConvictionRow::Expunged:
            return check(r.expunged);
        }
    }
    return {};
}

QVariant ConvictionList::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Narrow columns cut their captions; the hint shows them whole.
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::ToolTipRole) &&
        section >= 0 && section < m_captions.size())
        return m_captions.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ConvictionList::flags(const QModelIndex &index) const
{
    // Rows change only through the conviction dialog: nothing is editable or checkable here.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void copyConvictions(const ConvictionList &from, ConvictionList &to)
{
    if (&from == &to)
        return;
    QList<ConvictionRow> rows;
    rows.reserve(from.rows().size());
    for (const ConvictionRow &r : from.rows())
        rows.prepend(r);
    to.setRows(rows);
}
