// SPDX-License-Identifier: GPL-3.0-or-later
// The recidivism section in the started program: its controls are where the section
// bar leads, and its commands reach the conviction dialog made after the main window.

#include "support/appfixture.h"

#include "app/frmmain.h"
#include "app/instances.h"
#include "calc/convictionlist.h"
#include "calc/form4.h"
#include "calc/recidivismpage.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/messages.h"
#include "support/codefixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

class TestRecidivismSection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFixture::initTestCase(); }
    void init() { Messages::startRecording(); }
    void cleanup()
    {
        TForm4::setExecHook({});
        QCOMPARE(Messages::recorded(), QStringList());
        Messages::stopRecording();
    }
    void sectionShowsItsControls();
    void addRunsTheSharedDialog();
};

void TestRecidivismSection::sectionShowsItsControls()
{
    QTemporaryDir dir;
    CodeFixture::write(dir.path());
    AppFixture::writeSettingsFolder(dir.path());
    RunningProgram program(dir.path());

    frmMain->dxSideBar1ItemClick(4);
    QWidget *shown = frmMain->pageControl()->currentWidget();
    for (const char *name : {"cxExtLookupComboBox1", "cxExtLookupComboBox2", "cxDBTextEdit1",
                             "cxCheckBox10", "cxGrid6TableView1", "cxButton7", "cxButton8",
                             "cxButton9", "cxButton15", "cxButton16", "cxLabel18"}) {
        QWidget *w = shown->findChild<QWidget *>(QString::fromLatin1(name));
        QVERIFY2(w, name);
    }
    QCOMPARE(frmMain->page(4), frmMain->recidivismPage());
    // Named lists are found from the main window, by the layouts' store among others.
    QVERIFY(frmMain->findChild<QWidget *>(QStringLiteral("cxGrid6TableView1")));
}

void TestRecidivismSection::addRunsTheSharedDialog()
{
    QTemporaryDir dir;
    CodeFixture::write(dir.path());
    AppFixture::writeSettingsFolder(dir.path());
    RunningProgram program(dir.path());
    QVERIFY(Form4);

    RecidivismPage *page = frmMain->recidivismPage();
    auto *article = page->findChild<QComboBox *>(QStringLiteral("cxExtLookupComboBox1"));
    article->setCurrentIndex(article->findText(QStringLiteral("105")));
    page->findChild<QCheckBox *>(QStringLiteral("cxCheckBox10"))->setChecked(true);

    TForm4 *seen = nullptr;
    TForm4::setExecHook([&seen](TForm4 &f) {
        seen = &f;
        f.findChild<DateEdit *>(QStringLiteral("cxDateEdit1"))
            ->setDate(QDate::currentDate().addYears(-2));
        auto *box = f.findChild<QComboBox *>(QStringLiteral("cxExtLookupComboBox1"));
        box->setCurrentIndex(box->findText(QStringLiteral("105")));
        f.findChild<QCheckBox *>(QStringLiteral("cxCheckBox1"))->setChecked(true);
        f.findChild<QAction *>(QStringLiteral("dxBarButton1"))->trigger();
        return f.result();
    });
    page->findChild<QPushButton *>(QStringLiteral("cxButton7"))->click();
    QCOMPARE(seen, Form4);
    QCOMPARE(page->convictions()->rowCount(), 1);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("cxLabel18"))->text(),
             QStringLiteral("Рецидив особо опасный"));
}

QTEST_MAIN(TestRecidivismSection)
#include "tst_recidivismsection.moc"
