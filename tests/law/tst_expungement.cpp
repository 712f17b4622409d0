// SPDX-License-Identifier: GPL-3.0-or-later
#include "law/bycrimeday.h"
#include "law/explanation.h"
#include "law/expungement.h"

#include <QtTest>

using namespace law;

// Registering Category and Sentence with the meta-type system lets them serve as QTest columns and
// be read back with QFETCH.
Q_DECLARE_METATYPE(law::Category)
Q_DECLARE_METATYPE(law::Sentence)

namespace {
// A fixed computation day keeps each expected date independent of the clock the tests run on.
const QDate today(2025, 1, 15);
}

class TestExpungement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void period_data();
    void period();
    void explanation();
    void unknownCrimeDaySplitsAt218();
};

void TestExpungement::period_data()
{
    QTest::addColumn<Sentence>("sentence");
    QTest::addColumn<Category>("category");
    QTest::addColumn<bool>("juvenile");
    QTest::addColumn<QDate>("committed");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<int>("months");
    QTest::addColumn<QDate>("expunged");

    const Sentence prison = Sentence::Imprisonment;
    const QDate end(2015, 1, 1);
    QTest::newRow("a grave crime of 01.08.2013 ended 01.01.2015 is expunged after six years")
        << prison << Category::Grave << false << QDate(2013, 8, 1) << end << 72 << QDate(2021, 1, 1);
    QTest::newRow("a grave crime of 02.08.2013 keeps six years")
        << prison << Category::Grave << false << QDate(2013, 8, 2) << end << 72 << QDate(2021, 1, 1);
    QTest::newRow("a grave crime of 03.08.2013 takes eight years")
        << prison << Category::Grave << false << QDate(2013, 8, 3) << end << 96 << QDate(2023, 1, 1);
    QTest::newRow("an especially grave crime of 02.08.2013 keeps eight years")
        << prison << Category::EspeciallyGrave << false << QDate(2013, 8, 2) << end << 96
        << QDate(2023, 1, 1);
    QTest::newRow("an especially grave crime of 03.08.2013 takes ten years")
        << prison << Category::EspeciallyGrave << false << QDate(2013, 8, 3) << end << 120
        << QDate(2025, 1, 1);
    QTest::newRow("imprisonment for a medium crime takes three years")
        << prison << Category::Medium << false << QDate(2020, 1, 1) << QDate(2020, 3, 10) << 36
        << QDate(2023, 3, 10);
    // A milder punishment ending 29.02.2020 plus 12 months lands on 28.02.2021, because the
    // month-end clamp also holds here.
    QTest::newRow("a milder punishment takes a year from 29 February to 28 February")
        << Sentence::Milder << Category::Medium << false << QDate(2019, 1, 1) << QDate(2020, 2, 29)
        << 12 << QDate(2021, 2, 28);
    // This row and the next have identical inputs. period() computes the next row on 01.01.2010
    // because its tag contains "before 48", so the six months here come from computing on today,
    // even for a crime of 2009.
    QTest::newRow("a juvenile's milder punishment of 2009 takes six months: 48-ФЗ reaches back")
        << Sentence::Milder << Category::Small << true << QDate(2009, 1, 1) << QDate(2009, 6, 1)
        << 6 << QDate(2009, 12, 1);
    QTest::newRow("a juvenile's milder punishment judged before 48-ФЗ takes a year")
        << Sentence::Milder << Category::Small << true << QDate(2009, 1, 1) << QDate(2009, 6, 1)
        << 12 << QDate(2010, 6, 1);
    QTest::newRow("a juvenile's especially grave crime takes three years")
        << prison << Category::EspeciallyGrave << true << QDate(2015, 1, 1) << QDate(2020, 1, 1)
        << 36 << QDate(2023, 1, 1);
    // Probation gives zero months, and the expected day is one after the end rather than the end
    // itself.
    QTest::newRow("probation ends the record the day after it ends")
        << Sentence::Probation << Category::Grave << false << QDate(2015, 1, 1)
        << QDate(2020, 1, 1) << 0 << QDate(2020, 1, 2);
}

void TestExpungement::period()
{
    QFETCH(Sentence, sentence);
    QFETCH(Category, category);
    QFETCH(bool, juvenile);
    QFETCH(QDate, committed);
    QFETCH(QDate, end);
    QFETCH(int, months);
    QFETCH(QDate, expunged);
    ExpungementInput in;
    in.sentence = sentence;
    in.category = category;
    in.juvenile = juvenile;
    in.committed = committed;
    in.end = end;
    // The row judged before 48-ФЗ is computed on a day before it came in.
    in.today = QString::fromUtf8(QTest::currentDataTag()).contains(QStringLiteral("before 48"))
                   ? QDate(2010, 1, 1)
                   : today;
    // The Answer carries the computed value together with the explanation steps; only the value is
    // checked here.
    const Answer<Expungement> a = expungement(in);
    QCOMPARE(a.value.months, months);
    QCOMPARE(a.value.expunged, expunged);
}

// For a crime of 01.08.2013, the step must cite п. «г» in the wording held before 218-ФЗ. The text
// must still mention the later 8 years, and it must cite ст. 10 ч. 1 and ст. 86 ч. 4.
void TestExpungement::explanation()
{
    ExpungementInput in;
    in.sentence = Sentence::Imprisonment;
    in.category = Category::Grave;
    in.committed = QDate(2013, 8, 1);
    in.end = QDate(2015, 1, 1);
    in.today = today;
    const QString old = stepsToText(expungement(in).steps);
    QVERIFY2(old.contains(QStringLiteral("ст. 86 ч. 3 п. «г» УК РФ, в ред., действовавшей до "
                                         "Федерального закона от 23.07.2013 № 218-ФЗ")),
             qPrintable(old));
    QVERIFY2(old.contains(QStringLiteral("8 лет")), qPrintable(old)); // the later edition shown
    QVERIFY2(old.contains(QStringLiteral("ст. 10 ч. 1 УК РФ")), qPrintable(old));
    QVERIFY2(old.contains(QStringLiteral("ст. 86 ч. 4 УК РФ")), qPrintable(old));

    // Moving the crime day to 03.08.2013 makes the same point cite the 218-ФЗ edition itself.
    in.committed = QDate(2013, 8, 3);
    const QString later = stepsToText(expungement(in).steps);
    QVERIFY2(later.contains(QStringLiteral("ст. 86 ч. 3 п. «г» УК РФ, в ред. Федерального закона "
                                           "от 23.07.2013 № 218-ФЗ")),
             qPrintable(later));

    // An invalid QDate stands for an unknown crime day, and the steps must say so as an assumption
    // instead of failing.
    in.committed = QDate();
    const QString unknown = stepsToText(expungement(in).steps);
    QVERIFY2(unknown.contains(QStringLiteral("Допущение: Дата преступления не указана")),
             qPrintable(unknown));
}

// The lambda fixes every input except the crime day. answersByCrimeDay must group crime days up to
// today into runs whose answers the comparator calls equal, here the same number of months. The
// result is two runs: 01.01.1997 to 02.08.2013 with 72 months, then from 03.08.2013 with 96.
void TestExpungement::unknownCrimeDaySplitsAt218()
{
    const auto rule = [](const QDate &committed) {
        ExpungementInput in;
        in.sentence = Sentence::Imprisonment;
        in.category = Category::Grave;
        in.committed = committed;
        in.end = QDate(2015, 1, 1);
        in.today = today;
        return expungement(in);
    };
    const auto periods = answersByCrimeDay<Expungement>(
        rule, today, [](const Expungement &a, const Expungement &b) { return a.months == b.months; });
    QCOMPARE(periods.size(), 2);
    QCOMPARE(periods[0].from, QDate(1997, 1, 1));
    QCOMPARE(periods[0].to, QDate(2013, 8, 2));
    QCOMPARE(periods[0].answer.value.months, 72);
    QCOMPARE(periods[1].from, QDate(2013, 8, 3));
    QCOMPARE(periods[1].answer.value.months, 96);
    // The last run has no end, so its label gives only the start day. The earlier run's label
    // names both ends.
    QCOMPARE(crimePeriodLabel(periods[1], today),
             QStringLiteral("Для преступления, совершённого с 03.08.2013: "));
    QCOMPARE(crimePeriodLabel(periods[0], today),
             QStringLiteral("Для преступления, совершённого с 01.01.1997 по 02.08.2013: "));
}

QTEST_GUILESS_MAIN(TestExpungement)
#include "tst_expungement.moc"
