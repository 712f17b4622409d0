// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/appfixture.h"

#include "app/frmmain.h"
#include "app/instances.h"
#include "calc/convictionlist.h"
#include "calc/form4.h"
#include "calc/recidivismpage.h"
#include "platform/data/inifile.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/filedialogs.h"
#include "platform/widgets/messages.h"
#include "profile/characteristicscatalogue.h"
#include "profile/characteristicslist.h"
#include "profile/option_frm.h"
#include "profile/profilepage.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

QAction *action(const char *name)
{
    return frmMain->findChild<QAction *>(QString::fromLatin1(name));
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestProfileCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void catalogueLoadedAtStart();
    void savedAndOpenedThroughTheMenu();
    void cancelledDialogsDoNothing();
    void failedSavesAreReportedAndLeaveTheFile_data();
    void failedSavesAreReportedAndLeaveTheFile();
    void openingAMissingFileResetsThePage();
    void hugeCountsOpenQuickly();
    void closingTheOptionsReloadsTheCatalogueKeepingAnswers();
    void convictionsGoThroughTheSharedDialog();
    void copyCommandsBetweenTheTwoLists_data();
    void copyCommandsBetweenTheTwoLists();

private:
    ProfilePage *page() const { return frmMain->profilePage(); }
    QString catalogue() const
    {
        return m_app->filePath(QStringLiteral("settings/description.ini"));
    }

    std::unique_ptr<QTemporaryDir> m_app;
    std::unique_ptr<RunningProgram> m_program;
};

void TestProfileCommands::initTestCase()
{
    AppFixture::initTestCase();
}

void TestProfileCommands::init()
{
    Messages::startRecording();
    m_app = std::make_unique<QTemporaryDir>();
    AppFixture::writeCodeDatabase(m_app->path(), {QStringLiteral("105")});
    CharacteristicsCatalogue{
        {QStringLiteral("По месту жительства"), QStringLiteral("По месту работы")},
        {QStringLiteral("положительно"), QStringLiteral("отрицательно")}}
        .save(catalogue());
    m_program = std::make_unique<RunningProgram>(m_app->path());
    QVERIFY(frmMain && page());
}

void TestProfileCommands::cleanup()
{
    m_program.reset();
    m_app.reset();
    Messages::stopRecording();
}

void TestProfileCommands::catalogueLoadedAtStart()
{
    QCOMPARE(page()->characteristics()->rows(),
             (QList<CharacteristicRow>{{QStringLiteral("По месту жительства"), QString()},
                                       {QStringLiteral("По месту работы"), QString()}}));
}

void TestProfileCommands::savedAndOpenedThroughTheMenu()
{
    PersonProfile p = page()->profile();
    p.name = QStringLiteral("Иван");
    p.inMarriage = true;
    p.inMarriageYears = QStringLiteral("3");
    p.characteristics[0].value = QStringLiteral("положительно");
    ConvictionRow row;
    row.date = QDate(2020, 3, 10);
    row.article = QStringLiteral("158");
    row.heaviness = QStringLiteral("средняя тяжесть");
    p.convictions = {row};
    page()->setProfile(p);

    const QString typed = m_app->filePath(QStringLiteral("Петров"));
    FileDialogs::setNextFileName(typed);
    action("dxBarButton14")->trigger();
    QCOMPARE(FileDialogs::lastFilter(), QStringLiteral("Фаилы характеристики (*.har)"));
    const QString saved = typed + QStringLiteral(".har");
    QVERIFY(QFile::exists(saved));
    QCOMPARE(IniFile(saved).readString(QStringLiteral("main"), QStringLiteral("name")),
             QStringLiteral("Иван"));

    page()->setProfile(PersonProfile());
    FileDialogs::setNextFileName(saved);
    action("dxBarButton8")->trigger();
    PersonProfile opened = page()->profile();
    QCOMPARE(opened.convictions.size(), 1);
    QVERIFY(opened.convictions[0].expunged); // worked out again on opening
    opened.convictions[0].expunged = false;
    QCOMPARE(opened, p);
    QVERIFY(Messages::recorded().isEmpty());
}

void TestProfileCommands::cancelledDialogsDoNothing()
{
    const PersonProfile before = page()->profile();
    FileDialogs::setNextFileName(QString());
    action("dxBarButton14")->trigger();
    FileDialogs::setNextFileName(QString());
    action("dxBarButton8")->trigger();
    QCOMPARE(page()->profile(), before);
    QVERIFY(Messages::recorded().isEmpty());
}

void TestProfileCommands::failedSavesAreReportedAndLeaveTheFile_data()
{
    QTest::addColumn<QString>("years");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<QString>("message");
    QTest::newRow("years that are no number")
        << "два" << true << "''два'' is not a valid integer value.";
    QTest::newRow("empty years") << "" << true << "'''' is not a valid integer value.";
    QTest::newRow("missing folder") << "2" << false << "Unable to write to %1.";
}

void TestProfileCommands::failedSavesAreReportedAndLeaveTheFile()
{
    QFETCH(QString, years);
    QFETCH(bool, folderExists);
    QFETCH(QString, message);
    const QString file =
        m_app->filePath(folderExists ? QStringLiteral("p.har") : QStringLiteral("нет/p.har"));
    const QByteArray before("[main]\r\nname=old\r\nin_marriage=0\r\n");
    if (folderExists) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    PersonProfile p;
    p.name = QStringLiteral("new");
    p.inMarriage = true;
    p.inMarriageYears = years;
    page()->setProfile(p);
    FileDialogs::setNextFileName(file);
    action("dxBarButton14")->trigger();
    QCOMPARE(Messages::recorded(), QStringList{message.arg(file)});
    QCOMPARE(bytesOf(file), folderExists ? before : QByteArray());
}

void TestProfileCommands::openingAMissingFileResetsThePage()
{
    PersonProfile p;
    p.name = QStringLiteral("Иван");
    p.convictions = {ConvictionRow()};
    page()->setProfile(p);
    FileDialogs::setNextFileName(m_app->filePath(QStringLiteral("нет такого.har")));
    action("dxBarButton8")->trigger();
    PersonProfile defaults;
    defaults.bdate = QStringLiteral("\?\?/\?\?/\?\?\?\?");
    defaults.sex = QStringLiteral("Женскии");
    defaults.inMarriageYears = QStringLiteral("2");
    QCOMPARE(page()->profile(), defaults);
    QVERIFY(Messages::recorded().isEmpty());
}

void TestProfileCommands::hugeCountsOpenQuickly()
{
    const QString file = m_app->filePath(QStringLiteral("damaged.har"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[previous_conviction]\r\ncount=2147483647\r\n[description]\r\ncount=2147483647\r\n");
    f.close();
    FileDialogs::setNextFileName(file);
    QElapsedTimer timer;
    timer.start();
    action("dxBarButton8")->trigger();
    QCoreApplication::processEvents();
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(page()->convictions()->rowCount(), 10000);
    QCOMPARE(page()->characteristics()->rowCount(), 10000);
    QVERIFY(Messages::recorded().isEmpty());
}

void TestProfileCommands::closingTheOptionsReloadsTheCatalogueKeepingAnswers()
{
    PersonProfile p = page()->profile();
    p.characteristics[1].value = QStringLiteral("отрицательно");
    page()->setProfile(p);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(Option_frm));
        shown = true;
        Option_frm->findChild<QLineEdit *>(QStringLiteral("cxTextEdit1"))
            ->setText(QStringLiteral("Новая"));
        Option_frm->findChild<QPushButton *>(QStringLiteral("cxButton1"))->click();
        Option_frm->findChild<QAction *>(QStringLiteral("dxBarButton2"))->trigger();
    });
    action("actOptions")->trigger();
    QVERIFY(shown);
    QCOMPARE(page()->characteristics()->rows(),
             (QList<CharacteristicRow>{
                 {QStringLiteral("По месту жительства"), QString()},
                 {QStringLiteral("По месту работы"), QStringLiteral("отрицательно")},
                 {QStringLiteral("Новая"), QString()}}));
}

void TestProfileCommands::convictionsGoThroughTheSharedDialog()
{
    TForm4::setExecHook([](TForm4 &f) {
        f.findChild<DateEdit *>(QStringLiteral("cxDateEdit1"))->setDate(QDate(2021, 5, 6));
        auto *article = f.findChild<QComboBox *>(QStringLiteral("cxExtLookupComboBox1"));
        article->setCurrentIndex(article->findText(QStringLiteral("105")));
        f.findChild<QAction *>(QStringLiteral("dxBarButton1"))->trigger();
        return f.result();
    });
    page()->findChild<QPushButton *>(QStringLiteral("cxButton10"))->click();
    // Edited: the dialog is loaded from the row, and the answer goes first again.
    TForm4::setExecHook([](TForm4 &f) {
        f.findChild<DateEdit *>(QStringLiteral("cxDateEdit1"))->setDate(QDate(2000, 1, 1));
        f.findChild<QAction *>(QStringLiteral("dxBarButton1"))->trigger();
        return f.result();
    });
    page()->findChild<QPushButton *>(QStringLiteral("cxButton11"))->click();
    TForm4::setExecHook({});
    QCOMPARE(page()->convictions()->rowCount(), 1);
    const ConvictionRow row = page()->convictions()->row(0);
    QCOMPARE(row.article, QStringLiteral("105"));
    QCOMPARE(row.date, QDate(2000, 1, 1));
    QCOMPARE(row.expunged,
             !calc_sudimost1(row.heaviness, row.infancy, QDate::currentDate(), row.date));
}

void TestProfileCommands::copyCommandsBetweenTheTwoLists_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("toRecidivism");
    QTest::newRow("Копировать в рецидив") << "ProfilePage"
                                          << "cxButton14" << true;
    QTest::newRow("Копировать из характеристики") << "RecidivismPage"
                                                  << "cxButton15" << true;
    QTest::newRow("Копировать из рецидива") << "ProfilePage"
                                            << "cxButton13" << false;
    QTest::newRow("Копировать в характеристику") << "RecidivismPage"
                                                 << "cxButton16" << false;
}

void TestProfileCommands::copyCommandsBetweenTheTwoLists()
{
    QFETCH(QString, page);
    QFETCH(QString, button);
    QFETCH(bool, toRecidivism);
    ConvictionList *profile = frmMain->profilePage()->convictions();
    ConvictionList *recidivism = frmMain->recidivismPage()->convictions();
    ConvictionRow r1;
    r1.article = QStringLiteral("R1");
    r1.date = QDate(2001, 1, 1);
    r1.heaviness = QStringLiteral("средняя тяжесть");
    r1.expunged = false; // long out of date: only a recalculation would set it
    ConvictionRow r2 = r1;
    r2.article = QStringLiteral("R2");
    ConvictionRow r3 = r1;
    r3.article = QStringLiteral("R3");
    ConvictionList *from = toRecidivism ? profile : recidivism;
    ConvictionList *to = toRecidivism ? recidivism : profile;
    from->setRows({r1, r2, r3});
    ConvictionRow old;
    old.article = QStringLiteral("старая");
    to->setRows({old});

    frmMain->findChild<QWidget *>(page)->findChild<QPushButton *>(button)->click();
    QStringList articles;
    for (const ConvictionRow &row : to->rows())
        articles.append(row.article);
    QCOMPARE(articles, (QStringList{"R3", "R2", "R1"}));
    QCOMPARE(from->rows().size(), 3);
    // Copied to the recidivism page, the rows are recalculated there; copied to the
    // profile, they keep the value they had.
    QCOMPARE(to->row(0).expunged, toRecidivism);

    // An empty list copied empties the other.
    from->clear();
    frmMain->findChild<QWidget *>(page)->findChild<QPushButton *>(button)->click();
    QCOMPARE(to->rowCount(), 0);
    QVERIFY(Messages::recorded().isEmpty());
}

QTEST_MAIN(TestProfileCommands)
#include "tst_profilecommands.moc"
