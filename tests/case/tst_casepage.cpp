// SPDX-License-Identifier: GPL-3.0-or-later
// The case page as a user drives it: its controls and dialogs feed the rules, every
// change shows at once in the answers and on the timeline, and its file commands keep
// the page whole whatever the file.

#include "case/casecrimedialog.h"
#include "case/casefile.h"
#include "case/caseperioddialog.h"
#include "case/casepage.h"
#include "case/timeline.h"
#include "db/dm.h"
#include "platform/data/appfolder.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/filedialogs.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/rowlistview.h"
#include "reference/articlepointpicker.h"
#include "support/casefixtures.h"
#include "support/codefixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QListWidget>
#include <QtTest>

#include <cmath>
#include <memory>

Q_DECLARE_METATYPE(CaseData)

namespace {

const QDate today(2025, 1, 15);

// The line of the answers list with `key`, as the user reads it.
QString answer(const CasePage &page, const QString &key)
{
    auto *list = page.findChild<QListWidget *>(QStringLiteral("caseResults"));
    // Items are matched by the key kept in their UserRole data, not by position, so answer lines
    // added elsewhere do not shift the tests.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toString() == key)
            return list->item(i)->text();
    // A missing key returns a marker naming it, so QCOMPARE prints which answer the page did not
    // give.
    return QStringLiteral("<no answer %1>").arg(key);
}

using CaseFixtures::crime;

// Clicks a named button of the page or of a dialog; a missing button fails the test with its
// object name.
void click(QWidget *parent, const char *name)
{
    auto *b = parent->findChild<QPushButton *>(QString::fromLatin1(name));
    QVERIFY2(b, name);
    b->click();
}

} // namespace

class TestCasePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test: messages are recorded for the checks, and a fresh temporary folder
    // holding the files CodeFixture writes becomes the program's folder before the data module and
    // the page are built.
    void init();
    void cleanup();

    void aCaseTypedInAnswersAtEveryChange();
    void theCrimeDialogShowsTheCategoryAndTheGuiltOfThePart();
    void wholeCasesThroughThePage_data();
    void wholeCasesThroughThePage();
    void theTimelineMarksEveryDateWithoutOverlap();
    void aCaseSavedAndOpenedComesBackWhole();
    void aFileThatCannotBeReadLeavesThePageAsItWas_data();
    void aFileThatCannotBeReadLeavesThePageAsItWas();
    void aSaveThatFailsSaysSoAndKeepsTheCase();
    void priorsTakenFromConvictionsKeepTheirColumns();

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<CasePage> page;
};

void TestCasePage::init()
{
    Messages::startRecording();
    dir = std::make_unique<QTemporaryDir>();
    CodeFixture::write(dir->path());
    setAppFolder(dir->path());
    dm = std::make_unique<TDM>();
    page = std::make_unique<CasePage>(dm.get());
    // The page calls this function whenever it needs today, so every answer counts from the fixed
    // day.
    page->setToday([] { return today; });
    page->resize(1200, 800);
}

// The exec hooks are static and would answer the next test's dialogs, so they are cleared; the
// page goes before the data module it was given, and the old folder is replaced by the next init.
void TestCasePage::cleanup()
{
    CaseCrimeDialog::setExecHook({});
    CasePeriodDialog::setExecHook({});
    page.reset();
    dm.reset();
    Messages::stopRecording();
}

// Drives one case from an empty page through the crime dialog, the verdict fields, the regime, a
// suspended sentence and a rejected measure, reading the answers after each change.
void TestCasePage::aCaseTypedInAnswersAtEveryChange()
{
    // A crime of ч. 2 ст. 158 of the little Code: up to five years, so of medium gravity.
    CaseCrimeDialog::setExecHook([](CaseCrimeDialog &d) {
        d.picker()->setArticleByText(QStringLiteral("158"));
        d.picker()->setPointByText(QStringLiteral("2"));
        d.findChild<DateEdit *>(QStringLiteral("caseCrimeCommitted"))->setDate(QDate(2018, 7, 20));
        d.findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        return d.result();
    });
    // The add button opens the crime dialog, whose hook fills it and presses OK in place of a
    // modal exec.
    click(page.get(), "caseCrimesAdd");
    QCOMPARE(page->caseData().crimes.size(), 1);
    // The upper term comes from the chosen part of the fixture Code, not from anything typed in
    // the dialog.
    QCOMPARE(page->caseData().crimes[0].maxYears, std::optional<int>(5));
    QCOMPARE(answer(*page, QStringLiteral("category:0")),
             QStringLiteral("Категория: ч. 2 ст. 158: преступление средней тяжести"));
    // Five years make the crime of medium gravity, whose limitation shown here ends six years
    // after the day of the crime.
    QCOMPARE(answer(*page, QStringLiteral("liability:0")),
             QStringLiteral("Давность привлечения (ст. 78, 94): истекает с 20.07.2024"));

    // Each control is set directly and the answers are read right after, with no further call in
    // between.
    page->findChild<DateEdit *>(QStringLiteral("casePronounced"))->setDate(QDate(2018, 11, 17));
    page->findChild<DateEdit *>(QStringLiteral("caseInForce"))->setDate(QDate(2018, 11, 28));
    page->findChild<QSpinBox *>(QStringLiteral("caseTermYears"))->setValue(2);
    // Imprisonment in a general-regime colony is what a new page starts with.
    QCOMPARE(page->findChild<QComboBox *>(QStringLiteral("caseRegime"))->currentText(),
             QStringLiteral("колония общего режима"));

    CasePeriodDialog::setExecHook([](CasePeriodDialog &d) {
        // The kind is chosen by index, so the combo's item order must follow MeasureKind.
        d.findChild<QComboBox *>(QStringLiteral("periodKind"))->setCurrentIndex(int(MeasureKind::Custody));
        d.findChild<DateEdit *>(QStringLiteral("periodFrom"))->setDate(QDate(2018, 8, 1));
        d.findChild<DateEdit *>(QStringLiteral("periodTo"))->setDate(QDate(2018, 11, 28));
        d.findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        return d.result();
    });
    click(page.get(), "caseMeasuresAdd");
    // The custody span counted inclusively is 31 + 30 + 31 + 28 = 120 days; a general-regime
    // colony credits one and a half days each, 180.
    QCOMPARE(answer(*page, QStringLiteral("credit")), QStringLiteral("Зачёт (ст. 72): 180 дн."));
    QCOMPARE(answer(*page, QStringLiteral("credit:0")),
             QStringLiteral("    • заключение под стражу 01.08.2018–28.11.2018 (120 дн.): 180 дн."));
    QCOMPARE(answer(*page, QStringLiteral("end")),
             QStringLiteral("Окончание срока: последний день 01.06.2020"));
    QCOMPARE(answer(*page, QStringLiteral("parole")),
             QStringLiteral("УДО (ст. 79, 93): ходатайство и освобождение с 01.02.2019"));

    // Another regime changes the credit at once: a strict-regime colony counts day for day.
    page->findChild<QComboBox *>(QStringLiteral("caseRegime"))->setCurrentIndex(int(Regime::Strict));
    QCOMPARE(answer(*page, QStringLiteral("credit")), QStringLiteral("Зачёт (ст. 72): 120 дн."));
    // A suspended sentence has nothing to serve: the record ends with the probation.
    page->findChild<QCheckBox *>(QStringLiteral("caseSuspended"))->setChecked(true);
    // Probation counts from the pronounced day set above, not the in-force day: its last day falls
    // one day before the second anniversary of pronouncement.
    page->findChild<QSpinBox *>(QStringLiteral("caseProbationYears"))->setValue(2);
    QCOMPARE(answer(*page, QStringLiteral("probation")),
             QStringLiteral("Испытательный срок (ст. 73): последний день 16.11.2020"));
    // The record is cleared from the day after probation's last day, as the two lines read
    // together show.
    QCOMPARE(answer(*page, QStringLiteral("record")),
             QStringLiteral("Погашение судимости (ст. 86, 95): с 17.11.2020"));
    QCOMPARE(answer(*page, QStringLiteral("parole")),
             QStringLiteral("УДО (ст. 79, 93): не применяется"));

    // A measure rejected by its dialog leaves the list as it was.
    CasePeriodDialog::setExecHook([](CasePeriodDialog &) { return int(QDialog::Rejected); });
    click(page.get(), "caseMeasuresAdd");
    QCOMPARE(page->caseData().measures.size(), 1);
    // No warning was shown at any step of the whole case.
    QCOMPARE(Messages::recorded(), QStringList());
}

// Runs the crime dialog directly through askCrime, which returns the crime on OK and nothing when
// the dialog is rejected or cannot close.
void TestCasePage::theCrimeDialogShowsTheCategoryAndTheGuiltOfThePart()
{
    CaseCrimeDialog *d = page->crimeDialog();
    QString shown;
    CaseCrimeDialog::setExecHook([&shown](CaseCrimeDialog &d) {
        auto *committed = d.findChild<DateEdit *>(QStringLiteral("caseCrimeCommitted"));
        committed->setDate(QDate(2020, 1, 10));
        d.picker()->setArticleByText(QStringLiteral("105"));
        d.picker()->setPointByText(QStringLiteral("2"));
        // The category label is read after the part is chosen, so it shows the category of that
        // part.
        shown = d.findChild<QLabel *>(QStringLiteral("caseCrimeCategory"))->text();
        // Careless is the user's choice over the part's own text.
        d.findChild<QComboBox *>(QStringLiteral("caseCrimeGuilt"))->setCurrentIndex(1);
        d.findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        return d.result();
    });
    const std::optional<CaseCrime> c = d->askCrime(CaseCrime{});
    QVERIFY(c);
    QCOMPARE(shown, QStringLiteral("особо тяжкое преступление"));
    // Index 1 is taken as Careless, so the guilt combo's order must follow law::Guilt; the second
    // hook casts an index the same way.
    QCOMPARE(c->guilt, law::Guilt::Careless);
    QVERIFY(c->lifeOrDeath);
    QCOMPARE(c->maxYears, std::optional<int>(20));

    // Editing the crime again keeps the user's form of guilt, not the part's.
    law::Guilt guilt = law::Guilt::Intentional;
    // This hook only reads the guilt the dialog opened with and rejects, so askCrime gives nothing
    // back while the captured value shows how the crime was loaded.
    CaseCrimeDialog::setExecHook([&guilt](CaseCrimeDialog &d) {
        guilt = law::Guilt(d.findChild<QComboBox *>(QStringLiteral("caseCrimeGuilt"))->currentIndex());
        return int(QDialog::Rejected);
    });
    QVERIFY(!d->askCrime(*c));
    QCOMPARE(guilt, law::Guilt::Careless);

    // Without a day of the crime the dialog does not close: it says what is missing.
    CaseCrimeDialog::setExecHook([](CaseCrimeDialog &d) {
        d.picker()->setArticleByText(QStringLiteral("158"));
        // With the date cleared, OK does not accept: result() is not Accepted, askCrime returns
        // nothing, and the single recorded message names the missing field.
        d.findChild<DateEdit *>(QStringLiteral("caseCrimeCommitted"))->clear();
        d.findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        return d.result();
    });
    QVERIFY(!d->askCrime(CaseCrime{}));
    QCOMPARE(Messages::recorded(), QStringList{QStringLiteral("Укажите дату совершения преступления.")});
}

// Each row gives a whole case, the key of one answer line and the exact text that line must read.
void TestCasePage::wholeCasesThroughThePage_data()
{
    QTest::addColumn<CaseData>("data");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("line");

    const auto imprisoned = [](const CaseCrime &c, const QDate &inForce, law::TermLength term) {
        CaseData d;
        d.crimes = {c};
        d.verdict.inForce = inForce;
        d.verdict.term = term;
        return d;
    };
    {
        // The crime before 14.07.2018: detention 2 × 1.5, house arrest 121 day for day,
        // custody 61 × 1.5.
        CaseData d = imprisoned(crime("158", "2", 5, QDate(2018, 5, 1)), QDate(2018, 10, 31), {3, 0, 0});
        // Detention 2 days × 1.5 = 3, house arrest 121 days day for day = 121, custody 61 days ×
        // 1.5 = 91.5; together 215.5, shown with a decimal comma.
        d.measures = {{MeasureKind::Detention, QDate(2018, 5, 1), QDate(2018, 5, 2)},
                      {MeasureKind::HouseArrest, QDate(2018, 5, 3), QDate(2018, 8, 31)},
                      {MeasureKind::Custody, QDate(2018, 9, 1), QDate(2018, 10, 31)}};
        QTest::newRow("measures of three kinds across 14.07.2018")
            << d << QStringLiteral("credit") << QStringLiteral("Зачёт (ст. 72): 215,5 дн.");
        // The same case read at the second measure's line: the house arrest keeps its day-for-day
        // rate although it runs past the cut-over day.
        QTest::newRow("house arrest after 14.07.2018 for the earlier crime, day for day")
            << d << QStringLiteral("credit:1")
            << QStringLiteral("    • домашний арест 03.05.2018–31.08.2018 (121 дн.): 121 дн.");
    }
    {
        CaseData d;
        d.crimes = {crime("158", "1", 2, QDate(2015, 3, 1))};
        // The evasion span counted inclusively, a leap February among its days, is 182 days; two
        // years of limitation from the crime, moved on by those 182 days, give the expiry shown.
        d.evasions = {{EvasionKind::Investigation, QDate(2016, 1, 1), QDate(2016, 7, 1)}};
        QTest::newRow("evasion from investigation prolongs liability by 182 days")
            << d << QStringLiteral("liability:0")
            << QStringLiteral("Давность привлечения (ст. 78, 94): истекает с 30.08.2017");
    }
    {
        CaseData d = imprisoned(crime("162", "2", 10, QDate(2017, 5, 1)), QDate(2018, 3, 1), {4, 0, 0});
        d.verdict.regime = Regime::Educational;
        // The birth date makes the offender sixteen on the day of the crime, so the juvenile rules
        // apply.
        d.birthDate = QDate(2000, 6, 1);
        QTest::newRow("a juvenile is said to be one")
            << d << QStringLiteral("juvenile:0")
            << QStringLiteral("Возраст на день преступления: несовершеннолетний");
        // The same case read for its record: the three-year period counts from the last day of the
        // four-year term.
        QTest::newRow("a juvenile's record goes three years after the sentence")
            << d << QStringLiteral("record")
            << QStringLiteral("Погашение судимости (ст. 86, 95): с 28.02.2025");
    }
    {
        CaseData d = imprisoned(crime("158", "3", 6, QDate(2020, 5, 1)), QDate(2020, 12, 1), {3, 0, 0});
        // A grave prior, really served in prison, before a new crime of six years, which is grave
        // too: the first row reads dangerous recidivism.
        CasePrior counted;
        counted.conviction.date = QDate(2015, 2, 1);
        counted.conviction.heaviness = QStringLiteral("тяжкое");
        counted.conviction.deprivation = true;
        counted.committed = QDate(2014, 6, 1);
        counted.ended = QDate(2018, 1, 31);
        d.priors = {counted};
        QTest::newRow("a grave prior with real imprisonment: dangerous recidivism")
            << d << QStringLiteral("recidivism") << QStringLiteral("Рецидив (ст. 18): опасный рецидив");
        // Suspended and never sent to serve: not counted (ст. 18 ч. 4 п. «в»).
        d.priors[0].conviction.deprivation = false;
        // Rows hold their own copies of d, so making the prior suspended just above leaves the
        // first row as it was.
        QTest::newRow("the same prior suspended is not counted")
            << d << QStringLiteral("recidivism") << QStringLiteral("Рецидив (ст. 18): рецидива нет");
    }
}

void TestCasePage::wholeCasesThroughThePage()
{
    QFETCH(CaseData, data);
    QFETCH(QString, key);
    QFETCH(QString, line);
    page->setCaseData(data);
    QCOMPARE(answer(*page, key), line);
    // The controls show the case the page was given, and give it back.
    QVERIFY(page->caseData() == data);
}

// Uses the full fixture case turned into a served imprisonment, so the term, parole and end marks
// appear along with the others.
void TestCasePage::theTimelineMarksEveryDateWithoutOverlap()
{
    CaseData d = CaseFixtures::fullCase();
    d.verdict.suspended = false;
    d.verdict.deferred = false;
    d.verdict.punishment = PunishmentKind::Imprisonment;
    page->setCaseData(d);
    const QList<TimelineMark> marks = page->timeline()->marks();
    using R = TimelineMark::Role;
    QSet<R> roles;
    for (const TimelineMark &m : marks)
        roles.insert(m.role);
    // The failure message prints the role's number, since the enum has no text.
    for (R role : {R::Crime, R::Measure, R::Evasion, R::Verdict, R::Term, R::Parole, R::End,
                   R::Record, R::Limitation, R::Today})
        QVERIFY2(roles.contains(role), qPrintable(QString::number(int(role))));
    // Every day is marked with its date in its label.
    for (const TimelineMark &m : marks)
        QVERIFY(m.from.isValid());

    // Crowded marks, on a narrow timeline: no label lies on another, none leaves the rect.
    const QFontMetricsF fm(page->timeline()->font());
    // Narrow, medium and wide widths; the rect is tall enough that only the width crowds the
    // labels.
    for (qreal width : {300.0, 700.0, 1400.0}) {
        const QRectF rect(0, 0, width, 2000);
        const QList<QRectF> labels = timelineLabelRects(marks, rect, fm);
        QCOMPARE(labels.size(), marks.size());
        for (qsizetype i = 0; i < labels.size(); ++i) {
            // Half a pixel of tolerance absorbs rounding from fractional font metrics.
            QVERIFY2(labels[i].left() >= rect.left() - 0.5 && labels[i].right() <= rect.right() + 0.5,
                     qPrintable(marks[i].title));
            for (qsizetype k = i + 1; k < labels.size(); ++k)
                QVERIFY2(!labels[i].intersects(labels[k]),
                         qPrintable(marks[i].title + QStringLiteral(" / ") + marks[k].title));
        }
        QVERIFY(CaseTimeline::heightFor(marks, width, fm) <= 2000);

        // Nothing is drawn past the rect either, a year's number at the end included: a
        // printout would cut it off.
        const qreal height = CaseTimeline::heightFor(marks, width, fm);
        // The canvas is 40 pixels wider than the timeline, which is painted 20 pixels in; both
        // margins start red and must stay red.
        QImage canvas(int(width) + 40, int(std::ceil(height)), QImage::Format_RGB32);
        canvas.fill(Qt::red);
        {
            QPainter painter(&canvas);
            painter.setFont(page->timeline()->font());
            page->timeline()->paint(painter, QRectF(20, 0, width, height));
        }
        // x walks the left margin 0..19, then jumps past the painted width into the right margin,
        // so only the margins are checked; the canvas is the timeline's own height, so this tests
        // sideways overflow only.
        for (int x = 0; x < canvas.width(); x = x == 19 ? int(width) + 20 : x + 1)
            for (int y = 0; y < canvas.height(); ++y)
                QVERIFY2(canvas.pixel(x, y) == qRgb(255, 0, 0),
                         qPrintable(QStringLiteral("%1: %2, %3").arg(width).arg(x).arg(y)));
    }
}

void TestCasePage::aCaseSavedAndOpenedComesBackWhole()
{
    const CaseData full = CaseFixtures::fullCase();
    page->setCaseData(full);
    const QString path = dir->filePath(QStringLiteral("дело"));
    // Each file command takes its path from setNextFileName instead of asking through a dialog.
    FileDialogs::setNextFileName(path);
    click(page.get(), "caseSave");
    QVERIFY(QFile::exists(path + QStringLiteral(".zcase"))); // the default suffix is added
    QCOMPARE(Messages::recorded(), QStringList());

    // The clear command asks first; the queued answer confirms it, and the question appears among
    // the recorded messages.
    Messages::queueConfirm(true);
    click(page.get(), "caseNew");
    QVERIFY(page->caseData() == CaseData{});

    FileDialogs::setNextFileName(path + QStringLiteral(".zcase"));
    click(page.get(), "caseOpen");
    QVERIFY(page->caseData() == full);
    QCOMPARE(Messages::recorded(), QStringList{QStringLiteral("Очистить все данные дела на странице?")});
}

void TestCasePage::aFileThatCannotBeReadLeavesThePageAsItWas_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // Each hostile file comes with the part of the message the page must show for it.
    for (const CaseFixtures::HostileFile &f : CaseFixtures::hostileFiles())
        QTest::newRow(f.name) << f.bytes << f.message;
}

void TestCasePage::aFileThatCannotBeReadLeavesThePageAsItWas()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const CaseData before = CaseFixtures::fullCase();
    page->setCaseData(before);
    const QString shownBefore = answer(*page, QStringLiteral("end"));
    const QString path = dir->filePath(QStringLiteral("чужой.zcase"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    FileDialogs::setNextFileName(path);
    click(page.get(), "caseOpen");
    const QStringList shown = Messages::recorded();
    // Exactly one message, naming both the fixture's reason and that the file was not opened.
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].contains(message), qPrintable(shown[0]));
    QVERIFY2(shown[0].contains(QStringLiteral("не открыто")), qPrintable(shown[0]));
    QVERIFY(page->caseData() == before);
    // The shown end line is compared too, so answers recomputed from half-read data would also
    // fail.
    QCOMPARE(answer(*page, QStringLiteral("end")), shownBefore);
}

void TestCasePage::aSaveThatFailsSaysSoAndKeepsTheCase()
{
    const CaseData full = CaseFixtures::fullCase();
    page->setCaseData(full);
    // The subfolder does not exist in the temporary folder, so writing there must fail.
    FileDialogs::setNextFileName(dir->filePath(QStringLiteral("нет папки/дело.zcase")));
    click(page.get(), "caseSave");
    const QStringList shown = Messages::recorded();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(QStringLiteral("Не удалось сохранить дело в файл")), qPrintable(shown[0]));
    QVERIFY(page->caseData() == full);
}

// Two rows differing in date and deprivation; b copies a, so every other column matches.
void TestCasePage::priorsTakenFromConvictionsKeepTheirColumns()
{
    ConvictionRow a;
    a.date = QDate(2010, 1, 1);
    a.article = QStringLiteral("158");
    a.heaviness = QStringLiteral("средняя тяжесть");
    a.deprivation = true;
    a.expunged = true; // the profile's own column is not taken: the case works it out
    ConvictionRow b = a;
    b.date = QDate(2012, 1, 1);
    b.deprivation = false;
    page->setPriorsFromConvictions({a, b});
    const QList<CasePrior> priors = page->caseData().priors;
    QCOMPARE(priors.size(), 2);
    QCOMPARE(priors[0].conviction.date, a.date); // in the profile's order
    QCOMPARE(priors[1].conviction.date, b.date);
    QVERIFY(!priors[0].conviction.expunged);
    // Deprivation set on the conviction becomes an imprisonment punishment for the prior.
    QCOMPARE(priors[0].punishment, PunishmentKind::Imprisonment);
    // A conviction row carries no end of serving, so the prior's end stays invalid.
    QVERIFY(!priors[0].ended.isValid());
}

QTEST_MAIN(TestCasePage)
#include "tst_casepage.moc"
