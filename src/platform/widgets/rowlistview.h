// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTreeView>

class QAction;

// What every list of the program's rows shares, whether they come from the Code or
// not: rows, not a tree; whole rows selected one at a time; no cell typed into; the
// columns kept within the list's width.
void setUpRowView(QTreeView *view);

// A read-only list of rows the program keeps itself (not a dataset): whole rows are
// selected, the user never types into a cell, the context menu offers the list's own
// commands and a double-click on a row runs the edit command.
class RowListView : public QTreeView {
    Q_OBJECT
public:
    explicit RowListView(QWidget *parent = nullptr);

    // The three commands of the context menu, in this order; `edit` also answers a
    // double-click on a row.
    void setCommands(QAction *add, QAction *edit, QAction *remove);
    // The focused row, -1 when none.
    int focusedRow() const;
    void focusRow(int row);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QAction *m_edit = nullptr;
};
