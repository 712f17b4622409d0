// SPDX-License-Identifier: GPL-3.0-or-later
// Whole cases through the case section's rules: each row is one case, and what it must
// answer is worked out by hand from the Code (the comments show the sums).

#include "case/casecalc.h"
#include "law/explanation.h"
#include "support/casefixtures.h"

#include <QtTest>

#include <optional>

namespace {

const QDate today(2025, 1, 15);

// What one case must answer; an empty field is not looked at, and kNone asks that the
// answer be absent.
const QDate kNone(1, 1, 1);

struct Expected {
    QDate liability;   // of the first crime
    std::optional<double> credit;
    QDate lastDay;
    QDate paroleFrom;
    QDate execution;
    QDate expunged;
    QDate probationEnd;
    std::optional<law::Recidivism> recidivism;
    std::optional<bool> juvenile;
};

using CaseFixtures::crime;

CaseData imprisoned(const CaseCrime &c, const QDate &inForce, law::TermLength term,
                    Regime regime = Regime::General)
{
    CaseData d;
    d.crimes = {c};
    d.verdict.pronounced = inForce.addDays(-11);
    d.verdict.inForce = inForce;
    d.verdict.punishment = PunishmentKind::Imprisonment;
    d.verdict.term = term;
    d.verdict.regime = regime;
    return d;
}

// A prior imprisonment, served for real or suspended.
CasePrior prior(const char *heaviness, bool real, const QDate &convicted, const QDate &committed,
                const QDate &ended)
{
    CasePrior p;
    p.conviction.date = convicted;
    p.conviction.article = QStringLiteral("158");
    p.conviction.heaviness = QString::fromUtf8(heaviness);
    p.conviction.deprivation = real;
    p.punishment = PunishmentKind::Imprisonment;
    p.committed = committed;
    p.ended = ended;
    return p;
}

} // namespace

Q_DECLARE_METATYPE(CaseData)
Q_DECLARE_METATYPE(Expected)

class TestCaseCalc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wholeCases_data();
    void wholeCases();
    void everyAnswerIsExplained();
    void measuresAfterTheDayInForceAreCut();
};

void TestCaseCalc::wholeCases_data()
{
    QTest::addColumn<CaseData>("data");
    QTest::addColumn<Expected>("expected");

    {
        // 01.08.2018–28.11.2018 is 120 days, ×1.5 = 180. Two years from 28.11.2018 are 731
        // days; the day in force is credited once: 731 − 180 + 1 = 552 days, the last of
        // them 01.06.2020. A third is 244 days: 244 − 180 + 1 = 65, so parole from
        // 01.02.2019. Three years after 01.06.2020 the record is gone; six years after the
        // day in force the verdict can no longer be executed.
        CaseData d = imprisoned(crime("158", "2", 5, QDate(2018, 7, 20)), QDate(2018, 11, 28),
                                {2, 0, 0});
        d.measures = {{MeasureKind::Custody, QDate(2018, 8, 1), QDate(2018, 11, 28)}};
        QTest::newRow("120 days in custody after 14.07.2018 before a general-regime colony")
            << d
            << Expected{QDate(2024, 7, 20), 180.0, QDate(2020, 6, 1), QDate(2019, 2, 1),
                        QDate(2024, 11, 28), QDate(2023, 6, 1), kNone, law::Recidivism::None,
                        false};
    }
    {
        // 100 days of house arrest for a crime after 14.07.2018: 50 days, whatever the
        // regime; 731 − 50 + 1 = 682 days from 08.11.2018.
        CaseData d = imprisoned(crime("158", "2", 5, QDate(2018, 7, 20)), QDate(2018, 11, 8),
                                {2, 0, 0}, Regime::Strict);
        d.measures = {{MeasureKind::HouseArrest, QDate(2018, 8, 1), QDate(2018, 11, 8)}};
        QTest::newRow("100 days of house arrest after 14.07.2018 give 50 in a strict-regime colony")
            << d << Expected{{}, 50.0, QDate(2020, 9, 19), {}, {}, {}, {}, {}, {}};
    }
    {
        CaseData d;
        d.crimes = {crime("158", "1", 2, QDate(2010, 8, 12))};
        QTest::newRow("a small crime of 12.08.2010 is time-barred from 12.08.2012")
            << d << Expected{QDate(2012, 8, 12), {}, kNone, kNone, kNone, kNone, kNone, {}, {}};
    }
    {
        // A third of a year is four months; ст. 79 ч. 4 asks six: from 01.09.2020.
        CaseData d = imprisoned(crime("158", "1", 2, QDate(2020, 1, 10)), QDate(2020, 3, 1),
                                {1, 0, 0}, Regime::Settlement);
        QTest::newRow("a one-year term for a small crime: parole after six months")
            << d << Expected{{}, 0.0, QDate(2021, 2, 28), QDate(2020, 9, 1), {}, {}, {}, {}, {}};
    }
    {
        // A year from 02.01.2014 ends on 01.01.2015; the crime precedes 218-ФЗ, so six years.
        CaseData d = imprisoned(crime("158", "3", 6, QDate(2013, 8, 1)), QDate(2014, 1, 2),
                                {1, 0, 0});
        QTest::newRow("a grave crime of 01.08.2013 ended 01.01.2015: record gone after six years")
            << d << Expected{{}, {}, QDate(2015, 1, 1), {}, {}, QDate(2021, 1, 1), {}, {}, {}};
    }
    {
        // The crime before 14.07.2018: detention 2 days ×1.5 = 3; house arrest 121 days day
        // for day, also after 14.07.2018; custody 61 days ×1.5 = 91.5. 215.5 in all.
        CaseData d = imprisoned(crime("158", "2", 5, QDate(2018, 5, 1)), QDate(2018, 10, 31),
                                {3, 0, 0});
        d.measures = {{MeasureKind::Detention, QDate(2018, 5, 1), QDate(2018, 5, 2)},
                      {MeasureKind::HouseArrest, QDate(2018, 5, 3), QDate(2018, 8, 31)},
                      {MeasureKind::Custody, QDate(2018, 9, 1), QDate(2018, 10, 31)}};
        QTest::newRow("detention, house arrest and custody across 14.07.2018 for an earlier crime")
            << d << Expected{{}, 215.5, {}, {}, {}, {}, {}, {}, {}};
    }
    {
        // After 14.07.2018: detention 2 → 3; house arrest 71 → 35.5; the ban 20 days →
        // 10 of custody → 15; custody 30 → 45. 98.5 in all.
        CaseData d = imprisoned(crime("158", "2", 5, QDate(2018, 7, 20)), QDate(2018, 11, 19),
                                {3, 0, 0});
        d.measures = {{MeasureKind::Detention, QDate(2018, 7, 20), QDate(2018, 7, 21)},
                      {MeasureKind::HouseArrest, QDate(2018, 7, 22), QDate(2018, 9, 30)},
                      {MeasureKind::Ban, QDate(2018, 10, 1), QDate(2018, 10, 20)},
                      {MeasureKind::Custody, QDate(2018, 10, 21), QDate(2018, 11, 19)}};
        QTest::newRow("every kind of measure for a crime after 14.07.2018")
            << d << Expected{{}, 98.5, {}, {}, {}, {}, {}, {}, {}};
    }
    {
        // Custody for a crime of ч. 2 ст. 228 counts day for day (ст. 72 ч. 3.2).
        CaseData d = imprisoned(crime("228", "2", 10, QDate(2019, 1, 10)), QDate(2019, 6, 1),
                                {3, 0, 0});
        d.measures = {{MeasureKind::Custody, QDate(2019, 2, 1), QDate(2019, 3, 2)}};
        QTest::newRow("custody for a crime ч. 3.2 lists counts day for day")
            << d << Expected{{}, 30.0, {}, {}, {}, {}, {}, {}, {}};
    }
    {
        // Two years from 01.03.2015 end on 01.03.2017; 182 days of evasion move it to
        // 30.08.2017.
        CaseData d;
        d.crimes = {crime("158", "1", 2, QDate(2015, 3, 1))};
        d.evasions = {{EvasionKind::Investigation, QDate(2016, 1, 1), QDate(2016, 7, 1)},
                      {EvasionKind::Serving, QDate(2016, 2, 1), QDate(2016, 12, 1)}};
        QTest::newRow("evasion from investigation prolongs liability; from serving does not")
            << d << Expected{QDate(2017, 8, 30), {}, {}, {}, {}, {}, {}, {}, {}};
    }
    {
        // Sixteen on the day of the crime: limitation halved (five years), a third for
        // parole (ст. 93), three years for the record (ст. 95), five for execution.
        CaseData d = imprisoned(crime("162", "2", 10, QDate(2017, 5, 1)), QDate(2018, 3, 1),
                                {4, 0, 0}, Regime::Educational);
        d.birthDate = QDate(2000, 6, 1);
        QTest::newRow("a juvenile's grave crime")
            << d
            << Expected{QDate(2022, 5, 1), 0.0, QDate(2022, 2, 28), QDate(2019, 7, 1),
                        QDate(2023, 3, 1), QDate(2025, 2, 28), {}, {}, true};
    }
    {
        // Probation counts from the pronouncement: 10.06.2019 + 2 years − 1 day.
        CaseData d = imprisoned(crime("158", "2", 5, QDate(2019, 2, 1)), QDate(2019, 6, 21),
                                {2, 0, 0});
        d.verdict.pronounced = QDate(2019, 6, 10);
        d.verdict.suspended = true;
        d.verdict.probation = {2, 0, 0};
        QTest::newRow("a suspended sentence: no end to serve, the record ends with probation")
            << d
            << Expected{{}, {}, kNone, kNone, {}, QDate(2021, 6, 10), QDate(2021, 6, 9), {}, {}};
    }
    {
        // The prior grave crime was committed after 218-ФЗ: eight years from 31.01.2018, so
        // still a record on 01.05.2020; a grave crime after it: ч. 2 п. «б» ст. 18.
        CaseData d = imprisoned(crime("158", "3", 6, QDate(2020, 5, 1)), QDate(2020, 12, 1),
                                {3, 0, 0});
        d.priors = {prior("тяжкое", true, QDate(2015, 2, 1), QDate(2014, 6, 1), QDate(2018, 1, 31))};
        QTest::newRow("a grave crime after a grave one punished by real imprisonment")
            << d << Expected{{}, {}, {}, {}, {}, {}, {}, law::Recidivism::Dangerous, {}};
    }
    {
        CaseData d = imprisoned(crime("158", "2", 5, QDate(2020, 5, 1)), QDate(2020, 12, 1),
                                {2, 0, 0});
        CasePrior suspended =
            prior("средняя тяжесть", false, QDate(2018, 3, 1), QDate(2017, 6, 1), QDate(2020, 2, 28));
        d.priors = {
            prior("небольшая тяжесть", true, QDate(2019, 1, 1), QDate(2018, 6, 1), QDate(2019, 6, 1)),
            suspended,
            // Three years after 01.01.2010: gone on 01.01.2013.
            prior("средняя тяжесть", true, QDate(2008, 6, 1), QDate(2008, 1, 1), QDate(2010, 1, 1)),
            // Convicted after the new crime: no record on its day.
            prior("тяжкое", true, QDate(2021, 1, 1), QDate(2020, 1, 1), QDate(2022, 1, 1)),
        };
        QTest::newRow("small, suspended, expunged and later priors are not counted")
            << d << Expected{{}, {}, {}, {}, {}, {}, {}, law::Recidivism::None, {}};
        d.priors.append(
            prior("средняя тяжесть", true, QDate(2016, 6, 1), QDate(2016, 1, 1), QDate(2018, 1, 1)));
        QTest::newRow("one medium prior still in force makes it a recidivism")
            << d << Expected{{}, {}, {}, {}, {}, {}, {}, law::Recidivism::Simple, {}};
    }
}

void TestCaseCalc::wholeCases()
{
    QFETCH(CaseData, data);
    QFETCH(Expected, expected);
    const CaseResult r = computeCase(data, today);
    const auto check = [](const char *what, const QDate &want, const auto &answer,
                          const auto &valueOf) {
        if (!want.isValid())
            return true;
        const QDate got = answer.value ? valueOf(*answer.value) : kNone;
        if (got == want)
            return true;
        qWarning("%s: %s, expected %s\n%s", what, qPrintable(got.toString(Qt::ISODate)),
                 qPrintable(want.toString(Qt::ISODate)), qPrintable(law::stepsToText(answer.steps)));
        return false;
    };
    QVERIFY(check("liability", expected.liability, r.crimes.value(0).liability,
                  [](const law::Limitation &l) { return l.over; }));
    QVERIFY(check("last day", expected.lastDay, r.sentence,
                  [](const law::Serving &s) { return s.lastDay; }));
    QVERIFY(check("parole", expected.paroleFrom, r.parole,
                  [](const law::ParoleDay &p) { return p.from; }));
    QVERIFY(check("execution", expected.execution, r.execution,
                  [](const law::Limitation &l) { return l.over; }));
    QVERIFY(check("record", expected.expunged, r.record,
                  [](const law::Expungement &e) { return e.expunged; }));
    QVERIFY(check("probation", expected.probationEnd, r.probationEnd,
                  [](const QDate &d) { return d; }));
    if (expected.credit) {
        QVERIFY2(r.credit.value, qPrintable(law::stepsToText(r.credit.steps)));
        QCOMPARE(r.credit.value->days, *expected.credit);
        double sum = 0;
        for (double one : r.creditPerMeasure)
            sum += one;
        QCOMPARE(sum, *expected.credit);
    }
    if (expected.recidivism) {
        QVERIFY2(r.recidivism.value, qPrintable(law::stepsToText(r.recidivism.steps)));
        QVERIFY2(*r.recidivism.value == *expected.recidivism,
                 qPrintable(law::stepsToText(r.recidivism.steps)));
    }
    if (expected.juvenile)
        QCOMPARE(r.crimes.value(0).juvenile.value, *expected.juvenile);
}

void TestCaseCalc::everyAnswerIsExplained()
{
    CaseData d = imprisoned(crime("158", "2", 5, QDate(2018, 7, 20)), QDate(2018, 11, 28),
                            {2, 0, 0});
    d.measures = {{MeasureKind::Custody, QDate(2018, 8, 1), QDate(2018, 11, 28)}};
    const CaseResult r = computeCase(d, today);
    const QList<QPair<const char *, QList<law::Step>>> answers = {
        {"category", r.crimes[0].category.steps}, {"liability", r.crimes[0].liability.steps},
        {"credit", r.credit.steps},               {"sentence", r.sentence.steps},
        {"parole", r.parole.steps},               {"execution", r.execution.steps},
        {"record", r.record.steps},               {"recidivism", r.recidivism.steps}};
    for (const auto &[name, steps] : answers) {
        const QString text = law::stepsToText(steps);
        QVERIFY2(text.contains(QStringLiteral("УК РФ")), name);
        // ст. 10 is applied to every rule that has editions.
        if (QByteArray(name) != "sentence")
            QVERIFY2(text.contains(QStringLiteral("ст. 10 ч. 1 УК РФ")),
                     qPrintable(QString::fromLatin1(name) + QLatin1Char('\n') + text));
    }
    // The conventions of counting days are written where the days are counted.
    QVERIFY(law::stepsToText(r.credit.steps).contains(QStringLiteral("и день задержания")));
    QVERIFY(law::stepsToText(r.sentence.steps).contains(QStringLiteral("второй раз не считается")));
}

void TestCaseCalc::measuresAfterTheDayInForceAreCut()
{
    CaseData d = imprisoned(crime("158", "2", 5, QDate(2018, 7, 20)), QDate(2018, 11, 28),
                            {2, 0, 0});
    // Custody that went on after the verdict entered into force is credited only to it.
    d.measures = {{MeasureKind::Custody, QDate(2018, 8, 1), QDate(2019, 1, 31)}};
    const CaseResult r = computeCase(d, today);
    QVERIFY(r.credit.value);
    QCOMPARE(r.credit.value->days, 180.0);
    QVERIFY(law::stepsToText(r.credit.steps).contains(QStringLiteral("по день вступления")));
}

QTEST_GUILESS_MAIN(TestCaseCalc)
#include "tst_casecalc.moc"
