// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "law/answer.h"

#include <QList>
#include <QString>

// The one place where steps become text: the explanation panels, a printout and an
// export all show steps through these.
namespace law {

// What an explanation panel, a printout or an export shows under an answer: the lines
// where the law gives another answer than the one shown ("По действующей редакции: …"),
// then the steps that led to the answer.
struct Explanation {
    QStringList differences;
    QList<Step> steps;

    bool isEmpty() const { return differences.isEmpty() && steps.isEmpty(); }
};

// One line a step: its sentence followed by "(article, edition)" when it has them;
// assumptions begin with "Допущение: ", unconfirmed facts with "Не подтверждено: ".
QString stepLine(const Step &step);
// The lines joined by line feeds.
QString stepsToText(const QList<Step> &steps);
// An HTML list of the lines, escaped; `highlight` lines are bold.
QString stepsToHtml(const QList<Step> &steps, const QStringList &highlight = {});
QString explanationToText(const Explanation &explanation);
QString explanationToHtml(const Explanation &explanation);

// The step that decided an answer: the last rule step whose article begins with one of
// `articles` ("ст. 86 ч. 3"); a default step when there is none.
Step decisiveStep(const QList<Step> &steps, const QStringList &articles);
// " (ст. 86 ч. 3 п. «г» УК РФ, в ред. …)" for that step, or nothing.
QString citation(const Step &step);

} // namespace law
