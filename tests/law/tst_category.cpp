// SPDX-License-Identifier: GPL-3.0-or-later
#include "law/category.h"
#include "law/explanation.h"

#include <QtTest>

using namespace law;

Q_DECLARE_METATYPE(law::Category)
Q_DECLARE_METATYPE(law::Guilt)

namespace {
const QDate today(2025, 1, 15);
}

class TestCategory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onTheDay_data();
    void onTheDay();
    void mostFavourable_data();
    void mostFavourable();
    void guiltFromPartText_data();
    void guiltFromPartText();
    void explanationNamesPartAndLaw();
};

void TestCategory::onTheDay_data()
{
    QTest::addColumn<int>("maxYears"); // -1: no imprisonment, 99: life or death
    QTest::addColumn<Guilt>("guilt");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<Category>("expected");

    const Guilt I = Guilt::Intentional;
    const Guilt C = Guilt::Careless;
    QTest::newRow("an act punished without imprisonment is small")
        << -1 << I << QDate(2020, 1, 1) << Category::Small;
    QTest::newRow("two years intentional is small under the Code as enacted")
        << 2 << I << QDate(1998, 1, 1) << Category::Small;
    QTest::newRow("three years intentional the day before 420-ФЗ is medium")
        << 3 << I << QDate(2011, 12, 6) << Category::Medium;
    QTest::newRow("three years intentional the day 420-ФЗ came in is small")
        << 3 << I << QDate(2011, 12, 7) << Category::Small;
    QTest::newRow("seven years careless under the Code as enacted is grave")
        << 7 << C << QDate(2001, 3, 8) << Category::Grave;
    QTest::newRow("seven years careless from 25-ФЗ is medium")
        << 7 << C << QDate(2001, 3, 9) << Category::Medium;
    QTest::newRow("twelve years careless the day before 146-ФЗ is medium")
        << 12 << C << QDate(2019, 6, 27) << Category::Medium;
    QTest::newRow("twelve years careless the day 146-ФЗ came in is grave")
        << 12 << C << QDate(2019, 6, 28) << Category::Grave;
    QTest::newRow("ten years careless under 146-ФЗ is medium")
        << 10 << C << QDate(2020, 1, 1) << Category::Medium;
    QTest::newRow("ten years intentional is grave")
        << 10 << I << QDate(2020, 1, 1) << Category::Grave;
    QTest::newRow("eleven years intentional is especially grave")
        << 11 << I << QDate(2020, 1, 1) << Category::EspeciallyGrave;
    QTest::newRow("life imprisonment intentional is especially grave")
        << 99 << I << QDate(2020, 1, 1) << Category::EspeciallyGrave;
}

void TestCategory::onTheDay()
{
    QFETCH(int, maxYears);
    QFETCH(Guilt, guilt);
    QFETCH(QDate, day);
    QFETCH(Category, expected);
    CrimeGravity crime;
    crime.guilt = guilt;
    crime.lifeOrDeath = maxYears == 99;
    if (maxYears >= 0 && maxYears != 99)
        crime.maxYears = maxYears;
    QCOMPARE(categoryOn(crime, day).value, expected);
}

void TestCategory::mostFavourable_data()
{
    QTest::addColumn<int>("maxYears");
    QTest::addColumn<Guilt>("guilt");
    QTest::addColumn<QDate>("committed");
    QTest::addColumn<Category>("expected");

    QTest::newRow("three years of 06.12.2011 become small: 420-ФЗ reaches back")
        << 3 << Guilt::Intentional << QDate(2011, 12, 6) << Category::Small;
    QTest::newRow("seven careless years of 1998 become medium: 25-ФЗ reaches back")
        << 7 << Guilt::Careless << QDate(1998, 5, 1) << Category::Medium;
    QTest::newRow("twelve careless years of 27.06.2019 stay medium: 146-ФЗ does not reach back")
        << 12 << Guilt::Careless << QDate(2019, 6, 27) << Category::Medium;
    QTest::newRow("twelve careless years of 28.06.2019 are grave")
        << 12 << Guilt::Careless << QDate(2019, 6, 28) << Category::Grave;
}

void TestCategory::mostFavourable()
{
    QFETCH(int, maxYears);
    QFETCH(Guilt, guilt);
    QFETCH(QDate, committed);
    QFETCH(Category, expected);
    const Answer<Category> a = crimeCategory({maxYears, false, guilt}, committed, today);
    QCOMPARE(a.value, expected);
}

void TestCategory::guiltFromPartText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Guilt>("expected");
    QTest::newRow("a part that says по неосторожности is careless")
        << QStringLiteral("Причинение смерти по неосторожности -") << Guilt::Careless;
    QTest::newRow("the words in capitals still make it careless")
        << QStringLiteral("ПРИЧИНЕНИЕ СМЕРТИ ПО НЕОСТОРОЖНОСТИ") << Guilt::Careless;
    QTest::newRow("a part without them is intentional")
        << QStringLiteral("Кража, то есть тайное хищение чужого имущества") << Guilt::Intentional;
    QTest::newRow("an empty text is intentional") << QString() << Guilt::Intentional;
}

void TestCategory::guiltFromPartText()
{
    QFETCH(QString, text);
    QFETCH(Guilt, expected);
    QCOMPARE(guiltFromText(text), expected);
}

void TestCategory::explanationNamesPartAndLaw()
{
    const Answer<Category> a =
        crimeCategory({3, false, Guilt::Intentional}, QDate(2011, 12, 6), today);
    const QString text = stepsToText(a.steps);
    QVERIFY2(text.contains(QStringLiteral("ст. 15 ч. 2 УК РФ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("в ред. Федерального закона от 07.12.2011 № 420-ФЗ")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("ст. 10 ч. 1 УК РФ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("более поздняя редакция")), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestCategory)
#include "tst_category.moc"
