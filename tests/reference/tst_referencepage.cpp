// SPDX-License-Identifier: GPL-3.0-or-later
// The reference page over a small Code: what each search lists, the sanctions' owner
// and the points list's visibility, the search histories and the lists' commands.

#include "reference/referencepage.h"

#include "db/dm.h"
#include "platform/data/appfolder.h"
#include "platform/widgets/datasetgrid.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/mrusearchbox.h"
#include "support/codefixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Builds a shown page over a freshly written Code for each test. It then drives the three search
// boxes and the grids, and checks both the datasets and the grid models.
class ReferencePageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void startShowsEveryArticle();
    void search_data();
    void search();
    void failedSearchLeavesListsEmpty();
    void sanctionsOwnerAndPointsList_data();
    void sanctionsOwnerAndPointsList();
    void searchLandingOnOwnSanctionsHidesPoints();
    void movingBetweenPointsChangesSanctions();
    void historyRemembersOnEnterAndFocusOut();
    void numberColumnSortsNaturally();
    void listsTriggerTheirCommands();

private:
    // GUIDs of adsmain in dataset order, which can differ from the grid's sorted order.
    QStringList listed() const
    {
        QStringList keys;
        for (int r = 0; r < dm->adsmain->recordCount(); ++r)
            keys.append(dm->adsmain->valueAt(r, QStringLiteral("GUID")).toString());
        return keys;
    }
    // Sanction IDs in the order adsSankciy holds them.
    QStringList sanctions() const
    {
        QStringList keys;
        for (int r = 0; r < dm->adsSankciy->recordCount(); ++r)
            keys.append(dm->adsSankciy->valueAt(r, QStringLiteral("ID")).toString());
        return keys;
    }
    void selectArticle(const QString &key)
    {
        // The dataset row is taken from listed(). The grid row is then found by matching its title
        // column (column 1) to that article's NameSt, because grid order may differ from dataset
        // order.
        const int row = listed().indexOf(key);
        QVERIFY(row >= 0);
        QAbstractItemModel *m = page->cxGrid9->model();
        // If two rows share a title, the last one matched becomes current.
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 1).data() == dm->adsmain->valueAt(row, QStringLiteral("NameSt")).toString())
                page->cxGrid9->setCurrentIndex(m->index(r, 0));
        // Selecting in the grid must move adsmain to the same article.
        QCOMPARE(dm->adsmain->recNo(), row);
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<ReferencePage> page;
};

void ReferencePageTest::init()
{
    Messages::startRecording();
    dir = std::make_unique<QTemporaryDir>();
    CodeFixture::write(dir->path());
    setAppFolder(dir->path());
    dm = std::make_unique<TDM>();
    page = std::make_unique<ReferencePage>(dm.get());
    // The page is shown and exposed because sanctionsOwnerAndPointsList checks isVisible on
    // cxGrid1, which is false for any child of a hidden window.
    page->resize(900, 600);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
}

void ReferencePageTest::cleanup()
{
    // The page is deleted before dm, so its grids go before the datasets they show.
    page.reset();
    dm.reset();
    QCOMPARE(Messages::recorded(), QStringList());
    Messages::stopRecording();
}

void ReferencePageTest::startShowsEveryArticle()
{
    // At start every article is listed, including E and F, which the all-Все search in search_data
    // leaves out.
    QCOMPARE(listed(), QString::fromLatin1("A B C D E F G H").split(QLatin1Char(' ')));
    for (MruSearchBox *box : {page->cxMRUEdit1, page->cxMRUEdit2, page->cxMRUEdit3}) {
        QCOMPARE(box->text(), QString::fromUtf8("Все"));
        // Each history starts with Все as its only entry.
        QCOMPARE(box->history().items(), QStringList{QString::fromUtf8("Все")});
    }
    QCOMPARE(dm->adsmain->recNo(), 0);
    QCOMPARE(page->cxGrid9->currentIndex().row(), 0);
    // The first article is current, with its two points, and the sanctions are those of its first
    // point.
    QCOMPARE(dm->adspunkt->recordCount(), 2);
    QCOMPARE(sanctions(), QStringList{QStringLiteral("sA1")});
    // Parented to the page, the tester keeps checking the grid model for the rest of the test and
    // is deleted with the page.
    new QAbstractItemModelTester(page->cxGrid9->model(), page.get());
}

void ReferencePageTest::search_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    auto row = [](const char *name, const char *n, const char *t, const char *x, const char *e) {
        QTest::newRow(name) << QString::fromUtf8(n) << QString::fromUtf8(t) << QString::fromUtf8(x)
                            << QString::fromUtf8(e);
    };
    // With every box at Все, only articles with both a number and a title are listed, so E and F
    // drop out.
    row("all boxes Все: no number or title, no listing", "Все", "Все", "Все", "A B C D G H");
    row("a number anywhere in the number", "158", "Все", "Все", "C D");
    row("a title in another letter case", "Все", "кРАЖА", "Все", "C");
    row("a text in another letter case", "Все", "Все", "КРАЖА", "C");
    row("все is searched as text", "Все", "Все", "все", "H");
    row("ВСЕ is searched as text", "Все", "Все", "ВСЕ", "H");
    // Unlike Все, an empty text box still demands some text, so G drops out.
    row("an empty text box asks for some text", "Все", "Все", "", "A B C D H");
    row("an empty number box is like Все", "", "Все", "Все", "A B C D G H");
    row("% typed is a pattern", "1%8", "Все", "Все", "C D");
    // "_" stands for exactly one character, so "1_." needs a digit 1, any character, then a dot.
    row("_ typed is one character", "1_.", "Все", "Все", "B");
    row("a trailing blank must be there", "Все", "Мелкое ", "Все", "D");
    row("a trailing blank that is not there", "Все", "Кража ", "Все", "");
    row("a double quote is searched for", "Все", "Все", "\"тайное\"", "C");
    row("an apostrophe is searched for", "Все", "Все", "'мелкое'", "D");
    row("all three boxes together", "158", "хищ", "мелкое", "D");
    row("nothing found", "999", "Все", "Все", "");
}

void ReferencePageTest::search()
{
    QFETCH(QString, number);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    // Each box changes as a user's typing would: the last change runs the search.
    page->cxMRUEdit1->setText(QStringLiteral("x"));
    page->cxMRUEdit1->setText(number);
    page->cxMRUEdit2->setText(title);
    page->cxMRUEdit3->setText(text);

    QCOMPARE(listed(), expected.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    // The grid shows exactly the rows the dataset holds.
    QCOMPARE(page->cxGrid9->model()->rowCount(), int(listed().size()));
    if (expected.isEmpty()) {
        // With no article found, the points and sanctions lists are empty.
        QCOMPARE(dm->adspunkt->recordCount(), 0);
        QCOMPARE(dm->adsSankciy->recordCount(), 0);
    } else {
        QCOMPARE(dm->adsmain->recNo(), 0); // the first article found is current
    }
}

void ReferencePageTest::failedSearchLeavesListsEmpty()
{
    // The table is renamed so that the next search fails inside the engine.
    dm->ADOConnection1.execScript(QStringLiteral("alter table main rename to main_gone"));
    page->cxMRUEdit1->setText(QStringLiteral("105"));
    // The engine's failure is shown as one message, and that message contains the engine's text.
    QCOMPARE(Messages::recorded().size(), 1);
    QVERIFY(Messages::recorded().first().contains(QStringLiteral("no such table")));
    // Recording is restarted so that cleanup's empty check does not count this expected message.
    Messages::startRecording();
    QVERIFY(!dm->adsmain->isActive());
    QCOMPARE(page->cxGrid9->model()->rowCount(), 0);
    QCOMPARE(page->cxGrid1->model()->rowCount(), 0);
    QCOMPARE(page->cxGrid2->model()->rowCount(), 0);
    // The next valid statement brings the lists back.
    dm->ADOConnection1.execScript(QStringLiteral("alter table main_gone rename to main"));
    page->cxMRUEdit1->setText(QStringLiteral("158"));
    QCOMPARE(listed(), QStringList({QStringLiteral("C"), QStringLiteral("D")}));
}

void ReferencePageTest::sanctionsOwnerAndPointsList_data()
{
    QTest::addColumn<QString>("article");
    QTest::addColumn<bool>("pointsShown");
    QTest::addColumn<QStringList>("expectedSanctions");
    // C has points, so the sanctions shown are those of its first point, across two rows.
    QTest::newRow("an article with points: the first point's sanctions")
        << "C" << true << QStringList{QStringLiteral("sC1a"), QStringLiteral("sC1b")};
    QTest::newRow("an article with sanctions of its own: no points list")
        << "B" << false << QStringList{QStringLiteral("sB1"), QStringLiteral("sB2")};
    // E has neither points nor sanctions: the points list is shown, empty.
    QTest::newRow("an article with neither: an empty points list") << "E" << true << QStringList{};
}

void ReferencePageTest::sanctionsOwnerAndPointsList()
{
    QFETCH(QString, article);
    QFETCH(bool, pointsShown);
    QFETCH(QStringList, expectedSanctions);
    selectArticle(article);
    QCOMPARE(page->cxGrid1->isVisible(), pointsShown);
    // The splitter handle is 3 wide when the points list shows and 0 when it is hidden.
    QCOMPARE(page->cxSplitter2->handleWidth(), pointsShown ? 3 : 0);
    QCOMPARE(sanctions(), expectedSanctions);
    QCOMPARE(page->cxGrid2->model()->rowCount(), int(expectedSanctions.size()));
    // Sanction types show by name.
    if (article == QLatin1String("B"))
        QCOMPARE(page->cxGrid2->model()->index(1, 0).data().toString(), QString::fromUtf8("арест"));
}

void ReferencePageTest::searchLandingOnOwnSanctionsHidesPoints()
{
    // From an article with points, a search whose first article has only sanctions.
    page->cxMRUEdit3->setText(QString::fromUtf8("побоев"));
    QCOMPARE(listed(), QStringList{QStringLiteral("B")});
    QVERIFY(!page->cxGrid1->isVisible());
    QCOMPARE(sanctions(), QStringList({QStringLiteral("sB1"), QStringLiteral("sB2")}));
    // The search switches back to an article with points, and the points list reappears.
    page->cxMRUEdit3->setText(QString::fromUtf8("Убийство"));
    QVERIFY(page->cxGrid1->isVisible());
    QCOMPARE(sanctions(), QStringList{QStringLiteral("sA1")});
}

void ReferencePageTest::movingBetweenPointsChangesSanctions()
{
    selectArticle(QStringLiteral("A"));
    QCOMPARE(sanctions(), QStringList{QStringLiteral("sA1")});
    // Moving to the second point of A replaces the sanctions with that point's two.
    page->cxGrid1->setCurrentIndex(page->cxGrid1->model()->index(1, 0));
    QCOMPARE(dm->adspunkt->recNo(), 1);
    QCOMPARE(sanctions(), QStringList({QStringLiteral("sA2a"), QStringLiteral("sA2b")}));
    selectArticle(QStringLiteral("B"));
    selectArticle(QStringLiteral("A"));
    // Leaving A and coming back starts again at its first point.
    QCOMPARE(sanctions(), QStringList{QStringLiteral("sA1")}); // back at the first point
}

void ReferencePageTest::historyRemembersOnEnterAndFocusOut()
{
    MruSearchBox *box = page->cxMRUEdit1;
    box->setFocus();
    box->setText(QStringLiteral("158"));
    // Enter puts "158" at the front of the history and of the box's drop-down.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->history().items(), QStringList({QStringLiteral("158"), QString::fromUtf8("Все")}));
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->text(), QStringLiteral("158"));

    box->setText(QString::fromUtf8("Все"));
    // Focus leaving the box moves Все back to the front without a duplicate entry.
    page->cxMRUEdit2->setFocus(); // leaving the box
    // QTRY waits, because focus-out arrives through the event loop.
    QTRY_COMPARE(box->history().items(),
                 QStringList({QString::fromUtf8("Все"), QStringLiteral("158")}));
    QCOMPARE(box->itemText(0), QString::fromUtf8("Все"));
    // Six is the all-Все listing (A B C D G H) from the search the text change ran; remembering
    // added none.
    QCOMPARE(listed().size(), 6); // remembering ran no search of its own
}

void ReferencePageTest::numberColumnSortsNaturally()
{
    dm->ADOConnection1.execScript(QStringLiteral(
        "insert into main (GUID, NumberSt, NameSt) values ('X', '99', 'Девяносто девятая')"));
    // An empty number box searches like Все, so X is listed along with the six others.
    page->cxMRUEdit1->setText(QString());
    page->cxGrid9->sortByColumn(0, Qt::AscendingOrder);
    QStringList numbers;
    QAbstractItemModel *m = page->cxGrid9->model();
    for (int r = 0; r < m->rowCount(); ++r)
        numbers.append(m->index(r, 0).data().toString());
    // Grid sorting compares numbers by value, so 99 comes before 105 and 1000 comes last.
    QCOMPARE(numbers, QString::fromLatin1("99 105 116.1 158 158.1 301 1000").split(QLatin1Char(' ')));
    // Sorting the grid leaves adsmain's own order untouched, with 105 still first.
    QCOMPARE(dm->adsmain->recordCount(), 7); // the dataset keeps its own order
    QCOMPARE(dm->adsmain->valueAt(0, QStringLiteral("NumberSt")).toString(), QStringLiteral("105"));
}

void ReferencePageTest::listsTriggerTheirCommands()
{
    QAction add, edit, remove;
    QSignalSpy added(&add, &QAction::triggered);
    QSignalSpy edited(&edit, &QAction::triggered);
    QSignalSpy removed(&remove, &QAction::triggered);
    // The third command list is for the sanctions grid, in the order add, edit, remove.
    page->setCommands({}, {}, {&add, &edit, &remove});

    QMenu *menu = page->cxGrid2->contextMenu();
    QStringList captions;
    for (QAction *a : menu->actions())
        captions.append(a->text());
    QCOMPARE(captions, QString::fromUtf8("Добавить Редактировать Удалить").split(QLatin1Char(' ')));
    // The first and third menu entries map to add and remove.
    menu->actions().at(0)->trigger();
    menu->actions().at(2)->trigger();
    QCOMPARE(added.count(), 1);
    QCOMPARE(removed.count(), 1);

    const QRect cell = page->cxGrid2->visualRect(page->cxGrid2->model()->index(0, 1));
    // A double-click on a sanction cell runs the edit command.
    QTest::mouseDClick(page->cxGrid2->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(edited.count(), 1);
}

QTEST_MAIN(ReferencePageTest)
#include "tst_referencepage.moc"
