// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class ReferencePage;
class Taddrecstat_frm;
class TDM;

// The nine editing commands of the Code: add, edit and delete an article, a point or a
// sanction. They act on the current records of the reference page, whichever section
// is shown, through the article editor and the point and sanction editors it opens,
// and bring the reference page's lists up to date afterwards. The main window owns the
// actions, menus and toolbar, and connects them here.
class EditingCommands : public QObject {
    Q_OBJECT
public:
    // The article editor is made after the main window: it is asked for at each command.
    using EditorSource = std::function<Taddrecstat_frm *()>;

    EditingCommands(TDM *dm, EditorSource editor, QObject *parent = nullptr);

    void setReferencePage(ReferencePage *page) { m_page = page; }
    // The reference page's ref_stat, when there is a page.
    void ref_stat();

    void dxBarButton15Click(); // add article
    void dxBarButton17Click(); // edit article
    void dxBarButton16Click(); // delete article
    void dxBarButton5Click();  // add sanction
    void dxBarButton7Click();  // edit sanction
    void dxBarButton6Click();  // delete sanction
    void dxBarButton18Click(); // add point
    void dxBarButton20Click(); // edit point
    void dxBarButton19Click(); // delete point

private:
    Taddrecstat_frm *editor() const { return m_editor ? m_editor() : nullptr; }

    TDM *m_dm;
    EditorSource m_editor;
    QPointer<ReferencePage> m_page;
};
