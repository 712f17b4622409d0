// SPDX-License-Identifier: GPL-3.0-or-later
#include "law/explanation.h"
#include "law/term.h"

#include <QtTest>

using namespace law;

Q_DECLARE_METATYPE(law::TermLength)

namespace {
const QDate today(2025, 1, 15);
}

class TestTerm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lastDay_data();
    void lastDay();
    void daysLeftCountTodayAndTheLastDay_data();
    void daysLeftCountTodayAndTheLastDay();
    void paroleDay_data();
    void paroleDay();
    void probationCountsFromThePronouncement();
    void juvenile_data();
    void juvenile();
};

void TestTerm::lastDay_data()
{
    QTest::addColumn<QDate>("inForce");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<TermLength>("term");
    QTest::addColumn<double>("credited");
    QTest::addColumn<QDate>("lastCredited");
    QTest::addColumn<QList<Period>>("evasion");
    QTest::addColumn<QDate>("lastDay");

    const QList<Period> none;
    QTest::newRow("a year without credit ends the day before the anniversary")
        << QDate(2020, 3, 10) << QDate() << TermLength{1, 0, 0} << 0.0 << QDate() << none
        << QDate(2021, 3, 9);
    // Arrested 01.08.2018 and held to the verdict's day in force, 28.11.2018: 120 days,
    // 180 in a general-regime colony. Counted from the arrest the year would end on
    // 31.07.2019; the 60 extra days of credit bring it to 01.06.2019.
    QTest::newRow("120 days of custody to the day in force shorten a year by 180 days")
        << QDate(2018, 11, 28) << QDate() << TermLength{1, 0, 0} << 180.0 << QDate(2018, 11, 28)
        << none << QDate(2019, 6, 1);
    QTest::newRow("credit of a measure that ended before the day in force counts whole")
        << QDate(2020, 3, 10) << QDate() << TermLength{1, 0, 0} << 30.0 << QDate(2020, 1, 31)
        << none << QDate(2021, 2, 7);
    QTest::newRow("a term begun later than the day in force runs from its own start")
        << QDate(2020, 3, 10) << QDate(2020, 4, 1) << TermLength{0, 6, 0} << 0.0 << QDate()
        << none << QDate(2020, 9, 30);
    QTest::newRow("a start given before the day in force is not taken")
        << QDate(2020, 3, 10) << QDate(2020, 1, 1) << TermLength{1, 0, 0} << 0.0 << QDate()
        << none << QDate(2021, 3, 9);
    QTest::newRow("ten days of evasion from serving move the end by ten days")
        << QDate(2020, 1, 1) << QDate() << TermLength{1, 0, 0} << 0.0 << QDate()
        << QList<Period>{{QDate(2020, 3, 1), QDate(2020, 3, 11)}} << QDate(2021, 1, 10);
    QTest::newRow("half a day of credit does not give a whole day")
        << QDate(2020, 1, 1) << QDate() << TermLength{0, 0, 10} << 2.5 << QDate(2019, 12, 20)
        << none << QDate(2020, 1, 8);
    QTest::newRow("a term of years, months and days")
        << QDate(2020, 1, 1) << QDate() << TermLength{2, 3, 15} << 0.0 << QDate() << none
        << QDate(2022, 4, 15);
    QTest::newRow("credit covering the whole term ends it on the day in force")
        << QDate(2020, 1, 1) << QDate() << TermLength{1, 0, 0} << 400.0 << QDate(2020, 1, 1)
        << none << QDate(2020, 1, 1);
}

void TestTerm::lastDay()
{
    QFETCH(QDate, inForce);
    QFETCH(QDate, start);
    QFETCH(TermLength, term);
    QFETCH(double, credited);
    QFETCH(QDate, lastCredited);
    QFETCH(QList<Period>, evasion);
    QFETCH(QDate, lastDay);
    ServingInput in;
    in.inForce = inForce;
    in.start = start;
    in.term = term;
    in.credited = credited;
    in.lastCreditedDay = lastCredited;
    in.evasion = evasion;
    in.today = today;
    const Answer<Serving> a = serving(in);
    QCOMPARE(a.value.lastDay, lastDay);
    QVERIFY2(stepsToText(a.steps).contains(dayText(lastDay)), qPrintable(stepsToText(a.steps)));
}

void TestTerm::daysLeftCountTodayAndTheLastDay_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<qint64>("left");
    // One year from 01.01.2020: the last day is 31.12.2020.
    QTest::newRow("on the last day one day is left") << QDate(2020, 12, 31) << qint64(1);
    QTest::newRow("the day after nothing is left") << QDate(2021, 1, 1) << qint64(0);
    QTest::newRow("on the first day the whole year is left") << QDate(2020, 1, 1) << qint64(366);
    QTest::newRow("before the verdict is in force the whole year is left")
        << QDate(2019, 12, 1) << qint64(366);
}

void TestTerm::daysLeftCountTodayAndTheLastDay()
{
    QFETCH(QDate, day);
    QFETCH(qint64, left);
    ServingInput in;
    in.inForce = QDate(2020, 1, 1);
    in.term = {1, 0, 0};
    in.today = day;
    QCOMPARE(serving(in).value.daysLeft, left);
}

void TestTerm::paroleDay_data()
{
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<bool>("life");
    QTest::addColumn<TermLength>("term");
    QTest::addColumn<double>("credited");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<bool>("beforeEnd");

    const QDate e(2020, 1, 1);
    Q_UNUSED(e);
    // A third of 366 days is 122, less than the six months from 01.01.2020 (182 days).
    QTest::newRow("a third of a year is raised to six months")
        << 1 << 3 << false << TermLength{1, 0, 0} << 0.0 << QDate(2020, 7, 1) << true;
    // Half of 1461 days is 730.5, so 731; 180 credited, the day in force counted once:
    // 552 days from 01.01.2020, the last of them 05.07.2021.
    QTest::newRow("half of four years with 180 days of custody credited")
        << 1 << 2 << false << TermLength{4, 0, 0} << 180.0 << QDate(2021, 7, 6) << true;
    QTest::newRow("credit covering the part lets parole be asked from the day in force")
        << 1 << 3 << false << TermLength{3, 0, 0} << 500.0 << QDate(2020, 1, 1) << true;
    QTest::newRow("a six-month term ends before parole could apply")
        << 1 << 3 << false << TermLength{0, 6, 0} << 0.0 << QDate(2020, 7, 1) << false;
    QTest::newRow("life imprisonment asks for twenty-five years")
        << 0 << 1 << true << TermLength{} << 0.0 << QDate(2045, 1, 1) << true;
}

void TestTerm::paroleDay()
{
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(bool, life);
    QFETCH(TermLength, term);
    QFETCH(double, credited);
    QFETCH(QDate, from);
    QFETCH(bool, beforeEnd);
    ParoleDayInput in;
    in.serving.inForce = QDate(2020, 1, 1);
    in.serving.term = term;
    in.serving.credited = credited;
    in.serving.lastCreditedDay = credited > 0 ? QDate(2020, 1, 1) : QDate();
    in.serving.today = today;
    in.share.numerator = numerator;
    in.share.denominator = denominator;
    in.life = life;
    const Answer<ParoleDay> a = law::paroleDay(in);
    QCOMPARE(a.value.from, from);
    QCOMPARE(a.value.beforeEnd, beforeEnd);
}

void TestTerm::probationCountsFromThePronouncement()
{
    const Answer<QDate> a = probationLastDay(QDate(2020, 3, 10), QDate(2020, 3, 21), {2, 0, 0});
    QCOMPARE(a.value, QDate(2022, 3, 9));
    QVERIFY(stepsToText(a.steps).contains(QStringLiteral("ст. 73 ч. 3 УК РФ, в ред. Федерального "
                                                         "закона от 29.03.2010 № 33-ФЗ")));
    // Without the day pronounced, from the day in force, and the steps say so.
    const Answer<QDate> b = probationLastDay(QDate(), QDate(2020, 3, 21), {2, 0, 0});
    QCOMPARE(b.value, QDate(2022, 3, 20));
    QCOMPARE(b.steps.last().kind, Step::Kind::Assumption);
}

void TestTerm::juvenile_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("committed");
    QTest::addColumn<bool>("juvenile");
    QTest::newRow("a crime on the eighteenth birthday is a juvenile's")
        << QDate(2002, 5, 10) << QDate(2020, 5, 10) << true;
    QTest::newRow("a crime the day after it is an adult's")
        << QDate(2002, 5, 10) << QDate(2020, 5, 11) << false;
    QTest::newRow("one born on 29 February turns eighteen when 1 March is over")
        << QDate(2004, 2, 29) << QDate(2022, 3, 1) << true;
    QTest::newRow("and is an adult on 2 March") << QDate(2004, 2, 29) << QDate(2022, 3, 2) << false;
    QTest::newRow("without a birth date the person is taken for an adult")
        << QDate() << QDate(2022, 3, 2) << false;
}

void TestTerm::juvenile()
{
    QFETCH(QDate, birth);
    QFETCH(QDate, committed);
    QFETCH(bool, juvenile);
    const Answer<bool> a = juvenileOn(birth, committed);
    QCOMPARE(a.value, juvenile);
    QVERIFY(stepsToText(a.steps).contains(QStringLiteral("ст. 87 ч. 1 УК РФ")));
}

QTEST_GUILESS_MAIN(TestTerm)
#include "tst_term.moc"
