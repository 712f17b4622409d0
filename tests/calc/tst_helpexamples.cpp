// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/convictionrow.h"
#include "calc/limitation.h"
#include "calc/parole.h"
#include "calc/recidivism.h"
#include "calc/recordexpiry.h"

#include <QFile>
#include <QtTest>

// Every worked example of the calculators' help pages, worked again by the program's own
// rules: a page that promises a result the program does not give misleads its reader, and
// so does a page that lost the result it was meant to show.
namespace {

using Inputs = QVariantMap;

QDate d(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

// "01.01.2007-11.01.2007"
QList<EvasionPeriod> periods(const QStringList &texts)
{
    QList<EvasionPeriod> result;
    for (const QString &text : texts) {
        const QStringList ends = text.split(QLatin1Char('-'));
        result.append({d(ends.value(0)), d(ends.value(1))});
    }
    return result;
}

// "10.03.2022;особо тяжкое;D" with the flags D (real deprivation of liberty), J (committed
// as a juvenile) and R (execution deferred).
QList<ConvictionRow> priors(const QStringList &texts)
{
    QList<ConvictionRow> rows;
    for (const QString &text : texts) {
        const QStringList parts = text.split(QLatin1Char(';'));
        ConvictionRow row;
        row.date = d(parts.value(0));
        row.heaviness = parts.value(1);
        const QString flags = parts.value(2);
        row.deprivation = flags.contains(QLatin1Char('D'));
        row.infancy = flags.contains(QLatin1Char('J'));
        row.respite = flags.contains(QLatin1Char('R'));
        rows.append(row);
    }
    return rows;
}

// How the conviction page words the derived column of a row.
QString expungedText(bool expunged)
{
    return expunged ? QStringLiteral("«Судимость погашена» отмечена")
                    : QStringLiteral("«Судимость погашена» не отмечена");
}

QString expiry(const QString &date)
{
    // The fifth letter is a Latin c, as the label writes it.
    return QStringLiteral("Дата и") + QLatin1Char('c') + QStringLiteral("течения срока: ") + date;
}

QString recordAfter(const QString &date)
{
    return QStringLiteral("Результат: по истечении ") + date;
}

QString recordMilder(const QString &date)
{
    return recordAfter(date) + QStringLiteral("  или исполнения наказания;");
}

const QString kMay = QStringLiteral("Резултат: может быть применено");
const QString kMayNot = QStringLiteral("Резултат: не может быть применено");
const QString kInvalidParole = QStringLiteral("Резултат: неверные данные");

QString run(const QString &rule, const Inputs &in, const QDate &today)
{
    if (rule == QStringLiteral("parole")) {
        const int position = in.value(QStringLiteral("category")).toInt();
        const std::optional<ParoleCategory> category =
            position < 0 ? std::nullopt : std::optional(static_cast<ParoleCategory>(position));
        return paroleResultText(parole(category, in.value(QStringLiteral("term")).toString(),
                                       in.value(QStringLiteral("served")).toString(),
                                       in.value(QStringLiteral("noViolations")).toBool()));
    }
    if (rule == QStringLiteral("liability") || rule == QStringLiteral("sentence")) {
        const QString severity = in.value(QStringLiteral("severity")).toString();
        const QDate from = d(in.value(QStringLiteral("date")).toString());
        const QList<EvasionPeriod> evasion =
            periods(in.value(QStringLiteral("periods")).toStringList());
        const std::optional<QString> text =
            rule == QStringLiteral("liability")
                ? calc_uoISD(severity, in.value(QStringLiteral("juvenile")).toBool(), from, evasion)
                : calc_uoISD2(severity, from, evasion);
        return text.value_or(QStringLiteral("<label keeps its text>"));
    }
    if (rule == QStringLiteral("recidivism")) {
        QList<ConvictionRow> rows = priors(in.value(QStringLiteral("priors")).toStringList());
        return recidivism(in.value(QStringLiteral("newCrime")).toString(),
                          in.value(QStringLiteral("real")).toBool(), rows, today);
    }
    if (rule == QStringLiteral("conviction")) {
        return expungedText(!calc_sudimost1(in.value(QStringLiteral("heaviness")).toString(),
                                            in.value(QStringLiteral("juvenile")).toBool(), today,
                                            d(in.value(QStringLiteral("date")).toString())));
    }
    if (rule == QStringLiteral("recordexpiry")) {
        const int position = in.value(QStringLiteral("kind")).toInt();
        const std::optional<SentenceKind> kind =
            position < 0 ? std::nullopt : std::optional(static_cast<SentenceKind>(position));
        return recordExpiryText(kind, in.value(QStringLiteral("juvenile")).toBool(),
                                d(in.value(QStringLiteral("date")).toString()));
    }
    return QStringLiteral("<no rule named %1>").arg(rule);
}

QString pageText(const QString &page)
{
    QFile file(QStringLiteral(ZORVANT_BIN_DIR "/help/") + page);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

class TestHelpExamples : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void example_data();
    void example();
};

void TestHelpExamples::initTestCase()
{
    // The program runs under the Russian locale: decimal commas, dd.MM.yyyy dates.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void TestHelpExamples::example_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<QDate>("today"); // for the rules that look at today's date
    QTest::addColumn<QString>("stated");

    const auto parole = [](int category, const char *term, const char *served,
                           bool noViolations = false) {
        return Inputs{{QStringLiteral("category"), category},
                      {QStringLiteral("term"), QString::fromUtf8(term)},
                      {QStringLiteral("served"), QString::fromUtf8(served)},
                      {QStringLiteral("noViolations"), noViolations}};
    };
    const QString paroleHtml = QStringLiteral("parole.html");
    QTest::newRow("parole: a third of 6 years served")
        << paroleHtml << QStringLiteral("parole") << parole(0, "6", "2") << QDate() << kMay;
    QTest::newRow("parole: just under a third")
        << paroleHtml << QStringLiteral("parole") << parole(0, "6", "1,9") << QDate() << kMayNot;
    QTest::newRow("parole: half of 10 years for a grave crime")
        << paroleHtml << QStringLiteral("parole") << parole(1, "10", "5") << QDate() << kMay;
    QTest::newRow("parole: under two thirds of 9 years")
        << paroleHtml << QStringLiteral("parole") << parole(2, "9", "5,9") << QDate() << kMayNot;
    QTest::newRow("parole: life, 25 years, no violations")
        << paroleHtml << QStringLiteral("parole") << parole(3, "1", "25", true) << QDate() << kMay;
    QTest::newRow("parole: life, 25 years, violations")
        << paroleHtml << QStringLiteral("parole") << parole(3, "1", "25", false) << QDate()
        << kMayNot;
    QTest::newRow("parole: term under six months")
        << paroleHtml << QStringLiteral("parole") << parole(1, "0,4", "0,4") << QDate() << kMayNot;
    QTest::newRow("parole: served part left empty")
        << paroleHtml << QStringLiteral("parole") << parole(0, "6", "") << QDate()
        << kInvalidParole;
    QTest::newRow("parole: a third served, but under six months")
        << paroleHtml << QStringLiteral("parole") << parole(0, "0,9", "0,3") << QDate() << kMayNot;
    QTest::newRow("parole: six months and more than a third served")
        << paroleHtml << QStringLiteral("parole") << parole(0, "1,2", "0,5") << QDate() << kMay;

    const auto limitation = [](const char *severity, bool juvenile, const char *date,
                               const QStringList &evasion = {}) {
        return Inputs{{QStringLiteral("severity"), QString::fromUtf8(severity)},
                      {QStringLiteral("juvenile"), juvenile},
                      {QStringLiteral("date"), QString::fromLatin1(date)},
                      {QStringLiteral("periods"), evasion}};
    };
    const QString limitationHtml = QStringLiteral("limitation.html");
    QTest::newRow("liability: medium, adult") << limitationHtml << QStringLiteral("liability")
                                              << limitation("средняя тяжесть", false, "15.05.2010")
                                              << QDate() << expiry(QStringLiteral("15.05.2016"));
    QTest::newRow("liability: minor, adult") << limitationHtml << QStringLiteral("liability")
                                             << limitation("небольшая тяжесть", false, "01.02.2009")
                                             << QDate() << expiry(QStringLiteral("01.02.2011"));
    QTest::newRow("liability: minor, juvenile")
        << limitationHtml << QStringLiteral("liability")
        << limitation("небольшая тяжесть", true, "01.02.2009") << QDate()
        << expiry(QStringLiteral("01.02.2010"));
    QTest::newRow("liability: especially grave, juvenile, to the end of February")
        << limitationHtml << QStringLiteral("liability")
        << limitation("особо тяжкое", true, "31.08.2010") << QDate()
        << expiry(QStringLiteral("28.02.2018"));
    QTest::newRow("liability: grave with a month of evasion")
        << limitationHtml << QStringLiteral("liability")
        << limitation("тяжкое", false, "20.04.2012", {QStringLiteral("03.03.2015-03.04.2015")})
        << QDate() << expiry(QStringLiteral("21.05.2022"));
    QTest::newRow("sentence: grave with ten days of evasion")
        << limitationHtml << QStringLiteral("sentence")
        << limitation("тяжкое", false, "01.06.2005", {QStringLiteral("01.01.2007-11.01.2007")})
        << QDate() << expiry(QStringLiteral("11.06.2015"));
    QTest::newRow("sentence: especially grave from 29 February")
        << limitationHtml << QStringLiteral("sentence")
        << limitation("особо тяжкое", false, "29.02.2008") << QDate()
        << expiry(QStringLiteral("28.02.2023"));

    const QString evasionHtml = QStringLiteral("evasion.html");
    QTest::newRow("evasion: one period of ten days")
        << evasionHtml << QStringLiteral("sentence")
        << limitation("тяжкое", false, "01.06.2005", {QStringLiteral("01.01.2007-11.01.2007")})
        << QDate() << expiry(QStringLiteral("11.06.2015"));
    QTest::newRow("evasion: overlapping periods count twice")
        << evasionHtml << QStringLiteral("sentence")
        << limitation(
               "тяжкое", false, "01.03.2010",
               {QStringLiteral("01.01.2011-11.01.2011"), QStringLiteral("05.01.2011-15.01.2011")})
        << QDate() << expiry(QStringLiteral("21.03.2020"));
    QTest::newRow("evasion: the same days as one period")
        << evasionHtml << QStringLiteral("sentence")
        << limitation("тяжкое", false, "01.03.2010", {QStringLiteral("01.01.2011-15.01.2011")})
        << QDate() << expiry(QStringLiteral("15.03.2020"));
    QTest::newRow("evasion: a period of one date adds nothing")
        << evasionHtml << QStringLiteral("liability")
        << limitation("средняя тяжесть", true, "10.10.2018",
                      {QStringLiteral("05.05.2019-05.05.2019")})
        << QDate() << expiry(QStringLiteral("10.10.2021"));

    const auto recid = [](const char *newCrime, bool real, const QStringList &rows) {
        return Inputs{{QStringLiteral("newCrime"), QString::fromUtf8(newCrime)},
                      {QStringLiteral("real"), real},
                      {QStringLiteral("priors"), rows}};
    };
    const QString recidivismHtml = QStringLiteral("recidivism.html");
    const QDate june2025(2025, 6, 1);
    const QString dangerous = RecidivismText::dangerous();
    const QString especially = RecidivismText::especiallyDangerous();
    const QString notDangerous = RecidivismText::notDangerous();
    QTest::newRow("recidivism: grave after an especially grave conviction")
        << recidivismHtml << QStringLiteral("recidivism")
        << recid("тяжкое", false, {QStringLiteral("10.03.2022;особо тяжкое;D")}) << june2025
        << dangerous;
    const QStringList twoMedium = {QStringLiteral("15.01.2023;средняя тяжесть;D"),
                                   QStringLiteral("20.09.2024;средняя тяжесть;D")};
    QTest::newRow("recidivism: grave after two medium, real deprivation")
        << recidivismHtml << QStringLiteral("recidivism") << recid("тяжкое", true, twoMedium)
        << june2025 << dangerous;
    QTest::newRow("recidivism: grave after two medium, no real deprivation")
        << recidivismHtml << QStringLiteral("recidivism") << recid("тяжкое", false, twoMedium)
        << june2025 << notDangerous;
    QTest::newRow("recidivism: grave after two grave")
        << recidivismHtml << QStringLiteral("recidivism")
        << recid("тяжкое", true,
                 {QStringLiteral("12.05.2021;тяжкое;D"), QStringLiteral("01.02.2023;тяжкое;D")})
        << june2025 << especially;
    QTest::newRow("recidivism: especially grave after especially grave")
        << recidivismHtml << QStringLiteral("recidivism")
        << recid("особо тяжкое", false, {QStringLiteral("10.03.2022;особо тяжкое;D")}) << june2025
        << especially;
    QTest::newRow("recidivism: especially grave after one grave")
        << recidivismHtml << QStringLiteral("recidivism")
        << recid("особо тяжкое", true, {QStringLiteral("10.03.2022;тяжкое;D")}) << june2025
        << notDangerous;
    QTest::newRow("recidivism: an expunged conviction does not count")
        << recidivismHtml << QStringLiteral("recidivism")
        << recid("тяжкое", true, {QStringLiteral("10.03.2019;тяжкое;D")}) << june2025
        << notDangerous;
    QTest::newRow("recidivism: a deferred conviction does not count")
        << recidivismHtml << QStringLiteral("recidivism")
        << recid("тяжкое", true, {QStringLiteral("10.03.2022;особо тяжкое;DR")}) << june2025
        << notDangerous;
    QTest::newRow("recidivism: a juvenile's conviction still counts")
        << recidivismHtml << QStringLiteral("recidivism")
        << recid("тяжкое", true, {QStringLiteral("10.03.2023;тяжкое;DJ")}) << june2025 << dangerous;

    const auto conviction = [](const char *date, const char *heaviness, bool juvenile) {
        return Inputs{{QStringLiteral("date"), QString::fromLatin1(date)},
                      {QStringLiteral("heaviness"), QString::fromUtf8(heaviness)},
                      {QStringLiteral("juvenile"), juvenile}};
    };
    const QString convictionHtml = QStringLiteral("conviction.html");
    QTest::newRow("conviction: grave, in force on the expiry day")
        << convictionHtml << QStringLiteral("conviction")
        << conviction("10.03.2020", "тяжкое", false) << QDate(2026, 3, 10) << expungedText(false);
    QTest::newRow("conviction: grave, expunged the day after")
        << convictionHtml << QStringLiteral("conviction")
        << conviction("10.03.2020", "тяжкое", false) << QDate(2026, 3, 11) << expungedText(true);
    QTest::newRow("conviction: juvenile, especially grave, three years")
        << convictionHtml << QStringLiteral("conviction")
        << conviction("10.03.2020", "особо тяжкое", true) << QDate(2023, 3, 11)
        << expungedText(true);
    QTest::newRow("conviction: from 29 February, last day in force")
        << convictionHtml << QStringLiteral("conviction")
        << conviction("29.02.2016", "средняя тяжесть", false) << QDate(2019, 2, 28)
        << expungedText(false);
    QTest::newRow("conviction: from 29 February, expunged on 1 March")
        << convictionHtml << QStringLiteral("conviction")
        << conviction("29.02.2016", "средняя тяжесть", false) << QDate(2019, 3, 1)
        << expungedText(true);
    QTest::newRow("conviction: especially grave, eight years")
        << convictionHtml << QStringLiteral("conviction")
        << conviction("10.03.2020", "особо тяжкое", false) << QDate(2028, 3, 11)
        << expungedText(true);
    QTest::newRow("conviction: no category, expunged the next day")
        << convictionHtml << QStringLiteral("conviction") << conviction("10.03.2020", "", false)
        << QDate(2020, 3, 11) << expungedText(true);

    const auto record = [](int kind, bool juvenile, const char *date) {
        return Inputs{{QStringLiteral("kind"), kind},
                      {QStringLiteral("juvenile"), juvenile},
                      {QStringLiteral("date"), QString::fromLatin1(date)}};
    };
    const QString recordHtml = QStringLiteral("recordexpiry.html");
    QTest::newRow("record: minor or medium, adult")
        << recordHtml << QStringLiteral("recordexpiry") << record(2, false, "10.03.2020") << QDate()
        << recordAfter(QStringLiteral("10.03.2023"));
    QTest::newRow("record: minor or medium, juvenile")
        << recordHtml << QStringLiteral("recordexpiry") << record(2, true, "10.03.2020") << QDate()
        << recordAfter(QStringLiteral("10.03.2021"));
    QTest::newRow("record: grave, adult")
        << recordHtml << QStringLiteral("recordexpiry") << record(3, false, "10.03.2020") << QDate()
        << recordAfter(QStringLiteral("10.03.2026"));
    QTest::newRow("record: especially grave, adult")
        << recordHtml << QStringLiteral("recordexpiry") << record(4, false, "15.07.2021") << QDate()
        << recordAfter(QStringLiteral("15.07.2029"));
    QTest::newRow("record: especially grave, juvenile")
        << recordHtml << QStringLiteral("recordexpiry") << record(4, true, "15.07.2021") << QDate()
        << recordAfter(QStringLiteral("15.07.2024"));
    QTest::newRow("record: milder than imprisonment from 29 February")
        << recordHtml << QStringLiteral("recordexpiry") << record(1, false, "29.02.2020") << QDate()
        << recordMilder(QStringLiteral("28.02.2021"));
    QTest::newRow("record: milder than imprisonment, juvenile")
        << recordHtml << QStringLiteral("recordexpiry") << record(1, true, "05.09.2022") << QDate()
        << recordMilder(QStringLiteral("05.09.2023"));
    QTest::newRow("record: probation needs no date")
        << recordHtml << QStringLiteral("recordexpiry") << record(0, true, "") << QDate()
        << QStringLiteral("Результат: по истечении испытательного срока");
    QTest::newRow("record: no date")
        << recordHtml << QStringLiteral("recordexpiry") << record(3, false, "") << QDate()
        << QStringLiteral("Результат: неверные данные");
}

void TestHelpExamples::example()
{
    QFETCH(QString, page);
    QFETCH(QString, rule);
    QFETCH(Inputs, inputs);
    QFETCH(QDate, today);
    QFETCH(QString, stated);

    QCOMPARE(run(rule, inputs, today), stated);

    const QString text = pageText(page);
    QVERIFY2(!text.isEmpty(), qPrintable(QStringLiteral("no help page %1").arg(page)));
    QVERIFY2(text.contains(stated),
             qPrintable(QStringLiteral("%1 does not state \"%2\"").arg(page, stated)));
}

QTEST_GUILESS_MAIN(TestHelpExamples)
#include "tst_helpexamples.moc"
