#pragma once

#include <QTreeView>

class QAction;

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
