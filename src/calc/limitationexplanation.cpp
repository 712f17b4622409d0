// SPDX-License-Identifier: GPL-3.0-or-later
#include "limitationexplanation.h"

#include "law/days.h"
#include "law/edition.h"
#include "law/limitation.h"

namespace {

enum class Group { Liability, Sentence };

QString summary(const law::Limitation &l)
{
    switch (l.kind) {
    case law::Limitation::Kind::NotApplied:
        return QStringLiteral("сроки давности не применяются");
    case law::Limitation::Kind::CourtDecides:
        return QStringLiteral("вопрос о давности решает суд; срок истекает с %1")
            .arg(law::dayText(l.over));
    case law::Limitation::Kind::Runs: break;
    }
    return QStringLiteral("срок истекает с %1").arg(law::dayText(l.over));
}

// How the page reached its date: the category its display names, the period of ст. 78
// (ст. 83) for it, halved by ст. 94 for a juvenile, years then months, then every evasion
// day added.
QList<law::Step> pageSteps(Group group, const LimitationFacts &f, Severity severity)
{
    const bool liability = group == Group::Liability;
    const QString art = liability ? QStringLiteral("78") : QStringLiteral("83");
    const QString enacted = law::editionText(law::LawId::Original);
    static const char *const points[] = {"а", "б", "в", "г"};
    const law::Category category = lawCategory(severity);
    const int period = limitationMonths(severity, false);
    QList<law::Step> steps;
    steps.append({QStringLiteral("Категория — из поля «Тяжесть преступления»: %1.")
                      .arg(law::categoryText(category)),
                  law::cite(QStringLiteral("15")), QString()});
    steps.append({QStringLiteral("Срок давности — %1 со %2.")
                      .arg(law::monthsText(period),
                           liability ? QStringLiteral("дня совершения преступления")
                                     : QStringLiteral("дня приговора")),
                  law::cite(art, QStringLiteral("1"), QString::fromUtf8(points[int(category)])),
                  enacted});
    if (liability && f.juvenile)
        steps.append({QStringLiteral("Несовершеннолетний: срок сокращён наполовину — %1.")
                          .arg(law::monthsText(limitationMonths(severity, true))),
                      law::cite(QStringLiteral("94")), enacted});
    if (!f.evasion.isEmpty())
        steps.append({QStringLiteral("Прибавлено %1 дн. уклонения: по каждому периоду — разность "
                                     "дат «по» и «с», пересекающиеся периоды каждый полностью.")
                          .arg(evasionDays(f.evasion)),
                      law::cite(art, liability ? QStringLiteral("3") : QStringLiteral("2")),
                      QString()});
    return steps;
}

law::Explanation explain(Group group, const LimitationFacts &f)
{
    law::Explanation e;
    if (!f.date.isValid())
        return e;
    const bool liability = group == Group::Liability;
    const QString art = liability ? QStringLiteral("78") : QStringLiteral("83");

    // The page's own reading of its display, by the category texts it contains.
    const std::optional<Severity> shownSeverity = limitationCategory(f.severity);
    // -1: the display names none.
    const int shownCategory = shownSeverity ? int(lawCategory(*shownSeverity)) : -1;
    if (shownSeverity)
        e.steps = pageSteps(group, f, *shownSeverity);

    law::LimitationInput in;
    in.start = f.date;
    in.juvenile = liability && f.juvenile;
    in.evasion = pausesOf(f.evasion);
    in.today = f.today;
    if (liability)
        in.committed = f.date;
    else
        e.steps.append({QStringLiteral("Дата вынесения приговора принята за день его вступления "
                                       "в законную силу; несовершеннолетие в этой группе не "
                                       "указывается, и срок не сокращён по ст. 94; дата "
                                       "преступления неизвестна, редакция взята на дату "
                                       "приговора."),
                        law::cite(art, QStringLiteral("1")), QString(),
                        law::Step::Kind::Assumption});

    QString categoryNote;
    if (f.crime) {
        in.article = f.crime->article;
        in.part = f.crime->part;
        in.lifeOrDeath = f.crime->gravity.lifeOrDeath;
        const law::Answer<law::Category> category =
            law::crimeCategory(f.crime->gravity, f.date, f.today);
        in.category = category.value;
        if (shownCategory != int(category.value))
            categoryNote = law::categoryText(category.value) +
                           law::citation(law::decisiveStep(category.steps,
                                                           {QStringLiteral("ст. 15")})) +
                           QStringLiteral(", ");
    } else if (shownSeverity) {
        in.category = lawCategory(*shownSeverity);
    } else {
        return e;
    }

    const law::Answer<law::Limitation> a =
        liability ? law::liabilityLimitation(in) : law::executionLimitation(in);
    const std::optional<QDate> shown =
        limitationExpiry(f.severity, in.juvenile, f.date, f.evasion);
    if (!shown || a.value.kind != law::Limitation::Kind::Runs || a.value.over != *shown)
        e.differences << QStringLiteral("По закону с учётом ст. 10 УК РФ: ") + categoryNote +
                             summary(a.value) +
                             law::citation(law::decisiveStep(
                                 a.steps, {QStringLiteral("ст. ") + art, QStringLiteral("ст. 94")})) +
                             QLatin1Char('.');
    if (!e.differences.isEmpty() && a.value.pausedDays > 0)
        e.steps.append({QStringLiteral("По закону дни приостановления считаются один раз, даже "
                                       "если периоды уклонения пересекаются; срок истекает в 24:00 "
                                       "дня, предшествующего дате в строке выше."),
                        law::cite(art), QString(), law::Step::Kind::Convention});
    return e;
}

} // namespace

law::Explanation liabilityExplanation(const LimitationFacts &facts)
{
    return explain(Group::Liability, facts);
}

law::Explanation sentenceExplanation(const LimitationFacts &facts)
{
    return explain(Group::Sentence, facts);
}
