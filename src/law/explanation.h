#pragma once

#include "law/answer.h"

#include <QList>
#include <QString>

// The one place where steps become text: the explanation panels, a printout and an
// export all show steps through these.
namespace law {

// One line a step: its sentence followed by "(article, edition)" when it has them;
// assumptions begin with "Допущение: ", unconfirmed facts with "Не подтверждено: ".
QString stepLine(const Step &step);
// The lines joined by line feeds.
QString stepsToText(const QList<Step> &steps);
// An HTML list of the lines, escaped; `highlight` lines are bold.
QString stepsToHtml(const QList<Step> &steps, const QStringList &highlight = {});

} // namespace law
