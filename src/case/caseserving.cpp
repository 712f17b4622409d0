// SPDX-License-Identifier: GPL-3.0-or-later
#include "case/casecalc.h"
#include "case/casecalcparts.h"

#include "law/edition.h"
#include "law/parole.h"

// The sentence and what follows from it: its end, parole, the limitation of its
// execution and the record it leaves.

namespace casecalc {

using law::Answer;
using law::Step;

namespace {

// Builds the serving input shared by the sentence and parole: the credit counts only when it is in
// days, lastCreditedDay is the latest end among credited measures (invalid if none), and only
// serving evasions are passed on; r.credit must already be computed.
law::ServingInput servingInput(const CaseData &data, const CaseResult &r)
{
    const CaseVerdict &v = data.verdict;
    law::ServingInput in;
    in.term = v.term;
    in.inForce = v.inForce;
    in.start = v.termStart;
    // Example: a credit of 45 days gives 45; a credit in hours gives 0 here.
    in.credited = r.credit.value && !r.credit.value->hours ? r.credit.value->days : 0;
    for (const law::MeasurePeriod &p : creditedMeasures(data, nullptr))
        if (!in.lastCreditedDay.isValid() || p.period.to > in.lastCreditedDay)
            in.lastCreditedDay = p.period.to;
    in.evasion = evasions(data, EvasionKind::Serving);
    in.today = r.today;
    return in;
}

} // namespace

// The branches run in order: suspended sets only the probation end; otherwise a step notes there
// is no probation, and a deferred sentence, a non-calendar punishment or an empty term each add
// one step and stop with no sentence value.
void computeSentence(const CaseData &data, CaseResult &r)
{
    const CaseVerdict &v = data.verdict;
    if (v.suspended) {
        const Answer<QDate> p = law::probationLastDay(v.pronounced, v.inForce, v.probation);
        // The probation end is kept only when valid, but its steps are kept in either case.
        if (p.value.isValid())
            r.probationEnd.value = p.value;
        r.probationEnd.steps = p.steps;
        r.sentence.steps.append({QStringLiteral("Наказание назначено условно: реально оно не "
                                                "отбывается; судимость связана с испытательным "
                                                "сроком."),
                                 law::cite(QStringLiteral("73"), QStringLiteral("1")), QString()});
        return;
    }
    r.probationEnd.steps.append(assumption(QStringLiteral("Условное осуждение не назначено.")));
    if (v.deferred) {
        r.sentence.steps.append({QStringLiteral("Отбывание наказания отсрочено: срок не течёт, "
                                                "пока длится отсрочка."),
                                 law::cite(QStringLiteral("82"), QStringLiteral("1")),
                                 QStringLiteral("в ред. Федерального закона от 21.02.2010 № "
                                                "16-ФЗ")});
        return;
    }
    if (!hasCalendarTerm(v.punishment)) {
        r.sentence.steps.append(assumption(QStringLiteral("Наказание «%1» не исчисляется сроком "
                                                          "по календарю: день его окончания "
                                                          "программа не определяет.")
                                               .arg(punishmentText(v.punishment))));
        return;
    }
    if (v.term.isEmpty()) {
        r.sentence.steps.append(assumption(QStringLiteral("Срок наказания не указан.")));
        return;
    }
    const Answer<law::Serving> s = law::serving(servingInput(data, r));
    // Steps are replaced here, not appended, so the explanation is exactly that of law::serving
    // plus the note below.
    r.sentence.steps = s.steps;
    // A sentence value is set only when serving found a valid last day; computeRecord depends on
    // it.
    if (s.value.lastDay.isValid())
        r.sentence.value = s.value;
    // Non-custodial terms with no start given are counted from the day the verdict took force, and
    // this step says so.
    if (v.punishment != PunishmentKind::Imprisonment && !v.termStart.isValid())
        r.sentence.steps.append(assumption(QStringLiteral("Срок исчислен со дня вступления "
                                                          "приговора в силу; если отбывание "
                                                          "началось позже (например, с "
                                                          "постановки на учёт), укажите начало "
                                                          "срока.")));
}

// Runs after the per-crime outcomes and the credit: r.crimes[i] is read for every crime in the
// data. The steps end up as the chosen share's steps, a multi-crime note in front, a caution, then
// the day steps.
void computeParole(const CaseData &data, CaseResult &r)
{
    const CaseVerdict &v = data.verdict;
    // ст. 79 ч. 1: the disciplinary unit, forced labour and imprisonment.
    const bool paroled = v.punishment == PunishmentKind::Imprisonment ||
                         v.punishment == PunishmentKind::LifeImprisonment ||
                         v.punishment == PunishmentKind::ForcedLabour ||
                         v.punishment == PunishmentKind::DisciplinaryUnit;
    // A suspended or deferred verdict takes the "not actually served" message even when its
    // punishment kind would allow parole.
    if (!paroled || v.suspended || v.deferred) {
        r.parole.steps.append({v.suspended || v.deferred
                                   ? QStringLiteral("Наказание не отбывается реально: "
                                                    "условно-досрочное освобождение не "
                                                    "применяется.")
                                   : QStringLiteral("Условно-досрочное освобождение применяется к "
                                                    "лишению свободы, принудительным работам и "
                                                    "содержанию в дисциплинарной воинской части."),
                               law::cite(QStringLiteral("79"), QStringLiteral("1")), QString()});
        return;
    }
    const bool life = v.punishment == PunishmentKind::LifeImprisonment;
    if (!life && v.term.isEmpty()) {
        r.parole.steps.append(assumption(QStringLiteral("Срок наказания не указан.")));
        return;
    }
    // Of several crimes, the one that asks for the largest part of the term.
    std::optional<Answer<law::ParoleShare>> share;
    for (qsizetype i = 0; i < data.crimes.size(); ++i) {
        const CrimeOutcome &o = r.crimes[i];
        // Crimes of unknown category are skipped, except under life imprisonment.
        if (!o.category.value && !life)
            continue;
        law::ParoleInput in;
        in.category = o.category.value;
        in.life = life;
        const law::TermLength &t = v.term;
        // Example: 2 years 6 months 0 days gives 2 + 6/12 = 2.5 years.
        in.termYears = t.years + t.months / 12.0 + t.days / 365.25;
        in.juvenile = o.juvenile.value;
        in.article = data.crimes[i].article;
        in.committed = data.crimes[i].committed;
        in.today = r.today;
        Answer<law::ParoleShare> a = law::paroleShare(in);
        // Fractions are compared by cross-multiplication: 2/3 against a kept 1/2 gives 2·2 = 4 >
        // 1·3 = 3, so 2/3 replaces it; on a tie the earlier crime stays.
        if (!share || a.value.numerator * share->value.denominator >
                          share->value.numerator * a.value.denominator)
            share = a;
    }
    if (!share) {
        r.parole.steps.append(assumption(QStringLiteral("Нет преступления с известной категорией: "
                                                        "долю срока определить нельзя.")));
        return;
    }
    law::ParoleDayInput in;
    in.serving = servingInput(data, r);
    in.share = share->value;
    in.life = life;
    const Answer<law::ParoleDay> d = law::paroleDay(in);
    r.parole.steps = share->steps;
    if (data.crimes.size() > 1)
        r.parole.steps.prepend(assumption(QStringLiteral("Преступлений несколько: доля срока "
                                                         "взята по тому, что требует наибольшей "
                                                         "части.")));
    r.parole.steps.append(assumption(QStringLiteral("Повышенные доли за преступления против "
                                                    "половой неприкосновенности "
                                                    "несовершеннолетних и связанные с оборотом "
                                                    "наркотиков (п. «г», «д» ч. 3 ст. 79) "
                                                    "программа по делу не проверяет.")));
    r.parole.steps += d.steps;
    // A parole value is stored only when paroleDay found a valid first day.
    if (d.value.from.isValid())
        r.parole.value = d.value;
}

// Uses the gravest crime, index r.gravest, where a negative value means none; that crime's
// category is dereferenced, so a non-negative r.gravest must point to a crime with a known
// category. The limitation runs from the day the verdict took force.
void computeExecution(const CaseData &data, CaseResult &r)
{
    const CaseVerdict &v = data.verdict;
    if (r.gravest < 0 || !v.inForce.isValid()) {
        r.execution.steps.append(assumption(r.gravest < 0
                                                ? QStringLiteral("Нет преступления с известной "
                                                                 "категорией.")
                                                : QStringLiteral("Не указан день вступления "
                                                                 "приговора в законную силу.")));
        return;
    }
    const CaseCrime &crime = data.crimes[r.gravest];
    law::LimitationInput in;
    in.category = *r.crimes[r.gravest].category.value;
    in.lifeOrDeath =
        v.punishment == PunishmentKind::LifeImprisonment || v.punishment == PunishmentKind::Death;
    in.juvenile = r.crimes[r.gravest].juvenile.value;
    in.article = crime.article;
    in.part = crime.part;
    in.start = v.inForce;
    in.committed = crime.committed;
    in.evasion = evasions(data, EvasionKind::Serving);
    if (v.deferred)
        in.deferment = {{v.inForce, v.deferredUntil.isValid() ? v.deferredUntil : r.today}};
    in.today = r.today;
    const Answer<law::Limitation> a = law::executionLimitation(in);
    r.execution.value = a.value;
    r.execution.steps = a.steps;
    if (v.deferred && !v.deferredUntil.isValid())
        r.execution.steps.append(assumption(QStringLiteral("Отсрочка продолжается: срок давности "
                                                           "приостановлен по сей день, и день его "
                                                           "истечения сдвигается каждый день.")));
    r.execution.steps.append({QStringLiteral("Давность обвинительного приговора освобождает от "
                                             "наказания, если приговор не был приведён в "
                                             "исполнение в этот срок."),
                              law::cite(QStringLiteral("83"), QStringLiteral("1")),
                              law::editionText(law::LawId::Original), Step::Kind::Convention});
}

// The record runs from the probation end for a suspended verdict and from the sentence's last day
// otherwise, so computeSentence must run first.
void computeRecord(const CaseData &data, CaseResult &r)
{
    const CaseVerdict &v = data.verdict;
    if (r.gravest < 0) {
        r.record.steps.append(assumption(QStringLiteral("Нет преступления с известной категорией.")));
        return;
    }
    law::ExpungementInput in;
    in.category = *r.crimes[r.gravest].category.value;
    in.juvenile = r.crimes[r.gravest].juvenile.value;
    in.committed = data.crimes[r.gravest].committed;
    in.today = r.today;
    if (v.suspended) {
        in.sentence = law::Sentence::Probation;
        if (!r.probationEnd.value) {
            // Without a probation end, the record's steps are the probation's own, which already
            // say why that end is unknown.
            r.record.steps = r.probationEnd.steps;
            return;
        }
        in.end = *r.probationEnd.value;
    } else {
        // Life imprisonment and other kinds counted as imprisonment by isImprisonment use the
        // imprisonment rules; every other punishment counts as milder.
        in.sentence = isImprisonment(v.punishment) ? law::Sentence::Imprisonment
                                                   : law::Sentence::Milder;
        if (!r.sentence.value) {
            r.record.steps.append(assumption(QStringLiteral("Не известен день окончания "
                                                            "наказания: срок погашения "
                                                            "судимости исчислить нельзя.")));
            return;
        }
        in.end = r.sentence.value->lastDay;
    }
    const Answer<law::Expungement> a = law::expungement(in);
    r.record.value = a.value;
    r.record.steps = a.steps;
    // With several crimes the note goes in front, because the term is taken from the gravest crime
    // alone.
    if (data.crimes.size() > 1)
        r.record.steps.prepend(assumption(QStringLiteral("Преступлений несколько: срок погашения "
                                                         "взят по наиболее тяжкому.")));
}

} // namespace casecalc
