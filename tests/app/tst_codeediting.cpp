// SPDX-License-Identifier: GPL-3.0-or-later
// Editing the Code from the main window: the nine commands with the article, point and
// sanction editors answered by the test, over a small Code started as the program.

#include "support/appfixture.h"
#include "support/codefixture.h"

#include "app/frmmain.h"
#include "app/instances.h"
#include "calc/form4.h"
#include "calc/limitationpage.h"
#include "db/dm.h"
#include "platform/widgets/datasetgrid.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/mrusearchbox.h"
#include "reference/addpunkt_frm.h"
#include "reference/addrecstat_frm.h"
#include "reference/addsankc_frm.h"
#include "reference/articlepointpicker.h"
#include "reference/referencepage.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Turns a UTF-8 literal into a QString; every Cyrillic text the tests type or compare goes through
// this, so the source encoding matters nowhere else.
QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Finds a named descendant of parent and stops the whole run with qFatal when none exists; QVERIFY
// cannot be used here because it returns from a function that must yield a pointer.
template <typename T> T *child(QWidget &parent, const char *name)
{
    auto *w = parent.findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no %s", name);
    return w;
}

// As the user types: the text, then the widget's own edit signal.
void type(QLineEdit *edit, const QString &text)
{
    // setText alone never emits textEdited, which Qt sends only for user edits, so the signal is
    // raised by hand to run whatever the editor connected to typing.
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

// Matches id against each item's data, not against its index, then emits activated as a user's
// choice would; an id that no item carries stops the run.
void chooseType(QComboBox *box, int id)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).toInt() == id) {
            box->setCurrentIndex(i);
            Q_EMIT box->activated(i);
            return;
        }
    qFatal("no sanction type %d", id);
}

void click(QWidget &dialog, const char *button)
{
    // QAbstractButton::click emits clicked before it returns, so the button's handler, including
    // any nested editor answered by its hook, has finished before the caller's next statement.
    child<QPushButton>(dialog, button)->click();
}

// The editors answer the way the test tells them to, after filling their fields.
struct PointAnswer {
    // Typed into the point editor's number field through type(), so the editor's edit handlers
    // run.
    QString number;
    QString text;
    // Returned by the hook in place of the dialog's own exec result.
    int result = EditorDialog::SaveAndClose;
};
struct SanctionAnswer {
    // Matched by chooseType against the type box's item data; it is not an index.
    int type = 10;
    QString punishment;
    int result = EditorDialog::SaveAndClose;
};

void answerPoints(PointAnswer a)
{
    // The answer is captured by value, so this one hook answers every point editor opened until it
    // is replaced or cleared in cleanup.
    Taddpunkt_frm::setExecHook([a](Taddpunkt_frm &f) {
        type(child<QLineEdit>(f, "numberEdit"), a.number);
        child<QPlainTextEdit>(f, "textEdit")->setPlainText(a.text);
        return a.result;
    });
}

void answerSanctions(SanctionAnswer a)
{
    Taddsankc_frm::setExecHook([a](Taddsankc_frm &f) {
        chooseType(child<QComboBox>(f, "typeBox"), a.type);
        // Every sanction gets the same condition text; only its type and punishment vary between
        // tests.
        type(child<QLineEdit>(f, "conditionEdit"), s("основное"));
        type(child<QLineEdit>(f, "punishmentEdit"), a.punishment);
        return a.result;
    });
}

} // namespace

class CodeEditingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The application-wide setup runs once for the whole run, before the first init.
    void initTestCase() { AppFixture::initTestCase(); }
    void init();
    void cleanup();

    void addArticleWithPointsAndSanctions();
    void addArticleWithSanctionsOfItsOwn();
    void ownSanctionsCloseThePointsGroup();
    void cancelLeavesNoRecord_data();
    void cancelLeavesNoRecord();
    void editOnEmptyListAdds_data();
    void editOnEmptyListAdds();
    void deleteOnEmptyListAsksNothing();
    void deleteAsksAndCancelKeeps_data();
    void deleteAsksAndCancelKeeps();
    void severityFollowsSanctions();
    void pageBuiltAfterAnEditSeesIt();
    void relevanceDateSetOnOpening_data();
    void relevanceDateSetOnOpening();
    void refusedWriteIsReportedAndNothingHalfWritten_data();
    void refusedWriteIsReportedAndNothingHalfWritten();

private:
    // Commands are the main window's QAction children, found by object name and triggered as a
    // menu or toolbar would trigger them.
    QAction *command(const char *name) const
    {
        return frmMain->findChild<QAction *>(QString::fromLatin1(name));
    }
    void selectArticle(const char *key)
    {
        // Moves the article dataset's cursor to the record with that GUID; when no record matches,
        // the test is recorded as failed.
        QVERIFY(DM->adsmain->locate(QStringLiteral("GUID"), QLatin1String(key)));
    }
    void selectPoint(const char *key)
    {
        QVERIFY(DM->adspunkt->locate(QStringLiteral("GUID"), QLatin1String(key)));
    }
    // What a list of the reference page shows in one column, top to bottom.
    static QStringList shown(DatasetGrid *list, int column)
    {
        // Reads through the grid's model rather than the dataset, so the checks see what the page
        // presents.
        QStringList cells;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            cells.append(list->model()->index(r, column).data().toString());
        return cells;
    }
    // The expected texts in the tests show the category in column 3 of the article list and in
    // column 2 of the point list.
    QStringList articleSeverities() const { return shown(page()->cxGrid9, 3); }
    QStringList pointSeverities() const { return shown(page()->cxGrid1, 2); }
    ReferencePage *page() const { return frmMain->referencePage(); }
    // The whole file as text, to see that nothing was written.
    QString dump() const;
    int count(const QString &sql) const;

    // program works on files inside dir, so cleanup resets program before dir.
    std::unique_ptr<QTemporaryDir> dir;
    QString path;
    std::unique_ptr<RunningProgram> program;
};

void CodeEditingTest::init()
{
    // Recording starts before the program does, so a message raised during start-up is caught by
    // the empty-list check below.
    Messages::startRecording();
    dir = std::make_unique<QTemporaryDir>();
    // Each test gets a fresh copy of the small Code in a new temporary folder, so no test sees
    // another's edits.
    path = CodeFixture::write(dir->path());
    AppFixture::writeSettingsFolder(dir->path());
    program = std::make_unique<RunningProgram>(dir->path());
    QVERIFY(DM && frmMain && addrecstat_frm && addpunkt_frm && addsankc_frm);
    QCOMPARE(Messages::recorded(), QStringList());
}

void CodeEditingTest::cleanup()
{
    // The exec hooks are static and outlive the program; they are cleared first so a hook left
    // from one test cannot answer the next test's editors.
    Taddrecstat_frm::setExecHook({});
    Taddpunkt_frm::setExecHook({});
    Taddsankc_frm::setExecHook({});
    program.reset();
    dir.reset();
    Messages::stopRecording();
    Messages::startRecording();
}

QString CodeEditingTest::dump() const
{
    // A second connection of its own reads the file as written, independent of what the program's
    // datasets hold in memory.
    SqliteConnection check;
    check.open(path);
    QStringList lines;
    for (const char *table : {"main", "Punkt", "sankciya"}) {
        const QueryResult r =
            check.query(QStringLiteral("select * from %1 order by 1").arg(QLatin1String(table)));
        for (const auto &row : r.rows) {
            QStringList cells;
            for (const QVariant &v : row)
                cells.append(v.isNull() ? QStringLiteral("NULL") : v.toString());
            lines.append(cells.join(QLatin1Char('|')));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

int CodeEditingTest::count(const QString &sql) const
{
    SqliteConnection check;
    check.open(path);
    // A query with no rows reads as 0, since value() on a missing row or cell gives an empty
    // QVariant.
    return check.query(sql).rows.value(0).value(0).toInt();
}

void CodeEditingTest::addArticleWithPointsAndSanctions()
{
    // These answers serve only the first point and sanction editors; the hook below replaces them
    // before the second ones open.
    answerPoints({s("1"), s("Новое деяние"), EditorDialog::SaveAndClose});
    answerSanctions({10, s("лишение свободы на срок до трех лет"), EditorDialog::SaveAndClose});
    bool shownEditor = false;
    Taddrecstat_frm::setExecHook([&](Taddrecstat_frm &f) {
        shownEditor = true;
        type(child<QLineEdit>(f, "numberEdit"), s("999"));
        child<QPlainTextEdit>(f, "titleEdit")->setPlainText(s("Новая статья"));
        child<QPlainTextEdit>(f, "textEdit")->setPlainText(s("Текст новой статьи"));
        click(f, "cxButton3"); // a point
        click(f, "cxButton6"); // a sanction of that point
        // A replaced hook only affects editors opened afterwards; point 1 and its sanction were
        // already answered.
        answerPoints({s("2"), s("То же группой лиц"), EditorDialog::SaveAndClose});
        click(f, "cxButton3");
        answerSanctions({12, s("смертная казнь"), EditorDialog::SaveAndClose});
        click(f, "cxButton6");
        // Points may still be added: the sanctions belong to the points.
        [&] { QVERIFY(child<QGroupBox>(f, "pointsGroup")->isEnabled()); }();
        return int(EditorDialog::SaveAndClose);
    });
    // The hook runs inside trigger(), so when trigger returns the editor has closed and the checks
    // below see the saved outcome.
    command("dxBarButton15")->trigger();
    QVERIFY(shownEditor);
    QCOMPARE(Messages::recorded(), QStringList());

    // The new article is listed last and is the current record afterwards, as the NumberSt check
    // shows.
    QCOMPARE(shown(page()->cxGrid9, 0).last(), s("999"));
    QCOMPARE(shown(page()->cxGrid9, 1).last(), s("Новая статья"));
    QCOMPARE(DM->adsmain->value(QStringLiteral("NumberSt")), QVariant(s("999")));
    QCOMPARE(shown(page()->cxGrid1, 0), (QStringList{s("1"), s("2")}));
    // Each point gets its category from its own sanction, so the two points differ.
    QCOMPARE(pointSeverities(), (QStringList{s("средняя тяжесть"), s("особо тяжкое")}));
    QVERIFY(page()->cxGrid1->isVisible());
    // The sanctions list shows the current point's own.
    QCOMPARE(shown(page()->cxGrid2, 2), QStringList{s("смертная казнь")});

    // DateSt must be today's local date, set when the record is made, not typed by the test.
    QCOMPARE(count(s("select count(*) from main where NumberSt = '999' and NameSt = 'Новая статья'"
                     " and TextSt = 'Текст новой статьи' and DateSt = date('now', 'localtime')")),
             1);
    QCOMPARE(count(s("select count(*) from Punkt p join main m on p.ref_main = m.GUID"
                     " where m.NumberSt = '999'")),
             2);
    // Two sanctions, one per point, reached from the article through ref_punkt and ref_main.
    QCOMPARE(count(s("select count(*) from sankciya s join Punkt p on s.ref_punkt = p.GUID"
                     " join main m on p.ref_main = m.GUID where m.NumberSt = '999'")),
             2);
}

void CodeEditingTest::addArticleWithSanctionsOfItsOwn()
{
    answerSanctions({10, s("лишение свободы на срок до десяти лет"), EditorDialog::SaveAndClose});
    Taddrecstat_frm::setExecHook([&](Taddrecstat_frm &f) {
        type(child<QLineEdit>(f, "numberEdit"), s("998"));
        // No point exists yet, so this sanction belongs to the article itself.
        click(f, "cxButton6");
        [&] {
            // The article now owns a sanction: no points may be added.
            auto *group = child<QGroupBox>(f, "pointsGroup");
            QVERIFY(!group->isEnabled());
            QCOMPARE(child<DatasetGrid>(f, "pointsList")->emptyText(),
                     s("<Для добавления пунктов удалите санкции>"));
        }();
        // Typed after the sanction was saved: still saved by "Сохранить и закрыть".
        child<QPlainTextEdit>(f, "titleEdit")->setPlainText(s("Статья с санкцией"));
        return int(EditorDialog::SaveAndClose);
    });
    command("dxBarButton15")->trigger();
    QCOMPARE(Messages::recorded(), QStringList());

    QCOMPARE(shown(page()->cxGrid9, 1).last(), s("Статья с санкцией"));
    // The article's category comes from its only sanction.
    QCOMPARE(articleSeverities().last(), s("тяжкое"));
    // An article with sanctions of its own hides the points list on the page.
    QVERIFY(page()->cxGrid1->isHidden());
    QCOMPARE(shown(page()->cxGrid2, 2), QStringList{s("лишение свободы на срок до десяти лет")});
    QCOMPARE(count(s("select count(*) from main where NumberSt = '998' and NameSt = 'Статья с "
                     "санкцией' and Tyajest = 'тяжкое'")),
             1);
}

void CodeEditingTest::ownSanctionsCloseThePointsGroup()
{
    selectArticle("B"); // two sanctions of its own
    QVERIFY(page()->cxGrid1->isHidden());
    QStringList states;
    Taddrecstat_frm::setExecHook([&](Taddrecstat_frm &f) {
        auto *group = child<QGroupBox>(f, "pointsGroup");
        auto *points = child<DatasetGrid>(f, "pointsList");
        const auto state = [&] {
            // QString::arg prints the bool as 0 or 1, giving entries such as "0 <Нет данных>".
            states.append(QStringLiteral("%1 %2").arg(group->isEnabled()).arg(points->emptyText()));
        };
        state();
        // Each press deletes the current sanction after a confirmation; nothing is queued, so the
        // recorder's default answer is used, and the counts below show that it deletes.
        click(f, "cxButton4");
        state();
        click(f, "cxButton4");
        state();
        // CloseOnly still keeps the deletions: they reach the file when confirmed, not when the
        // article is saved.
        return int(EditorDialog::CloseOnly);
    });
    command("dxBarButton17")->trigger();
    QCOMPARE(states,
             (QStringList{s("0 <Для добавления пунктов удалите санкции>"),
                          s("0 <Для добавления пунктов удалите санкции>"), s("1 <Нет данных>")}));
    QCOMPARE(Messages::recorded(),
             (QStringList{s("Вы желаете удалить запись?"), s("Вы желаете удалить запись?")}));
    // The deleted sanctions stay deleted, and the points list shows again.
    QCOMPARE(count(s("select count(*) from sankciya where ref_punkt = 'B'")), 0);
    QVERIFY(page()->cxGrid1->isVisible());
    // With the points list shown again, the splitter next to it has a 3-pixel handle.
    QCOMPARE(page()->cxSplitter2->handleWidth(), 3);
}

void CodeEditingTest::cancelLeavesNoRecord_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("result");
    // Two ways of leaving without saving: the Закрыть button and closing the frame; each is paired
    // with three commands and with the case inside the article editor, which an empty command name
    // marks, giving eight rows.
    const QList<std::pair<const char *, int>> answers = {{"Закрыть", EditorDialog::CloseOnly},
                                                         {"frame", QDialog::Rejected}};
    for (const auto &[how, result] : answers) {
        for (const char *cmd : {"dxBarButton15", "dxBarButton18", "dxBarButton5"})
            QTest::addRow("%s, %s", cmd, how) << QString::fromLatin1(cmd) << result;
        QTest::addRow("article editor's own point and sanction, %s", how) << QString() << result;
    }
}

void CodeEditingTest::cancelLeavesNoRecord()
{
    QFETCH(QString, command);
    QFETCH(int, result);
    // C is the article with the two points whose categories are checked below.
    selectArticle("C");
    const QString before = dump();
    const int articles = DM->adsmain->recordCount();
    answerPoints({s("3"), s("Отменённый пункт"), result});
    answerSanctions({12, s("отменённая санкция"), result});
    Taddrecstat_frm::setExecHook([&](Taddrecstat_frm &f) {
        type(child<QLineEdit>(f, "numberEdit"), s("997"));
        // Only the empty-command row adds a point and a sanction inside the editor; those nested
        // editors answer with the same result as the article editor.
        if (command.isEmpty()) {
            click(f, "cxButton3");
            click(f, "cxButton6");
        }
        return result;
    });
    if (command.isEmpty())
        this->command("dxBarButton17")->trigger();
    else
        this->command(command.toLatin1().constData())->trigger();

    QCOMPARE(Messages::recorded(), QStringList());
    QCOMPARE(DM->adsmain->recordCount(), articles);
    // The cursor stays on C and its number stays 158, so the 997 typed and then abandoned left
    // nothing in the dataset.
    QCOMPARE(DM->adsmain->value(QStringLiteral("GUID")), QVariant(s("C")));
    QCOMPARE(DM->adsmain->value(QStringLiteral("NumberSt")), QVariant(s("158")));
    QCOMPARE(DM->adspunkt->recordCount(), 2);
    QCOMPARE(pointSeverities(), (QStringList{s("небольшая тяжесть"), s("средняя тяжесть")}));
    // Every dataset is back in Browse, so no insert or edit is left open.
    for (Dataset *d : {DM->adsmain, DM->adspunkt, DM->adsSankciy})
        QCOMPARE(d->state(), DatasetState::Browse);
    QCOMPARE(dump(), before);
}

void CodeEditingTest::editOnEmptyListAdds_data()
{
    QTest::addColumn<QString>("command");
    QTest::addRow("point") << s("dxBarButton20");
    QTest::addRow("sanction") << s("dxBarButton7");
    QTest::addRow("article, when the search finds none") << s("dxBarButton17");
}

void CodeEditingTest::editOnEmptyListAdds()
{
    QFETCH(QString, command);
    selectArticle("E"); // neither points nor sanctions
    if (command == QLatin1String("dxBarButton17")) {
        // The search filters the article list down to nothing, so the edit command finds no
        // current article and adds one.
        page()->cxMRUEdit1->setText(s("нет такой"));
        Q_EMIT page()->cxMRUEdit1->textEdited(page()->cxMRUEdit1->text());
        QCOMPARE(DM->adsmain->recordCount(), 0);
    }
    answerPoints({s("1"), s("Пункт"), EditorDialog::SaveAndClose});
    answerSanctions({11, s("пожизненное лишение свободы"), EditorDialog::SaveAndClose});
    Taddrecstat_frm::setExecHook([](Taddrecstat_frm &f) {
        type(child<QLineEdit>(f, "numberEdit"), s("996"));
        return int(EditorDialog::SaveAndClose);
    });
    // One sum over the three tables: the command must add exactly one row, whichever table
    // receives it.
    const int before = count(s("select (select count(*) from main) + (select count(*) from Punkt)"
                               " + (select count(*) from sankciya)"));
    this->command(command.toLatin1().constData())->trigger();
    QCOMPARE(Messages::recorded(), QStringList());
    QCOMPARE(count(s("select (select count(*) from main) + (select count(*) from Punkt)"
                     " + (select count(*) from sankciya)")),
             before + 1);
    if (command == QLatin1String("dxBarButton20")) {
        QCOMPARE(shown(page()->cxGrid1, 0), QStringList{s("1")});
    } else if (command == QLatin1String("dxBarButton7")) {
        // The article's first sanction of its own: its severity, and no points list.
        QCOMPARE(
            count(s("select count(*) from main where GUID = 'E' and Tyajest = 'особо тяжкое'")), 1);
        QVERIFY(page()->cxGrid1->isHidden());
    } else {
        QCOMPARE(count(s("select count(*) from main where NumberSt = '996'")), 1);
    }
}

void CodeEditingTest::deleteOnEmptyListAsksNothing()
{
    selectArticle("E");
    const QString before = dump();
    // E has no points or sanctions, and the filtered search leaves no article, so none of the
    // three deletes has a record to ask about.
    command("dxBarButton19")->trigger();
    command("dxBarButton6")->trigger();
    page()->cxMRUEdit1->setText(s("нет такой"));
    Q_EMIT page()->cxMRUEdit1->textEdited(page()->cxMRUEdit1->text());
    command("dxBarButton16")->trigger();
    QCOMPARE(Messages::recorded(), QStringList());
    QCOMPARE(dump(), before);
}

void CodeEditingTest::deleteAsksAndCancelKeeps_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("answer");
    // sql counts the record the command targets, so the check reads 0 after OK and 1 after Cancel.
    QTest::addColumn<QString>("sql"); // counts the record the command deletes
    const QList<std::pair<const char *, const char *>> commands = {
        {"dxBarButton16", "select count(*) from main where GUID = 'C'"},
        {"dxBarButton19", "select count(*) from Punkt where GUID = 'C2'"},
        {"dxBarButton6", "select count(*) from sankciya where ID = 'sC2'"}};
    for (const auto &[cmd, sql] : commands) {
        QTest::addRow("%s, OK", cmd) << QString::fromLatin1(cmd) << true << s(sql);
        QTest::addRow("%s, Cancel", cmd) << QString::fromLatin1(cmd) << false << s(sql);
    }
}

void CodeEditingTest::deleteAsksAndCancelKeeps()
{
    QFETCH(QString, command);
    QFETCH(bool, answer);
    QFETCH(QString, sql);
    selectArticle("C");
    selectPoint("C2");
    const QString before = dump();
    // Supplies the answer to the next confirmation question, in place of the user's click.
    Messages::queueConfirm(answer);
    this->command(command.toLatin1().constData())->trigger();
    QCOMPARE(Messages::recorded(), QStringList{s("Вы желаете удалить запись?")});
    QCOMPARE(count(sql), answer ? 0 : 1);
    // After Cancel the whole file must be unchanged; after OK only the deleted record is checked.
    if (!answer)
        QCOMPARE(dump(), before);
}

void CodeEditingTest::pageBuiltAfterAnEditSeesIt()
{
    // The limitation page is built when first shown; edits made before that reach its
    // pickers all the same: a category changed, and an article added.
    selectArticle("C");
    selectPoint("C2");
    answerSanctions({12, s("смертная казнь"), EditorDialog::SaveAndClose});
    // Adds a sanction to the current point C2; the point's category changes accordingly.
    command("dxBarButton5")->trigger();
    QCOMPARE(pointSeverities(), (QStringList{s("небольшая тяжесть"), s("особо тяжкое")}));

    answerSanctions({10, s("лишение свободы на срок до десяти лет"), EditorDialog::SaveAndClose});
    Taddrecstat_frm::setExecHook([&](Taddrecstat_frm &f) {
        type(child<QLineEdit>(f, "numberEdit"), s("998"));
        child<QPlainTextEdit>(f, "titleEdit")->setPlainText(s("Статья с санкцией"));
        click(f, "cxButton6");
        return int(EditorDialog::SaveAndClose);
    });
    command("dxBarButton15")->trigger();
    QCOMPARE(Messages::recorded(), QStringList());

    // Showing side-bar item 3 builds the limitation page now, after both edits were made.
    frmMain->dxSideBar1ItemClick(3);
    auto *page = qobject_cast<LimitationPage *>(frmMain->page(3));
    QVERIFY(page);
    // Both pickers on the page must see point 2's new category and the new article 998 with its
    // own category.
    for (ArticlePointPicker *picker : {page->liabilityPicker(), page->sentencePicker()}) {
        picker->setArticleByText(s("158"));
        picker->setPointByText(s("2"));
        QCOMPARE(picker->severityText(), s("особо тяжкое"));
        picker->setArticleByText(s("998"));
        QCOMPARE(picker->articleText(), s("998"));
        QCOMPARE(picker->severityText(), s("тяжкое"));
    }
}

void CodeEditingTest::severityFollowsSanctions()
{
    // The conviction dialog's picker, a calculator's view of the Code, on the same point.
    ArticlePointPicker *picker = Form4->picker();
    picker->setArticleByText(s("158"));
    picker->setPointByText(s("2"));
    // Before any edit, the picker reports the category that point 2's single sanction gives it.
    QCOMPARE(picker->severityText(), s("средняя тяжесть"));

    selectArticle("C");
    selectPoint("C2"); // one sanction: up to five years
    QCOMPARE(pointSeverities(), (QStringList{s("небольшая тяжесть"), s("средняя тяжесть")}));

    answerSanctions({12, s("смертная казнь"), EditorDialog::SaveAndClose});
    command("dxBarButton5")->trigger();
    QCOMPARE(pointSeverities(), (QStringList{s("небольшая тяжесть"), s("особо тяжкое")}));
    QCOMPARE(picker->severityText(), s("особо тяжкое"));

    answerSanctions({10, s("лишение свободы на срок до десяти лет"), EditorDialog::SaveAndClose});
    // Locating by the punishment text puts the cursor on that sanction, so the edit command below
    // changes it and not the other one.
    QVERIFY(DM->adsSankciy->locate(QStringLiteral("nakazanie"), s("смертная казнь")));
    command("dxBarButton7")->trigger();
    // Replacing the punishment changes the category from the same sanction, and the picker follows
    // at once.
    QCOMPARE(pointSeverities(), (QStringList{s("небольшая тяжесть"), s("тяжкое")}));
    QCOMPARE(picker->severityText(), s("тяжкое"));

    // Deleting the harsher sanction leaves the point with what the other one makes it ...
    command("dxBarButton6")->trigger();
    QCOMPARE(pointSeverities(), (QStringList{s("небольшая тяжесть"), s("средняя тяжесть")}));
    QCOMPARE(picker->severityText(), s("средняя тяжесть"));
    // ... and deleting its last keeps the category it had.
    command("dxBarButton6")->trigger();
    QCOMPARE(DM->adsSankciy->recordCount(), 0);
    QCOMPARE(pointSeverities(), (QStringList{s("небольшая тяжесть"), s("средняя тяжесть")}));
    QCOMPARE(picker->severityText(), s("средняя тяжесть"));
    QCOMPARE(picker->articleText(), s("158"));
    QCOMPARE(picker->pointText(), s("2"));

    // An article without points shows its own category in the article list.
    selectArticle("D");
    // The row is found by article number so the category column can be read at the same row after
    // the edits.
    const int row = shown(page()->cxGrid9, 0).indexOf(s("158.1"));
    answerSanctions({11, s("пожизненное лишение свободы"), EditorDialog::SaveAndClose});
    command("dxBarButton5")->trigger();
    QCOMPARE(articleSeverities().value(row), s("особо тяжкое"));
    QVERIFY(DM->adsSankciy->locate(QStringLiteral("nakazanie"), s("пожизненное лишение свободы")));
    command("dxBarButton6")->trigger();
    QCOMPARE(articleSeverities().value(row), s("небольшая тяжесть"));
    // Three confirmations in all: two for point 2's sanctions and one for D's sanction, and no
    // other message.
    QCOMPARE(Messages::recorded().count(s("Вы желаете удалить запись?")), 3);
    QCOMPARE(Messages::recorded().size(), 3);
    // A new article reaches the pickers at once as well.
    Taddrecstat_frm::setExecHook([](Taddrecstat_frm &f) {
        type(child<QLineEdit>(f, "numberEdit"), s("994"));
        child<QPlainTextEdit>(f, "titleEdit")->setPlainText(s("Новая"));
        return int(EditorDialog::SaveAndClose);
    });
    command("dxBarButton15")->trigger();
    picker->setArticleByText(s("994"));
    QCOMPARE(picker->articleText(), s("994"));
}

void CodeEditingTest::relevanceDateSetOnOpening_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("stored");
    // Only a save stores anything: the row's stored flag tells the test which date and number to
    // expect.
    QTest::newRow("Сохранить и закрыть") << int(EditorDialog::SaveAndClose) << true;
    QTest::newRow("Закрыть") << int(EditorDialog::CloseOnly) << false;
    QTest::newRow("frame") << int(QDialog::Rejected) << false;
}

void CodeEditingTest::relevanceDateSetOnOpening()
{
    QFETCH(int, result);
    QFETCH(bool, stored);
    selectArticle("A"); // relevant since 01.01.2024
    QDate shownDate;
    Taddrecstat_frm::setExecHook([&](Taddrecstat_frm &f) {
        // Read inside the hook, so the date is the one the editor shows on opening, before
        // anything is saved.
        shownDate = child<DateEdit>(f, "dateEdit")->date();
        type(child<QLineEdit>(f, "numberEdit"), s("105-1"));
        return result;
    });
    command("dxBarButton17")->trigger();
    QCOMPARE(shownDate, QDate::currentDate());
    // For example, the Закрыть row expects 2024-01-01 and number 105 still on record, while a save
    // expects today's date and 105-1.
    const QDate expected = stored ? QDate::currentDate() : QDate(2024, 1, 1);
    QCOMPARE(DM->adsmain->value(QStringLiteral("DateSt")).toDate(), expected);
    // Qt::ISODate gives yyyy-MM-dd, the form compared against DateSt in the file.
    QCOMPARE(count(QStringLiteral("select count(*) from main where GUID = 'A' and DateSt = '%1'"
                                  " and NumberSt = '%2'")
                       .arg(expected.toString(Qt::ISODate), stored ? s("105-1") : s("105"))),
             1);
}

void CodeEditingTest::refusedWriteIsReportedAndNothingHalfWritten_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("inEditor"); // the operation runs inside the article editor
    // Eight main-window commands run with no editor button clicked, plus two rows that click a
    // button inside the article editor.
    for (const char *cmd : {"dxBarButton15", "dxBarButton17", "dxBarButton18", "dxBarButton5",
                            "dxBarButton7", "dxBarButton6", "dxBarButton19", "dxBarButton16"})
        QTest::addRow("%s", cmd) << QString::fromLatin1(cmd) << false;
    QTest::addRow("point added in the article editor") << s("cxButton3") << true;
    QTest::addRow("sanction added in the article editor") << s("cxButton6") << true;
}

void CodeEditingTest::refusedWriteIsReportedAndNothingHalfWritten()
{
    QFETCH(QString, command);
    QFETCH(bool, inEditor);
    selectArticle("C");
    selectPoint("C2");
    const QString before = dump();
    const QStringList points = pointSeverities();
    const int articles = DM->adsmain->recordCount();
    // From here on the engine refuses every write, as it does for a file it may only read.
    DM->ADOConnection1.execScript(QStringLiteral("pragma query_only = 1"));

    // Every editor answers with a save, so each command goes as far as a write.
    answerPoints({s("3"), s("Пункт"), EditorDialog::SaveAndClose});
    answerSanctions({12, s("смертная казнь"), EditorDialog::SaveAndClose});
    Taddrecstat_frm::setExecHook([&](Taddrecstat_frm &f) {
        type(child<QLineEdit>(f, "numberEdit"), s("995"));
        // In the editor rows, the command name is the button clicked inside the article editor
        // that dxBarButton17 opens.
        if (inEditor)
            click(f, command.toLatin1().constData());
        return int(EditorDialog::SaveAndClose);
    });
    this->command(inEditor ? "dxBarButton17" : command.toLatin1().constData())->trigger();
    // Writes are allowed again at once, so only the command under test meets the refusal.
    DM->ADOConnection1.execScript(QStringLiteral("pragma query_only = 0"));

    // SQLite's refusal message contains "readonly"; at least one recorded message must carry it,
    // and the full record is printed when none does.
    const QStringList errors = Messages::recorded().filter(s("readonly"));
    QVERIFY2(!errors.isEmpty(), qPrintable(Messages::recorded().join(QLatin1Char('\n'))));
    QCOMPARE(dump(), before);
    // The lists show what the file holds, and no record is left half-edited.
    QCOMPARE(DM->adsmain->recordCount(), articles);
    QCOMPARE(DM->adsmain->value(QStringLiteral("NumberSt")), QVariant(s("158")));
    QCOMPARE(pointSeverities(), points);
    for (Dataset *d : {DM->adsmain, DM->adspunkt, DM->adsSankciy})
        QCOMPARE(d->state(), DatasetState::Browse);
}

QTEST_MAIN(CodeEditingTest)
#include "tst_codeediting.moc"
