// SPDX-License-Identifier: GPL-3.0-or-later
#include "case/caselistmodel.h"

CaseListModel::CaseListModel(QStringList captions, Count count, Cell cell, QObject *parent)
    : QAbstractTableModel(parent)
    , m_captions(std::move(captions))
    , m_count(std::move(count))
    , m_cell(std::move(cell))
{
}

// The model keeps no copy of the rows, so a change can only be told as a full reset. Views drop
// their selection and ask again for the count and for every cell. The page saves and restores the
// focused row around this call.
void CaseListModel::refresh()
{
    beginResetModel();
    endResetModel();
}

int CaseListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table, so any valid parent has no children.
    return parent.isValid() ? 0 : m_count();
}

int CaseListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant CaseListModel::data(const QModelIndex &index, int role) const
{
    // The count is asked again here because a view may still hold an index from before the last
    // reset. Rows past the count get an empty value and never reach the page's cell function.
    if (!index.isValid() || index.row() >= m_count())
        return {};
    return m_cell(index.row(), index.column(), role);
}

QVariant CaseListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Narrow columns cut their captions; the hint shows them whole.
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::ToolTipRole) &&
        section >= 0 && section < m_captions.size())
        return m_captions.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags CaseListModel::flags(const QModelIndex &index) const
{
    // Rows change only through the page's dialogs.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
