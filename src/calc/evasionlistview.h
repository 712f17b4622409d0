#pragma once

#include <QTreeView>

class QMenu;

// The read-only list of an evasion group: whole rows, columns fitting the width, a
// context menu with the group's three commands and a double-click that edits.
class EvasionListView : public QTreeView {
    Q_OBJECT
public:
    explicit EvasionListView(QWidget *parent = nullptr);

    // The row the edit and delete commands act on; -1 when none is focused.
    int focusedRow() const;
    void focusRow(int row);

    QMenu *contextMenu() const { return m_menu; }

Q_SIGNALS:
    void addRequested();
    void editRequested();
    void deleteRequested();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QMenu *m_menu;
};
