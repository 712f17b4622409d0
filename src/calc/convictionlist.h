// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/convictionrow.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// A list of prior convictions as a read-only table: one column per ConvictionRow
// position, dates as dd.MM.yyyy, the four flags as check boxes. Rows are addressed by
// number; new and edited rows go to the top.
class ConvictionList : public QAbstractTableModel {
    Q_OBJECT
public:
    // The eight captions, in column order.
    explicit ConvictionList(QStringList captions, QObject *parent = nullptr);

    const QList<ConvictionRow> &rows() const { return m_rows; }
    void setRows(const QList<ConvictionRow> &rows);
    ConvictionRow row(int index) const { return m_rows.value(index); }
    void insertTop(const ConvictionRow &row);
    void removeAt(int index);
    void clear();
    // The only column the program itself writes.
    void setExpunged(int index, bool expunged);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QStringList m_captions;
    QList<ConvictionRow> m_rows;
};

// The copy command between the two lists: `to` is emptied, then every row of `from`,
// first to last, is put at the top of `to`, so `to` holds them in reverse order. The
// expunged column is copied as it stands.
void copyConvictions(const ConvictionList &from, ConvictionList &to);
