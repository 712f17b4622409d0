// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/recidivism.h"

RecidivismReckoning reckonRecidivism(const QString &newCrime, bool realDeprivation,
                                     QList<ConvictionRow> &priors, const QDate &today)
{
    const QString medium = QStringLiteral("средняя тяжесть");
    const QString grave = QStringLiteral("тяжкое");
    const QString especiallyGrave = QStringLiteral("особо тяжкое");

    RecidivismReckoning r;
    int &m = r.medium;
    int &g = r.grave;
    int &e = r.especiallyGrave;
    for (ConvictionRow &row : priors) {
        row.expunged = !calc_sudimost1(row.heaviness, row.infancy, today, row.date);
        if (!row.deprivation || row.respite || row.expunged)
            continue;
        m += row.heaviness.contains(medium);
        g += row.heaviness.contains(grave);
        e += row.heaviness.contains(especiallyGrave);
    }

    using C = RecidivismReckoning::Condition;
    if (newCrime == grave && g >= 2 && realDeprivation)
        r.condition = C::GraveAfterTwoGraveReal;
    else if (newCrime == especiallyGrave && (g >= 2 || e >= 1))
        r.condition = C::EspeciallyGraveAfterGrave;
    else if (newCrime == grave && m >= 2 && realDeprivation)
        r.condition = C::GraveAfterTwoMediumReal;
    else if (newCrime == grave && g + e >= 1)
        r.condition = C::GraveAfterGrave;

    switch (r.condition) {
    case C::GraveAfterTwoGraveReal:
    case C::EspeciallyGraveAfterGrave: r.text = RecidivismText::especiallyDangerous(); break;
    case C::GraveAfterTwoMediumReal:
    case C::GraveAfterGrave: r.text = RecidivismText::dangerous(); break;
    case C::None: r.text = RecidivismText::notDangerous(); break;
    }
    return r;
}

QString recidivism(const QString &newCrime, bool realDeprivation, QList<ConvictionRow> &priors,
                   const QDate &today)
{
    return reckonRecidivism(newCrime, realDeprivation, priors, today).text;
}
