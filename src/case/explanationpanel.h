#pragma once

#include "law/answer.h"

#include <QStringList>
#include <QTextBrowser>

// The case page's explanation panel: read-only, it shows the steps of the answer chosen
// on the page as law::stepsToHtml() words them, the answer itself in bold above them.
// Kept small and on its own so that the calculators' shared explanation panel can take
// its place (casepage.h names the class once).
class CaseExplanationPanel : public QTextBrowser {
    Q_OBJECT
public:
    explicit CaseExplanationPanel(QWidget *parent = nullptr);

    void setSteps(const QList<law::Step> &steps, const QStringList &highlight = {});
    const QList<law::Step> &steps() const { return m_steps; }

private:
    QList<law::Step> m_steps;
};
