// SPDX-License-Identifier: GPL-3.0-or-later
#include "law/expungement.h"

#include "law/days.h"
#include "law/edition.h"
#include "law/retroactivity.h"

namespace law {

namespace {

// ст. 86 ч. 3 п. «б» "в ред. 162-ФЗ", пп. «г», «д» "в ред. 218-ФЗ", п. «в» as enacted
// [Код]; six and eight years before 218-ФЗ, one year after a milder punishment since 1997
// (the research: 162-ФЗ added "или исполнения" to п. «б» without changing its year).
// Each point is its own parameter, so that a step names the law that worded that point.
const Parameter<int> &milderMonths()
{
    static const Parameter<int> p = {{LawId::Original, 12}, {LawId::Fz162of2003, 12}};
    return p;
}

const Parameter<int> &graveMonths()
{
    static const Parameter<int> p = {{LawId::Original, 72}, {LawId::Fz218of2013, 96}};
    return p;
}

const Parameter<int> &especiallyGraveMonths()
{
    static const Parameter<int> p = {{LawId::Original, 96}, {LawId::Fz218of2013, 120}};
    return p;
}

struct Juvenile {
    int milder;         // 0: ст. 95 says nothing, ст. 86 ч. 3 п. «б» applies
    int smallOrMedium;
    int graveOrMore;
};

// ст. 95 "в ред. 48-ФЗ" [Код]: six months, one year, three years; before it one year and
// three years for imprisonment and nothing of its own for a milder punishment, so that
// the adults' year of ст. 86 applied (the research, and the review of the law at
// garant.ru/hotlaw/federal/238694 of 07.04.2010, which says the same).
const Parameter<Juvenile> &juvenile()
{
    static const Parameter<Juvenile> p = {
        {LawId::Original, {0, 12, 36}},
        {LawId::Fz48of2010, {6, 12, 36}},
    };
    return p;
}

struct Computed {
    Expungement value;
    QList<Step> steps;
    LawId law = LawId::Original;
};

Computed compute(const ExpungementInput &in, const QDate &day)
{
    Computed c;
    const auto &[juvenileLaw, j] = juvenile().at(day);
    const QString art86 = QStringLiteral("86");
    QString article;
    QString edition;
    QString what;
    int months = 0;
    if (in.juvenile && !(in.sentence == Sentence::Milder && j.milder == 0)) {
        c.law = juvenileLaw;
        edition = editionText(juvenileLaw, juvenile().laws());
        const bool amended = juvenileLaw != LawId::Original;
        if (in.sentence == Sentence::Milder) {
            months = j.milder;
            article = cite(QStringLiteral("95"), QString(), QStringLiteral("а"));
            what = QStringLiteral("после отбытия или исполнения наказания более мягкого, чем "
                                  "лишение свободы");
        } else if (in.category <= Category::Medium) {
            months = j.smallOrMedium;
            article = cite(QStringLiteral("95"), QString(),
                           amended ? QStringLiteral("б") : QStringLiteral("а"));
            what = QStringLiteral("после отбытия лишения свободы за преступление небольшой или "
                                  "средней тяжести");
        } else {
            months = j.graveOrMore;
            article = cite(QStringLiteral("95"), QString(),
                           amended ? QStringLiteral("в") : QStringLiteral("б"));
            what = QStringLiteral("после отбытия лишения свободы за тяжкое или особо тяжкое "
                                  "преступление");
        }
        what = QStringLiteral("Преступление совершено до восемнадцати лет: судимость погашается "
                              "через %1 ") +
               what + QLatin1Char('.');
    } else {
        const Parameter<int> *point86 = &milderMonths();
        QString point;
        if (in.sentence == Sentence::Milder) {
            point = QStringLiteral("б");
            what = QStringLiteral("Осуждённый к наказанию мягче лишения свободы: судимость "
                                  "погашается через %1 после отбытия или исполнения наказания.");
        } else if (in.category <= Category::Medium) {
            point86 = nullptr;
            months = 36;
            c.law = LawId::Original;
            point = QStringLiteral("в");
            what = QStringLiteral("Лишение свободы за преступление небольшой или средней "
                                  "тяжести: судимость погашается через %1 после отбытия "
                                  "наказания.");
            edition = editionText(LawId::Original);
        } else if (in.category == Category::Grave) {
            point86 = &graveMonths();
            point = QStringLiteral("г");
            what = QStringLiteral("Лишение свободы за тяжкое преступление: судимость погашается "
                                  "через %1 после отбытия наказания.");
        } else {
            point86 = &especiallyGraveMonths();
            point = QStringLiteral("д");
            what = QStringLiteral("Особо тяжкое преступление: судимость погашается через %1 "
                                  "после отбытия наказания.");
        }
        if (point86) {
            const auto &[law, m] = point86->at(day);
            months = m;
            c.law = law;
            edition = editionText(law, point86->laws());
        }
        if (in.juvenile)
            c.steps.append({QStringLiteral("В этой редакции ст. 95 не устанавливает своего срока "
                                           "для наказания мягче лишения свободы: применяется "
                                           "ст. 86."),
                            cite(QStringLiteral("95")),
                            editionText(juvenileLaw, juvenile().laws())});
        article = cite(art86, QStringLiteral("3"), point);
    }
    c.value.months = months;
    c.value.expunged = periodOver(in.end, months);
    c.steps.append({what.arg(monthsText(months)), article, edition});
    return c;
}

QString summary(const Expungement &e)
{
    return QStringLiteral("%1, судимость погашается с %2").arg(monthsText(e.months),
                                                                 dayText(e.expunged));
}

} // namespace

Answer<Expungement> expungement(const ExpungementInput &input)
{
    Answer<Expungement> a;
    ExpungementInput in = input;
    const QDate today = in.today.isValid() ? in.today : QDate::currentDate();
    if (in.sentence == Sentence::Probation) {
        a.value.expunged = in.end.isValid() ? in.end.addDays(1) : QDate();
        a.steps.append({QStringLiteral("Условное осуждение: судимость погашается по истечении "
                                       "испытательного срока") +
                            (in.end.isValid()
                                 ? QStringLiteral(", то есть с %1.").arg(dayText(a.value.expunged))
                                 : QStringLiteral(".")),
                        cite(QStringLiteral("86"), QStringLiteral("3"), QStringLiteral("а")),
                        editionText(LawId::Original)});
        return a;
    }
    if (!in.committed.isValid()) {
        in.committed = in.end.isValid() ? in.end : today;
        a.steps.append({QStringLiteral("Дата преступления не указана: редакция закона взята на "
                                       "день окончания наказания. Дата преступления позволит "
                                       "сравнить редакции по ст. 10 (сроки Федерального закона от "
                                       "23.07.2013 № 218-ФЗ не применяются к преступлениям, "
                                       "совершённым до его вступления в силу)."),
                        QString(), QString(), Step::Kind::Assumption});
    }

    const QList<LawId> laws = milderMonths().laws() + graveMonths().laws() +
                              especiallyGraveMonths().laws() + juvenile().laws();
    QList<Outcome<Expungement>> outcomes;
    QList<QList<Step>> stepsByDay;
    for (const QDate &day : comparedDays(in.committed, today, laws)) {
        Computed c = compute(in, day);
        outcomes.append({c.law, c.value, summary(c.value)});
        stepsByDay.append(c.steps);
    }
    const qsizetype chosen = mostFavourable<Expungement>(
        outcomes, [](const Expungement &x, const Expungement &y) { return x.months < y.months; });
    a.value = outcomes[chosen].result;
    a.steps += stepsByDay[chosen];
    a.steps.append({QStringLiteral("Срок исчисляется со дня отбытия наказания (при досрочном "
                                   "освобождении — со дня фактического освобождения), а не со "
                                   "дня осуждения."),
                    cite(QStringLiteral("86"), QStringLiteral("4")), editionText(LawId::Original)});
    if (in.end.isValid())
        a.steps.append({QStringLiteral("Срок истекает в 24:00 %1; с %2 лицо считается "
                                       "несудимым.")
                            .arg(dayText(a.value.lastDay()), dayText(a.value.expunged)),
                        QString(), QString(), Step::Kind::Convention});

    explainOutcomes(a.steps, QStringLiteral("срок погашения судимости"), QStringLiteral("ст. 86, 95 УК РФ"), outcomes, chosen);
    return a;
}

} // namespace law
