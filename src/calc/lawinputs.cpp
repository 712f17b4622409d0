#include "lawinputs.h"

#include "limitation.h"

#include "db/severity.h"
#include "reference/articlepointpicker.h"

law::Category lawCategory(Severity severity)
{
    switch (severity) {
    case Severity::Minor: return law::Category::Small;
    case Severity::Medium: return law::Category::Medium;
    case Severity::Grave: return law::Category::Grave;
    case Severity::ParticularlyGrave: return law::Category::EspeciallyGrave;
    }
    return law::Category::Small;
}

std::optional<law::Category> categoryOfSeverity(const QString &severity)
{
    for (const Severity s : {Severity::Minor, Severity::Medium, Severity::Grave,
                             Severity::ParticularlyGrave})
        if (severity == severityText(s))
            return lawCategory(s);
    return std::nullopt;
}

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
