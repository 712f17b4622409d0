// SPDX-License-Identifier: GPL-3.0-or-later
#include "law/explanation.h"
#include "law/parole.h"

#include <QtTest>

using namespace law;

// Registering Category and MinorVictim lets them serve as QTest columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(law::Category)
Q_DECLARE_METATYPE(law::MinorVictim)

namespace {
const QDate today(2025, 1, 15);
}

class TestParole : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void share_data();
    void share();
    void lifeImprisonment_data();
    void lifeImprisonment();
    void explanation();
    void missingInputsAreSaid();
};

// num/den is the expected share of the term to serve and required is the expected number of years.
// The expected result is term × num/den, except where a six-month floor wins.
void TestParole::share_data()
{
    QTest::addColumn<Category>("category");
    QTest::addColumn<double>("term");
    QTest::addColumn<QDate>("committed");
    QTest::addColumn<QDate>("judged"); // the day of the computation
    QTest::addColumn<QString>("article");
    QTest::addColumn<MinorVictim>("victim");
    QTest::addColumn<bool>("drugs");
    QTest::addColumn<bool>("revoked");
    QTest::addColumn<bool>("juvenile");
    QTest::addColumn<bool>("woman");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("den");
    QTest::addColumn<double>("required");

    const QString none;
    const MinorVictim no = MinorVictim::None;
    const QDate y2020(2020, 1, 1);
    // A third of one year is four months, but required is 0.5. The floor lifts the wait while the
    // reported share stays 1/3.
    QTest::newRow("a year for a small crime waits six months, not its third")
        << Category::Small << 1.0 << y2020 << today << none << no << false << false << false
        << false << 1 << 3 << 0.5;
    QTest::newRow("six years for a medium crime wait two")
        << Category::Medium << 6.0 << y2020 << today << none << no << false << false << false
        << false << 1 << 3 << 2.0;
    QTest::newRow("ten years for a grave crime wait five")
        << Category::Grave << 10.0 << y2020 << today << none << no << false << false << false
        << false << 1 << 2 << 5.0;
    QTest::newRow("nine years for an especially grave crime wait six")
        << Category::EspeciallyGrave << 9.0 << y2020 << today << none << no << false << false
        << false << false << 2 << 3 << 6.0;
    // A revoked earlier parole moves a medium crime from 1/3 to 2/3: 6 × 2/3 = 4 years.
    QTest::newRow("a revoked earlier parole raises a medium crime to two thirds")
        << Category::Medium << 6.0 << y2020 << today << none << no << false << true << false
        << false << 2 << 3 << 4.0;
    // Sexual crimes against a minor switch to 3/4 for crimes from 27.07.2009: 8 × 1/2 = 4 becomes
    // 8 × 3/4 = 6.
    QTest::newRow("a sexual crime against a minor of 26.07.2009 keeps one half")
        << Category::Grave << 8.0 << QDate(2009, 7, 26) << today << none << MinorVictim::Minor
        << false << false << false << false << 1 << 2 << 4.0;
    QTest::newRow("a sexual crime against a minor of 27.07.2009 waits three quarters")
        << Category::Grave << 8.0 << QDate(2009, 7, 27) << today << none << MinorVictim::Minor
        << false << false << false << false << 3 << 4 << 6.0;
    // A victim under fourteen switches from 3/4 to 4/5 on 29.02.2012: 10 × 4/5 = 8 years.
    QTest::newRow("a victim under fourteen on 28.02.2012 means three quarters")
        << Category::EspeciallyGrave << 10.0 << QDate(2012, 2, 28) << today << none
        << MinorVictim::Under14 << false << false << false << false << 3 << 4 << 7.5;
    QTest::newRow("a victim under fourteen on 29.02.2012 means four fifths")
        << Category::EspeciallyGrave << 10.0 << QDate(2012, 2, 29) << today << none
        << MinorVictim::Under14 << false << false << false << false << 4 << 5 << 8.0;
    // A grave drug crime takes 3/4 from 01.03.2012. The medium drug row below shows that only
    // grave and higher categories are raised: 3 × 1/3 = 1.
    QTest::newRow("a grave drug crime of 29.02.2012 keeps one half")
        << Category::Grave << 8.0 << QDate(2012, 2, 29) << today << none << no << true << false
        << false << false << 1 << 2 << 4.0;
    QTest::newRow("a grave drug crime of 01.03.2012 waits three quarters")
        << Category::Grave << 8.0 << QDate(2012, 3, 1) << today << none << no << true << false
        << false << false << 3 << 4 << 6.0;
    QTest::newRow("a medium drug crime keeps its third")
        << Category::Medium << 3.0 << QDate(2012, 3, 1) << today << none << no << true << false
        << false << false << 1 << 3 << 1.0;
    // Article 361 takes 3/4 from 06.07.2016: 12 × 2/3 = 8 becomes 12 × 3/4 = 9.
    QTest::newRow("international terrorism of 05.07.2016 keeps two thirds")
        << Category::EspeciallyGrave << 12.0 << QDate(2016, 7, 5) << today
        << QStringLiteral("361") << no << false << false << false << false << 2 << 3 << 8.0;
    QTest::newRow("international terrorism of 06.07.2016 waits three quarters")
        << Category::EspeciallyGrave << 12.0 << QDate(2016, 7, 6) << today
        << QStringLiteral("361") << no << false << false << false << false << 3 << 4 << 9.0;
    QTest::newRow("a juvenile's grave crime waits a third")
        << Category::Grave << 6.0 << y2020 << today << none << no << false << false << true
        << false << 1 << 3 << 2.0;
    // The crime day is the same in both rows, and only the computation day differs. On the crime
    // day itself the juvenile waits half. Computed later, the milder third of 162-ФЗ applies: 6 ×
    // 1/3 = 2.
    QTest::newRow("a juvenile's grave crime of 10.12.2003 judged that day waits half")
        << Category::Grave << 6.0 << QDate(2003, 12, 10) << QDate(2003, 12, 10) << none << no
        << false << false << true << false << 1 << 2 << 3.0;
    QTest::newRow("a juvenile's grave crime of 10.12.2003 judged later takes 162-ФЗ's third")
        << Category::Grave << 6.0 << QDate(2003, 12, 10) << today << none << no << false
        << false << true << false << 1 << 3 << 2.0;
    // Likewise a woman with a child waits a third on the day itself and a quarter when computed
    // later: 3 × 1/4 = 0.75.
    QTest::newRow("a mother's small crime of 30.07.2020 judged that day waits a third")
        << Category::Small << 3.0 << QDate(2020, 7, 30) << QDate(2020, 7, 30) << none << no
        << false << false << false << true << 1 << 3 << 1.0;
    QTest::newRow("a mother's small crime of 30.07.2020 judged later takes 260-ФЗ's quarter")
        << Category::Small << 3.0 << QDate(2020, 7, 30) << today << none << no << false
        << false << false << true << 1 << 4 << 0.75;
}

void TestParole::share()
{
    QFETCH(Category, category);
    QFETCH(double, term);
    QFETCH(QDate, committed);
    QFETCH(QDate, judged);
    QFETCH(QString, article);
    QFETCH(MinorVictim, victim);
    QFETCH(bool, drugs);
    QFETCH(bool, revoked);
    QFETCH(bool, juvenile);
    QFETCH(bool, woman);
    QFETCH(int, num);
    QFETCH(int, den);
    QFETCH(double, required);
    ParoleInput in;
    in.category = category;
    in.termYears = term;
    in.committed = committed;
    in.today = judged;
    in.article = article;
    in.sexualCrimeAgainst = victim;
    in.drugTrafficking = drugs;
    in.earlierParoleRevoked = revoked;
    in.juvenile = juvenile;
    in.womanWithChild = woman;
    // paroleShare gives the share as a numerator and denominator plus the years to serve. All
    // three are compared, so a floor or rounding change shows up in requiredYears alone.
    const Answer<ParoleShare> a = paroleShare(in);
    QCOMPARE(a.value.numerator, num);
    QCOMPARE(a.value.denominator, den);
    QCOMPARE(a.value.requiredYears, required);
}

// Under life imprisonment the wait is 25 years. The rows expect mayApply to be true only when at
// least 25 years are served, there are no malicious violations and no new grave crime was
// committed while serving. 24.75 years falls short.
void TestParole::lifeImprisonment_data()
{
    QTest::addColumn<double>("served");
    QTest::addColumn<bool>("noViolations");
    QTest::addColumn<bool>("newGraveCrime");
    QTest::addColumn<bool>("mayApply");
    QTest::newRow("twenty-five years without violations may be released") << 25.0 << true << false << true;
    QTest::newRow("twenty-four years nine months may not") << 24.75 << true << false << false;
    QTest::newRow("a malicious violation in the last three years bars it") << 30.0 << false << false << false;
    QTest::newRow("a new grave crime while serving bars it") << 30.0 << true << true << false;
}

void TestParole::lifeImprisonment()
{
    QFETCH(double, served);
    QFETCH(bool, noViolations);
    QFETCH(bool, newGraveCrime);
    QFETCH(bool, mayApply);
    ParoleInput in;
    // No category or term is set here, yet requiredYears must still come out as 25.
    in.life = true;
    in.servedYears = served;
    in.noMaliciousViolations = noViolations;
    in.newGraveCrimeDuringLife = newGraveCrime;
    in.committed = QDate(2000, 1, 1);
    in.today = today;
    const Answer<ParoleShare> a = paroleShare(in);
    QCOMPARE(a.value.requiredYears, 25.0);
    // mayApply is an optional, so a definite true or false must be returned once the served time
    // and both conditions are given.
    QCOMPARE(a.value.mayApply, std::optional<bool>(mayApply));
}

// Served time of 0.4 years is below the six-month floor. So mayApply is false and floorApplied is
// set. The text cites п. «а» in the 25-ФЗ edition, cites ч. 4 for the floor, and states that
// parole cannot be applied.
void TestParole::explanation()
{
    ParoleInput in;
    in.category = Category::Small;
    in.termYears = 1;
    in.servedYears = 0.4;
    in.committed = QDate(2020, 1, 1);
    in.today = today;
    in.article = QStringLiteral("158");
    const Answer<ParoleShare> a = paroleShare(in);
    QCOMPARE(a.value.mayApply, std::optional<bool>(false));
    QVERIFY(a.value.floorApplied);
    const QString text = stepsToText(a.steps);
    QVERIFY2(text.contains(QStringLiteral("ст. 79 ч. 3 п. «а» УК РФ, в ред. Федерального закона от "
                                          "09.03.2001 № 25-ФЗ")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("ст. 79 ч. 4 УК РФ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("не может быть применено")), qPrintable(text));

    // A grave crime against a minor committed on 01.08.2009, after 27.07.2009, moves the citation
    // to п. «г» worded by 215-ФЗ.
    in.category = Category::Grave;
    in.termYears = 8;
    in.sexualCrimeAgainst = MinorVictim::Minor;
    in.committed = QDate(2009, 8, 1);
    const QString minors = stepsToText(paroleShare(in).steps);
    QVERIFY2(minors.contains(QStringLiteral("ст. 79 ч. 3 п. «г» УК РФ")), qPrintable(minors));
    QVERIFY2(minors.contains(QStringLiteral("от 27.07.2009 № 215-ФЗ")), qPrintable(minors));
    // On 01.01.2010 the point read as 245-ФЗ had worded it.
    in.committed = QDate(2010, 1, 1);
    const QString reworded = stepsToText(paroleShare(in).steps);
    QVERIFY2(reworded.contains(QStringLiteral("от 03.11.2009 № 245-ФЗ")), qPrintable(reworded));
}

// Crime day, article and served time are all left unset. The share still follows from the
// category, 4 × 1/2 = 2 years. mayApply stays empty, since served time is unknown. Each missing
// input must appear as its own assumption step.
void TestParole::missingInputsAreSaid()
{
    ParoleInput in;
    in.category = Category::Grave;
    in.termYears = 4;
    in.today = today;
    const Answer<ParoleShare> a = paroleShare(in);
    QCOMPARE(a.value.requiredYears, 2.0);
    QCOMPARE(a.value.mayApply, std::nullopt);
    const QString text = stepsToText(a.steps);
    QVERIFY2(text.contains(QStringLiteral("Допущение: Дата преступления не указана")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Допущение: Статья не указана")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Допущение: Отбытый срок не указан")), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestParole)
#include "tst_parole.moc"
