// SPDX-License-Identifier: GPL-3.0-or-later
#include "law/limitation.h"

#include "law/articlelist.h"
#include "law/edition.h"
#include "law/retroactivity.h"

namespace law {

namespace {

enum class Branch { Liability, Execution };

// ст. 78 ч. 1 and ст. 83 ч. 1 пп. «а»–«г», unchanged since the Code was enacted [Код]:
// two, six, ten and fifteen years.
int periodMonths(Category category)
{
    switch (category) {
    case Category::Small: return 24;
    case Category::Medium: return 72;
    case Category::Grave: return 120;
    case Category::EspeciallyGrave: return 180;
    }
    return 0;
}

QString periodPoint(Category category)
{
    switch (category) {
    case Category::Small: return QStringLiteral("а");
    case Category::Medium: return QStringLiteral("б");
    case Category::Grave: return QStringLiteral("в");
    case Category::EspeciallyGrave: return QStringLiteral("г");
    }
    return QString();
}

// ст. 78 ч. 3 "в ред. 323-ФЗ" [Код]: evading a court fine of ст. 76.2 suspends the period.
const Parameter<bool> &fineSuspends()
{
    static const Parameter<bool> p = {{LawId::Original, false}, {LawId::Fz323of2016, true}};
    return p;
}

// ст. 83 ч. 2.1 "Дополнение частью — 221-ФЗ" [Код]: a deferment suspends the period.
const Parameter<bool> &defermentSuspends()
{
    static const Parameter<bool> p = {{LawId::Original, false}, {LawId::Fz221of2013, true}};
    return p;
}

struct NeverLists {
    QList<ArticleRef> always;
    QList<ArticleRef> whenTerrorist; // "сопряженные с осуществлением террористической деятельности"
};

// ст. 78 ч. 5 and ст. 83 ч. 4 "в ред. 130-ФЗ; 375-ФЗ" [Код]. The notes do not say which
// articles each law added: ст. 361 was itself enacted by 375-ФЗ, so it is given to that
// law and the rest of today's list to 130-ФЗ. The first list is the research's
// (ст. 353, 356, 357, 358 since 1997).
const Parameter<NeverLists> &neverLists()
{
    static const QList<ArticleRef> war = {{QStringLiteral("353"), {}},
                                          {QStringLiteral("356"), {}},
                                          {QStringLiteral("357"), {}},
                                          {QStringLiteral("358"), {}}};
    static const QList<ArticleRef> terror =
        war + QList<ArticleRef>{{QStringLiteral("205"), {}},
                                {QStringLiteral("205.1"), {}},
                                {QStringLiteral("205.3"), {}},
                                {QStringLiteral("205.4"), {}},
                                {QStringLiteral("205.5"), {}},
                                {QStringLiteral("206"), QStringLiteral("3")},
                                {QStringLiteral("206"), QStringLiteral("4")},
                                {QStringLiteral("211"), QStringLiteral("4")}};
    static const QList<ArticleRef> tied = {{QStringLiteral("277"), {}},
                                           {QStringLiteral("278"), {}},
                                           {QStringLiteral("279"), {}},
                                           {QStringLiteral("360"), {}}};
    static const Parameter<NeverLists> p = {
        {LawId::Original, {war, {}}},
        {LawId::Fz130of2014, {terror, tied}},
        {LawId::Fz375of2016, {terror + QList<ArticleRef>{{QStringLiteral("361"), {}}}, tied}},
    };
    return p;
}

QList<LawId> rulingLaws(Branch branch)
{
    QList<LawId> laws = neverLists().laws();
    laws += branch == Branch::Liability ? fineSuspends().laws() : defermentSuspends().laws();
    return laws;
}

struct Computed {
    Limitation value;
    QList<Step> steps;
};

Computed compute(Branch branch, const LimitationInput &in, const QDate &day)
{
    Computed c;
    Limitation &l = c.value;
    const bool liability = branch == Branch::Liability;
    const QString art = liability ? QStringLiteral("78") : QStringLiteral("83");
    const QString original = editionText(LawId::Original);

    l.months = periodMonths(in.category);
    c.steps.append({liability
                        ? QStringLiteral("Срок давности для %1 — %2 со дня совершения "
                                         "преступления.")
                              .arg(categoryGenitive(in.category), monthsText(l.months))
                        : QStringLiteral("Срок давности обвинительного приговора при осуждении за "
                                         "%1 — %2 со дня вступления приговора в законную силу.")
                              .arg(categoryText(in.category), monthsText(l.months)),
                    cite(art, QStringLiteral("1"), periodPoint(in.category)), original});
    if (in.juvenile) {
        l.months /= 2;
        c.steps.append({QStringLiteral("Преступление совершено несовершеннолетним: срок "
                                       "сокращается наполовину и равен %1.")
                            .arg(monthsText(l.months)),
                        cite(QStringLiteral("94")), original});
    }

    QList<Period> pauses = in.evasion;
    if (!in.evasion.isEmpty()) {
        const auto &[fineLaw, fine] = fineSuspends().at(day);
        Q_UNUSED(fine);
        c.steps.append({liability ? QStringLiteral("Уклонение от следствия или суда "
                                                   "приостанавливает течение срока; оно "
                                                   "возобновляется с задержания лица или явки "
                                                   "с повинной.")
                                  : QStringLiteral("Уклонение от отбывания наказания "
                                                   "приостанавливает течение срока; часть срока, "
                                                   "истёкшая до уклонения, засчитывается."),
                        cite(art, liability ? QStringLiteral("3") : QStringLiteral("2")),
                        liability ? editionText(fineLaw, fineSuspends().laws()) : original});
    }
    if (liability && !in.fineEvasion.isEmpty()) {
        const auto &[law, suspends] = fineSuspends().at(day);
        if (suspends)
            pauses += in.fineEvasion;
        c.steps.append({suspends ? QStringLiteral("Уклонение от уплаты судебного штрафа "
                                                  "(ст. 76.2) приостанавливает течение срока.")
                                 : QStringLiteral("В этой редакции уклонение от уплаты "
                                                  "судебного штрафа срок не приостанавливает."),
                        cite(art, QStringLiteral("3")), editionText(law, fineSuspends().laws())});
    }
    if (!liability && !in.deferment.isEmpty()) {
        const auto &[law, suspends] = defermentSuspends().at(day);
        if (suspends)
            pauses += in.deferment;
        c.steps.append({suspends ? QStringLiteral("Отсрочка отбывания наказания "
                                                  "приостанавливает течение срока до её "
                                                  "окончания или отмены.")
                                 : QStringLiteral("В этой редакции отсрочка отбывания наказания "
                                                  "срок не приостанавливает (ч. 2.1 ещё нет)."),
                        cite(art, suspends ? QStringLiteral("2.1") : QString()),
                        editionText(law, defermentSuspends().laws())});
    }

    const QDate plain = periodOver(in.start, l.months);
    l.over = prolongByPauses(in.start, plain, pauses, &l.pausedDays);
    if (l.pausedDays > 0)
        c.steps.append({QStringLiteral("Срок продлён на %1 дн. приостановления: от первого дня "
                                       "уклонения до дня задержания или явки; пересекающиеся "
                                       "периоды учтены один раз.")
                            .arg(l.pausedDays),
                        cite(art), QString(), Step::Kind::Convention});
    c.steps.append({QStringLiteral("Срок истекает в 24:00 %1; с %2 %3.")
                        .arg(dayText(l.lastDay()), dayText(l.over),
                             liability ? QStringLiteral("лицо подлежит освобождению от уголовной "
                                                        "ответственности")
                                       : QStringLiteral("приговор не может быть приведён в "
                                                        "исполнение")),
                    QString(), QString(), Step::Kind::Convention});

    const auto &[neverLaw, lists] = neverLists().at(day);
    const bool never = isListed(lists.always, in.article, in.part) ||
                       (in.terroristConnection &&
                        isListed(lists.whenTerrorist, in.article, in.part));
    if (never) {
        l.kind = Limitation::Kind::NotApplied;
        c.steps.append({QStringLiteral("Сроки давности к этому преступлению не применяются."),
                        cite(art, liability ? QStringLiteral("5") : QStringLiteral("4")),
                        editionText(neverLaw, neverLists().laws())});
    } else if (in.lifeOrDeath) {
        l.kind = Limitation::Kind::CourtDecides;
        c.steps.append({QStringLiteral("За преступление предусмотрены смертная казнь или "
                                       "пожизненное лишение свободы: вопрос о давности решает "
                                       "суд."),
                        cite(art, liability ? QStringLiteral("4") : QStringLiteral("3")),
                        original});
    }
    return c;
}

QString summary(const Limitation &l)
{
    switch (l.kind) {
    case Limitation::Kind::NotApplied: return QStringLiteral("давность не применяется");
    case Limitation::Kind::CourtDecides:
        return QStringLiteral("давность применяет суд; срок истекал бы с %1").arg(dayText(l.over));
    case Limitation::Kind::Runs: break;
    }
    return QStringLiteral("срок истекает с %1").arg(dayText(l.over));
}

// The person is better off under `a`: a period that runs beats one the court decides,
// which beats none; of two that run, the one over sooner.
bool better(const Limitation &a, const Limitation &b)
{
    if (a.kind != b.kind)
        return int(a.kind) < int(b.kind);
    return a.over < b.over;
}

Answer<Limitation> limitation(Branch branch, const LimitationInput &input)
{
    LimitationInput in = input;
    Answer<Limitation> a;
    if (!in.committed.isValid()) {
        in.committed = in.start;
        if (branch == Branch::Execution)
            a.steps.append({QStringLiteral("Дата преступления не указана: редакция закона взята "
                                           "на дату, от которой исчисляется срок. Укажите дату "
                                           "преступления, чтобы сравнить редакции по ст. 10."),
                            QString(), QString(), Step::Kind::Assumption});
    }
    const QDate today = in.today.isValid() ? in.today : QDate::currentDate();
    const QList<LawId> laws = rulingLaws(branch);

    QList<Outcome<Limitation>> outcomes;
    QList<QList<Step>> stepsByDay;
    for (const QDate &day : comparedDays(in.committed, today, laws)) {
        Computed c = compute(branch, in, day);
        outcomes.append({lastInForce(laws, day), c.value, summary(c.value)});
        stepsByDay.append(c.steps);
    }
    const qsizetype chosen = mostFavourable<Limitation>(outcomes, better);
    a.value = outcomes[chosen].result;
    a.steps += stepsByDay[chosen];

    explainOutcomes(a.steps, QStringLiteral("срок давности"),
                  cite(branch == Branch::Liability ? QStringLiteral("78") : QStringLiteral("83")), outcomes, chosen);
    return a;
}

} // namespace

Answer<Limitation> liabilityLimitation(const LimitationInput &input)
{
    return limitation(Branch::Liability, input);
}

Answer<Limitation> executionLimitation(const LimitationInput &input)
{
    return limitation(Branch::Execution, input);
}

} // namespace law
