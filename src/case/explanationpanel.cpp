#include "case/explanationpanel.h"

#include "law/explanation.h"

CaseExplanationPanel::CaseExplanationPanel(QWidget *parent)
    : QTextBrowser(parent)
{
    setReadOnly(true);
    setOpenLinks(false);
}

void CaseExplanationPanel::setSteps(const QList<law::Step> &steps, const QStringList &highlight)
{
    m_steps = steps;
    setHtml(law::stepsToHtml(steps, highlight));
}
