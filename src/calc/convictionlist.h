#pragma once

#include "calc/convictionrow.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QTreeView>

// The rows of a conviction list in their stored order; the user changes them only
// through the conviction dialog, never in the list itself.
class ConvictionList : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ConvictionList(const QStringList &captions, QObject *parent = nullptr);

    const QList<ConvictionRow> &rows() const { return m_rows; }
    void setRows(const QList<ConvictionRow> &rows);
    const ConvictionRow &row(int index) const { return m_rows.at(index); }
    void insertTop(const ConvictionRow &row);
    void removeAt(int index);
    void clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QStringList m_captions;
    QList<ConvictionRow> m_rows;
};

// The copy commands between the two lists: `to` ends with the rows of `from` in reverse
// order, each as it was, "expunged" included.
void copyConvictions(const ConvictionList &from, ConvictionList &to);

// A read-only view of a conviction list whose columns share the list's width.
class ConvictionListView : public QTreeView {
    Q_OBJECT
public:
    explicit ConvictionListView(QWidget *parent = nullptr);

Q_SIGNALS:
    void rowDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
