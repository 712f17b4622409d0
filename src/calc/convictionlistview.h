#pragma once

#include <QTreeView>

class ConvictionList;

// A read-only view of a conviction list: whole rows selected, columns that share the
// width, the flags as check boxes. The context menu shows the view's actions; a
// double-click on a row triggers the edit action.
class ConvictionListView : public QTreeView {
    Q_OBJECT
public:
    explicit ConvictionListView(ConvictionList *list, QWidget *parent = nullptr);

    // The three commands of the context menu; `edit` also answers a double-click.
    void setCommands(QAction *add, QAction *edit, QAction *remove);
    // Columns shown and hidden from the header's menu.
    void setColumnsHideable(bool hideable);
    // The focused row, -1 when none.
    int focusedRow() const;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QAction *m_edit = nullptr;
};
