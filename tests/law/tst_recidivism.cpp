// SPDX-License-Identifier: GPL-3.0-or-later
#include "law/explanation.h"
#include "law/recidivism.h"

#include <QtTest>

using namespace law;

Q_DECLARE_METATYPE(law::Category)
Q_DECLARE_METATYPE(law::Recidivism)
Q_DECLARE_METATYPE(QList<law::PriorConviction>)

namespace {
const QDate today(2025, 1, 15);

// A prior conviction for an intentional crime of an adult, punished by real imprisonment.
PriorConviction jailed(Category category)
{
    PriorConviction p;
    p.category = category;
    p.imprisonment = true;
    return p;
}

PriorConviction with(PriorConviction p, void (*change)(PriorConviction &))
{
    change(p);
    return p;
}
} // namespace

class TestRecidivism : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kind_data();
    void kind();
    void explanationSaysWhatWasLeftOut();
};

void TestRecidivism::kind_data()
{
    QTest::addColumn<Category>("category");
    QTest::addColumn<bool>("careless");
    QTest::addColumn<bool>("real");
    QTest::addColumn<QList<PriorConviction>>("priors");
    QTest::addColumn<QDate>("committed");
    QTest::addColumn<QDate>("judged");
    QTest::addColumn<Recidivism>("expected");

    using P = QList<PriorConviction>;
    const Category S = Category::Small, M = Category::Medium, G = Category::Grave,
                   E = Category::EspeciallyGrave;
    const QDate y2020(2020, 1, 1);
    QTest::newRow("no prior conviction is no recidivism")
        << G << false << true << P{} << y2020 << today << Recidivism::None;
    QTest::newRow("a careless new crime is no recidivism")
        << G << true << true << P{jailed(G)} << y2020 << today << Recidivism::None;
    QTest::newRow("a medium crime after a medium one is simple recidivism")
        << M << false << true << P{jailed(M)} << y2020 << today << Recidivism::Simple;
    QTest::newRow("an intentional small prior is left out")
        << M << false << true << P{jailed(S)} << y2020 << today << Recidivism::None;
    QTest::newRow("a careless prior is left out")
        << M << false << true
        << P{with(jailed(G), [](PriorConviction &p) { p.guilt = Guilt::Careless; })} << y2020
        << today << Recidivism::None;
    QTest::newRow("a prior committed under eighteen is left out")
        << G << false << true
        << P{with(jailed(E), [](PriorConviction &p) { p.juvenile = true; })} << y2020 << today
        << Recidivism::None;
    QTest::newRow("an expunged prior is left out")
        << G << false << true
        << P{with(jailed(E), [](PriorConviction &p) { p.expunged = true; })} << y2020 << today
        << Recidivism::None;
    QTest::newRow("a suspended sentence never revoked is left out")
        << G << false << true
        << P{with(jailed(G), [](PriorConviction &p) { p.conditional = true; })} << y2020 << today
        << Recidivism::None;
    QTest::newRow("a suspended sentence revoked and served counts as real imprisonment")
        << G << false << true << P{with(jailed(G), [](PriorConviction &p) {
               p.conditional = true;
               p.sentToServe = true;
           })}
        << y2020 << today << Recidivism::Dangerous;
    QTest::newRow("a grave crime after a grave one with real imprisonment is dangerous")
        << G << false << false << P{jailed(G)} << y2020 << today << Recidivism::Dangerous;
    QTest::newRow("a grave crime after a grave one without imprisonment is simple")
        << G << false << true
        << P{with(jailed(G), [](PriorConviction &p) { p.imprisonment = false; })} << y2020
        << today << Recidivism::Simple;
    QTest::newRow("a grave crime with real imprisonment after two medium ones is dangerous")
        << G << false << true << P{jailed(M), jailed(M)} << y2020 << today
        << Recidivism::Dangerous;
    QTest::newRow("the same without real imprisonment is simple")
        << G << false << false << P{jailed(M), jailed(M)} << y2020 << today << Recidivism::Simple;
    QTest::newRow("a grave crime with real imprisonment after two grave ones is especially dangerous")
        << G << false << true << P{jailed(G), jailed(G)} << y2020 << today
        << Recidivism::EspeciallyDangerous;
    QTest::newRow("an especially grave crime after an especially grave one is especially dangerous")
        << E << false << false << P{jailed(E)} << y2020 << today
        << Recidivism::EspeciallyDangerous;
    QTest::newRow("an especially grave crime after one grave is simple")
        << E << false << true << P{jailed(G)} << y2020 << today << Recidivism::Simple;
    QTest::newRow("a medium crime of 10.12.2003 judged that day after two imprisonments is dangerous")
        << M << false << true << P{jailed(M), jailed(M)} << QDate(2003, 12, 10)
        << QDate(2003, 12, 10) << Recidivism::Dangerous;
    QTest::newRow("the same crime judged later takes 162-ФЗ's simple recidivism")
        << M << false << true << P{jailed(M), jailed(M)} << QDate(2003, 12, 10) << today
        << Recidivism::Simple;
    QTest::newRow("the same crime of 11.12.2003 is simple recidivism")
        << M << false << true << P{jailed(M), jailed(M)} << QDate(2003, 12, 11)
        << QDate(2003, 12, 11) << Recidivism::Simple;
}

void TestRecidivism::kind()
{
    QFETCH(Category, category);
    QFETCH(bool, careless);
    QFETCH(bool, real);
    QFETCH(QList<PriorConviction>, priors);
    QFETCH(QDate, committed);
    QFETCH(QDate, judged);
    QFETCH(Recidivism, expected);
    RecidivismInput in;
    in.category = category;
    in.guilt = careless ? Guilt::Careless : Guilt::Intentional;
    in.realImprisonment = real;
    in.priors = priors;
    in.committed = committed;
    in.today = judged;
    QCOMPARE(recidivism(in).value, expected);
}

void TestRecidivism::explanationSaysWhatWasLeftOut()
{
    RecidivismInput in;
    in.category = Category::Grave;
    in.realImprisonment = true;
    in.committed = QDate(2020, 1, 1);
    in.today = today;
    PriorConviction juvenile = jailed(Category::Grave);
    juvenile.juvenile = true;
    in.priors = {juvenile, jailed(Category::EspeciallyGrave)};
    const Answer<Recidivism> a = recidivism(in);
    QCOMPARE(a.value, Recidivism::Dangerous);
    const QString text = stepsToText(a.steps);
    QVERIFY2(text.contains(QStringLiteral("ст. 18 ч. 4 п. «б» УК РФ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("ст. 18 ч. 2 п. «б» УК РФ, в ред. Федерального закона от "
                                          "08.12.2003 № 162-ФЗ")),
             qPrintable(text));
}

QTEST_GUILESS_MAIN(TestRecidivism)
#include "tst_recidivism.moc"
