#include "case/casereport.h"

#include "law/days.h"

#include <QLocale>

namespace {

QString number(double v)
{
    return QLocale(QLocale::Russian).toString(v, 'g', 10);
}

QString day(const QDate &d)
{
    return d.isValid() ? law::dayText(d) : QStringLiteral("—");
}

QString crimeName(const CaseCrime &c)
{
    QString name = QStringLiteral("ст. ") + (c.article.isEmpty() ? QStringLiteral("?") : c.article);
    if (!c.part.isEmpty())
        name = QStringLiteral("ч. ") + c.part + QLatin1Char(' ') + name;
    return name;
}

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

QString creditUnit(const law::Credit &c)
{
    return c.hours ? QStringLiteral("ч.") : QStringLiteral("дн.");
}

} // namespace

QList<CaseAnswer> caseAnswers(const CaseData &data, const CaseResult &r)
{
    QList<CaseAnswer> out;
    const bool several = data.crimes.size() > 1;
    for (qsizetype i = 0; i < data.crimes.size() && i < r.crimes.size(); ++i) {
        const CaseCrime &c = data.crimes[i];
        const CrimeOutcome &o = r.crimes[i];
        const QString of = QStringLiteral(": ") + crimeName(c);
        out.append({QStringLiteral("category:%1").arg(i), QStringLiteral("Категория") + of,
                    o.category.value ? law::categoryText(*o.category.value)
                                     : QStringLiteral("не определена"),
                    o.category.steps});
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
    if (r.credit.value) {
        const QList<law::MeasurePeriod> measures = creditedMeasures(data, nullptr);
        for (qsizetype i = 0; i < data.measures.size() && i < r.creditPerMeasure.size(); ++i) {
            const CaseMeasure &m = data.measures[i];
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
    out.append({QStringLiteral("left"), QStringLiteral("Осталось отбыть"),
                !s                ? QStringLiteral("—")
                : s->daysLeft > 0 ? QStringLiteral("%1 дн.").arg(s->daysLeft)
                                  : QStringLiteral("наказание отбыто"),
                r.sentence.steps});
    const auto &p = r.parole.value;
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
