// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/explanationpanel.h"
#include "calc/limitationexplanation.h"
#include "calc/limitationgroup.h"
#include "calc/limitationpage.h"
#include "calc/paroleexplanation.h"
#include "calc/parolepage.h"
#include "calc/recidivismexplanation.h"
#include "calc/recordexpiryexplanation.h"
#include "calc/recordexpirypage.h"

#include "db/dm.h"
#include "platform/data/appfolder.h"
#include "platform/widgets/dateedit.h"
#include "support/codefixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDate today(2025, 1, 15);

QDate d(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

QString all(const law::Explanation &e)
{
    return law::explanationToText(e);
}

ConvictionRow prior(const char *date, const char *heaviness, bool juvenile)
{
    ConvictionRow row;
    row.date = d(date);
    row.heaviness = QString::fromUtf8(heaviness);
    row.deprivation = true;
    row.infancy = juvenile;
    return row;
}

} // namespace

Q_DECLARE_METATYPE(std::optional<SentenceKind>)

class TestLawExplanation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void recordExpiry_data();
    void recordExpiry();
    void parole_data();
    void parole();
    void limitation_data();
    void limitation();
    void sentenceGroupSaysWhatItAssumed();
    void recidivism_data();
    void recidivism();
    void pagesShowThePanelUnderTheirResult();
    void limitationPanelReadsTheCode();
};

void TestLawExplanation::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void TestLawExplanation::recordExpiry_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("juvenile");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("difference"); // empty: the page's answer stands
    QTest::addColumn<QString>("step");       // a text the steps must hold

    QTest::newRow("a grave crime's six years become eight for a crime from 03.08.2013")
        << 3 << false << d("01.01.2015")
        << QStringLiteral("Для преступления, совершённого с 03.08.2013: судимость погашается через "
                          "8 лет, с 01.01.2023 (ст. 86 ч. 3 п. «г» УК РФ, в ред. Федерального "
                          "закона от 23.07.2013 № 218-ФЗ).")
        << QStringLiteral("ст. 86 ч. 3 п. «г» УК РФ, в ред., действовавшей до Федерального закона "
                          "от 23.07.2013 № 218-ФЗ");
    QTest::newRow("an especially grave crime's eight years become ten from 03.08.2013")
        << 4 << false << d("15.07.2021")
        << QStringLiteral("Для преступления, совершённого с 03.08.2013: судимость погашается через "
                          "10 лет, с 15.07.2031 (ст. 86 ч. 3 п. «д» УК РФ, в ред. Федерального "
                          "закона от 23.07.2013 № 218-ФЗ).")
        << QStringLiteral("Срок страницы — срок редакции, действовавшей для преступлений, "
                          "совершённых с 01.01.1997 по 02.08.2013.");
    QTest::newRow("a juvenile's milder punishment takes six months under 48-ФЗ")
        << 1 << true << d("05.09.2022")
        << QStringLiteral("По действующей редакции: судимость погашается через 6 месяцев, с "
                          "05.03.2023 (ст. 95 п. «а» УК РФ, в ред. Федерального закона от "
                          "05.04.2010 № 48-ФЗ).")
        << QStringLiteral("ст. 95");
    QTest::newRow("imprisonment for a medium crime is as the page says")
        << 2 << false << d("10.03.2020") << QString()
        << QStringLiteral("ст. 86 ч. 3 п. «в» УК РФ");
    QTest::newRow("probation needs no date")
        << 0 << false << QDate() << QString() << QStringLiteral("ст. 86 ч. 3 п. «а» УК РФ");
}

void TestLawExplanation::recordExpiry()
{
    QFETCH(int, kind);
    QFETCH(bool, juvenile);
    QFETCH(QDate, from);
    QFETCH(QString, difference);
    QFETCH(QString, step);
    const law::Explanation e =
        recordExpiryExplanation(static_cast<SentenceKind>(kind), juvenile, from, today);
    QCOMPARE(e.differences, difference.isEmpty() ? QStringList() : QStringList{difference});
    QVERIFY2(all(e).contains(step), qPrintable(all(e)));
}

void TestLawExplanation::parole_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("served");
    QTest::addColumn<bool>("revoked");
    QTest::addColumn<QString>("difference");
    QTest::addColumn<QString>("step");

    QTest::newRow("a revoked earlier parole asks two thirds where the page takes a third")
        << 0 << QStringLiteral("6") << QStringLiteral("3") << true
        << QStringLiteral("По действующей редакции: нужно отбыть две трети срока — 4 года; "
                          "освобождение не может быть применено (ст. 79 ч. 3 п. «в» УК РФ, в ред. "
                          "Федерального закона от 09.03.2001 № 25-ФЗ).")
        << QStringLiteral("ст. 79 ч. 3 п. «а» УК РФ");
    QTest::newRow("a grave crime's half is as the page says")
        << 1 << QStringLiteral("10") << QStringLiteral("5") << false << QString()
        << QStringLiteral("Допущение: Дата преступления не указана");
    QTest::newRow("a year's term is raised to six months by ч. 4")
        << 0 << QStringLiteral("1") << QStringLiteral("0,4") << false << QString()
        << QStringLiteral("ст. 79 ч. 4 УК РФ");
    QTest::newRow("a term that is no number explains nothing further")
        << 0 << QStringLiteral("шесть") << QString() << false << QString()
        << QStringLiteral("Назначенный срок не введён числом");
}

void TestLawExplanation::parole()
{
    QFETCH(int, category);
    QFETCH(QString, term);
    QFETCH(QString, served);
    QFETCH(bool, revoked);
    QFETCH(QString, difference);
    QFETCH(QString, step);
    const law::Explanation e = paroleExplanation(static_cast<ParoleCategory>(category), term,
                                                 served, revoked, false, today);
    QCOMPARE(e.differences, difference.isEmpty() ? QStringList() : QStringList{difference});
    QVERIFY2(all(e).contains(step), qPrintable(all(e)));
}

void TestLawExplanation::limitation_data()
{
    QTest::addColumn<QString>("severity");
    QTest::addColumn<int>("maxYears"); // -1: the Code was not read
    QTest::addColumn<bool>("careless");
    QTest::addColumn<QString>("article");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QList<EvasionPeriod>>("evasion");
    QTest::addColumn<QString>("difference");

    const QList<EvasionPeriod> none;
    QTest::newRow("a careless crime of seven years is medium by ст. 15: six years, not ten")
        << QStringLiteral("тяжкое") << 7 << true << QStringLiteral("264") << d("01.03.2015")
        << none
        << QStringLiteral("По закону с учётом ст. 10 УК РФ: преступление средней тяжести (ст. 15 "
                          "ч. 3 УК РФ, в ред. Федерального закона от 07.12.2011 № 420-ФЗ), срок "
                          "истекает с 01.03.2021 (ст. 78 ч. 1 п. «б» УК РФ, в первоначальной ред. "
                          "(Федеральный закон от 13.06.1996 № 63-ФЗ)).");
    QTest::newRow("three years intentional of 01.02.2012 are small since 420-ФЗ: two years")
        << QStringLiteral("средняя тяжесть") << 3 << false << QStringLiteral("119")
        << d("01.02.2012") << none
        << QStringLiteral("По закону с учётом ст. 10 УК РФ: преступление небольшой тяжести "
                          "(ст. 15 ч. 2 УК РФ, в ред. Федерального закона от 07.12.2011 № "
                          "420-ФЗ), срок истекает с 01.02.2014 (ст. 78 ч. 1 п. «а» УК РФ, в "
                          "первоначальной ред. (Федеральный закон от 13.06.1996 № 63-ФЗ)).");
    QTest::newRow("the category of the display alone gives the page's own date")
        << QStringLiteral("средняя тяжесть") << -1 << false << QString() << d("01.02.2012")
        << none << QString();
    QTest::newRow("overlapping evasion counts its days once")
        << QStringLiteral("небольшая тяжесть") << -1 << false << QString() << d("01.01.2010")
        << QList<EvasionPeriod>{{d("01.01.2011"), d("11.01.2011")},
                                {d("05.01.2011"), d("15.01.2011")}}
        << QStringLiteral("По закону с учётом ст. 10 УК РФ: срок истекает с 15.01.2012 (ст. 78 "
                          "ч. 3 УК РФ, в ред., действовавшей до Федерального закона от 03.07.2016 "
                          "№ 323-ФЗ).");
    QTest::newRow("genocide is never time-barred")
        << QStringLiteral("особо тяжкое") << 20 << false << QStringLiteral("357")
        << d("01.01.2010") << none
        << QStringLiteral("По закону с учётом ст. 10 УК РФ: сроки давности не применяются (ст. 78 "
                          "ч. 5 УК РФ, в ред., действовавшей до Федерального закона от 05.05.2014 "
                          "№ 130-ФЗ).");
}

void TestLawExplanation::limitation()
{
    QFETCH(QString, severity);
    QFETCH(int, maxYears);
    QFETCH(bool, careless);
    QFETCH(QString, article);
    QFETCH(QDate, date);
    QFETCH(QList<EvasionPeriod>, evasion);
    QFETCH(QString, difference);
    LimitationFacts facts;
    facts.severity = severity;
    if (maxYears >= 0) {
        CrimeInCode crime;
        crime.gravity.maxYears = maxYears;
        crime.gravity.guilt = careless ? law::Guilt::Careless : law::Guilt::Intentional;
        crime.article = article;
        facts.crime = crime;
    }
    facts.date = date;
    facts.evasion = evasion;
    facts.today = today;
    const law::Explanation e = liabilityExplanation(facts);
    QCOMPARE(e.differences, difference.isEmpty() ? QStringList() : QStringList{difference});
    // The page's own way is always told first.
    QVERIFY2(e.steps.value(0).text.startsWith(QStringLiteral("Категория — из поля")),
             qPrintable(all(e)));
}

void TestLawExplanation::sentenceGroupSaysWhatItAssumed()
{
    LimitationFacts facts;
    facts.severity = QStringLiteral("тяжкое");
    facts.date = d("01.06.2005");
    facts.today = today;
    const law::Explanation e = sentenceExplanation(facts);
    QVERIFY(e.differences.isEmpty());
    const QString text = all(e);
    QVERIFY2(text.contains(QStringLiteral("ст. 83 ч. 1 п. «в» УК РФ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Допущение: Дата вынесения приговора принята за день его "
                                          "вступления в законную силу")),
             qPrintable(text));
}

void TestLawExplanation::recidivism_data()
{
    QTest::addColumn<QString>("newCrime");
    QTest::addColumn<bool>("real");
    QTest::addColumn<QList<ConvictionRow>>("priors");
    QTest::addColumn<QString>("difference");

    QTest::newRow("a prior committed under eighteen counts on the page, not by ст. 18 ч. 4")
        << QStringLiteral("тяжкое") << true
        << QList<ConvictionRow>{prior("10.03.2024", "особо тяжкое", true)}
        << QStringLiteral("По действующей редакции: рецидива нет (ст. 18 ч. 1 УК РФ, в ред. "
                          "Федерального закона от 08.12.2003 № 162-ФЗ). Не учтено судимостей: 1 — "
                          "за преступления, совершённые до восемнадцати лет. (ст. 18 ч. 4 п. «б» "
                          "УК РФ, в ред. Федерального закона от 08.12.2003 № 162-ФЗ)");
    QTest::newRow("two imprisonments made a medium crime dangerous before 11.12.2003, and "
                  "162-ФЗ reaching back leaves no line")
        << QStringLiteral("средняя тяжесть") << true
        << QList<ConvictionRow>{prior("10.03.2024", "средняя тяжесть", false),
                                prior("10.03.2023", "средняя тяжесть", false)}
        << QString();
    QTest::newRow("a grave crime after an especially grave one is dangerous on both")
        << QStringLiteral("тяжкое") << false
        << QList<ConvictionRow>{prior("10.03.2024", "особо тяжкое", false)} << QString();
}

void TestLawExplanation::recidivism()
{
    QFETCH(QString, newCrime);
    QFETCH(bool, real);
    QFETCH(QList<ConvictionRow>, priors);
    QFETCH(QString, difference);
    QList<ConvictionRow> rows = priors;
    const RecidivismReckoning shown = reckonRecidivism(newCrime, real, rows, today);
    const law::Explanation e =
        recidivismExplanation(newCrime, std::nullopt, real, rows, shown, today);
    QCOMPARE(e.differences.value(0), difference);
    QVERIFY2(all(e).contains(QStringLiteral("ст. 18")), qPrintable(all(e)));
}

void TestLawExplanation::pagesShowThePanelUnderTheirResult()
{
    ParolePage parole;
    auto *paroleExplanation = parole.findChild<ExplanationPanel *>(QStringLiteral("paroleExplanation"));
    QVERIFY(paroleExplanation);
    QVERIFY(paroleExplanation->isHidden()); // nothing to explain before an answer
    parole.findChild<QLineEdit *>(QStringLiteral("cxTextEdit2"))->setText(QStringLiteral("6"));
    parole.findChild<QLineEdit *>(QStringLiteral("cxTextEdit3"))->setText(QStringLiteral("3"));
    parole.findChild<QCheckBox *>(QStringLiteral("cxCheckBox7"))->setChecked(true);
    QVERIFY(!paroleExplanation->isHidden());
    QVERIFY2(paroleExplanation->toPlainText().contains(QStringLiteral("две трети срока")),
             qPrintable(paroleExplanation->toPlainText()));

    RecordExpiryPage expiry;
    auto *expiryExplanation =
        expiry.findChild<ExplanationPanel *>(QStringLiteral("recordExpiryExplanation"));
    QVERIFY(expiryExplanation);
    expiry.findChild<QComboBox *>(QStringLiteral("cxComboBox6"))
        ->setCurrentText(QStringLiteral("за тяжкие преступления"));
    expiry.findChild<DateEdit *>(QStringLiteral("cxDateEdit4"))->setDate(d("01.01.2015"));
    QVERIFY2(expiryExplanation->toPlainText().contains(
                 QStringLiteral("Для преступления, совершённого с 03.08.2013")),
             qPrintable(expiryExplanation->toPlainText()));
}

void TestLawExplanation::limitationPanelReadsTheCode()
{
    QTemporaryDir dir;
    CodeFixture::write(dir.path());
    setAppFolder(dir.path());
    TDM dm;
    LimitationPage page(&dm);
    auto *box = page.findChild<QComboBox *>(QStringLiteral("cxExtLookupComboBox3"));
    box->setCurrentIndex(box->findText(QStringLiteral("105")));
    auto *point = page.findChild<QComboBox *>(QStringLiteral("cxExtLookupComboBox4"));
    point->setCurrentIndex(point->findText(QStringLiteral("2")));
    page.findChild<DateEdit *>(QStringLiteral("cxDateEdit2"))->setDate(d("01.01.2010"));
    auto *panel = page.findChild<ExplanationPanel *>(QStringLiteral("liabilityExplanation"));
    QVERIFY(panel);
    // Point 2 of ст. 105 in the fixture provides life imprisonment: the court decides.
    QVERIFY2(panel->toPlainText().contains(QStringLiteral("вопрос о давности решает суд")),
             qPrintable(panel->toPlainText()));
    QVERIFY(page.findChild<ExplanationPanel *>(QStringLiteral("sentenceExplanation"))->isHidden());
}

QTEST_MAIN(TestLawExplanation)
#include "tst_lawexplanation.moc"
