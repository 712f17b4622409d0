// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/appfixture.h"

#include "app/frmmain.h"
#include "app/help.h"
#include "app/helpwindow.h"
#include "app/instances.h"
#include "calc/form4.h"
#include "calc/twodates_frm.h"
#include "platform/data/appfolder.h"
#include "platform/widgets/messages.h"
#include "profile/option_frm.h"
#include "profile/stdate.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>

// The help as delivered beside the program: every page, every link, every page F1 asks
// for, and the window that shows them.
namespace {

const QString kFolder = QStringLiteral(ZORVANT_BIN_DIR "/help/");

QString read(const QString &page)
{
    QFile f(kFolder + page);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList pages()
{
    return QDir(kFolder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// Runs `check` on the modal window that `trigger` opens, then closes that window.
template <typename Check> void whileModal(const std::function<void()> &trigger, Check check)
{
    bool checked = false;
    QTimer::singleShot(0, [&] {
        check(QApplication::activeModalWidget());
        checked = true;
        // A failed check may leave the help standing modally above the dialog.
        if (Help::window())
            Help::window()->close();
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    trigger();
    QVERIFY(checked);
}

// The whole program on a small Code, reading the help delivered with the build.
class ProgramWithHelp {
public:
    ProgramWithHelp()
    {
        AppFixture::writeCodeDatabase(m_folder.path(), {QStringLiteral("105")});
        m_program = std::make_unique<RunningProgram>(m_folder.path());
        setHelpFolder(kFolder);
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<RunningProgram> m_program;
};

} // namespace

class TestHelp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void everyPageOpensWithATitle();
    void everyLinkLeadsToAPageAndAnchor();
    void contentsListEveryPageOnce();
    void everyTopicHasItsOwnPage();

    void searchFindsThePagesHoldingEveryWord_data();
    void searchFindsThePagesHoldingEveryWord();
    void searchResultsOpenTheirPage();
    void backAndForwardFollowTheLinks();

    void f1OpensThePageOfTheWindowInUse();
    void helpFromAModalDialogStandsAboveIt();
    void closingTheMainWindowEndsTheProgramWithTheHelpOpen();
};

void TestHelp::initTestCase()
{
    AppFixture::initTestCase();
    QVERIFY2(QFileInfo(kFolder + QStringLiteral("index.html")).isFile(), qPrintable(kFolder));
}

void TestHelp::cleanup()
{
    Help::closeWindow();
    setHelpFolder(QString());
}

void TestHelp::everyPageOpensWithATitle()
{
    QTextBrowser browser;
    browser.setSearchPaths({kFolder});
    for (const QString &page : pages()) {
        browser.setSource(QUrl::fromLocalFile(kFolder + page));
        QVERIFY2(!browser.documentTitle().isEmpty(), qPrintable(page));
        QVERIFY2(browser.toPlainText().simplified().size() > 100, qPrintable(page));
        // Every page leads back to the contents.
        if (page != QLatin1String("index.html"))
            QVERIFY2(read(page).contains(QLatin1String("href=\"index.html\"")), qPrintable(page));
    }
}

void TestHelp::everyLinkLeadsToAPageAndAnchor()
{
    static const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    static const QRegularExpression anchor(QStringLiteral("(?:name|id)=\"([^\"]+)\""));
    QHash<QString, QSet<QString>> anchors;
    for (const QString &page : pages())
        for (auto it = anchor.globalMatch(read(page)); it.hasNext();)
            anchors[page].insert(it.next().captured(1));

    int links = 0;
    for (const QString &page : pages()) {
        for (auto it = link.globalMatch(read(page)); it.hasNext();) {
            const QString target = it.next().captured(1);
            const QString where = page + QStringLiteral(" -> ") + target;
            QVERIFY2(!target.contains(QLatin1String("://")), qPrintable(where));
            const QString file = target.section(QLatin1Char('#'), 0, 0);
            const QString name = target.section(QLatin1Char('#'), 1);
            const QString targetPage = file.isEmpty() ? page : file;
            QVERIFY2(QFileInfo(kFolder + targetPage).isFile(), qPrintable(where));
            if (!name.isEmpty())
                QVERIFY2(anchors.value(targetPage).contains(name), qPrintable(where));
            ++links;
        }
    }
    QVERIFY(links > 0);
}

void TestHelp::contentsListEveryPageOnce()
{
    HelpWindow window(kFolder);
    QStringList listed;
    for (QTreeWidgetItemIterator it(window.contents()); *it; ++it) {
        QVERIFY2(!(*it)->text(0).isEmpty(), qPrintable((*it)->data(0, Qt::UserRole).toString()));
        listed.append((*it)->data(0, Qt::UserRole).toString());
    }
    QStringList expected = pages();
    expected.removeOne(QStringLiteral("index.html"));
    QStringList sorted = listed;
    sorted.sort();
    QCOMPARE(sorted, expected);
}

void TestHelp::everyTopicHasItsOwnPage()
{
    QStringList seen;
    for (const QString &topic : Help::topics()) {
        const QString page = Help::pageForTopic(topic);
        QVERIFY2(page != QLatin1String("index.html"), qPrintable(topic));
        QVERIFY2(QFileInfo(kFolder + page).isFile(), qPrintable(topic + QLatin1Char(' ') + page));
        QVERIFY2(!seen.contains(page), qPrintable(page));
        seen.append(page);
    }
    for (int i = 0; i < TfrmMain::PageCount; ++i)
        QVERIFY(Help::topics().contains(Help::sectionTopic(i)));
    QCOMPARE(Help::pageForTopic(QStringLiteral("no such window")), QStringLiteral("index.html"));
}

void TestHelp::searchFindsThePagesHoldingEveryWord_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QStringList>("notFound");

    const QString limitation = QStringLiteral("limitation.html");
    const QString evasion = QStringLiteral("evasion.html");
    QTest::newRow("letter case does not matter")
        << QStringLiteral("ДАВНОСТИ") << QStringList{limitation} << QStringList{};
    QTest::newRow("«ё» is read as «е»")
        << QStringLiteral("осуждённых") << QStringList{QStringLiteral("recordexpiry.html")}
        << QStringList{};
    QTest::newRow("a page holding both words is found")
        << QStringLiteral("уклонение давности") << QStringList{limitation} << QStringList{};
    QTest::newRow("a word on no page finds no page")
        << QStringLiteral("давности жжжщщщ") << QStringList{} << pages();
    QTest::newRow("the law that added the deferment's suspension leads to both limitation pages")
        << QStringLiteral("221-ФЗ") << QStringList{limitation, evasion} << QStringList{};
    QTest::newRow("the law that lengthened the expungement terms is not cited for the deferment")
        << QStringLiteral("218-ФЗ")
        << QStringList{QStringLiteral("conviction.html"), QStringLiteral("recordexpiry.html")}
        << QStringList{limitation, evasion};
}

void TestHelp::searchFindsThePagesHoldingEveryWord()
{
    QFETCH(QString, words);
    QFETCH(QStringList, found);
    QFETCH(QStringList, notFound);

    HelpWindow window(kFolder);
    const QStringList results = window.search(words);
    for (const QString &page : found)
        QVERIFY2(results.contains(page),
                 qPrintable(page + QStringLiteral(" not in ") + results.join(QLatin1Char(' '))));
    for (const QString &page : notFound)
        QVERIFY2(!results.contains(page), qPrintable(page));
}

void TestHelp::searchResultsOpenTheirPage()
{
    HelpWindow window(kFolder);
    auto *box = window.findChild<QLineEdit *>(QStringLiteral("helpSearch"));
    auto *results = window.findChild<QListWidget *>(QStringLiteral("helpResults"));
    box->setText(QStringLiteral("рецидив"));
    QVERIFY(results->isVisibleTo(&window));
    QVERIFY(results->count() > 0);
    int recidivism = -1;
    for (int i = 0; i < results->count(); ++i)
        if (results->item(i)->data(Qt::UserRole).toString() == QLatin1String("recidivism.html"))
            recidivism = i;
    QVERIFY(recidivism >= 0);
    Q_EMIT results->itemActivated(results->item(recidivism));
    QCOMPARE(window.currentPage(), QStringLiteral("recidivism.html"));
    QVERIFY(window.browser()->textCursor().hasSelection());

    box->clear();
    QVERIFY(window.contents()->isVisibleTo(&window));
}

void TestHelp::backAndForwardFollowTheLinks()
{
    HelpWindow window(kFolder);
    auto *back = window.findChild<QAction *>(QStringLiteral("helpBack"));
    auto *forward = window.findChild<QAction *>(QStringLiteral("helpForward"));
    window.open(QStringLiteral("index.html"));
    window.open(QStringLiteral("parole.html"));
    QVERIFY(back->isEnabled());
    QVERIFY(!forward->isEnabled());
    back->trigger();
    QCOMPARE(window.currentPage(), QStringLiteral("index.html"));
    QVERIFY(forward->isEnabled());
    forward->trigger();
    QCOMPARE(window.currentPage(), QStringLiteral("parole.html"));
    QVERIFY(window.windowTitle().startsWith(QStringLiteral("Справка — ")));
    QTreeWidgetItem *current = window.contents()->currentItem();
    QVERIFY(current);
    QCOMPARE(current->data(0, Qt::UserRole).toString(), QStringLiteral("parole.html"));
}

void TestHelp::f1OpensThePageOfTheWindowInUse()
{
    const ProgramWithHelp program;
    QVERIFY(QTest::qWaitForWindowExposed(frmMain));

    for (int section = 0; section < TfrmMain::PageCount; ++section) {
        frmMain->dxSideBar1ItemClick(section);
        frmMain->activateWindow();
        QTest::keyClick(frmMain, Qt::Key_F1);
        QVERIFY(Help::window());
        QCOMPARE(Help::window()->currentPage(), Help::pageForTopic(Help::sectionTopic(section)));
    }
    // One window for the whole run.
    HelpWindow *first = Help::window();
    QTest::keyClick(frmMain, Qt::Key_F1);
    QCOMPARE(Help::window(), first);

    // A dialog with no help command of its own.
    whileModal([] { twodates_frm->exec(); },
               [](QWidget *modal) {
                   QTest::keyClick(modal, Qt::Key_F1);
                   QCOMPARE(Help::window()->currentPage(), QStringLiteral("evasion.html"));
               });
    whileModal([] { Option_frm->exec(); },
               [](QWidget *modal) {
                   QTest::keyClick(modal, Qt::Key_F1);
                   QCOMPARE(Help::window()->currentPage(), QStringLiteral("options.html"));
               });
    // The partial-date panel, wherever it has been reparented to drop down.
    QWidget *panel = stdate->panel();
    QWidget *inPanel = panel->findChild<QLineEdit *>();
    QVERIFY(inPanel);
    QTest::keyClick(inPanel, Qt::Key_F1);
    QCOMPARE(Help::window()->currentPage(), QStringLiteral("partialdate.html"));
    QVERIFY(Messages::recorded().isEmpty());
}

void TestHelp::helpFromAModalDialogStandsAboveIt()
{
    const ProgramWithHelp program;

    whileModal([] { Form4->QDialog::exec(); },
               [](QWidget *modal) {
                   QCOMPARE(modal, static_cast<QWidget *>(Form4));
                   Form4->findChild<QAction *>(QStringLiteral("dxBarButton3"))->trigger();
                   QCOMPARE(Help::window()->currentPage(), QStringLiteral("conviction.html"));
                   QCOMPARE(Help::window()->windowModality(), Qt::ApplicationModal);
                   // Usable although a dialog holds the program.
                   QCOMPARE(QApplication::activeModalWidget(),
                            static_cast<QWidget *>(Help::window()));
               });
    // Away from any dialog, the help no longer blocks the program.
    frmMain->findChild<QAction *>(QStringLiteral("actHelp"))->trigger();
    QCOMPARE(Help::window()->windowModality(), Qt::NonModal);
}

void TestHelp::closingTheMainWindowEndsTheProgramWithTheHelpOpen()
{
    const ProgramWithHelp program;
    QVERIFY(QTest::qWaitForWindowExposed(frmMain));
    frmMain->findChild<QAction *>(QStringLiteral("actHelp"))->trigger();
    QVERIFY(Help::window()->isVisible());

    // The program's own event loop ends when the main window closes, help or no help.
    bool ended = true;
    QTimer::singleShot(0, frmMain, [] { frmMain->close(); });
    QTimer::singleShot(5000, qApp, [&ended] {
        ended = false;
        QCoreApplication::quit();
    });
    QApplication::exec();
    QVERIFY(ended);
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
