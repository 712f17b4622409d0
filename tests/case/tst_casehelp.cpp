// SPDX-License-Identifier: GPL-3.0-or-later
// The worked examples of the case section's help page, worked again by the case's rules:
// a page that promises what the program does not answer misleads its reader.

#include "case/casecalc.h"
#include "law/days.h"
#include "law/explanation.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <functional>

namespace {

// Fixed day every case is computed against, so the answers do not move with the clock.
const QDate today(2025, 1, 15);

// Returns the built help page's visible text; an unreadable page gives an empty string, so every
// row then fails its first check.
QString pageText()
{
    QFile file(QStringLiteral(ZORVANT_BIN_DIR "/help/case.html"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    // Tags are dropped and runs of whitespace collapsed, so each expected sentence is written
    // single-spaced although the page may wrap it across lines.
    return text.simplified();
}

// One crime and an imprisonment verdict; the regime, the measures and everything else not passed
// keep the defaults of CaseData.
CaseData imprisoned(int maxYears, const QDate &committed, const QDate &inForce,
                    law::TermLength term)
{
    CaseData d;
    CaseCrime c;
    c.article = QStringLiteral("158");
    c.maxYears = maxYears;
    c.committed = committed;
    d.crimes = {c};
    d.verdict.inForce = inForce;
    d.verdict.term = term;
    return d;
}

using Answer = std::function<QString(const CaseResult &)>;

// An absent credit gives an empty string, so the comparison fails and shows the expected words.
QString credit(const CaseResult &r)
{
    return r.credit.value ? QStringLiteral("засчитано %1 дн.").arg(r.credit.value->days) : QString();
}

} // namespace

Q_DECLARE_METATYPE(CaseData)
Q_DECLARE_METATYPE(Answer)

class TestCaseHelp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void example_data();
    void example();
};

// Each row holds a sentence quoted from the page, a case that should reproduce it, a function
// picking the one answer the sentence states, and those words.
void TestCaseHelp::example_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<CaseData>("data");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("shown");

    {
        // The custody span counted inclusively is 31 + 30 + 31 + 28 = 120 days; one and a half
        // days each gives 180.
        CaseData d = imprisoned(5, QDate(2018, 7, 20), QDate(2018, 11, 28), {2, 0, 0});
        d.measures = {{MeasureKind::Custody, QDate(2018, 8, 1), QDate(2018, 11, 28)}};
        QTest::newRow("custody for a general-regime colony")
            << QStringLiteral("120 дней под стражей с 01.08.2018 по 28.11.2018 за преступление после "
                              "14.07.2018, лишение свободы в колонии общего режима: засчитано 180 дн.")
            << d << Answer(credit) << QStringLiteral("засчитано 180 дн.");
    }
    {
        // House arrest of 31 + 30 + 31 + 8 = 100 days at half a day each gives 50; the special
        // regime shows the regime plays no part.
        CaseData d = imprisoned(5, QDate(2018, 7, 20), QDate(2018, 11, 8), {2, 0, 0});
        d.verdict.regime = Regime::Special;
        d.measures = {{MeasureKind::HouseArrest, QDate(2018, 8, 1), QDate(2018, 11, 8)}};
        QTest::newRow("house arrest whatever the regime")
            << QStringLiteral("100 дней домашнего ареста с 01.08.2018 по 08.11.2018 за преступление "
                              "после 14.07.2018, лишение свободы (любой режим): засчитано 50 дн.")
            << d << Answer(credit) << QStringLiteral("засчитано 50 дн.");
    }
    {
        CaseData d;
        CaseCrime c;
        c.article = QStringLiteral("158");
        c.maxYears = 2;
        c.committed = QDate(2010, 8, 12);
        d.crimes = {c};
        QTest::newRow("liability of a small crime")
            << QStringLiteral("Преступление небольшой тяжести 12.08.2010: давность привлечения "
                              "истекает с 12.08.2012.")
            << d << Answer([](const CaseResult &r) {
                   // value(0) gives a default entry when there is no crime, so the answer is then
                   // empty rather than read past the list.
                   const auto &l = r.crimes.value(0).liability.value;
                   return l ? QStringLiteral("истекает с ") + law::dayText(l->over) : QString();
               })
            << QStringLiteral("истекает с 12.08.2012");
    }
    {
        CaseData d = imprisoned(2, QDate(2020, 1, 10), QDate(2020, 3, 1), {1, 0, 0});
        QTest::newRow("six months at the least")
            << QStringLiteral("Один год лишения свободы за преступление небольшой тяжести, приговор "
                              "вступил в силу 01.03.2020: треть срока — четыре месяца, но ч. 4 "
                              "ст. 79 требует шести, и УДО с 01.09.2020.")
            << d << Answer([](const CaseResult &r) {
                   return r.parole.value ? QStringLiteral("с ") + law::dayText(r.parole.value->from)
                                         : QString();
               })
            << QStringLiteral("с 01.09.2020");
    }
    {
        CaseData d = imprisoned(6, QDate(2013, 8, 1), QDate(2014, 1, 2), {1, 0, 0});
        QTest::newRow("218-ФЗ does not reach back")
            << QStringLiteral("Тяжкое преступление 01.08.2013, наказание отбыто 01.01.2015: "
                              "Федеральный закон от 23.07.2013 № 218-ФЗ (восемь лет) к "
                              "преступлению до его вступления в силу не применяется, судимость "
                              "погашается через шесть лет, с 01.01.2021.")
            << d << Answer([](const CaseResult &r) {
                   // The record's day counts only when the sentence ends on the day the page
                   // names, so a wrong premise fails the row as well.
                   return r.record.value && r.sentence.value &&
                                  r.sentence.value->lastDay == QDate(2015, 1, 1)
                              ? QStringLiteral("с ") + law::dayText(r.record.value->expunged)
                              : QString();
               })
            << QStringLiteral("с 01.01.2021");
    }
}

void TestCaseHelp::example()
{
    QFETCH(QString, sentence);
    QFETCH(CaseData, data);
    QFETCH(Answer, answer);
    QFETCH(QString, shown);
    QVERIFY2(pageText().contains(sentence), qPrintable(sentence));
    // The compared answer must be words of the sentence, so a row cannot pass on text the page
    // never prints.
    QVERIFY(sentence.contains(shown));
    QCOMPARE(answer(computeCase(data, today)), shown);
}

// No widgets are used, so a core application without a GUI runs the tests.
QTEST_GUILESS_MAIN(TestCaseHelp)
#include "tst_casehelp.moc"
