// SPDX-License-Identifier: GPL-3.0-or-later
#include "law/term.h"

#include "law/edition.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace law {

namespace {

// The birthday in `year`; one born on 29 February has it on 1 March in other years.
QDate birthday(const QDate &birth, int year)
{
    return QDate(year, birth.month(), 1).addDays(birth.day() - 1);
}

QString daysText(qint64 days)
{
    return countText(days, "день", "дня", "дней");
}

QString number(double v)
{
    return QLocale(QLocale::Russian).toString(v, 'g', 10);
}

// What serving() and paroleDay() share: the first day of the term, its length, and the
// days both credited and counted in the term (the day the verdict entered into force,
// when the person was held on it).
struct Frame {
    QDate start;
    qint64 termDays = 0;
    qint64 overlap = 0;
};

Frame frame(const ServingInput &in, QList<Step> &steps)
{
    Frame f;
    f.start = in.start.isValid() ? in.start : in.inForce;
    if (in.start.isValid() && in.inForce.isValid() && in.start < in.inForce) {
        f.start = in.inForce;
        steps.append({QStringLiteral("Указанное начало срока (%1) раньше вступления приговора в "
                                     "законную силу: время до этого дня засчитывается по ст. 72, "
                                     "а не как отбытие; началом срока взят %2.")
                          .arg(dayText(in.start), dayText(in.inForce)),
                      QString(), QString(), Step::Kind::Assumption});
    }
    if (!f.start.isValid())
        return f;
    if (in.start.isValid() && in.start > in.inForce)
        steps.append({QStringLiteral("Срок исчисляется с указанного дня начала отбывания (%1).")
                          .arg(dayText(f.start)),
                      QString(), QString(), Step::Kind::Convention});
    else
        // The custody credited is the time "до вступления приговора суда в законную силу"
        // (ст. 72 ч. 3, 3.1), so the term runs from that day; courts order "срок наказания
        // исчислять со дня вступления приговора в законную силу" (consultant.ru, the
        // selection of practice under that title).
        steps.append({QStringLiteral("Срок наказания исчисляется со дня вступления приговора в "
                                     "законную силу (%1); время под мерой пресечения до этого "
                                     "дня засчитывается по ст. 72.")
                          .arg(dayText(f.start)),
                      cite(QStringLiteral("72"), QStringLiteral("3.1")), QString(),
                      Step::Kind::Convention});
    f.termDays = termDays(f.start, in.term);
    if (in.lastCreditedDay.isValid() && in.lastCreditedDay >= f.start)
        f.overlap = f.start.daysTo(in.lastCreditedDay) + 1;
    return f;
}

// The last day on which `needed` days of the term have been served from `start`
// (`needed` > 0), moved by the days of evasion.
QDate dayServed(const QDate &start, double needed, const QList<Period> &evasion,
                qint64 *paused)
{
    const qint64 days = qint64(std::ceil(needed - 1e-9));
    const QDate over = prolongByPauses(start, start.addDays(days), evasion, paused);
    return over.addDays(-1);
}

} // namespace

QString termText(const TermLength &term)
{
    QStringList parts;
    if (term.years > 0)
        parts << countText(term.years, "год", "года", "лет");
    if (term.months > 0)
        parts << countText(term.months, "месяц", "месяца", "месяцев");
    if (term.days > 0 || parts.isEmpty())
        parts << daysText(term.days);
    return parts.join(QLatin1Char(' '));
}

QDate termOver(const QDate &start, const TermLength &term)
{
    return start.addYears(term.years).addMonths(term.months).addDays(term.days);
}

qint64 termDays(const QDate &start, const TermLength &term)
{
    return start.daysTo(termOver(start, term));
}

Answer<Serving> serving(const ServingInput &in)
{
    Answer<Serving> a;
    const QDate today = in.today.isValid() ? in.today : QDate::currentDate();
    const Frame f = frame(in, a.steps);
    if (!f.start.isValid()) {
        a.steps.append({QStringLiteral("Не указан день вступления приговора в законную силу: "
                                       "окончание срока определить нельзя."),
                        QString(), QString(), Step::Kind::Assumption});
        return a;
    }
    Serving &s = a.value;
    s.start = f.start;
    s.termDays = f.termDays;
    // ст. 72 ч. 1 "в ред. 420-ФЗ" [Код]. A term ends at the end of the day before the
    // same date the term later: "назначение наказания в целых годах предполагает окончание
    // срока наказания в последний день истекающего года" (А. А. Рождествина, Уголовное
    // право, 2010, be5.biz/pravo/u027/69.html), as days.h counts every period.
    a.steps.append({QStringLiteral("Назначено %1: срок, исчисленный с %2, истекает в последний "
                                   "день — %3 (%4).")
                        .arg(termText(in.term), dayText(f.start),
                             dayText(termOver(f.start, in.term).addDays(-1)),
                             daysText(f.termDays)),
                    cite(QStringLiteral("72"), QStringLiteral("1")),
                    editionText(LawId::Fz420of2011), Step::Kind::Convention});
    s.toServe = double(f.termDays) - in.credited + double(f.overlap);
    if (in.credited > 0)
        a.steps.append({QStringLiteral("Зачтено %1 дн.%2; отбыть со дня начала срока осталось "
                                       "%3 дн.")
                            .arg(number(in.credited),
                                 f.overlap > 0 ? QStringLiteral(" (день вступления приговора в "
                                                                "силу зачтён как день меры "
                                                                "пресечения и второй раз не "
                                                                "считается)")
                                               : QString(),
                                 number(std::max(0.0, s.toServe))),
                        cite(QStringLiteral("72"), QStringLiteral("3.1")), QString()});
    if (s.toServe <= 0) {
        s.servedByCredit = true;
        s.lastDay = f.start;
        a.steps.append({QStringLiteral("Зачтённое время покрывает весь срок: наказание отбыто; "
                                       "окончанием взят день вступления приговора в законную "
                                       "силу (%1).")
                            .arg(dayText(s.lastDay)),
                        QString(), QString(), Step::Kind::Assumption});
    } else {
        s.lastDay = dayServed(f.start, s.toServe, in.evasion, &s.pausedDays);
        if (std::abs(s.toServe - std::round(s.toServe)) > 1e-9)
            a.steps.append({QStringLiteral("Половина дня зачёта целого дня не даёт: последним "
                                           "днём взят день, в который срок отбыт полностью."),
                            QString(), QString(), Step::Kind::Assumption});
        if (s.pausedDays > 0)
            a.steps.append({QStringLiteral("Дни уклонения от отбывания наказания (%1) днями "
                                           "отбывания не являются: окончание срока отодвинуто "
                                           "на столько же.")
                                .arg(daysText(s.pausedDays)),
                            QString(), QString(), Step::Kind::Convention});
        a.steps.append({QStringLiteral("Последний день срока — %1: в этот день осуждённый "
                                       "освобождается.")
                            .arg(dayText(s.lastDay)),
                        QString(), QString(), Step::Kind::Convention});
    }
    if (today > s.lastDay)
        s.daysLeft = 0;
    else
        s.daysLeft = std::max(today, f.start).daysTo(s.lastDay) + 1;
    a.steps.append({today > s.lastDay
                        ? QStringLiteral("На %1 наказание отбыто.").arg(dayText(today))
                    : today < f.start
                        ? QStringLiteral("Приговор ещё не вступил в силу: со дня начала срока "
                                         "останется отбыть %1.")
                              .arg(daysText(s.daysLeft))
                        : QStringLiteral("На %1 осталось отбыть %2, считая этот день и последний.")
                              .arg(dayText(today), daysText(s.daysLeft)),
                    QString(), QString()});
    return a;
}

Answer<ParoleDay> paroleDay(const ParoleDayInput &input)
{
    Answer<ParoleDay> a;
    const ServingInput &in = input.serving;
    const Frame f = frame(in, a.steps);
    if (!f.start.isValid()) {
        a.steps.append({QStringLiteral("Не указан день вступления приговора в законную силу: день "
                                       "условно-досрочного освобождения определить нельзя."),
                        QString(), QString(), Step::Kind::Assumption});
        return a;
    }
    ParoleDay &p = a.value;
    if (input.life) {
        p.requiredDays = termDays(f.start, {25, 0, 0});
        a.steps.append({QStringLiteral("Пожизненное лишение свободы: нужно фактически отбыть "
                                       "двадцать пять лет (%1).")
                            .arg(daysText(p.requiredDays)),
                        cite(QStringLiteral("79"), QStringLiteral("5")),
                        editionText(LawId::Fz162of2003)});
    } else {
        if (input.share.numerator <= 0 || input.share.denominator <= 0) {
            a.steps.append({QStringLiteral("Доля срока не определена: день условно-досрочного "
                                           "освобождения определить нельзя."),
                            QString(), QString(), Step::Kind::Assumption});
            a.value = {};
            return a;
        }
        const double part =
            double(f.termDays) * input.share.numerator / input.share.denominator;
        p.requiredDays = qint64(std::ceil(part - 1e-9));
        a.steps.append({QStringLiteral("%1/%2 срока в %3 — %4 (неполный день считается целым).")
                            .arg(input.share.numerator)
                            .arg(input.share.denominator)
                            .arg(daysText(f.termDays), daysText(p.requiredDays)),
                        QString(), QString(), Step::Kind::Convention});
        const qint64 sixMonths = f.start.daysTo(f.start.addMonths(6));
        if (p.requiredDays < sixMonths) {
            p.requiredDays = sixMonths;
            a.steps.append({QStringLiteral("Фактически отбытый срок лишения свободы не может быть "
                                           "менее шести месяцев: нужно отбыть %1.")
                                .arg(daysText(sixMonths)),
                            cite(QStringLiteral("79"), QStringLiteral("4")),
                            editionText(LawId::Original)});
        }
    }
    const double needed = double(p.requiredDays) - in.credited + double(f.overlap);
    if (needed <= 0) {
        p.partServed = f.start.addDays(-1);
        p.from = f.start;
        a.steps.append({QStringLiteral("Зачтённое время (%1 дн.) покрывает эту часть: она отбыта "
                                       "до начала срока; ходатайство можно подать со дня "
                                       "вступления приговора в законную силу — %2.")
                            .arg(number(in.credited), dayText(p.from)),
                        cite(QStringLiteral("72"), QStringLiteral("3.1")), QString()});
    } else {
        qint64 paused = 0;
        p.partServed = dayServed(f.start, needed, in.evasion, &paused);
        p.from = p.partServed.addDays(1);
        a.steps.append({QStringLiteral("С зачётом %1 дн. эта часть будет отбыта по окончании "
                                       "%2%3; условно-досрочное освобождение может быть "
                                       "применено, а ходатайство подано, с %4.")
                            .arg(number(in.credited), dayText(p.partServed),
                                 paused > 0 ? QStringLiteral(" (с учётом %1 уклонения)")
                                                  .arg(daysText(paused))
                                            : QString(),
                                 dayText(p.from)),
                        QString(), QString(), Step::Kind::Convention});
    }
    if (!input.life) {
        qint64 paused = 0;
        const double toServe = double(f.termDays) - in.credited + double(f.overlap);
        const QDate last = toServe <= 0 ? f.start : dayServed(f.start, toServe, in.evasion, &paused);
        p.beforeEnd = p.from <= last;
        if (!p.beforeEnd)
            a.steps.append({QStringLiteral("Срок наказания истекает раньше (%1): условно-досрочное "
                                           "освобождение не наступит.")
                                .arg(dayText(last)),
                            QString(), QString()});
    }
    return a;
}

Answer<QDate> probationLastDay(const QDate &pronounced, const QDate &inForce,
                               const TermLength &probation)
{
    Answer<QDate> a;
    const QDate from = pronounced.isValid() ? pronounced : inForce;
    if (!from.isValid()) {
        a.steps.append({QStringLiteral("Не указаны дни провозглашения и вступления приговора в "
                                       "силу: конец испытательного срока определить нельзя."),
                        QString(), QString(), Step::Kind::Assumption});
        return a;
    }
    a.value = termOver(from, probation).addDays(-1);
    // ст. 73 ч. 3 "в ред. 33-ФЗ" [Код]: "Испытательный срок исчисляется с момента вступления
    // приговора в законную силу. В испытательный срок засчитывается время, прошедшее со
    // дня провозглашения приговора."
    a.steps.append({QStringLiteral("Испытательный срок %1 исчисляется с вступления приговора в "
                                   "законную силу, и в него засчитывается время со дня "
                                   "провозглашения приговора%2: последний день — %3.")
                        .arg(termText(probation),
                             pronounced.isValid()
                                 ? QStringLiteral(" (%1)").arg(dayText(pronounced))
                                 : QString(),
                             dayText(a.value)),
                    cite(QStringLiteral("73"), QStringLiteral("3")),
                    QStringLiteral("в ред. Федерального закона от 29.03.2010 № 33-ФЗ")});
    if (!pronounced.isValid())
        a.steps.append({QStringLiteral("День провозглашения приговора не указан: срок исчислен "
                                       "со дня вступления в законную силу."),
                        QString(), QString(), Step::Kind::Assumption});
    return a;
}

Answer<bool> juvenileOn(const QDate &birth, const QDate &committed)
{
    Answer<bool> a;
    if (!birth.isValid() || !committed.isValid()) {
        a.steps.append({birth.isValid() ? QStringLiteral("День преступления не указан: лицо "
                                                         "взято совершеннолетним.")
                                        : QStringLiteral("Дата рождения не указана: лицо взято "
                                                         "совершеннолетним на день "
                                                         "преступления."),
                        cite(QStringLiteral("87"), QStringLiteral("1")), QString(),
                        Step::Kind::Assumption});
        return a;
    }
    // A year of age is complete when the birthday is over: "совершеннолетие официально
    // наступает не в день рождения, а на следующие сутки" (news.ru, "До какого возраста
    // ребёнок считается несовершеннолетним"), as the courts count the age of a defendant.
    int age = committed.year() - birth.year();
    if (birthday(birth, committed.year()) >= committed)
        --age;
    a.value = committed <= birthday(birth, birth.year() + 18);
    a.steps.append({QStringLiteral("На день преступления (%1) лицу, родившемуся %2, %3: %4.")
                        .arg(dayText(committed), dayText(birth),
                             countText(std::max(age, 0), "год", "года", "лет"),
                             a.value ? QStringLiteral("несовершеннолетний")
                                     : QStringLiteral("совершеннолетний")),
                    cite(QStringLiteral("87"), QStringLiteral("1")), editionText(LawId::Original)});
    a.steps.append({QStringLiteral("Возраст считается достигнутым не в день рождения, а по его "
                                   "окончании: преступление, совершённое в день "
                                   "восемнадцатилетия, совершено несовершеннолетним."),
                    QString(), QString(), Step::Kind::Convention});
    if (birth.month() == 2 && birth.day() == 29)
        a.steps.append({QStringLiteral("Родившемуся 29 февраля день рождения в невисокосный год "
                                       "взят 1 марта."),
                        QString(), QString(), Step::Kind::Assumption});
    if (committed <= birthday(birth, birth.year() + 14))
        a.steps.append({QStringLiteral("Лицу на день преступления не исполнилось четырнадцати "
                                       "лет: проверьте даты."),
                        QString(), QString(), Step::Kind::Assumption});
    return a;
}

} // namespace law
