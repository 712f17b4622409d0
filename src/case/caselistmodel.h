// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

// A read-only table over rows the case page keeps itself: the page says how many rows
// there are and what each cell shows, and calls refresh() after every change.
class CaseListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Count = std::function<int()>;
    // The value of a cell for a role: the display text, or a check state for a flag.
    using Cell = std::function<QVariant(int row, int column, int role)>;

    CaseListModel(QStringList captions, Count count, Cell cell, QObject *parent = nullptr);

    // The rows changed: the views read them again.
    void refresh();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QStringList m_captions;
    Count m_count;
    Cell m_cell;
};
