// SPDX-License-Identifier: GPL-3.0-or-later
#include "explanationpanel.h"

ExplanationPanel::ExplanationPanel(const QString &objectName, QWidget *parent)
    : QTextBrowser(parent)
{
    setObjectName(objectName);
    setReadOnly(true);
    setOpenLinks(false);
    setFrameShape(QFrame::StyledPanel);
    // The page's own colours: it reads as part of the page, not as a box to type into.
    setBackgroundRole(QPalette::Window);
    viewport()->setBackgroundRole(QPalette::Window);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(fontMetrics().lineSpacing() * 4);
    document()->setDocumentMargin(4);
    // Nothing to explain until the page has an answer.
    setVisible(false);
}

void ExplanationPanel::setExplanation(const law::Explanation &explanation)
{
    m_explanation = explanation;
    setHtml(law::explanationToHtml(explanation));
    setVisible(!explanation.isEmpty());
}

QSize ExplanationPanel::sizeHint() const
{
    return {QTextBrowser::sizeHint().width(), fontMetrics().lineSpacing() * 8};
}
