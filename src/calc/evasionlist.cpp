// SPDX-License-Identifier: GPL-3.0-or-later
#include "evasionlist.h"

#include <QLocale>

EvasionList::EvasionList(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void EvasionList::insertTop(const EvasionPeriod &period)
{
    beginInsertRows(QModelIndex(), 0, 0);
    m_rows.prepend(period);
    endInsertRows();
}

void EvasionList::removeAt(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    beginRemoveRows(QModelIndex(), index, index);
    m_rows.removeAt(index);
    endRemoveRows();
}

int EvasionList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int EvasionList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant EvasionList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const EvasionPeriod &period = m_rows.at(index.row());
    const QDate date = index.column() == Start ? period.start : period.end;
    if (role == Qt::EditRole)
        return date;
    return QLocale().toString(date, QLocale::ShortFormat);
}

QVariant EvasionList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Start:
        return QStringLiteral("с");
    case End:
        return QStringLiteral("по");
    }
    return {};
}
