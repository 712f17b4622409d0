// SPDX-License-Identifier: GPL-3.0-or-later
#include "law/days.h"
#include "law/edition.h"
#include "law/explanation.h"

#include <QtTest>

using namespace law;

// Each private slot is a test run by QTEST_GUILESS_MAIN, and a slot ending in _data supplies the
// rows for the slot of the same name without that suffix.
class TestEdition : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tableReadsInOrderWithSources();
    void valueAtADay_data();
    void valueAtADay();
    void comparedDaysRunFromTheCrimeToTheComputation();
    void editionTexts();
    void periodsAndPauses_data();
    void periodsAndPauses();
    void stepsBecomeTextAndHtml();
};

// Walks the editions() table entry by entry. Each entry must have a source and a list of changes,
// must come into force no earlier than it was signed, and must not come into force before the
// entry above it, so the table reads in order.
void TestEdition::tableReadsInOrderWithSources()
{
    // Starts invalid so that the first entry passes the order check with nothing to compare
    // against.
    QDate previous;
    for (const Edition &e : editions()) {
        QVERIFY2(!e.source.isEmpty(), qPrintable(e.number));
        QVERIFY2(!e.changes.isEmpty(), qPrintable(e.number));
        QVERIFY2(e.inForce >= e.signedOn, qPrintable(e.number));
        // The check uses >=, so two entries coming into force on the same day still pass.
        QVERIFY2(!previous.isValid() || e.inForce >= previous, qPrintable(e.number));
        // A day not read from a source says so.
        if (!e.confirmed)
            QVERIFY2(e.source.contains(QStringLiteral("не подтвержд")) ||
                         e.source.contains(QStringLiteral("не сверен")) ||
                         e.source.contains(QStringLiteral("выведен")),
                     qPrintable(e.number));
        previous = e.inForce;
    }
}

// The rows pin the switch day of Parameter::at to the day 218-ФЗ came in. On 02.08.2013 the result
// is still 6 and on 03.08.2013 it is 8. A day before every listed law falls back to the first
// value rather than failing.
void TestEdition::valueAtADay_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("value");
    QTest::newRow("the day before 218-ФЗ keeps the old value") << QDate(2013, 8, 2) << 6;
    QTest::newRow("the day 218-ФЗ came in takes the new value") << QDate(2013, 8, 3) << 8;
    QTest::newRow("a day before the Code is answered by its first value") << QDate(1990, 1, 1) << 6;
}

void TestEdition::valueAtADay()
{
    QFETCH(QDate, day);
    QFETCH(int, value);
    // Each pair ties a LawId to the value it set; at() answers with a pair whose second member is
    // the value.
    const Parameter<int> p = {{LawId::Original, 6}, {LawId::Fz218of2013, 8}};
    QCOMPARE(p.at(day).second, value);
}

// With laws in force from 03.08.2013 and 14.07.2018 and a computation day of 2020, comparedDays
// gives the crime day followed by each later in-force day. Cutting the computation day back to
// 02.08.2013 leaves only the crime day. lastInForce switches from Original to 218-ФЗ exactly on
// 03.08.2013.
void TestEdition::comparedDaysRunFromTheCrimeToTheComputation()
{
    const QList<LawId> laws = {LawId::Original, LawId::Fz218of2013, LawId::Fz186of2018};
    QCOMPARE(comparedDays(QDate(2013, 1, 1), QDate(2020, 1, 1), laws),
             (QList<QDate>{QDate(2013, 1, 1), QDate(2013, 8, 3), QDate(2018, 7, 14)}));
    QCOMPARE(comparedDays(QDate(2013, 1, 1), QDate(2013, 8, 2), laws),
             (QList<QDate>{QDate(2013, 1, 1)}));
    QCOMPARE(lastInForce(laws, QDate(2013, 8, 2)), LawId::Original);
    QCOMPARE(lastInForce(laws, QDate(2013, 8, 3)), LawId::Fz218of2013);
}

// editionText with a single law names that edition, or the first edition for Original. Given a
// list, it instead words the edition as the one in force before the next law in that list, here
// 186-ФЗ. cite drops the parts it is not given, as the one-argument call shows.
void TestEdition::editionTexts()
{
    QCOMPARE(editionText(LawId::Fz218of2013),
             QStringLiteral("в ред. Федерального закона от 23.07.2013 № 218-ФЗ"));
    QCOMPARE(editionText(LawId::Original),
             QStringLiteral("в первоначальной ред. (Федеральный закон от 13.06.1996 № 63-ФЗ)"));
    QCOMPARE(editionText(LawId::Original, {LawId::Original, LawId::Fz186of2018}),
             QStringLiteral("в ред., действовавшей до Федерального закона от 03.07.2018 № 186-ФЗ"));
    QCOMPARE(cite(QStringLiteral("86"), QStringLiteral("3"), QStringLiteral("г")),
             QStringLiteral("ст. 86 ч. 3 п. «г» УК РФ"));
    QCOMPARE(cite(QStringLiteral("94")), QStringLiteral("ст. 94 УК РФ"));
}

// periodOver adds whole months. When the target month is shorter, the day falls back to that
// month's last day: 29.02.2020 plus 12 months gives 28.02.2021, and 31.08.2010 plus 90 months
// gives 28.02.2018.
void TestEdition::periodsAndPauses_data()
{
    QTest::addColumn<int>("months");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("over");
    QTest::newRow("two years from 12.08.2010 are over on 12.08.2012")
        << 24 << QDate(2010, 8, 12) << QDate(2012, 8, 12);
    QTest::newRow("a year from 29 February is over on 28 February")
        << 12 << QDate(2020, 2, 29) << QDate(2021, 2, 28);
    QTest::newRow("ninety months from 31.08.2010 are over on 28.02.2018")
        << 90 << QDate(2010, 8, 31) << QDate(2018, 2, 28);
}

void TestEdition::periodsAndPauses()
{
    QFETCH(int, months);
    QFETCH(QDate, start);
    QFETCH(QDate, over);
    QCOMPARE(periodOver(start, months), over);
    // Both end days are counted: August 31, September 30, October 31 and 1–28 November 28 make
    // 120.
    QCOMPARE(daysBothIncluded({QDate(2018, 8, 1), QDate(2018, 11, 28)}), qint64(120));
    // monthsText splits months into years and months and picks the Russian plural for each count:
    // 90 gives 7 лет 6 месяцев, 24 gives 2 года and 252 gives 21 год.
    QCOMPARE(monthsText(90), QStringLiteral("7 лет 6 месяцев"));
    QCOMPARE(monthsText(6), QStringLiteral("6 месяцев"));
    QCOMPARE(monthsText(24), QStringLiteral("2 года"));
    QCOMPARE(monthsText(252), QStringLiteral("21 год"));
}

void TestEdition::stepsBecomeTextAndHtml()
{
    // A Step holds its text, a citation, an edition text and a kind. The first step relies on the
    // default kind, and the second is marked as an assumption with empty citation and edition.
    const QList<Step> steps = {
        {QStringLiteral("Срок — 8 лет."), QStringLiteral("ст. 86 ч. 3 п. «г» УК РФ"),
         QStringLiteral("в ред. Федерального закона от 23.07.2013 № 218-ФЗ")},
        {QStringLiteral("Дата <не> указана."), QString(), QString(), Step::Kind::Assumption},
    };
    // The citation and edition are joined inside parentheses after the step text. The assumption
    // step is prefixed with "Допущение: " and gets no parentheses, since both of its fields are
    // empty.
    QCOMPARE(stepsToText(steps),
             QStringLiteral("Срок — 8 лет. (ст. 86 ч. 3 п. «г» УК РФ, в ред. Федерального закона от "
                            "23.07.2013 № 218-ФЗ)\nДопущение: Дата <не> указана."));
    // The extra list passes summary lines, which the HTML shows in bold.
    const QString html = stepsToHtml(steps, {QStringLiteral("По действующей редакции: 8 лет")});
    QVERIFY(html.contains(QStringLiteral("<b>По действующей редакции: 8 лет</b>")));
    // Angle brackets in the step text must come out escaped as entities.
    QVERIFY(html.contains(QStringLiteral("Дата &lt;не&gt; указана.")));
    // Two steps make exactly two list items, so the bold summary line is not emitted as a <li>.
    QCOMPARE(html.count(QStringLiteral("<li>")), 2);
}

QTEST_GUILESS_MAIN(TestEdition)
#include "tst_edition.moc"
