// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "profile/personprofile.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStyledItemDelegate>

class QComboBox;

// The rows of the characteristics list: the names are given, only the answers are
// typed or chosen in place.
class CharacteristicsList : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Title = 0, Value = 1, ColumnCount = 2 };

    explicit CharacteristicsList(QObject *parent = nullptr);

    const QList<CharacteristicRow> &rows() const { return m_rows; }
    void setRows(const QList<CharacteristicRow> &rows);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<CharacteristicRow> m_rows;
};

// The answer column's editor: an editable drop-down offering the items of `variants`
// (a hidden box that the catalogue fills), which also takes any typed text.
class CharacteristicAnswerDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CharacteristicAnswerDelegate(QComboBox *variants, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    QComboBox *m_variants;
};
