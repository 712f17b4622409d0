// SPDX-License-Identifier: GPL-3.0-or-later
// The article-and-point groups over a small Code: what they offer, what the severity
// display shows for articles with and without points, that groups do not disturb each
// other, and that an edit of the Code reaches them at once without losing the choice.

#include "reference/articlepointpicker.h"

#include "db/dm.h"
#include "platform/data/appfolder.h"
#include "platform/data/dataset.h"
#include "platform/widgets/messages.h"
#include "support/codefixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Builds one group's options, with every name suffixed by the group number so the four groups'
// widgets get distinct names; group 2, for example, gets "article2", "point2" and "display2". Only
// group 3 is in a dialog, and only group 0 has growingRows off. nothingShownBeforeAChoice checks
// this as word wrap being off in group 0's drop-downs alone.
ArticlePointPicker::Options options(int group)
{
    ArticlePointPicker::Options o;
    o.articleName = QStringLiteral("article%1").arg(group);
    o.pointName = QStringLiteral("point%1").arg(group);
    o.displayName = QStringLiteral("display%1").arg(group);
    o.inDialog = group == 3;
    o.growingRows = group != 0;
    return o;
}

// Returns every item text of the box, in box order. An empty box gives an empty list, which is how
// the tests compare what a picker offers.
QStringList items(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list.append(box->itemText(i));
    return list;
}

} // namespace

// Four pickers, one per group, each bound to its own pair of datasets. init creates them afresh
// for every test function and cleanup destroys them, so no choice carries over from one test to
// the next.
class ArticlePointPickerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void nothingShownBeforeAChoice();
    void offersArticlesWithNumberAndTitle();
    void choosing_data();
    void choosing();
    void switchingBetweenArticlesWithAndWithoutPoints();
    void groupsAreIndependent();
    void setByShownText();
    void chosenCrimeIsThePointOrTheArticle();
    void editOfTheCodeKeepsTheChoice();
    void deletedPointFallsBackToTheFirst();
    void deletedArticleClearsTheChoice();
    void editWithNothingChosenShowsNothing();

private:
    // No bounds check: group must be 0 to 3.
    ArticlePointPicker *picker(int group) const { return pickers[group]; }
    void choose(int group, const QString &article)
    {
        QComboBox *box = picker(group)->articleBox();
        const int index = box->findText(article);
        QVERIFY(index >= 0);
        // Changing the current index is what the choosing test counts as exactly one
        // articleChanged.
        box->setCurrentIndex(index);
    }
    void choosePoint(int group, const QString &point)
    {
        QComboBox *box = picker(group)->pointBox();
        const int index = box->findText(point);
        QVERIFY(index >= 0);
        box->setCurrentIndex(index);
    }
    // Edits a field of the current record of one of the reference page's datasets.
    static void edit(Dataset *d, const char *field, const QString &value)
    {
        // Each edit, setValue and post sequence is one committed change.
        // editOfTheCodeKeepsTheChoice counts one codeChanged per call.
        d->edit();
        d->setValue(QString::fromLatin1(field), value);
        d->post();
    }

    // The temporary folder holds the written Code. The next init replaces it, so it outlives
    // cleanup's teardown of owner and dm.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<QWidget> owner;
    // Raw pointers whose deletion comes with owner as their Qt parent. After cleanup they dangle
    // until the next init overwrites them.
    ArticlePointPicker *pickers[4] = {};
};

void ArticlePointPickerTest::init()
{
    // Recording starts before anything is built, so a message raised while loading also fails the
    // test in cleanup.
    Messages::startRecording();
    dir = std::make_unique<QTemporaryDir>();
    // The fixture is written and the application folder pointed at it before the TDM is
    // constructed.
    CodeFixture::write(dir->path());
    setAppFolder(dir->path());
    dm = std::make_unique<TDM>();
    owner = std::make_unique<QWidget>();
    // Group g reads the dataset pair 2g+1 and 2g+2; group 2, for example, gets ADODataSet5 and
    // ADODataSet6.
    Dataset *sets[4][2] = {{dm->ADODataSet1, dm->ADODataSet2},
                           {dm->ADODataSet3, dm->ADODataSet4},
                           {dm->ADODataSet5, dm->ADODataSet6},
                           {dm->ADODataSet7, dm->ADODataSet8}};
    for (int g = 0; g < 4; ++g)
        pickers[g] =
            new ArticlePointPicker(dm.get(), sets[g][0], sets[g][1], options(g), owner.get());
}

void ArticlePointPickerTest::cleanup()
{
    // Owner goes first, so the pickers are deleted before the datasets they were built over. Any
    // message recorded during the test or this teardown then fails the comparison.
    owner.reset();
    dm.reset();
    QCOMPARE(Messages::recorded(), QStringList());
    Messages::stopRecording();
}

void ArticlePointPickerTest::nothingShownBeforeAChoice()
{
    for (int g = 0; g < 4; ++g) {
        ArticlePointPicker *p = picker(g);
        // Index -1: no item is current, even though the boxes are filled.
        QCOMPARE(p->articleBox()->currentIndex(), -1);
        QCOMPARE(p->pointBox()->currentIndex(), -1);
        // The first article's first point has a severity; nobody chose it.
        QCOMPARE(p->severityText(), QString());
        QVERIFY(!p->hasArticle());
        // On the main window the point picker waits for an article; in the dialog not.
        QCOMPARE(p->pointBox()->isEnabled(), g == 3);
        QCOMPARE(p->pointLabel()->isEnabled(), g == 3);
    }
    // Only the liability group keeps its drop-down rows to one line.
    for (int g = 0; g < 4; ++g)
        for (QComboBox *box : {picker(g)->articleBox(), picker(g)->pointBox()})
            QCOMPARE(qobject_cast<QListView *>(box->view())->wordWrap(), g != 0);
    // The severity display is a line edit in group 0 and a label in group 3. The two captions
    // differ only by the trailing " :".
    QVERIFY(qobject_cast<QLineEdit *>(picker(0)->severityDisplay()));
    QVERIFY(qobject_cast<QLabel *>(picker(3)->severityDisplay()));
    QCOMPARE(picker(3)->severityLabel()->text(), QStringLiteral("Тяжесть преступления :"));
    QCOMPARE(picker(0)->severityLabel()->text(), QStringLiteral("Тяжесть преступления"));
}

void ArticlePointPickerTest::offersArticlesWithNumberAndTitle()
{
    // Six articles offered, in the same order in every group, which is not text order ("1000"
    // after "301").
    const QStringList offered = {QStringLiteral("105"), QStringLiteral("116.1"),
                                 QStringLiteral("158"), QStringLiteral("158.1"),
                                 QStringLiteral("301"), QStringLiteral("1000")};
    for (int g = 0; g < 4; ++g)
        QCOMPARE(items(picker(g)->articleBox()), offered);

    // Blank texts are no better than missing ones.
    dm->ADOConnection1.exec(QStringLiteral("insert into main (GUID, NumberSt, NameSt) values "
                                           "('X', '  ', 'Без номера'), ('Y', '400', '')"));
    // The raw insert goes past the datasets, so the reload signal is emitted by hand.
    Q_EMIT dm->codeChanged();
    QCOMPARE(items(picker(2)->articleBox()), offered);
}

void ArticlePointPickerTest::choosing_data()
{
    QTest::addColumn<QString>("article");
    // shownPoint is what the point box shows afterwards. For an article with points and no point
    // chosen, that is its first point.
    QTest::addColumn<QString>("point"); // chosen after the article; empty: none
    QTest::addColumn<QString>("shownPoint");
    QTest::addColumn<bool>("pointsEnabled");
    QTest::addColumn<QString>("severity");

    QTest::newRow("article with points shows its first point")
        << "158"
        << ""
        << "1" << true << "небольшая тяжесть";
    QTest::newRow("another point of it") << "158"
                                         << "2"
                                         << "2" << true << "средняя тяжесть";
    QTest::newRow("article without points shows its own severity")
        << "116.1"
        << ""
        << "" << false << "небольшая тяжесть";
    QTest::newRow("article without points or severity") << "301"
                                                        << ""
                                                        << "" << false << "";
}

void ArticlePointPickerTest::choosing()
{
    QFETCH(QString, article);
    QFETCH(QString, point);
    QFETCH(QString, shownPoint);
    QFETCH(bool, pointsEnabled);
    QFETCH(QString, severity);

    // The spies are created inside the loop, so the counts below belong to one picker at a time.
    for (int g = 0; g < 4; ++g) {
        ArticlePointPicker *p = picker(g);
        QSignalSpy articleSpy(p, &ArticlePointPicker::articleChanged);
        QSignalSpy pointSpy(p, &ArticlePointPicker::pointChanged);
        choose(g, article);
        QCOMPARE(articleSpy.count(), 1);
        // Choosing an article moves the point box to the first point without emitting
        // pointChanged.
        QCOMPARE(pointSpy.count(), 0);
        if (!point.isEmpty()) {
            choosePoint(g, point);
            QCOMPARE(pointSpy.count(), 1);
            // A point choice emits pointChanged once and no further articleChanged.
            QCOMPARE(articleSpy.count(), 1);
        }
        QCOMPARE(p->articleText(), article);
        QCOMPARE(p->pointText(), shownPoint);
        QCOMPARE(p->pointBox()->isEnabled(), pointsEnabled);
        QCOMPARE(p->pointLabel()->isEnabled(), pointsEnabled);
        QCOMPARE(p->severityText(), severity);
    }
}

void ArticlePointPickerTest::switchingBetweenArticlesWithAndWithoutPoints()
{
    ArticlePointPicker *p = picker(2);
    choose(2, QStringLiteral("105"));
    QCOMPARE(p->severityText(), QStringLiteral("особо тяжкое"));
    choosePoint(2, QStringLiteral("2"));
    // 158.1 has no points, so the point box is disabled and empty, and the article's own severity
    // is shown.
    choose(2, QStringLiteral("158.1"));
    QVERIFY(!p->pointBox()->isEnabled());
    QCOMPARE(p->pointText(), QString());
    QCOMPARE(p->severityText(), QStringLiteral("небольшая тяжесть"));
    // Back to an article with points: its first point, not the point chosen before.
    choose(2, QStringLiteral("158"));
    QVERIFY(p->pointBox()->isEnabled());
    QCOMPARE(p->pointText(), QStringLiteral("1"));
    QCOMPARE(p->severityText(), QStringLiteral("небольшая тяжесть"));
    choosePoint(2, QStringLiteral("2"));
    // Returning to 105 starts again at point 1 and lists 105's own two points, not those of 158.
    choose(2, QStringLiteral("105"));
    QCOMPARE(p->pointText(), QStringLiteral("1"));
    QCOMPARE(items(p->pointBox()), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

void ArticlePointPickerTest::groupsAreIndependent()
{
    choose(0, QStringLiteral("158"));
    choosePoint(0, QStringLiteral("2"));
    choose(2, QStringLiteral("116.1"));
    choose(3, QStringLiteral("105"));
    QCOMPARE(picker(0)->severityText(), QStringLiteral("средняя тяжесть"));
    // Group 1 was never chosen and shows nothing while the others show their own choices.
    QCOMPARE(picker(1)->severityText(), QString());
    QCOMPARE(picker(2)->severityText(), QStringLiteral("небольшая тяжесть"));
    QCOMPARE(picker(3)->severityText(), QStringLiteral("особо тяжкое"));
    QCOMPARE(picker(0)->pointText(), QStringLiteral("2"));
    QVERIFY(picker(0)->pointBox()->isEnabled());
    QVERIFY(!picker(1)->pointBox()->isEnabled());
    // Nor do the pickers move the reference page's lists.
    QCOMPARE(dm->adsmain->recNo(), 0);
    QCOMPARE(dm->ADODataSet3->recNo(), 0);
}

void ArticlePointPickerTest::setByShownText()
{
    ArticlePointPicker *p = picker(3);
    QSignalSpy articleSpy(p, &ArticlePointPicker::articleChanged);
    p->setArticleByText(QStringLiteral("158"));
    p->setPointByText(QStringLiteral("2"));
    QCOMPARE(p->articleBox()->currentText(), QStringLiteral("158"));
    QCOMPARE(p->severityText(), QStringLiteral("средняя тяжесть"));
    // Setting the same article again starts from its first point, as a choice does.
    p->setArticleByText(QStringLiteral("158"));
    QCOMPARE(p->pointText(), QStringLiteral("1"));
    // An unknown point text leaves point 1 in place rather than clearing it.
    p->setPointByText(QStringLiteral("нет такого"));
    QCOMPARE(p->pointText(), QStringLiteral("1"));
    // An article the picker does not offer: nothing chosen, nothing shown.
    p->setArticleByText(QStringLiteral("999"));
    QCOMPARE(p->articleText(), QString());
    QCOMPARE(p->pointText(), QString());
    QCOMPARE(p->severityText(), QString());
    QVERIFY(!p->hasArticle());
    // Three calls gave three signals: setting the same article again counts too, and so does the
    // unknown one that clears the choice.
    QCOMPARE(articleSpy.count(), 3);
}

void ArticlePointPickerTest::chosenCrimeIsThePointOrTheArticle()
{
    ArticlePointPicker *p = picker(1);
    // Nothing is chosen before any choice is made.
    QVERIFY(!p->chosenCrime());
    choose(1, QStringLiteral("105"));
    choosePoint(1, QStringLiteral("2"));
    // Point 2 of 105 carries its own sanctions (at most 20 years, harsher) and the point's own
    // text.
    auto crime = p->chosenCrime();
    QVERIFY(crime);
    QCOMPARE(crime->sanctions.maxYears, std::optional<int>(20));
    QVERIFY(crime->sanctions.harsher);
    QCOMPARE(crime->text, QStringLiteral("Убийство двух лиц"));
    // Without points the article owns its sanctions and its own text.
    choose(1, QStringLiteral("116.1"));
    crime = p->chosenCrime();
    QVERIFY(crime);
    QCOMPARE(crime->sanctions.maxYears, std::optional<int>());
    QVERIFY(!crime->sanctions.harsher);
    QCOMPARE(crime->text,
             QStringLiteral("Нанесение побоев лицом, подвергнутым административному наказанию"));
}

void ArticlePointPickerTest::editOfTheCodeKeepsTheChoice()
{
    choose(2, QStringLiteral("158"));
    choosePoint(2, QStringLiteral("2"));
    choose(1, QStringLiteral("116.1"));
    // Group 2 holds 158 with point 2 and group 1 holds 116.1. The spies start after these choices,
    // so only the edits are counted.
    QSignalSpy refreshed(picker(2), &ArticlePointPicker::severityRefreshed);
    QSignalSpy codeChanged(dm.get(), &TDM::codeChanged);

    // The reference page edits the point's severity.
    QVERIFY(dm->adsmain->locate(QStringLiteral("GUID"), QStringLiteral("C")));
    QVERIFY(dm->adspunkt->locate(QStringLiteral("GUID"), QStringLiteral("C2")));
    // One posted edit gives one codeChanged and one severityRefreshed in group 2, which shows that
    // point.
    edit(dm->adspunkt, "Tyajest", QStringLiteral("тяжкое"));
    QCOMPARE(codeChanged.count(), 1);
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(picker(2)->articleText(), QStringLiteral("158"));
    QCOMPARE(picker(2)->pointText(), QStringLiteral("2"));
    QCOMPARE(picker(2)->severityText(), QStringLiteral("тяжкое"));

    // ... and an article's own severity, and its number.
    QVERIFY(dm->adsmain->locate(QStringLiteral("GUID"), QStringLiteral("B")));
    edit(dm->adsmain, "Tyajest", QStringLiteral("средняя тяжесть"));
    edit(dm->adsmain, "NumberSt", QStringLiteral("116.2"));
    // Two more posts, so three codeChanged in all.
    QCOMPARE(codeChanged.count(), 3);
    // The edited number shows in place, with the choice still held by group 1.
    QCOMPARE(picker(1)->articleText(), QStringLiteral("116.2"));
    QCOMPARE(picker(1)->severityText(), QStringLiteral("средняя тяжесть"));
    QVERIFY(!picker(1)->pointBox()->isEnabled());
    // The choice of group 2 stood through both reloads.
    QCOMPARE(picker(2)->pointText(), QStringLiteral("2"));
    // Still 1: the edits of article B left group 2's shown severity as it was, and group 2 was not
    // refreshed again.
    QCOMPARE(refreshed.count(), 1);
}

void ArticlePointPickerTest::deletedPointFallsBackToTheFirst()
{
    choose(2, QStringLiteral("105"));
    choosePoint(2, QStringLiteral("2"));
    QVERIFY(dm->adspunkt->locate(QStringLiteral("GUID"), QStringLiteral("A2")));
    // remove() needs no post. The picker drops the deleted point 2 and falls back to point 1, and
    // 105's severity stays.
    dm->adspunkt->remove();
    QCOMPARE(picker(2)->articleText(), QStringLiteral("105"));
    QCOMPARE(picker(2)->pointText(), QStringLiteral("1"));
    QCOMPARE(items(picker(2)->pointBox()), QStringList{QStringLiteral("1")});
    QCOMPARE(picker(2)->severityText(), QStringLiteral("особо тяжкое"));
}

void ArticlePointPickerTest::deletedArticleClearsTheChoice()
{
    choose(2, QStringLiteral("158.1"));
    QSignalSpy articleSpy(picker(2), &ArticlePointPicker::articleChanged);
    QVERIFY(dm->adsmain->locate(QStringLiteral("GUID"), QStringLiteral("D")));
    dm->adsmain->remove();
    // Deleting the chosen article emits articleChanged once, clears the choice and removes 158.1
    // from the offered list.
    QCOMPARE(articleSpy.count(), 1);
    QVERIFY(!picker(2)->hasArticle());
    QCOMPARE(picker(2)->articleText(), QString());
    QCOMPARE(picker(2)->severityText(), QString());
    QVERIFY(!items(picker(2)->articleBox()).contains(QStringLiteral("158.1")));
}

void ArticlePointPickerTest::editWithNothingChosenShowsNothing()
{
    QVERIFY(dm->adsmain->locate(QStringLiteral("GUID"), QStringLiteral("A")));
    // A reload with nothing chosen must not select the first article or point, nor show the
    // severity of either.
    edit(dm->adsmain, "NameSt", QStringLiteral("Убийство (новое название)"));
    for (int g = 0; g < 4; ++g) {
        QCOMPARE(picker(g)->articleBox()->currentIndex(), -1);
        QCOMPARE(picker(g)->pointBox()->currentIndex(), -1);
        QCOMPARE(picker(g)->severityText(), QString());
    }
}

QTEST_MAIN(ArticlePointPickerTest)
#include "tst_articlepointpicker.moc"
