// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "law/explanation.h"

#include <QTextBrowser>

// The read-only panel under a calculator's result: how the result was reached, with the
// articles and editions, and a line for each case where the law gives another answer.
// One class for every page; the text comes from law::explanationToHtml.
class ExplanationPanel : public QTextBrowser {
    Q_OBJECT
public:
    explicit ExplanationPanel(const QString &objectName, QWidget *parent = nullptr);

    // Shows the explanation; the panel hides itself while there is none.
    void setExplanation(const law::Explanation &explanation);
    const law::Explanation &explanation() const { return m_explanation; }

    QSize sizeHint() const override;

private:
    law::Explanation m_explanation;
};
