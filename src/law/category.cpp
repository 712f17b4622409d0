// SPDX-License-Identifier: GPL-3.0-or-later
#include "law/category.h"

#include "law/days.h"
#include "law/edition.h"
#include "law/retroactivity.h"

#include <climits>

namespace law {

namespace {

// The longest term each category allows, for one form of guilt; -1 when the edition
// gives that form no such category.
struct Bounds {
    int small;
    int medium;
    int grave;
};

struct Thresholds {
    Bounds intentional;
    Bounds careless;
};

constexpr int kNone = -1;
constexpr int kUnbounded = INT_MAX;

// ст. 15 ч. 2–5. Sources: the wording of 04.08.2023 [Код] for 420-ФЗ and 146-ФЗ (ч. 2
// "в ред. 420-ФЗ", ч. 3 "в ред. 25-ФЗ, 420-ФЗ, 146-ФЗ", ч. 4 "в ред. 25-ФЗ, 146-ФЗ");
// the earlier ones as the research reports them (the first from the Code as enacted,
// 25-ФЗ from the translation at global-regulation.com, 2942657).
const Parameter<Thresholds> &thresholds()
{
    static const Parameter<Thresholds> p = {
        // small: both forms up to 2; medium up to 5; grave up to 10; especially grave
        // only intentional.
        {LawId::Original, {{2, 5, 10}, {2, 5, 10}}},
        // medium: intentional up to 5, careless above 2; grave only intentional.
        {LawId::Fz25of2001, {{2, 5, 10}, {2, kUnbounded, kNone}}},
        // small up to 3; careless above 3 medium.
        {LawId::Fz420of2011, {{3, 5, 10}, {3, kUnbounded, kNone}}},
        // careless: medium up to 10, grave up to 15.
        {LawId::Fz146of2019, {{3, 5, 10}, {3, 10, 15}}},
    };
    return p;
}

struct Reading {
    Category category;
    QString point; // the part of ст. 15 that decided
    bool beyondCareless = false;
};

Reading read(const CrimeGravity &crime, const Thresholds &t)
{
    const bool careless = crime.guilt == Guilt::Careless;
    const Bounds &b = careless ? t.careless : t.intentional;
    if (crime.lifeOrDeath && !careless)
        return {Category::EspeciallyGrave, QStringLiteral("5")};
    const int years = crime.lifeOrDeath ? kUnbounded : crime.maxYears.value_or(0);
    if (years <= b.small)
        return {Category::Small, QStringLiteral("2")};
    if (years <= b.medium)
        return {Category::Medium, QStringLiteral("3")};
    if (b.grave != kNone && years <= b.grave)
        return {Category::Grave, QStringLiteral("4")};
    if (!careless)
        return {Category::EspeciallyGrave, QStringLiteral("5")};
    // Only intentional acts are especially grave: a careless act above every bound
    // takes the gravest category this edition gives careless acts.
    return {b.grave != kNone ? Category::Grave : Category::Medium,
            b.grave != kNone ? QStringLiteral("4") : QStringLiteral("3"), true};
}

QString termText(const CrimeGravity &crime)
{
    if (crime.lifeOrDeath)
        return QStringLiteral("пожизненное лишение свободы или смертная казнь");
    if (!crime.maxYears)
        return QStringLiteral("наказание без лишения свободы");
    return QStringLiteral("лишение свободы на срок до ") + monthsText(*crime.maxYears * 12);
}

QString guiltText(Guilt guilt)
{
    return guilt == Guilt::Careless ? QStringLiteral("неосторожное") : QStringLiteral("умышленное");
}

} // namespace

QString categoryText(Category category)
{
    switch (category) {
    case Category::Small: return QStringLiteral("преступление небольшой тяжести");
    case Category::Medium: return QStringLiteral("преступление средней тяжести");
    case Category::Grave: return QStringLiteral("тяжкое преступление");
    case Category::EspeciallyGrave: return QStringLiteral("особо тяжкое преступление");
    }
    return QString();
}

QString categoryGenitive(Category category)
{
    switch (category) {
    case Category::Small: return QStringLiteral("преступления небольшой тяжести");
    case Category::Medium: return QStringLiteral("преступления средней тяжести");
    case Category::Grave: return QStringLiteral("тяжкого преступления");
    case Category::EspeciallyGrave: return QStringLiteral("особо тяжкого преступления");
    }
    return QString();
}

Guilt guiltFromText(const QString &partText)
{
    return partText.contains(QStringLiteral("по неосторожности"), Qt::CaseInsensitive)
               ? Guilt::Careless
               : Guilt::Intentional;
}

Answer<Category> categoryOn(const CrimeGravity &crime, const QDate &day)
{
    const auto &[id, t] = thresholds().at(day);
    const Reading r = read(crime, t);
    Answer<Category> a;
    a.value = r.category;
    a.steps.append({QStringLiteral("Деяние %1, наибольшее наказание — %2: %3.")
                        .arg(guiltText(crime.guilt), termText(crime), categoryText(r.category)),
                    cite(QStringLiteral("15"), r.point), editionText(id, thresholds().laws())});
    if (r.beyondCareless)
        a.steps.append({QStringLiteral("Особо тяжкими признаются только умышленные деяния; "
                                       "неосторожное деяние отнесено к самой тяжкой категории, "
                                       "которую эта редакция даёт неосторожным деяниям."),
                        cite(QStringLiteral("15"), QStringLiteral("5")), editionText(id, thresholds().laws()),
                        Step::Kind::Assumption});
    return a;
}

Answer<Category> crimeCategory(const CrimeGravity &crime, const QDate &committed,
                               const QDate &today)
{
    const auto entries = thresholds().between(committed, today);
    QList<Outcome<Category>> outcomes;
    for (const auto &[id, t] : entries)
        outcomes.append({id, read(crime, t).category, categoryText(read(crime, t).category)});
    const qsizetype chosen = mostFavourable<Category>(
        outcomes, [](const Category &a, const Category &b) { return a < b; });

    Answer<Category> a = categoryOn(crime, edition(outcomes[chosen].edition).inForce);
    QList<LawId> ids;
    QStringList summaries;
    for (const auto &o : outcomes) {
        ids << o.edition;
        summaries << o.summary;
    }
    explainChoice(a.steps, QStringLiteral("категория преступления"), cite(QStringLiteral("15")),
                  ids, summaries, chosen);
    return a;
}

} // namespace law
