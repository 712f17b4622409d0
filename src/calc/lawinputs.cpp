// SPDX-License-Identifier: GPL-3.0-or-later
#include "lawinputs.h"

#include "limitation.h"

#include "db/severity.h"
#include "reference/articlepointpicker.h"

QList<law::Period> pausesOf(const QList<EvasionPeriod> &evasion)
{
    QList<law::Period> out;
    for (const EvasionPeriod &p : evasion)
        out.append({p.start, p.end});
    return out;
}

std::optional<CrimeInCode> crimeInCode(const ArticlePointPicker &picker)
{
    const std::optional<ArticlePointPicker::ChosenCrime> chosen = picker.chosenCrime();
    if (!chosen)
        return std::nullopt;
    CrimeInCode crime;
    crime.gravity.maxYears = chosen->sanctions.maxYears;
    crime.gravity.lifeOrDeath = chosen->sanctions.harsher;
    crime.gravity.guilt = law::guiltFromText(chosen->text);
    crime.article = picker.articleText();
    crime.part = picker.pointText();
    return crime;
}
