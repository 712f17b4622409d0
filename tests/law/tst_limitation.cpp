// SPDX-License-Identifier: GPL-3.0-or-later
#include "law/explanation.h"
#include "law/limitation.h"

#include <QtTest>

using namespace law;

// Registering these types, including the list of periods, lets them serve as QTest columns.
Q_DECLARE_METATYPE(law::Category)
Q_DECLARE_METATYPE(law::Limitation::Kind)
Q_DECLARE_METATYPE(QList<law::Period>)

namespace {
const QDate today(2025, 1, 15);

// Builds a QList<Period> from a brace list so that a row can stream it with <<.
QList<Period> periods(std::initializer_list<Period> list)
{
    return QList<Period>(list);
}
} // namespace

class TestLimitation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void liability_data();
    void liability();
    void execution_data();
    void execution();
    void noLimitation_data();
    void noLimitation();
    void explanationNamesPointAndDayCount();
};

// over is the first day the crime is time-barred; lastDay() is expected one day earlier. A small
// crime runs 24 months and a medium one 72. A juvenile's especially grave crime runs 90 months, so
// 31.08.2010 ends on 28.02.2018 by the month-end clamp.
void TestLimitation::liability_data()
{
    QTest::addColumn<Category>("category");
    QTest::addColumn<bool>("juvenile");
    QTest::addColumn<QDate>("committed");
    QTest::addColumn<QList<Period>>("evasion");
    QTest::addColumn<QList<Period>>("fineEvasion");
    QTest::addColumn<QDate>("over");

    const QList<Period> none;
    QTest::newRow("a small crime of 12.08.2010 is time-barred from 12.08.2012")
        << Category::Small << false << QDate(2010, 8, 12) << none << none << QDate(2012, 8, 12);
    QTest::newRow("a medium crime of 15.05.2010 is time-barred from 15.05.2016")
        << Category::Medium << false << QDate(2010, 5, 15) << none << none << QDate(2016, 5, 15);
    QTest::newRow("a juvenile's especially grave crime of 31.08.2010 runs seven and a half years")
        << Category::EspeciallyGrave << true << QDate(2010, 8, 31) << none << none
        << QDate(2018, 2, 28);
    // Evasion from 01.01.2011 to 11.01.2011 pushes the end from 01.01.2012 to 11.01.2012. That is
    // ten days, the difference between the two ends.
    QTest::newRow("ten days of evasion prolong the period by ten days")
        << Category::Small << false << QDate(2010, 1, 1)
        << periods({{QDate(2011, 1, 1), QDate(2011, 1, 11)}}) << none << QDate(2012, 1, 11);
    // The two spans overlap, so they act as one span from 01.01.2011 to 15.01.2011. That is
    // fourteen days, giving 15.01.2012 rather than a sum of twenty days.
    QTest::newRow("overlapping evasion periods count their days once")
        << Category::Small << false << QDate(2010, 1, 1)
        << periods({{QDate(2011, 1, 1), QDate(2011, 1, 11)},
                    {QDate(2011, 1, 5), QDate(2011, 1, 15)}})
        << none << QDate(2012, 1, 15);
    // Evasion that starts on 01.02.2012, after the period ended on 01.01.2012, leaves the end as
    // it was.
    QTest::newRow("evasion that begins once the period is over prolongs nothing")
        << Category::Small << false << QDate(2010, 1, 1)
        << periods({{QDate(2012, 2, 1), QDate(2012, 3, 1)}}) << none << QDate(2012, 1, 1);
    QTest::newRow("evasion before the crime prolongs nothing")
        << Category::Small << false << QDate(2010, 1, 1)
        << periods({{QDate(2009, 1, 1), QDate(2009, 3, 1)}}) << none << QDate(2012, 1, 1);
    // Fine evasion counts only for crimes from 03.07.2016. For that crime, 01.01.2017 to
    // 31.01.2017 shifts 02.07.2018 to 02.08.2018, which is 31 days. Unlike the evasion rows above,
    // both end days are counted.
    QTest::newRow("evasion of a court fine by a crime of 02.07.2016 suspends nothing")
        << Category::Small << false << QDate(2016, 7, 2) << none
        << periods({{QDate(2017, 1, 1), QDate(2017, 1, 31)}}) << QDate(2018, 7, 2);
    QTest::newRow("evasion of a court fine by a crime of 03.07.2016 suspends the period")
        << Category::Small << false << QDate(2016, 7, 3) << none
        << periods({{QDate(2017, 1, 1), QDate(2017, 1, 31)}}) << QDate(2018, 8, 2);
}

void TestLimitation::liability()
{
    QFETCH(Category, category);
    QFETCH(bool, juvenile);
    QFETCH(QDate, committed);
    QFETCH(QList<Period>, evasion);
    QFETCH(QList<Period>, fineEvasion);
    QFETCH(QDate, over);
    LimitationInput in;
    in.category = category;
    in.juvenile = juvenile;
    // In liability the period starts on the crime day itself.
    in.start = committed;
    in.evasion = evasion;
    in.fineEvasion = fineEvasion;
    in.today = today;
    const Answer<Limitation> a = liabilityLimitation(in);
    QCOMPARE(a.value.kind, Limitation::Kind::Runs);
    QCOMPARE(a.value.over, over);
    QCOMPARE(a.value.lastDay(), over.addDays(-1));
}

// Here start is the day the verdict came into force, and committed is given separately. A grave
// crime runs ten years from 01.06.2005 to 01.06.2015, and a juvenile's is halved to five years,
// ending 01.06.2010.
void TestLimitation::execution_data()
{
    QTest::addColumn<Category>("category");
    QTest::addColumn<bool>("juvenile");
    QTest::addColumn<QDate>("committed");
    QTest::addColumn<QDate>("inForce");
    QTest::addColumn<QList<Period>>("deferment");
    QTest::addColumn<QDate>("over");

    const QList<Period> none;
    // A year of deferment: the period runs again on the day after it ended.
    const QList<Period> deferred = periods({{QDate(2014, 1, 1), QDate(2015, 1, 1)}});
    QTest::newRow("a grave crime's verdict of 01.06.2005 runs ten years")
        << Category::Grave << false << QDate(2004, 1, 1) << QDate(2005, 6, 1) << none
        << QDate(2015, 6, 1);
    QTest::newRow("a juvenile's grave crime halves the period of execution too")
        << Category::Grave << true << QDate(2004, 1, 1) << QDate(2005, 6, 1) << none
        << QDate(2010, 6, 1);
    // A deferment counts only for crimes from 03.08.2013, so the 02.08.2013 row keeps 24 months
    // from 01.10.2013, ending 01.10.2015. In the next row the 365 days from 01.01.2014 to
    // 01.01.2015 move that end to 30.09.2016, which is one day short of the same date a year on
    // because 2016 has 29 February.
    QTest::newRow("a deferment for a crime of 02.08.2013 suspends nothing")
        << Category::Small << false << QDate(2013, 8, 2) << QDate(2013, 10, 1) << deferred
        << QDate(2015, 10, 1);
    QTest::newRow("a deferment for a crime of 03.08.2013 suspends the period")
        << Category::Small << false << QDate(2013, 8, 3) << QDate(2013, 10, 1) << deferred
        << QDate(2016, 9, 30);
}

void TestLimitation::execution()
{
    QFETCH(Category, category);
    QFETCH(bool, juvenile);
    QFETCH(QDate, committed);
    QFETCH(QDate, inForce);
    QFETCH(QList<Period>, deferment);
    QFETCH(QDate, over);
    LimitationInput in;
    in.category = category;
    in.juvenile = juvenile;
    // The deferment rule depends on the crime day, so committed must be set apart from start.
    in.committed = committed;
    in.start = inForce;
    in.deferment = deferment;
    in.today = today;
    QCOMPARE(executionLimitation(in).value.over, over);
}

// The rows vary the article, the part, whether life or death was possible, and the crime day. They
// expect the no-limitation rule to switch on a fixed day per article: 05.05.2014 for 205 and
// 06.07.2016 for 361. For 205 on the day before, with lifeOrDeath set, the question is left to the
// court. For 206 the outcome depends on the part. Ordinary theft keeps Runs.
void TestLimitation::noLimitation_data()
{
    QTest::addColumn<QString>("article");
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("lifeOrDeath");
    QTest::addColumn<QDate>("committed");
    QTest::addColumn<Limitation::Kind>("expected");

    QTest::newRow("genocide is never time-barred")
        << QStringLiteral("357") << QString() << true << QDate(1999, 1, 1)
        << Limitation::Kind::NotApplied;
    QTest::newRow("a terrorist act of 04.05.2014 leaves the question to the court")
        << QStringLiteral("205") << QStringLiteral("3") << true << QDate(2014, 5, 4)
        << Limitation::Kind::CourtDecides;
    QTest::newRow("a terrorist act of 05.05.2014 is never time-barred")
        << QStringLiteral("205") << QStringLiteral("1") << false << QDate(2014, 5, 5)
        << Limitation::Kind::NotApplied;
    QTest::newRow("hostage taking under ч. 1 still runs")
        << QStringLiteral("206") << QStringLiteral("1") << false << QDate(2020, 1, 1)
        << Limitation::Kind::Runs;
    QTest::newRow("hostage taking under ч. 3 is never time-barred")
        << QStringLiteral("206") << QStringLiteral("3") << false << QDate(2020, 1, 1)
        << Limitation::Kind::NotApplied;
    QTest::newRow("international terrorism of 05.07.2016 still runs")
        << QStringLiteral("361") << QString() << false << QDate(2016, 7, 5)
        << Limitation::Kind::Runs;
    QTest::newRow("international terrorism of 06.07.2016 is never time-barred")
        << QStringLiteral("361") << QString() << false << QDate(2016, 7, 6)
        << Limitation::Kind::NotApplied;
    QTest::newRow("a theft runs")
        << QStringLiteral("158") << QStringLiteral("1") << false << QDate(2020, 1, 1)
        << Limitation::Kind::Runs;
}

void TestLimitation::noLimitation()
{
    QFETCH(QString, article);
    QFETCH(QString, part);
    QFETCH(bool, lifeOrDeath);
    QFETCH(QDate, committed);
    QFETCH(Limitation::Kind, expected);
    LimitationInput in;
    // The category is fixed at especially grave, so only the article-based rule decides the kind.
    in.category = Category::EspeciallyGrave;
    in.article = article;
    in.part = part;
    in.lifeOrDeath = lifeOrDeath;
    in.start = committed;
    in.today = today;
    QCOMPARE(liabilityLimitation(in).value.kind, expected);
    // Liability and execution limitation must reach the same kind from the same input.
    QCOMPARE(executionLimitation(in).value.kind, expected);
}

// The text must cite п. «а» of ст. 78 ч. 1. It must put the end at 24:00 on 11.08.2012, the last
// day, and the bar from 12.08.2012, the day after.
void TestLimitation::explanationNamesPointAndDayCount()
{
    LimitationInput in;
    in.category = Category::Small;
    in.start = QDate(2010, 8, 12);
    in.today = today;
    const QString text = stepsToText(liabilityLimitation(in).steps);
    QVERIFY2(text.contains(QStringLiteral("ст. 78 ч. 1 п. «а» УК РФ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("в 24:00 11.08.2012")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("с 12.08.2012")), qPrintable(text));

    // The crime day was never set, since only start was. So the juvenile execution text must note
    // that as an assumption while citing ст. 83 ч. 1 п. «а» and ст. 94.
    in.juvenile = true;
    const QString juvenile = stepsToText(executionLimitation(in).steps);
    QVERIFY2(juvenile.contains(QStringLiteral("ст. 83 ч. 1 п. «а» УК РФ")), qPrintable(juvenile));
    QVERIFY2(juvenile.contains(QStringLiteral("ст. 94 УК РФ")), qPrintable(juvenile));
    QVERIFY2(juvenile.contains(QStringLiteral("Допущение: Дата преступления не указана")),
             qPrintable(juvenile));
}

QTEST_GUILESS_MAIN(TestLimitation)
#include "tst_limitation.moc"
