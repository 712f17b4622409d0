// SPDX-License-Identifier: GPL-3.0-or-later
#include "editingcommands.h"

#include "reference/addrecstat_frm.h"
#include "reference/referencepage.h"

#include "db/dm.h"
#include "platform/data/dataset.h"

EditingCommands::EditingCommands(TDM *dm, EditorSource editor, QObject *parent)
    : QObject(parent)
    , m_dm(dm)
    , m_editor(std::move(editor))
{
}

void EditingCommands::ref_stat()
{
    if (m_page)
        m_page->ref_stat();
}

void EditingCommands::dxBarButton15Click()
{
    Taddrecstat_frm *addrecstat_frm = editor();
    if (!m_dm || !addrecstat_frm)
        return;
    Dataset *articles = m_dm->adsmain;
    const QVariant previous = articles->value(QStringLiteral("GUID"));
    // Stored with its key before the editor opens, so that the points and sanctions
    // saved in the editor have their owner in the file.
    articles->insert();
    finishEditing(*articles, true);
    const QVariant key = articles->value(QStringLiteral("GUID"));
    articles->edit();
    if (addrecstat_frm->editRecord(*articles) != EditorDialog::SaveAndClose &&
        articles->value(QStringLiteral("GUID")) == key) {
        // Given up: the new article goes again unless something was saved under it.
        bool empty = m_dm->adspunkt->recordCount() == 0;
        if (empty) {
            m_dm->linkSanctionsTo(articles);
            empty = m_dm->adsSankciy->recordCount() == 0;
        }
        if (empty) {
            articles->remove();
            if (!previous.isNull())
                articles->locate(QStringLiteral("GUID"), previous);
        }
    }
    ref_stat();
}

void EditingCommands::dxBarButton17Click()
{
    Taddrecstat_frm *addrecstat_frm = editor();
    if (!m_dm || !addrecstat_frm)
        return;
    Dataset *articles = m_dm->adsmain;
    if (articles->recordCount() == 0) {
        dxBarButton15Click();
        return;
    }
    articles->edit();
    addrecstat_frm->editRecord(*articles);
    ref_stat();
}

void EditingCommands::dxBarButton16Click()
{
    if (!m_dm)
        return;
    Dataset *articles = m_dm->adsmain;
    if (articles->recordCount() > 0 && EditorDialog::confirmDelete())
        articles->remove();
}

void EditingCommands::dxBarButton5Click()
{
    Taddrecstat_frm *addrecstat_frm = editor();
    if (!addrecstat_frm)
        return;
    addrecstat_frm->addSanction();
    ref_stat();
}

void EditingCommands::dxBarButton7Click()
{
    // On an empty list this adds, and a first sanction of the article's own hides the
    // points list just as adding one does.
    Taddrecstat_frm *addrecstat_frm = editor();
    if (addrecstat_frm && addrecstat_frm->editSanction())
        ref_stat();
}

void EditingCommands::dxBarButton6Click()
{
    Taddrecstat_frm *addrecstat_frm = editor();
    if (!addrecstat_frm)
        return;
    addrecstat_frm->deleteSanction();
    ref_stat();
}

void EditingCommands::dxBarButton18Click()
{
    if (Taddrecstat_frm *addrecstat_frm = editor())
        addrecstat_frm->cxButton3Click();
}

void EditingCommands::dxBarButton20Click()
{
    if (Taddrecstat_frm *addrecstat_frm = editor())
        addrecstat_frm->cxButton2Click();
}

void EditingCommands::dxBarButton19Click()
{
    if (Taddrecstat_frm *addrecstat_frm = editor())
        addrecstat_frm->cxButton1Click();
}
