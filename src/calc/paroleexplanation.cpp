// SPDX-License-Identifier: GPL-3.0-or-later
#include "paroleexplanation.h"

#include "law/days.h"
#include "law/edition.h"
#include "law/parole.h"

namespace {

QString fraction(const law::ParoleShare &share)
{
    if (share.numerator == 0)
        return QStringLiteral("двадцать пять лет");
    static const QHash<int, QString> names = {{12, QStringLiteral("половину")},
                                             {13, QStringLiteral("одну треть")},
                                             {23, QStringLiteral("две трети")},
                                             {34, QStringLiteral("три четверти")},
                                             {45, QStringLiteral("четыре пятых")},
                                             {14, QStringLiteral("одну четверть")}};
    return names.value(share.numerator * 10 + share.denominator) + QStringLiteral(" срока");
}

} // namespace

law::Explanation paroleExplanation(std::optional<ParoleCategory> category, const QString &term,
                                   const QString &served, bool earlierRevoked,
                                   bool noViolations, const QDate &today, const QLocale &locale)
{
    law::Explanation e;
    if (!category)
        return e;
    const std::optional<double> t = parseYears(term, locale);
    if (!t) {
        e.steps.append({QStringLiteral("Назначенный срок не введён числом: часть срока, которую "
                                       "нужно отбыть, не определить."),
                        law::cite(QStringLiteral("79"), QStringLiteral("3")), QString()});
        return e;
    }

    law::ParoleInput in;
    switch (*category) {
    case ParoleCategory::MinorOrMedium: in.category = law::Category::Medium; break;
    case ParoleCategory::Grave: in.category = law::Category::Grave; break;
    case ParoleCategory::EspeciallyGrave: in.category = law::Category::EspeciallyGrave; break;
    case ParoleCategory::LifeImprisonment: in.life = true; break;
    }
    in.termYears = *t;
    in.servedYears = parseYears(served, locale);
    in.earlierParoleRevoked = earlierRevoked;
    in.noMaliciousViolations = noViolations;
    in.today = today;
    // The page's answer takes no account of a revoked earlier parole: its steps are those
    // of the law without it, and the law with it is the line above them.
    law::ParoleInput asPage = in;
    asPage.earlierParoleRevoked = false;
    const law::Answer<law::ParoleShare> a = law::paroleShare(in);
    e.steps = law::paroleShare(asPage).steps;
    if (earlierRevoked && !in.life)
        e.steps.append({QStringLiteral("Отметка «Ранее было отменено» в ответе страницы не "
                                       "учитывается; по закону она повышает долю до двух третей "
                                       "(строка выше)."),
                        law::cite(QStringLiteral("79"), QStringLiteral("3"), QStringLiteral("в")),
                        law::editionText(law::LawId::Fz25of2001), law::Step::Kind::Choice});
    if (in.life)
        e.steps.append({QStringLiteral("Нового тяжкого или особо тяжкого преступления в период "
                                       "отбывания на странице не указано: принято, что его не "
                                       "было."),
                        law::cite(QStringLiteral("79"), QStringLiteral("5")), QString(),
                        law::Step::Kind::Assumption});
    else if (*t < 0.5)
        e.steps.append({QStringLiteral("Назначено меньше шести месяцев: фактически отбытый срок "
                                       "не может достичь шести месяцев, освобождение не может "
                                       "быть применено."),
                        law::cite(QStringLiteral("79"), QStringLiteral("4")),
                        law::editionText(law::LawId::Original)});

    // The page's own answer from the same inputs, and the fraction it takes: a third, a
    // half or two thirds by the category alone.
    const ParoleResult shown = parole(category, term, served, noViolations, locale);
    const bool pageAnswered =
        shown == ParoleResult::MayBeApplied || shown == ParoleResult::MayNotBeApplied;
    static const int pageNum[] = {1, 1, 2, 0};
    static const int pageDen[] = {3, 2, 3, 1};
    const int pos = int(*category);
    const bool fractionDiffers =
        !in.life && a.value.numerator * pageDen[pos] != pageNum[pos] * a.value.denominator;
    const bool answerDiffers = pageAnswered && a.value.mayApply &&
                               *a.value.mayApply != (shown == ParoleResult::MayBeApplied);
    const bool lawDiffers = fractionDiffers || answerDiffers;
    if (lawDiffers) {
        QString line = QStringLiteral("По действующей редакции: нужно отбыть %1 — %2")
                           .arg(fraction(a.value))
                           .arg(law::monthsText(int(a.value.requiredYears * 12 + 0.5)));
        if (a.value.mayApply)
            line += *a.value.mayApply ? QStringLiteral("; освобождение может быть применено")
                                      : QStringLiteral("; освобождение не может быть применено");
        e.differences << line +
                             law::citation(law::decisiveStep(
                                 a.steps, {QStringLiteral("ст. 79 ч. 3"), QStringLiteral("ст. 79 ч. 4")})) +
                             QLatin1Char('.');
    }
    return e;
}
