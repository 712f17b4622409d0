// SPDX-License-Identifier: GPL-3.0-or-later
// The case section in the started program: the seventh item of the section bar leads to
// it, the "Файл" menu carries its file commands while it is shown, and what it takes from
// the profile page the main window brings it.

#include "support/appfixture.h"

#include "app/frmmain.h"
#include "app/instances.h"
#include "case/casefile.h"
#include "case/casepage.h"
#include "calc/convictionlist.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/filedialogs.h"
#include "platform/widgets/messages.h"
#include "profile/profilepage.h"
#include "support/codefixture.h"

#include <QAction>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestCaseSection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFixture::initTestCase(); }
    void init();
    void cleanup();
    void theSeventhSectionIsTheCaseBuiltWhenFirstShown();
    void theFileMenuCarriesTheCaseCommandsWhileItIsShown();
    void birthDateFromTheProfile_data();
    void birthDateFromTheProfile();
    void priorsFromTheProfile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RunningProgram> m_program;
};

void TestCaseSection::init()
{
    Messages::startRecording();
    m_dir = std::make_unique<QTemporaryDir>();
    CodeFixture::write(m_dir->path());
    AppFixture::writeSettingsFolder(m_dir->path());
    m_program = std::make_unique<RunningProgram>(m_dir->path());
}

void TestCaseSection::cleanup()
{
    m_program.reset();
    m_dir.reset();
    Messages::stopRecording();
}

void TestCaseSection::theSeventhSectionIsTheCaseBuiltWhenFirstShown()
{
    QCOMPARE(TfrmMain::sectionCaption(TfrmMain::CasePageIndex), QStringLiteral("Расчёт по делу"));
    // Built when first shown, not at start.
    QVERIFY(!frmMain->findChild<CasePage *>());
    frmMain->dxSideBar1ItemClick(TfrmMain::CasePageIndex);
    QCOMPARE(frmMain->pageControl()->currentIndex(), int(TfrmMain::CasePageIndex));
    auto *page = frmMain->findChild<CasePage *>();
    QVERIFY(page);
    QCOMPARE(frmMain->page(TfrmMain::CasePageIndex), static_cast<QWidget *>(page));
    QCOMPARE(frmMain->property("helpTopic").toString(), QStringLiteral("case"));
    for (const char *name : {"caseBirthDate", "caseBirthFromProfile", "caseCrimes", "casePronounced",
                             "caseInForce", "casePunishment", "caseRegime", "caseMeasures",
                             "caseEvasions", "casePriors", "caseCopyPriors", "caseResults",
                             "caseExplanation", "caseTimeline", "caseOpen", "caseSave"})
        QVERIFY2(page->findChild<QWidget *>(QString::fromLatin1(name)), name);
    QCOMPARE(Messages::recorded(), QStringList());
}

void TestCaseSection::theFileMenuCarriesTheCaseCommandsWhileItIsShown()
{
    QAction *open = frmMain->findChild<QAction *>(QStringLiteral("actOpenCase"));
    QAction *save = frmMain->findChild<QAction *>(QStringLiteral("actSaveCase"));
    QVERIFY(open && save);
    QVERIFY(!open->isVisible() && !save->isVisible());
    frmMain->dxSideBar1ItemClick(TfrmMain::CasePageIndex);
    QVERIFY(open->isVisible() && save->isVisible());

    // The menu's command opens a case into the page.
    CaseData data;
    data.birthDate = QDate(1990, 5, 17);
    const QString path = m_dir->filePath(QStringLiteral("дело.zcase"));
    saveCaseFile(path, data);
    FileDialogs::setNextFileName(path);
    open->trigger();
    QCOMPARE(frmMain->casePage()->caseData().birthDate, QDate(1990, 5, 17));
    // And saves it.
    const QString again = m_dir->filePath(QStringLiteral("ещё.zcase"));
    FileDialogs::setNextFileName(again);
    save->trigger();
    const CaseReadResult back = readCaseFile(again);
    QVERIFY2(back.data, qPrintable(back.error));
    QCOMPARE(back.data->birthDate, QDate(1990, 5, 17));

    frmMain->dxSideBar1ItemClick(1);
    QVERIFY(!open->isVisible() && !save->isVisible());
    QCOMPARE(Messages::recorded(), QStringList());
}

void TestCaseSection::birthDateFromTheProfile_data()
{
    QTest::addColumn<QString>("bdate");
    QTest::addColumn<QDate>("taken");
    QTest::addColumn<QString>("message");
    const QString none;
    const QString partial = QStringLiteral("указана не полностью или неверно");
    const QString missing = QStringLiteral("В характеристике личности дата рождения не указана.");
    QTest::newRow("a full date is taken") << QStringLiteral("15/03/1980") << QDate(1980, 3, 15) << none;
    QTest::newRow("an unknown day is refused") << QStringLiteral("?\?/03/1980") << QDate() << partial;
    QTest::newRow("an unknown year is refused") << QStringLiteral("15/03/?\?\?\?") << QDate() << partial;
    QTest::newRow("a day the calendar lacks is refused")
        << QStringLiteral("31/02/2001") << QDate() << partial;
    QTest::newRow("a typed text that is no date is refused")
        << QStringLiteral("весной 1980") << QDate() << partial;
    QTest::newRow("an empty box is refused") << QString() << QDate() << missing;
    QTest::newRow("a date wholly unknown is refused") << QStringLiteral("?\?/?\?/?\?\?\?") << QDate() << missing;
}

void TestCaseSection::birthDateFromTheProfile()
{
    QFETCH(QString, bdate);
    QFETCH(QDate, taken);
    QFETCH(QString, message);
    PersonProfile profile;
    profile.bdate = bdate;
    frmMain->profilePage()->setProfile(profile);
    frmMain->dxSideBar1ItemClick(TfrmMain::CasePageIndex);
    CasePage *page = frmMain->casePage();
    page->setBirthDate(QDate(1970, 1, 1)); // what the page had
    page->findChild<QPushButton *>(QStringLiteral("caseBirthFromProfile"))->click();
    if (message.isEmpty()) {
        QCOMPARE(Messages::recorded(), QStringList());
        QCOMPARE(page->caseData().birthDate, taken);
    } else {
        QCOMPARE(Messages::recorded().size(), 1);
        QVERIFY2(Messages::recorded()[0].contains(message), qPrintable(Messages::recorded()[0]));
        QCOMPARE(page->caseData().birthDate, QDate(1970, 1, 1));
    }
}

void TestCaseSection::priorsFromTheProfile()
{
    ConvictionRow row;
    row.date = QDate(2015, 2, 1);
    row.article = QStringLiteral("158");
    row.heaviness = QStringLiteral("средняя тяжесть");
    row.deprivation = true;
    PersonProfile profile;
    profile.convictions = {row};
    frmMain->profilePage()->setProfile(profile);
    frmMain->dxSideBar1ItemClick(TfrmMain::CasePageIndex);
    CasePage *page = frmMain->casePage();
    page->findChild<QPushButton *>(QStringLiteral("caseCopyPriors"))->click();
    QCOMPARE(page->caseData().priors.size(), 1);
    QCOMPARE(page->caseData().priors[0].conviction.article, QStringLiteral("158"));
    QCOMPARE(page->caseData().priors[0].conviction.date, QDate(2015, 2, 1));
    QCOMPARE(Messages::recorded(), QStringList());
}

QTEST_MAIN(TestCaseSection)
#include "tst_casesection.moc"
