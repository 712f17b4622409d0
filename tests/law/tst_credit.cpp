// SPDX-License-Identifier: GPL-3.0-or-later
#include "law/credit.h"
#include "law/explanation.h"

#include <QtTest>

using namespace law;

Q_DECLARE_METATYPE(law::Measure)
Q_DECLARE_METATYPE(law::Punishment)

namespace {
const QDate today(2025, 1, 15);
}

class TestCredit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onePeriod_data();
    void onePeriod();
    void byTheDayOfTheCrime_data();
    void byTheDayOfTheCrime();
    void severalPeriodsAddUp();
    void explanationNamesPartAndLaw();
};

void TestCredit::onePeriod_data()
{
    QTest::addColumn<Measure>("measure");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<Punishment>("punishment");
    QTest::addColumn<QString>("article");
    QTest::addColumn<QString>("part");
    QTest::addColumn<double>("credited");

    const QString none;
    // 01.08.2018 to 28.11.2018 is 120 days with both ends counted.
    const QDate from(2018, 8, 1);
    const QDate to120(2018, 11, 28);
    QTest::newRow("120 days of custody after 14.07.2018 give 180 in a general-regime colony")
        << Measure::Custody << from << to120 << Punishment::GeneralRegimeColony << none << none
        << 180.0;
    QTest::newRow("the same 120 days give 120 in a strict-regime colony")
        << Measure::Custody << from << to120 << Punishment::StrictRegimeColony << none << none
        << 120.0;
    QTest::newRow("the same 120 days give 240 in a colony-settlement")
        << Measure::Custody << from << to120 << Punishment::ColonySettlement << none << none
        << 240.0;
    QTest::newRow("custody for a crime of ч. 2 ст. 228 counts one for one")
        << Measure::Custody << from << to120 << Punishment::GeneralRegimeColony
        << QStringLiteral("228") << QStringLiteral("2") << 120.0;
    QTest::newRow("custody for a crime of ч. 1 ст. 228 counts by the regime")
        << Measure::Custody << from << to120 << Punishment::GeneralRegimeColony
        << QStringLiteral("228") << QStringLiteral("1") << 180.0;
    QTest::newRow("100 days of house arrest after 14.07.2018 give 50 in a general-regime colony")
        << Measure::HouseArrest << QDate(2018, 8, 1) << QDate(2018, 11, 8)
        << Punishment::GeneralRegimeColony << none << none << 50.0;
    QTest::newRow("100 days of house arrest before 14.07.2018 keep one for one")
        << Measure::HouseArrest << QDate(2018, 1, 1) << QDate(2018, 4, 10)
        << Punishment::GeneralRegimeColony << none << none << 100.0;
    QTest::newRow("house arrest of 13.07.2018 keeps its day, that of 14.07.2018 gives half")
        << Measure::HouseArrest << QDate(2018, 7, 13) << QDate(2018, 7, 14)
        << Punishment::GeneralRegimeColony << none << none << 1.5;
    QTest::newRow("custody of 13.07.2018 takes the later and better ratio")
        << Measure::Custody << QDate(2018, 7, 13) << QDate(2018, 7, 13)
        << Punishment::GeneralRegimeColony << none << none << 1.5;
    QTest::newRow("ten days of custody give eighty hours of compulsory works")
        << Measure::Custody << QDate(2020, 1, 1) << QDate(2020, 1, 10)
        << Punishment::CompulsoryWorks << none << none << 80.0;
    QTest::newRow("ten days of custody give twenty of restriction of liberty")
        << Measure::Custody << QDate(2020, 1, 1) << QDate(2020, 1, 10)
        << Punishment::RestrictionOfLiberty << none << none << 20.0;
    QTest::newRow("ten days of custody give thirty of corrective labour")
        << Measure::Custody << QDate(2020, 1, 1) << QDate(2020, 1, 10)
        << Punishment::CorrectiveLabour << none << none << 30.0;
    QTest::newRow("ten days of house arrest give ten of restriction of liberty")
        << Measure::HouseArrest << QDate(2020, 1, 1) << QDate(2020, 1, 10)
        << Punishment::RestrictionOfLiberty << none << none << 10.0;
    QTest::newRow("ten days in a punishment cell count one for one")
        << Measure::StrictConditions << QDate(2020, 1, 1) << QDate(2020, 1, 10)
        << Punishment::GeneralRegimeColony << none << none << 10.0;
    QTest::newRow("a period that ends before it begins credits nothing")
        << Measure::Custody << QDate(2020, 1, 10) << QDate(2020, 1, 1)
        << Punishment::GeneralRegimeColony << none << none << 0.0;
}

void TestCredit::onePeriod()
{
    QFETCH(Measure, measure);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(Punishment, punishment);
    QFETCH(QString, article);
    QFETCH(QString, part);
    QFETCH(double, credited);
    CreditInput in;
    in.periods = {{measure, {from, to}}};
    in.punishment = punishment;
    in.article = article;
    in.part = part;
    in.today = today;
    QCOMPARE(credit(in).value.days, credited);
}

void TestCredit::byTheDayOfTheCrime_data()
{
    QTest::addColumn<Measure>("measure");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<Punishment>("punishment");
    QTest::addColumn<QDate>("committed");
    QTest::addColumn<double>("credited");

    // 01.08.2018 to 08.11.2018 is 100 days with both ends counted.
    const QDate from(2018, 8, 1);
    const QDate to100(2018, 11, 8);
    QTest::newRow("house arrest after 14.07.2018 for a crime before it keeps one for one")
        << Measure::HouseArrest << from << to100 << Punishment::GeneralRegimeColony
        << QDate(2018, 6, 1) << 100.0;
    QTest::newRow("house arrest after 14.07.2018 for a crime after it gives half")
        << Measure::HouseArrest << from << to100 << Punishment::GeneralRegimeColony
        << QDate(2018, 7, 20) << 50.0;
    QTest::newRow("house arrest for a crime of 13.07.2018 keeps one for one")
        << Measure::HouseArrest << from << to100 << Punishment::GeneralRegimeColony
        << QDate(2018, 7, 13) << 100.0;
    QTest::newRow("house arrest for a crime of 14.07.2018 gives half")
        << Measure::HouseArrest << from << to100 << Punishment::GeneralRegimeColony
        << QDate(2018, 7, 14) << 50.0;
    QTest::newRow("custody before 14.07.2018 for a crime before it takes the later ratio")
        << Measure::Custody << QDate(2018, 1, 10) << QDate(2018, 1, 19)
        << Punishment::GeneralRegimeColony << QDate(2018, 1, 1) << 15.0;
    QTest::newRow("two days of detention count as custody")
        << Measure::Detention << QDate(2020, 1, 1) << QDate(2020, 1, 2)
        << Punishment::GeneralRegimeColony << QDate(2019, 12, 30) << 3.0;
    QTest::newRow("twenty days of the ban are ten of custody, fifteen in a general-regime colony")
        << Measure::Ban << QDate(2020, 1, 1) << QDate(2020, 1, 20)
        << Punishment::GeneralRegimeColony << QDate(2019, 12, 30) << 15.0;
    QTest::newRow("twenty days of the ban are ten in a strict-regime colony")
        << Measure::Ban << QDate(2020, 1, 1) << QDate(2020, 1, 20)
        << Punishment::StrictRegimeColony << QDate(2019, 12, 30) << 10.0;
    QTest::newRow("twenty days of the ban are twenty of restriction of liberty")
        << Measure::Ban << QDate(2020, 1, 1) << QDate(2020, 1, 20)
        << Punishment::RestrictionOfLiberty << QDate(2019, 12, 30) << 20.0;
}

void TestCredit::byTheDayOfTheCrime()
{
    QFETCH(Measure, measure);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(Punishment, punishment);
    QFETCH(QDate, committed);
    QFETCH(double, credited);
    CreditInput in;
    in.periods = {{measure, {from, to}}};
    in.punishment = punishment;
    in.committed = committed;
    in.today = today;
    const Answer<Credit> a = credit(in);
    QCOMPARE(a.value.days, credited);
    // The ban and detention are not named by ст. 72: the explanation says so.
    const bool unnamed = measure == Measure::Ban || measure == Measure::Detention;
    const bool flagged = std::any_of(a.steps.begin(), a.steps.end(), [](const Step &s) {
        return s.kind == Step::Kind::Uncertain;
    });
    QCOMPARE(flagged, unnamed);
}

void TestCredit::severalPeriodsAddUp()
{
    CreditInput in;
    in.punishment = Punishment::GeneralRegimeColony;
    in.today = today;
    // Ten days of house arrest across the day 186-ФЗ came in, then ten of custody.
    in.periods = {{Measure::HouseArrest, {QDate(2018, 7, 9), QDate(2018, 7, 18)}},
                  {Measure::Custody, {QDate(2018, 7, 19), QDate(2018, 7, 28)}}};
    // 5 days kept one for one, 5 halved, then 10 at one and a half.
    QCOMPARE(credit(in).value.days, 5 + 2.5 + 15.0);
    in.especiallyDangerousRecidivism = true;
    QCOMPARE(credit(in).value.days, 5 + 2.5 + 10.0);
}

void TestCredit::explanationNamesPartAndLaw()
{
    CreditInput in;
    in.punishment = Punishment::GeneralRegimeColony;
    in.today = today;
    in.periods = {{Measure::Custody, {QDate(2018, 7, 1), QDate(2018, 7, 20)}},
                  {Measure::HouseArrest, {QDate(2018, 7, 1), QDate(2018, 7, 20)}}};
    const QString text = stepsToText(credit(in).steps);
    QVERIFY2(text.contains(QStringLiteral("ст. 72 ч. 3.1 п. «б» УК РФ, в ред. Федерального закона "
                                          "от 03.07.2018 № 186-ФЗ")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("ст. 72 ч. 3.4 УК РФ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("в ред., действовавшей до Федерального закона от "
                                          "03.07.2018 № 186-ФЗ")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("и день задержания, и день вступления приговора")),
             qPrintable(text));
}

QTEST_GUILESS_MAIN(TestCredit)
#include "tst_credit.moc"
