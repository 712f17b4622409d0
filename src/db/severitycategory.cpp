// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/severitycategory.h"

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
    for (const Severity s :
         {Severity::Minor, Severity::Medium, Severity::Grave, Severity::ParticularlyGrave})
        if (severity == severityText(s))
            return lawCategory(s);
    return std::nullopt;
}
