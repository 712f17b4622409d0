// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/appfixture.h"

#include "app/frmmain.h"
#include "app/instances.h"
#include "app/settingsfolder.h"
#include "platform/data/appfolder.h"
#include "platform/data/listlayout.h"
#include "platform/data/windowplacement.h"
#include "platform/widgets/datasetgrid.h"
#include "platform/widgets/listlayoutview.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/mrusearchbox.h"
#include "reference/referencepage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QScreen>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace {

QByteArray cp1251(const char *utf8)
{
    // The few Cyrillic letters the fixtures use, byte for byte as Windows writes them.
    QByteArray out;
    for (const QChar c : QString::fromUtf8(utf8)) {
        if (c.unicode() >= 0x0410 && c.unicode() <= 0x044F)
            out.append(char(0xC0 + (c.unicode() - 0x0410)));
        else
            out.append(char(c.unicode()));
    }
    return out;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList itemsOf(const MruSearchBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

DatasetGrid *articles()
{
    return frmMain->findChild<DatasetGrid *>(QStringLiteral("cxGrid9"));
}

} // namespace

class TestSettingsFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void historiesAreReadAndWrittenBack_data();
    void historiesAreReadAndWrittenBack();
    void eachBoxHasItsOwnFile();
    void hugeHistoryIsReadWithoutHanging();
    void longHistoryLineDoesNotWidenTheWindow();
    void unreadableHistoryIsReportedAndTheBoxKeepsItsList_data();
    void unreadableHistoryIsReportedAndTheBoxKeepsItsList();
    void unwritableFolderIsReportedForEachFile();
    void missingLayoutKeepsBuiltInColumnsAndIsWrittenAtClose();
    void layoutSurvivesARestart();
    void layoutOfAListThisWindowLacksIsLeftAlone();
    void layoutOfAPageBuiltLaterIsRestoredThen();
    void windowPlaceSurvivesARestart();
    void windowPlaceOffEveryScreenIsReplaced();
    void maximisedWindowComesBackMaximisedWithItsNormalPlace();

private:
    void start();
    void stop();
    QString settingsFile(const char *name) const;

    std::unique_ptr<QTemporaryDir> m_app;
    std::unique_ptr<RunningProgram> m_program;
};

void TestSettingsFolder::initTestCase()
{
    AppFixture::initTestCase();
}

void TestSettingsFolder::init()
{
    Messages::startRecording();
    QFile::remove(WindowPlacement::defaultFileName());
    m_app = std::make_unique<QTemporaryDir>();
    AppFixture::writeCodeDatabase(m_app->path(), {QStringLiteral("105"), QStringLiteral("158")});
}

void TestSettingsFolder::cleanup()
{
    m_program.reset();
    m_app.reset();
}

void TestSettingsFolder::start()
{
    m_program = std::make_unique<RunningProgram>(m_app->path());
    QVERIFY(frmMain);
    QVERIFY(QTest::qWaitForWindowExposed(frmMain));
}

void TestSettingsFolder::stop()
{
    m_program.reset();
}

QString TestSettingsFolder::settingsFile(const char *name) const
{
    return QDir(m_app->path()).filePath(QStringLiteral("settings/") + QString::fromLatin1(name));
}

void TestSettingsFolder::historiesAreReadAndWrittenBack_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QByteArray>("written");

    const QByteArray threeLines = cp1251("158\r\nкража\r\nВсе\r\n");
    QTest::newRow("three lines in file order")
        << threeLines
        << QStringList{QStringLiteral("158"), QStringLiteral("кража"), QStringLiteral("Все")}
        << threeLines;
    QTest::newRow("empty file: an empty list, without Все")
        << QByteArray() << QStringList() << QByteArray();
    QTest::newRow("UTF-8 mark: written back in Windows-1251 without it")
        << QByteArray("\xEF\xBB\xBF") + QStringLiteral("кража\r\n105\r\n").toUtf8()
        << QStringList{QStringLiteral("кража"), QStringLiteral("105")}
        << cp1251("кража\r\n105\r\n");
    QTest::newRow("UTF-16 mark") << QByteArray("\xFF\xFE") +
                                        QByteArray(reinterpret_cast<const char *>(u"убийство\r\n"),
                                                   20)
                                 << QStringList{QStringLiteral("убийство")}
                                 << cp1251("убийство\r\n");
    QTest::newRow("lines ended by LF and by CR, last line without an end")
        << cp1251("158\nкража\r105")
        << QStringList{QStringLiteral("158"), QStringLiteral("кража"), QStringLiteral("105")}
        << cp1251("158\r\nкража\r\n105\r\n");
    // A letter outside Windows-1251 would turn into '?' there: the file keeps it in UTF-8.
    QTest::newRow("a letter Windows-1251 lacks survives")
        << QByteArray("\xEF\xBB\xBF") + QStringLiteral("Ελλάδα\r\n").toUtf8()
        << QStringList{QStringLiteral("Ελλάδα")}
        << QByteArray("\xEF\xBB\xBF") + QStringLiteral("Ελλάδα\r\n").toUtf8();
}

void TestSettingsFolder::historiesAreReadAndWrittenBack()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, items);
    QFETCH(QByteArray, written);

    writeFile(settingsFile("qr2.ini"), file);
    start();
    const MruSearchBox *box = frmMain->referencePage()->cxMRUEdit2;
    QCOMPARE(itemsOf(box), items);
    QCOMPARE(box->history().items(), items);
    stop();
    QCOMPARE(readFile(settingsFile("qr2.ini")), written);
    QCOMPARE(Messages::recorded(), QStringList());
}

void TestSettingsFolder::eachBoxHasItsOwnFile()
{
    writeFile(settingsFile("qr1.ini"), "1\r\n");
    writeFile(settingsFile("qr2.ini"), "2\r\n");
    writeFile(settingsFile("qr3.ini"), "3\r\n");
    start();
    ReferencePage *page = frmMain->referencePage();
    QCOMPARE(itemsOf(page->cxMRUEdit1), QStringList{QStringLiteral("1")});
    QCOMPARE(itemsOf(page->cxMRUEdit2), QStringList{QStringLiteral("2")});
    QCOMPARE(itemsOf(page->cxMRUEdit3), QStringList{QStringLiteral("3")});

    // What the user searched for this time comes first at the next start.
    page->cxMRUEdit3->setText(QStringLiteral("хищение"));
    page->cxMRUEdit3->rememberText();
    stop();
    QCOMPARE(readFile(settingsFile("qr1.ini")), QByteArray("1\r\n"));
    QCOMPARE(readFile(settingsFile("qr2.ini")), QByteArray("2\r\n"));
    QCOMPARE(readFile(settingsFile("qr3.ini")), cp1251("хищение\r\n3\r\n"));
}

void TestSettingsFolder::hugeHistoryIsReadWithoutHanging()
{
    QByteArray file;
    for (int i = 0; i < 100000; ++i)
        file += QByteArray::number(i) + "\r\n";
    writeFile(settingsFile("qr1.ini"), file);

    QElapsedTimer clock;
    clock.start();
    start();
    MruSearchBox *box = frmMain->referencePage()->cxMRUEdit1;
    QCOMPARE(box->count(), 100000);
    QCOMPARE(box->itemText(99999), QStringLiteral("99999"));
    box->setText(QStringLiteral("кража"));
    box->rememberText();
    QCOMPARE(box->itemText(0), QStringLiteral("кража"));
    QCOMPARE(box->count(), 100001);
    stop();
    QCOMPARE(readFile(settingsFile("qr1.ini")), cp1251("кража\r\n") + file);
    // Generous for a loaded machine; a hang or a quadratic step takes minutes.
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
}

void TestSettingsFolder::longHistoryLineDoesNotWidenTheWindow()
{
    start();
    const QSize usual = frmMain->minimumSizeHint();
    stop();
    writeFile(settingsFile("qr3.ini"), QByteArray(1 << 20, 'x') + "\r\n");
    start();
    QCOMPARE(frmMain->referencePage()->cxMRUEdit3->itemText(0).size(), 1 << 20);
    QCOMPARE(frmMain->minimumSizeHint(), usual);
    QVERIFY(frmMain->screen()->availableGeometry().contains(frmMain->geometry()));
}

void TestSettingsFolder::unreadableHistoryIsReportedAndTheBoxKeepsItsList_data()
{
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::newRow("missing file") << false;
    QTest::newRow("a folder in the file's place") << true;
}

void TestSettingsFolder::unreadableHistoryIsReportedAndTheBoxKeepsItsList()
{
    QFETCH(bool, folderInItsPlace);
    const QString path = settingsFile("qr3.ini");
    QVERIFY(QFile::remove(path));
    if (folderInItsPlace)
        QVERIFY(QDir().mkdir(path));

    start();
    const QStringList shown = Messages::recorded();
    QCOMPARE(shown.size(), 1);
    const QString opening =
        QStringLiteral("Cannot open file \"%1\". ").arg(QDir::toNativeSeparators(path));
    QVERIFY2(shown.first().startsWith(opening) && shown.first().size() > opening.size() + 1,
             qPrintable(shown.first()));
    QCOMPARE(itemsOf(frmMain->referencePage()->cxMRUEdit3), QStringList{QStringLiteral("Все")});
    QCOMPARE(itemsOf(frmMain->referencePage()->cxMRUEdit1), QStringList{QStringLiteral("Все")});
}

void TestSettingsFolder::unwritableFolderIsReportedForEachFile()
{
    start();
    Messages::startRecording();
    // The folder went away while the program ran (or was never delivered).
    QVERIFY(QDir(SettingsFolder::path()).removeRecursively());
    // Each list the window has takes part, in the order of the files.
    QStringList names;
    const QStringList lists = SettingsFolder::layoutLists();
    for (int i = 0; i < lists.size(); ++i)
        if (frmMain->findChild<QObject *>(lists.at(i)))
            names.append(QStringLiteral("view%1.ini").arg(i + 1));
    names << QStringLiteral("qr1.ini") << QStringLiteral("qr2.ini") << QStringLiteral("qr3.ini");
    stop();

    QStringList expected;
    for (const QString &name : names)
        expected.append(QStringLiteral("Cannot create file \"%1\". ")
                            .arg(QDir::toNativeSeparators(settingsFile(qPrintable(name)))));
    const QStringList shown = Messages::recorded();
    QCOMPARE(shown.size(), expected.size());
    for (int i = 0; i < shown.size(); ++i)
        QVERIFY2(shown.at(i).startsWith(expected.at(i)) &&
                     shown.at(i).size() > expected.at(i).size() + 1,
                 qPrintable(shown.at(i)));
    QVERIFY(!QFileInfo::exists(settingsFile("qr1.ini")));
}

void TestSettingsFolder::missingLayoutKeepsBuiltInColumnsAndIsWrittenAtClose()
{
    QVERIFY(!QFileInfo::exists(settingsFile("view1.ini")));
    start();
    const QHeaderView *h = articles()->header();
    QCOMPARE(h->sectionSize(0), 46);
    QCOMPARE(h->visualIndex(3), 3);
    QCOMPARE(h->sortIndicatorSection(), -1);
    stop();
    QCOMPARE(Messages::recorded(), QStringList());
    for (const char *name : {"view1.ini", "view2.ini", "view4.ini"})
        QVERIFY2(QFileInfo::exists(settingsFile(name)), name);
}

void TestSettingsFolder::layoutSurvivesARestart()
{
    start();
    QHeaderView *h = articles()->header();
    h->moveSection(h->visualIndex(2), 0); // "Дата" first
    h->resizeSection(0, 90);
    h->setSectionHidden(3, true);
    articles()->sortByColumn(0, Qt::DescendingOrder);
    QHeaderView *points = frmMain->findChild<DatasetGrid *>(QStringLiteral("cxGrid1"))->header();
    points->resizeSection(2, 120);
    stop();

    start();
    h = articles()->header();
    QCOMPARE(h->visualIndex(2), 0);
    QCOMPARE(h->logicalIndex(1), 0);
    QCOMPARE(h->sectionSize(0), 90);
    QVERIFY(h->isSectionHidden(3));
    QVERIFY(!h->isSectionHidden(1));
    QCOMPARE(h->sortIndicatorSection(), 0);
    QCOMPARE(h->sortIndicatorOrder(), Qt::DescendingOrder);
    // The rows really are in that order, not just the arrow.
    QCOMPARE(articles()->model()->index(0, 0).data().toString(), QStringLiteral("158"));
    QCOMPARE(frmMain->findChild<DatasetGrid *>(QStringLiteral("cxGrid1"))->header()->sectionSize(2),
             120);
    QCOMPARE(Messages::recorded(), QStringList());
}

void TestSettingsFolder::layoutOfAPageBuiltLaterIsRestoredThen()
{
    // The limitation page is built when first shown: its lists take their stored layout
    // then, and while it has not been shown their files are left as they are.
    const auto evasion = [] {
        return ListLayoutView::find(frmMain, QStringLiteral("cxGrid4TableView1"));
    };
    start();
    QVERIFY(!evasion());
    QVERIFY(frmMain->page(3));
    QVERIFY(evasion());
    ListLayout stored = ListLayoutView::capture(evasion());
    QCOMPARE(stored.columns.size(), 2);
    stored.columns[1].hidden = true;
    stop();
    ListLayoutFile::write(settingsFile("view6.ini"), stored);
    const QByteArray written = readFile(settingsFile("view6.ini"));

    start();
    stop();
    QCOMPARE(readFile(settingsFile("view6.ini")), written);

    start();
    frmMain->dxSideBar1ItemClick(3);
    QVERIFY(evasion());
    QVERIFY(ListLayoutView::columnHeader(evasion())->isSectionHidden(1));
    QCOMPARE(Messages::recorded(), QStringList());
}

void TestSettingsFolder::layoutOfAListThisWindowLacksIsLeftAlone()
{
    // A window without one of the eight lists (a page this build lacks) neither fails on
    // that list's file nor replaces it, and still keeps the lists it has.
    const QByteArray kept = "[list]\r\ncolumns=8\r\n";
    writeFile(settingsFile("view3.ini"), kept);
    setAppFolder(m_app->path());
    QWidget window;
    QStandardItemModel model(1, 2);
    model.setObjectName(QStringLiteral("cxGrid9cxGridDBTableView2"));
    auto *articlesOnly = new QTreeView(&window);
    articlesOnly->setModel(&model);

    SettingsFolder::restoreLayouts(&window);
    SettingsFolder::storeLayouts(&window);
    QCOMPARE(readFile(settingsFile("view3.ini")), kept);
    QVERIFY(QFileInfo::exists(settingsFile("view1.ini")));
    QVERIFY(!QFileInfo::exists(settingsFile("view2.ini")));
    QCOMPARE(Messages::recorded(), QStringList());
}

void TestSettingsFolder::windowPlaceSurvivesARestart()
{
    start();
    const QRect screen = frmMain->screen()->availableGeometry();
    const QRect place(screen.left() + 10, screen.top() + 20, screen.width() - 40,
                      screen.height() - 60);
    frmMain->setGeometry(place);
    QCOMPARE(frmMain->geometry(), place);
    stop();

    start();
    QCOMPARE(frmMain->geometry(), place);
}

void TestSettingsFolder::windowPlaceOffEveryScreenIsReplaced()
{
    const QString fileName = WindowPlacement::defaultFileName();
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    writeFile(fileName, "[window]\r\nleft=-5000\r\ntop=-5000\r\nwidth=700\r\nheight=500\r\n");
    start();
    const QRect screen = frmMain->screen()->availableGeometry();
    QVERIFY2(screen.contains(frmMain->geometry()),
             qPrintable(QStringLiteral("%1,%2").arg(frmMain->x()).arg(frmMain->y())));
    QVERIFY(qAbs(frmMain->geometry().center().x() - screen.center().x()) <= 2);
    QVERIFY(qAbs(frmMain->geometry().center().y() - screen.center().y()) <= 2);
}

void TestSettingsFolder::maximisedWindowComesBackMaximisedWithItsNormalPlace()
{
    start();
    const QRect screen = frmMain->screen()->availableGeometry();
    const QRect place(screen.left() + 10, screen.top() + 20, screen.width() - 40,
                      screen.height() - 60);
    frmMain->setGeometry(place);
    frmMain->showMaximized();
    QTRY_VERIFY(frmMain->isMaximized());
    stop();

    start();
    QVERIFY(frmMain->isMaximized());
    frmMain->showNormal();
    QTRY_COMPARE(frmMain->geometry(), place);
}

QTEST_MAIN(TestSettingsFolder)
#include "tst_settingsfolder.moc"
