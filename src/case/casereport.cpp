// SPDX-License-Identifier: GPL-3.0-or-later
#include "case/casereport.h"

#include "law/days.h"
#include "law/explanation.h"

#include <QLocale>

namespace {

// Numbers are written in Russian locale form with up to ten significant digits, e.g. 12.5 becomes
// "12,5" and 30 stays "30".
QString number(double v)
{
    return QLocale(QLocale::Russian).toString(v, 'g', 10);
}

// An invalid date, such as one left empty, prints as a dash rather than as text from law::dayText.
QString day(const QDate &d)
{
    return d.isValid() ? law::dayText(d) : QStringLiteral("—");
}

// Example: article "158", part "2" gives "ч. 2 ст. 158"; an empty part gives "ст. 158"; an empty
// article prints "ст. ?".
QString crimeName(const CaseCrime &c)
{
    QString name = QStringLiteral("ст. ") + (c.article.isEmpty() ? QStringLiteral("?") : c.article);
    if (!c.part.isEmpty())
        name = QStringLiteral("ч. ") + c.part + QLatin1Char(' ') + name;
    return name;
}

// No value means the limitation could not be worked out; Runs leaves the switch and reaches the
// final return, which names the day the limitation runs out.
QString limitationText(const std::optional<law::Limitation> &l)
{
    if (!l)
        return QStringLiteral("не определена");
    switch (l->kind) {
    case law::Limitation::Kind::NotApplied: return QStringLiteral("не применяется");
    case law::Limitation::Kind::CourtDecides:
        return QStringLiteral("решает суд (срок истекал бы с %1)").arg(law::dayText(l->over));
    case law::Limitation::Kind::Runs: break;
    }
    return QStringLiteral("истекает с %1").arg(law::dayText(l->over));
}

// The unit follows the credit as a whole, so each per-measure line uses the same unit as the
// total.
QString creditUnit(const law::Credit &c)
{
    return c.hours ? QStringLiteral("ч.") : QStringLiteral("дн.");
}

// Only text the user typed (article, part, prior convictions, questions and answers) goes through
// this; fixed texts and formatted dates are inserted as they are.
QString esc(const QString &s)
{
    return s.toHtmlEscaped();
}

} // namespace

// Each crime gives three answers keyed by its index, then the case-wide answers follow in a fixed
// order; the loop stops at the shorter of the two crime lists, so a result with fewer crimes than
// the data is never over-read.
QList<CaseAnswer> caseAnswers(const CaseData &data, const CaseResult &r)
{
    QList<CaseAnswer> out;
    // With one crime, the age and liability questions carry no crime name; the category question
    // always does.
    const bool several = data.crimes.size() > 1;
    for (qsizetype i = 0; i < data.crimes.size() && i < r.crimes.size(); ++i) {
        const CaseCrime &c = data.crimes[i];
        const CrimeOutcome &o = r.crimes[i];
        const QString of = QStringLiteral(": ") + crimeName(c);
        out.append({QStringLiteral("category:%1").arg(i), QStringLiteral("Категория") + of,
                    o.category.value ? law::categoryText(*o.category.value)
                                     : QStringLiteral("не определена"),
                    o.category.steps});
        // Age reads "не определён" whenever the birth date or the day of the crime is missing,
        // whatever o.juvenile.value holds.
        out.append({QStringLiteral("juvenile:%1").arg(i),
                    QStringLiteral("Возраст на день преступления") + (several ? of : QString()),
                    !data.birthDate.isValid() || !c.committed.isValid()
                        ? QStringLiteral("не определён")
                    : o.juvenile.value ? QStringLiteral("несовершеннолетний")
                                       : QStringLiteral("совершеннолетний"),
                    o.juvenile.steps});
        out.append({QStringLiteral("liability:%1").arg(i),
                    QStringLiteral("Давность привлечения (ст. 78, 94)") + (several ? of : QString()),
                    limitationText(o.liability.value), o.liability.steps});
    }

    out.append({QStringLiteral("credit"), QStringLiteral("Зачёт (ст. 72)"),
                r.credit.value ? number(r.credit.value->days) + QLatin1Char(' ') +
                                     creditUnit(*r.credit.value)
                               : QStringLiteral("не применяется"),
                r.credit.steps});
    // Per-measure lines appear only when a credit exists and are marked detail, so the HTML report
    // skips them; measures[i] is read next to data.measures[i], so creditedMeasures must return
    // one entry per measure in the same order.
    if (r.credit.value) {
        const QList<law::MeasurePeriod> measures = creditedMeasures(data, nullptr);
        for (qsizetype i = 0; i < data.measures.size() && i < r.creditPerMeasure.size(); ++i) {
            const CaseMeasure &m = data.measures[i];
            // Both ends are counted: 01.03–10.03 gives 10 days; the line starts at the measure's
            // own first day but ends at the credited period's last day.
            const qint64 days = law::daysBothIncluded(measures[i].period);
            out.append({QStringLiteral("credit:%1").arg(i),
                        QStringLiteral("%1 %2–%3 (%4 дн.)")
                            .arg(measureKindText(m.kind), day(m.from), day(measures[i].period.to))
                            .arg(days),
                        number(r.creditPerMeasure[i]) + QLatin1Char(' ') +
                            creditUnit(*r.credit.value),
                        r.credit.steps, true});
        }
    }

    // The probation line is listed only for a suspended verdict.
    if (data.verdict.suspended)
        out.append({QStringLiteral("probation"), QStringLiteral("Испытательный срок (ст. 73)"),
                    r.probationEnd.value
                        ? QStringLiteral("последний день %1").arg(law::dayText(*r.probationEnd.value))
                        : QStringLiteral("не определён"),
                    r.probationEnd.steps});
    const auto &s = r.sentence.value;
    out.append({QStringLiteral("end"), QStringLiteral("Окончание срока"),
                s ? QStringLiteral("последний день %1").arg(law::dayText(s->lastDay))
                  : QStringLiteral("не определено"),
                r.sentence.steps});
    // A daysLeft of zero or below reads as the sentence served.
    out.append({QStringLiteral("left"), QStringLiteral("Осталось отбыть"),
                !s                ? QStringLiteral("—")
                : s->daysLeft > 0 ? QStringLiteral("%1 дн.").arg(s->daysLeft)
                                  : QStringLiteral("наказание отбыто"),
                r.sentence.steps});
    const auto &p = r.parole.value;
    // With no parole value the answer is that parole does not apply; a value whose beforeEnd is
    // false means the term runs out before parole would.
    out.append({QStringLiteral("parole"), QStringLiteral("УДО (ст. 79, 93)"),
                !p              ? QStringLiteral("не применяется")
                : p->beforeEnd  ? QStringLiteral("ходатайство и освобождение с %1")
                                     .arg(law::dayText(p->from))
                                : QStringLiteral("срок истекает раньше"),
                r.parole.steps});
    out.append({QStringLiteral("execution"), QStringLiteral("Давность исполнения приговора (ст. 83, 94)"),
                limitationText(r.execution.value), r.execution.steps});
    out.append({QStringLiteral("record"), QStringLiteral("Погашение судимости (ст. 86, 95)"),
                r.record.value ? QStringLiteral("с %1").arg(law::dayText(r.record.value->expunged))
                               : QStringLiteral("не определено"),
                r.record.steps});
    out.append({QStringLiteral("recidivism"), QStringLiteral("Рецидив (ст. 18)"),
                r.recidivism.value ? law::recidivismText(*r.recidivism.value)
                                   : QStringLiteral("не определён"),
                r.recidivism.steps});
    return out;
}

// Sections come in a fixed order; the crimes table always appears, while measures, evasions and
// priors appear only when their lists are non-empty.
QString caseReportHtml(const CaseData &data, const CaseResult &r)
{
    QString h;
    h += QStringLiteral("<h1>Расчёт по делу</h1><p>На %1.</p>").arg(law::dayText(r.today));
    h += QStringLiteral("<h2>Лицо</h2><p>Дата рождения: %1</p>").arg(day(data.birthDate));

    h += QStringLiteral("<h2>Преступления</h2><table border=\"1\" cellspacing=\"0\" "
                        "cellpadding=\"3\"><tr><th>Статья</th><th>Часть</th><th>Дата "
                        "совершения</th><th>Форма вины</th><th>Категория</th></tr>");
    for (qsizetype i = 0; i < data.crimes.size(); ++i) {
        const CaseCrime &c = data.crimes[i];
        // QList::value returns a default outcome when the result holds fewer crimes, so such a row
        // shows a dash for the category.
        const auto &cat = r.crimes.value(i).category.value;
        h += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td></tr>")
                 .arg(esc(c.article), esc(c.part), day(c.committed), guiltText(c.guilt),
                      cat ? law::categoryText(*cat) : QStringLiteral("—"));
    }
    h += QStringLiteral("</table>");

    const CaseVerdict &v = data.verdict;
    h += QStringLiteral("<h2>Приговор</h2><p>Провозглашён: %1; вступил в законную силу: %2.<br>"
                        "Наказание: %3")
             .arg(day(v.pronounced), day(v.inForce), punishmentText(v.punishment));
    // The term is printed only for calendar punishments, and the regime only for imprisonment.
    if (hasCalendarTerm(v.punishment))
        h += QStringLiteral(", срок %1").arg(law::termText(v.term));
    if (v.punishment == PunishmentKind::Imprisonment)
        h += QStringLiteral(", %1").arg(regimeText(v.regime));
    h += QLatin1Char('.');
    if (v.termStart.isValid())
        h += QStringLiteral("<br>Начало срока: %1.").arg(law::dayText(v.termStart));
    if (v.suspended)
        h += QStringLiteral("<br>Условно, испытательный срок %1.").arg(law::termText(v.probation));
    // An open-ended deferment prints without the " по …" part.
    if (v.deferred)
        h += QStringLiteral("<br>Отбывание отсрочено%1.")
                 .arg(v.deferredUntil.isValid()
                          ? QStringLiteral(" по %1").arg(law::dayText(v.deferredUntil))
                          : QString());
    h += QStringLiteral("</p>");

    if (!data.measures.isEmpty()) {
        h += QStringLiteral("<h2>Меры пресечения</h2><ul>");
        for (const CaseMeasure &m : data.measures)
            h += QStringLiteral("<li>%1 с %2 по %3</li>")
                     .arg(measureKindText(m.kind), day(m.from), day(m.to));
        h += QStringLiteral("</ul>");
    }
    if (!data.evasions.isEmpty()) {
        h += QStringLiteral("<h2>Уклонение</h2><ul>");
        for (const CaseEvasion &e : data.evasions)
            h += QStringLiteral("<li>%1 с %2 по %3</li>")
                     .arg(evasionKindText(e.kind), day(e.from), day(e.to));
        h += QStringLiteral("</ul>");
    }
    if (!data.priors.isEmpty()) {
        h += QStringLiteral("<h2>Прежние судимости</h2><ul>");
        for (const CasePrior &p : data.priors)
            h += QStringLiteral("<li>%1, ст. %2 %3, %4; %5; отбыто %6</li>")
                     .arg(day(p.conviction.date), esc(p.conviction.article),
                          esc(p.conviction.point), esc(p.conviction.heaviness),
                          punishmentText(p.punishment), day(p.ended));
        h += QStringLiteral("</ul>");
    }

    h += QStringLiteral("<h2>Результаты</h2>");
    // The results come from caseAnswers, so this report and the page say the same.
    for (const CaseAnswer &a : caseAnswers(data, r)) {
        if (a.detail)
            continue; // the credit's own steps already name each measure
        h += QStringLiteral("<h3>%1: %2</h3>").arg(esc(a.question), esc(a.answer));
        h += law::stepsToHtml(a.steps);
    }
    return h;
}
