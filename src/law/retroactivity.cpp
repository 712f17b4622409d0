// SPDX-License-Identifier: GPL-3.0-or-later
#include "law/retroactivity.h"

namespace law {

void explainChoice(QList<Step> &steps, const QString &subject, const QString &article,
                   const QList<LawId> &editions, const QStringList &summaries,
                   qsizetype chosen)
{
    const QString tenth = cite(QStringLiteral("10"), QStringLiteral("1"));
    const QString tenthEdition = editionText(LawId::Original);
    if (editions.size() == 1) {
        steps.append({QStringLiteral("Применена редакция, действовавшая в день преступления: "
                                     "до дня расчёта ни одна более поздняя редакция не даёт "
                                     "иного ответа (%1).")
                          .arg(subject),
                      tenth, tenthEdition, Step::Kind::Choice});
        return;
    }
    for (qsizetype i = 0; i < editions.size(); ++i) {
        const QString when = i == 0 ? QStringLiteral("На день преступления")
                                    : QStringLiteral("По более поздней редакции");
        steps.append({when + QStringLiteral(": ") + summaries[i] + QLatin1Char('.'), article,
                      editionText(editions[i], editions), Step::Kind::Choice});
    }
    QString text;
    if (chosen == 0) {
        text = QStringLiteral("Применена редакция, действовавшая в день преступления: более "
                              "поздние редакции не улучшают положение лица (%1) и обратной "
                              "силы не имеют.")
                   .arg(subject);
    } else {
        text = QStringLiteral("Применена более поздняя редакция: она улучшает положение лица "
                              "(%1) и имеет обратную силу.")
                   .arg(subject);
    }
    steps.append({text, tenth, tenthEdition, Step::Kind::Choice});
}

} // namespace law
