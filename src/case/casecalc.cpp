// SPDX-License-Identifier: GPL-3.0-or-later
#include "case/casecalc.h"
#include "case/casecalcparts.h"

#include "db/severity.h"
#include "db/severitycategory.h"
#include "law/days.h"
#include "law/edition.h"
#include "law/parole.h"

#include <algorithm>

namespace casecalc {

law::Step assumption(const QString &text)
{
    return {text, QString(), QString(), law::Step::Kind::Assumption};
}

bool isImprisonment(PunishmentKind kind)
{
    return kind == PunishmentKind::Imprisonment || kind == PunishmentKind::LifeImprisonment;
}

QList<law::Period> evasions(const CaseData &data, EvasionKind kind)
{
    QList<law::Period> out;
    for (const CaseEvasion &e : data.evasions)
        if (e.kind == kind)
            out.append({e.from, e.to});
    return out;
}

} // namespace casecalc

using namespace casecalc;

namespace {

using law::Answer;
using law::Step;

QString crimeName(const CaseCrime &crime)
{
    QString name = QStringLiteral("ст. ") + crime.article;
    if (!crime.part.isEmpty())
        name = QStringLiteral("ч. ") + crime.part + QLatin1Char(' ') + name;
    return name;
}

// Steps of one of several crimes, each led by the crime it is about.
void appendFor(QList<Step> &steps, const QString &lead, const QList<Step> &more)
{
    for (Step s : more) {
        s.text = lead + s.text;
        steps.append(s);
    }
}

// The punishment whose days ст. 72 credits; none for those it credits in no days
// (a fine, a disqualification: ч. 5, the court lessens them) and for death.
std::optional<law::Punishment> creditPunishment(const CaseVerdict &v)
{
    using P = law::Punishment;
    switch (v.punishment) {
    case PunishmentKind::CompulsoryWorks: return P::CompulsoryWorks;
    case PunishmentKind::CorrectiveLabour: return P::CorrectiveLabour;
    case PunishmentKind::MilitaryRestriction: return P::MilitaryRestriction;
    case PunishmentKind::RestrictionOfLiberty: return P::RestrictionOfLiberty;
    case PunishmentKind::ForcedLabour: return P::ForcedLabour;
    case PunishmentKind::Arrest: return P::Arrest;
    case PunishmentKind::DisciplinaryUnit: return P::DisciplinaryUnit;
    // ст. 58 ч. 1 п. «г»: life imprisonment is served in a special-regime colony.
    case PunishmentKind::LifeImprisonment: return P::SpecialRegimeColony;
    case PunishmentKind::Imprisonment:
        switch (v.regime) {
        case Regime::Settlement: return P::ColonySettlement;
        case Regime::General: return P::GeneralRegimeColony;
        case Regime::Strict: return P::StrictRegimeColony;
        case Regime::Special: return P::SpecialRegimeColony;
        case Regime::Prison: return P::Prison;
        case Regime::Educational: return P::EducationalColony;
        }
        break;
    default: break;
    }
    return std::nullopt;
}

law::Measure lawMeasure(MeasureKind kind)
{
    switch (kind) {
    case MeasureKind::Detention: return law::Measure::Detention;
    case MeasureKind::Custody: return law::Measure::Custody;
    case MeasureKind::HouseArrest: return law::Measure::HouseArrest;
    case MeasureKind::Ban: return law::Measure::Ban;
    }
    return law::Measure::Custody;
}

law::CrimeGravity gravity(const CaseCrime &crime)
{
    law::CrimeGravity g;
    g.maxYears = crime.maxYears;
    g.lifeOrDeath = crime.lifeOrDeath;
    g.guilt = crime.guilt;
    return g;
}

CrimeOutcome crimeOutcome(const CaseData &data, const CaseCrime &crime, const QDate &today)
{
    CrimeOutcome o;
    o.juvenile = law::juvenileOn(data.birthDate, crime.committed);
    o.category = crimeCategoryOf(crime, today);
    if (!o.category.value) {
        o.liability.steps = o.category.steps;
        return o;
    }
    if (!crime.committed.isValid()) {
        o.liability.steps.append(assumption(QStringLiteral("День преступления не указан: срок "
                                                           "давности исчислить нельзя.")));
        return o;
    }
    const law::Category category = *o.category.value;
    law::LimitationInput in;
    in.category = category;
    in.lifeOrDeath = crime.lifeOrDeath;
    in.juvenile = o.juvenile.value;
    in.article = crime.article;
    in.part = crime.part;
    in.start = crime.committed;
    in.committed = crime.committed;
    in.evasion = evasions(data, EvasionKind::Investigation);
    in.today = today;
    Answer<law::Limitation> l = law::liabilityLimitation(in);
    o.liability.value = l.value;
    o.liability.steps = l.steps;
    // ст. 78 ч. 2: the period runs to the day the verdict enters into force.
    const QDate inForce = data.verdict.inForce;
    if (inForce.isValid() && l.value.kind != law::Limitation::Kind::NotApplied &&
        inForce < l.value.over)
        o.liability.steps.append({QStringLiteral("Приговор вступил в законную силу (%1) до "
                                                 "истечения срока давности: от уголовной "
                                                 "ответственности по этому основанию лицо не "
                                                 "освобождается.")
                                      .arg(law::dayText(inForce)),
                                  law::cite(QStringLiteral("78"), QStringLiteral("2")),
                                  law::editionText(law::LawId::Original)});
    return o;
}

// The prior as ст. 18 sees it on the day of the new crime, or nothing when it cannot
// count (its category unknown); `expunged` receives the first day without its record.
std::optional<law::PriorConviction> priorFor(const CasePrior &p, const QDate &newCrime,
                                             const QDate &today, std::optional<QDate> &expunged,
                                             QList<Step> &steps, int number)
{
    const QString lead = QStringLiteral("Судимость № %1 (%2 ст. %3): ")
                             .arg(number)
                             .arg(law::dayText(p.conviction.date), p.conviction.article);
    const std::optional<law::Category> category = categoryOfSeverity(p.conviction.heaviness);
    law::PriorConviction prior;
    prior.guilt = p.guilt;
    prior.juvenile = p.conviction.infancy;
    prior.imprisonment = isImprisonment(p.punishment) || p.conviction.deprivation;
    prior.conditional = p.conviction.respite || (prior.imprisonment && !p.conviction.deprivation);
    prior.sentToServe = false;

    if (category && p.ended.isValid()) {
        law::ExpungementInput e;
        e.sentence = prior.conditional && !p.conviction.respite ? law::Sentence::Probation
                     : prior.imprisonment                       ? law::Sentence::Imprisonment
                                                                : law::Sentence::Milder;
        e.category = *category;
        e.juvenile = p.conviction.infancy;
        e.committed = p.committed;
        e.end = p.ended;
        e.today = today;
        const Answer<law::Expungement> a = law::expungement(e);
        if (a.value.expunged.isValid())
            expunged = a.value.expunged;
    }
    if (!category) {
        steps.append(assumption(lead + QStringLiteral("категория не указана — судимость не "
                                                      "учтена.")));
        return std::nullopt;
    }
    if (p.conviction.date.isValid() && newCrime.isValid() && p.conviction.date > newCrime) {
        // ст. 86 ч. 1 "в ред. 66-ФЗ" [Код]: a person has a record from the day the verdict
        // entered into force.
        steps.append({lead + QStringLiteral("осуждение после нового преступления — судимости на "
                                            "день преступления ещё не было."),
                      law::cite(QStringLiteral("86"), QStringLiteral("1")),
                      QStringLiteral("в ред. Федерального закона от 06.04.2011 № 66-ФЗ")});
        return std::nullopt;
    }
    prior.category = *category;
    if (expunged && newCrime.isValid())
        prior.expunged = *expunged <= newCrime;
    if (!p.ended.isValid())
        steps.append(assumption(lead + QStringLiteral("не указан день отбытия наказания — "
                                                      "судимость взята непогашенной.")));
    else if (expunged)
        steps.append({lead + (prior.expunged
                                  ? QStringLiteral("погашена с %1, до нового преступления.")
                                  : QStringLiteral("погашается с %1, на день нового "
                                                   "преступления не погашена."))
                                 .arg(law::dayText(*expunged)),
                      QStringLiteral("ст. 86, 95 УК РФ"), QString()});
    return prior;
}

void computeRecidivism(const CaseData &data, CaseResult &r)
{
    const CaseVerdict &v = data.verdict;
    const bool real = isImprisonment(v.punishment) && !v.suspended && !v.deferred;
    std::optional<law::Recidivism> worst;
    QList<Step> worstSteps;
    const bool several = data.crimes.size() > 1;
    for (qsizetype i = 0; i < data.crimes.size(); ++i) {
        const CaseCrime &crime = data.crimes[i];
        const CrimeOutcome &o = r.crimes[i];
        if (!o.category.value)
            continue;
        QList<Step> priorSteps;
        QList<law::PriorConviction> priors;
        QList<std::optional<QDate>> expunged;
        QList<bool> inForce;
        for (qsizetype k = 0; k < data.priors.size(); ++k) {
            std::optional<QDate> day;
            const std::optional<law::PriorConviction> p =
                priorFor(data.priors[k], crime.committed, r.today, day, priorSteps, int(k) + 1);
            if (p)
                priors.append(*p);
            expunged.append(day);
            inForce.append(p && !p->expunged);
        }
        law::RecidivismInput in;
        in.category = *o.category.value;
        in.guilt = crime.guilt;
        in.realImprisonment = real;
        in.priors = priors;
        in.committed = crime.committed;
        in.today = r.today;
        Answer<law::Recidivism> a = law::recidivism(in);
        QList<Step> steps = priorSteps + a.steps;
        if (several)
            appendFor(r.recidivism.steps, crimeName(crime) + QStringLiteral(": "), steps);
        if (!worst || a.value > *worst) {
            worst = a.value;
            worstSteps = steps;
            r.priorExpunged = expunged;
            r.priorInForce = inForce;
        }
    }
    if (!worst) {
        r.recidivism.steps.append(assumption(QStringLiteral("Нет преступления с известной "
                                                            "категорией: рецидив определить "
                                                            "нельзя.")));
        return;
    }
    r.recidivism.value = worst;
    if (!several)
        r.recidivism.steps = worstSteps;
    else
        r.recidivism.steps.append({QStringLiteral("Из преступлений дела наиболее опасный вид: %1.")
                                       .arg(law::recidivismText(*worst)),
                                   law::cite(QStringLiteral("18")), QString()});
}

void computeCredit(const CaseData &data, CaseResult &r)
{
    const std::optional<law::Punishment> punishment = creditPunishment(data.verdict);
    if (!punishment) {
        r.credit.steps.append(
            {QStringLiteral("Время под мерой пресечения в дни этого наказания не засчитывается: "
                            "суд, учитывая его, смягчает наказание или освобождает от него."),
             law::cite(QStringLiteral("72"), QStringLiteral("5")),
             law::editionText(law::LawId::Original)});
        return;
    }
    QList<Step> cut;
    const QList<law::MeasurePeriod> periods = creditedMeasures(data, &cut);
    law::CreditInput in;
    in.punishment = *punishment;
    in.commutedDeathSentence = false;
    in.especiallyDangerousRecidivism =
        r.recidivism.value && *r.recidivism.value == law::Recidivism::EspeciallyDangerous;
    in.today = r.today;
    if (r.gravest >= 0)
        in.committed = data.crimes[r.gravest].committed;
    // ч. 3.2 names crimes by article: a sentence that includes one of them is credited day
    // for day, so every crime of the case is tried and the least credit stands.
    std::optional<Answer<law::Credit>> chosen;
    CaseCrime chosenCrime;
    const QList<CaseCrime> crimes =
        data.crimes.isEmpty() ? QList<CaseCrime>{CaseCrime{}} : data.crimes;
    for (const CaseCrime &crime : crimes) {
        in.article = crime.article;
        in.part = crime.part;
        in.periods = periods;
        Answer<law::Credit> a = law::credit(in);
        if (!chosen || a.value.days < chosen->value.days) {
            chosen = a;
            chosenCrime = crime;
        }
    }
    r.credit.value = chosen->value;
    r.credit.steps = cut + chosen->steps;
    if (in.especiallyDangerousRecidivism)
        r.credit.steps.prepend(assumption(QStringLiteral("Рецидив особо опасный (по расчёту "
                                                         "программы; его признаёт суд): время "
                                                         "под стражей засчитывается день за "
                                                         "день (ч. 3.2 ст. 72).")));
    if (data.crimes.size() > 1)
        r.credit.steps.prepend(assumption(QStringLiteral("Преступлений несколько: редакции "
                                                         "ст. 72 сравниваются со дня наиболее "
                                                         "тяжкого из них.")));
    in.article = chosenCrime.article;
    in.part = chosenCrime.part;
    for (const law::MeasurePeriod &p : periods) {
        in.periods = {p};
        r.creditPerMeasure.append(law::credit(in).value.days);
    }
}

} // namespace

Answer<std::optional<law::Category>> crimeCategoryOf(const CaseCrime &crime, const QDate &today)
{
    Answer<std::optional<law::Category>> a;
    if (crime.article.trimmed().isEmpty()) {
        a.steps.append(assumption(QStringLiteral("Статья не выбрана: категорию преступления "
                                                 "определить нельзя.")));
        return a;
    }
    const QDate committed = crime.committed.isValid() ? crime.committed : today;
    const Answer<law::Category> c = law::crimeCategory(gravity(crime), committed, today);
    a.value = c.value;
    a.steps = c.steps;
    if (!crime.committed.isValid())
        a.steps.prepend(assumption(QStringLiteral("День преступления не указан: категория взята "
                                                  "по редакции на день расчёта.")));
    return a;
}

QList<law::MeasurePeriod> creditedMeasures(const CaseData &data, QList<Step> *steps)
{
    QList<law::MeasurePeriod> out;
    const QDate inForce = data.verdict.inForce;
    for (const CaseMeasure &m : data.measures) {
        law::Period p{m.from, m.to};
        if (inForce.isValid() && p.to.isValid() && p.to > inForce) {
            if (steps)
                steps->append(assumption(QStringLiteral("%1 с %2 по %3: засчитаны дни по день "
                                                        "вступления приговора в законную силу "
                                                        "(%4).")
                                             .arg(measureKindText(m.kind), law::dayText(m.from),
                                                  law::dayText(m.to), law::dayText(inForce))));
            p.to = inForce;
        }
        out.append({lawMeasure(m.kind), p});
    }
    return out;
}

CaseResult computeCase(const CaseData &data, const QDate &today)
{
    CaseResult r;
    r.today = today.isValid() ? today : QDate::currentDate();
    for (const CaseCrime &crime : data.crimes)
        r.crimes.append(crimeOutcome(data, crime, r.today));
    for (qsizetype i = 0; i < r.crimes.size(); ++i) {
        const auto &c = r.crimes[i].category.value;
        if (c && (r.gravest < 0 || *c > *r.crimes[r.gravest].category.value))
            r.gravest = int(i);
    }
    computeRecidivism(data, r);
    computeCredit(data, r);
    computeSentence(data, r);
    computeParole(data, r);
    computeExecution(data, r);
    computeRecord(data, r);
    return r;
}
