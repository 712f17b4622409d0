// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "limitation.h"

#include <QAbstractTableModel>
#include <QList>

// The evasion periods of one limitation group, addressed by row and column. The list
// is read-only in place: its rows change only through the group's commands, so every
// row has passed the two-date dialog's checks.
class EvasionList : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Start = 0, End = 1, ColumnCount = 2 };

    explicit EvasionList(QObject *parent = nullptr);

    const QList<EvasionPeriod> &rows() const { return m_rows; }
    EvasionPeriod row(int index) const { return m_rows.at(index); }
    // New and edited periods go to the top; the list keeps no order of its own.
    void insertTop(const EvasionPeriod &period);
    void removeAt(int index);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<EvasionPeriod> m_rows;
};
