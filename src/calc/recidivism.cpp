#include "calc/recidivism.h"

QString recidivism(const QString &newCrime, bool realDeprivation, QList<ConvictionRow> &priors,
                   const QDate &today)
{
    const QString medium = QStringLiteral("средняя тяжесть");
    const QString grave = QStringLiteral("тяжкое");
    const QString especiallyGrave = QStringLiteral("особо тяжкое");

    int m = 0; // medium
    int g = 0; // grave, "особо тяжкое" included: it contains "тяжкое"
    int e = 0; // especially grave
    for (ConvictionRow &row : priors) {
        row.expunged = !calc_sudimost1(row.heaviness, row.infancy, today, row.date);
        if (!row.deprivation || row.respite || row.expunged)
            continue;
        m += row.heaviness.contains(medium);
        g += row.heaviness.contains(grave);
        e += row.heaviness.contains(especiallyGrave);
    }

    const bool especially = (newCrime == grave && g >= 2 && realDeprivation) ||
                            (newCrime == especiallyGrave && (g >= 2 || e >= 1));
    if (especially)
        return RecidivismText::especiallyDangerous();
    if (newCrime == grave && ((m >= 2 && realDeprivation) || g + e >= 1))
        return RecidivismText::dangerous();
    return RecidivismText::notDangerous();
}
