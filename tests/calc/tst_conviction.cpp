// SPDX-License-Identifier: GPL-3.0-or-later
// A prior conviction: the in-force test, the list both pages show, the copy between
// lists, and the dialog through which rows are added and edited.

#include "calc/convictionlist.h"
#include "calc/convictionrow.h"
#include "calc/form4.h"

#include "db/dm.h"
#include "platform/data/appfolder.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/messages.h"
#include "reference/articlepointpicker.h"
#include "support/codefixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

ConvictionRow conviction(const char *article, const QDate &date, const char *heaviness = "тяжкое")
{
    ConvictionRow r;
    r.date = date;
    r.article = QString::fromUtf8(article);
    r.heaviness = QString::fromUtf8(heaviness);
    r.deprivation = true;
    return r;
}

QStringList captions()
{
    QStringList list;
    for (int c = 0; c < ConvictionRow::ColumnCount; ++c)
        list.append(QStringLiteral("c%1").arg(c));
    return list;
}

QStringList articles(const ConvictionList &list)
{
    QStringList a;
    for (const ConvictionRow &r : list.rows())
        a.append(r.article);
    return a;
}

} // namespace

class ConvictionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void inForce_data();
    void inForce();
    void listShowsRowsReadOnly();
    void copyReversesAndKeepsExpunged();
    void dialogControlsAndCommands();
    void addReturnsWhatTheDialogHolds();
    void cancelReturnsNothing();
    void editLoadsTheRowByShownText();
    void saveWithoutDateIsRefused();

private:
    void openDialog();

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TForm4> form;
};

void ConvictionTest::inForce_data()
{
    QTest::addColumn<QString>("heaviness");
    QTest::addColumn<bool>("juvenile");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("lastDayInForce");

    const QDate d(2020, 3, 10);
    struct Case {
        const char *heaviness;
        int adult;
        int juvenile;
    };
    const Case cases[] = {{"небольшая тяжесть", 3, 1},
                          {"средняя тяжесть", 3, 1},
                          {"тяжкое", 6, 3},
                          {"особо тяжкое", 8, 3}};
    for (const Case &c : cases) {
        QTest::addRow("%s, adult", c.heaviness)
            << QString::fromUtf8(c.heaviness) << false << d << d.addYears(c.adult);
        QTest::addRow("%s, juvenile", c.heaviness)
            << QString::fromUtf8(c.heaviness) << true << d << d.addYears(c.juvenile);
    }
    QTest::newRow("29 February, the expiry year has none")
        << QStringLiteral("средняя тяжесть") << false << QDate(2016, 2, 29) << QDate(2019, 2, 28);
    QTest::newRow("29 February into a leap year")
        << QStringLiteral("особо тяжкое") << false << QDate(2016, 2, 29) << QDate(2024, 2, 29);
    QTest::newRow("an unknown text: expunged from the next day")
        << QStringLiteral("Тяжкое") << false << d << d;
    QTest::newRow("no severity") << QString() << true << d << d;
    QTest::newRow("a category inside a longer text is no category")
        << QStringLiteral("особо тяжкое преступление") << false << d << d;
}

void ConvictionTest::inForce()
{
    QFETCH(QString, heaviness);
    QFETCH(bool, juvenile);
    QFETCH(QDate, date);
    QFETCH(QDate, lastDayInForce);

    QVERIFY(calc_sudimost1(heaviness, juvenile, date, date));
    QVERIFY(calc_sudimost1(heaviness, juvenile, lastDayInForce.addDays(-1), date));
    QVERIFY(calc_sudimost1(heaviness, juvenile, lastDayInForce, date));
    QVERIFY(!calc_sudimost1(heaviness, juvenile, lastDayInForce.addDays(1), date));
}

void ConvictionTest::listShowsRowsReadOnly()
{
    ConvictionList list(captions());
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);

    ConvictionRow first = conviction("105", QDate(2020, 3, 1), "особо тяжкое");
    first.point = QStringLiteral("2");
    first.respite = true;
    list.insertTop(first);
    list.insertTop(conviction("158", QDate()));
    QCOMPARE(articles(list), (QStringList{QStringLiteral("158"), QStringLiteral("105")}));
    QCOMPARE(list.headerData(3, Qt::Horizontal).toString(), QStringLiteral("c3"));
    QCOMPARE(list.columnCount(), 8);

    const auto cell = [&list](int row, int column, int role = Qt::DisplayRole) {
        return list.data(list.index(row, column), role);
    };
    QCOMPARE(cell(1, ConvictionRow::Date).toString(), QStringLiteral("01.03.2020"));
    QCOMPARE(cell(0, ConvictionRow::Date).toString(), QString());
    QCOMPARE(cell(1, ConvictionRow::Point).toString(), QStringLiteral("2"));
    QCOMPARE(cell(1, ConvictionRow::Heaviness).toString(), QStringLiteral("особо тяжкое"));
    QCOMPARE(cell(1, ConvictionRow::Deprivation, Qt::CheckStateRole), QVariant(Qt::Checked));
    QCOMPARE(cell(1, ConvictionRow::Infancy, Qt::CheckStateRole), QVariant(Qt::Unchecked));
    QCOMPARE(cell(1, ConvictionRow::Respite, Qt::CheckStateRole), QVariant(Qt::Checked));
    QVERIFY(!(list.flags(list.index(1, ConvictionRow::Respite)) &
              (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)));

    list.setExpunged(1, true);
    QCOMPARE(cell(1, ConvictionRow::Expunged, Qt::CheckStateRole), QVariant(Qt::Checked));
    list.removeAt(0);
    list.removeAt(5); // no such row: nothing happens
    QCOMPARE(articles(list), QStringList{QStringLiteral("105")});
    list.clear();
    QCOMPARE(list.rowCount(), 0);
}

void ConvictionTest::copyReversesAndKeepsExpunged()
{
    ConvictionList from(captions());
    ConvictionList to(captions());
    ConvictionRow expunged = conviction("1", QDate(2001, 1, 1));
    expunged.expunged = true;
    from.setRows({expunged, conviction("2", QDate(2002, 2, 2)), conviction("3", QDate())});
    to.insertTop(conviction("old", QDate(2010, 1, 1)));

    copyConvictions(from, to);
    QCOMPARE(articles(to),
             (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    QVERIFY(to.row(2).expunged);
    QCOMPARE(to.row(2), expunged);
    QCOMPARE(from.rowCount(), 3);

    // A list copied onto itself keeps its rows.
    copyConvictions(to, to);
    QCOMPARE(to.rowCount(), 3);
}

void ConvictionTest::openDialog()
{
    Messages::startRecording();
    dir = std::make_unique<QTemporaryDir>();
    CodeFixture::write(dir->path());
    setAppFolder(dir->path());
    dm = std::make_unique<TDM>();
    form = std::make_unique<TForm4>(dm.get());
}

void ConvictionTest::dialogControlsAndCommands()
{
    openDialog();
    QCOMPARE(form->objectName(), QStringLiteral("Form4"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Добавление / редактирование"));
    for (const char *name : {"cxDateEdit1", "cxExtLookupComboBox1", "cxExtLookupComboBox2",
                             "cxLabel3", "cxDBLabel1", "cxCheckBox1", "cxCheckBox2", "cxCheckBox3"})
        QVERIFY2(form->findChild<QWidget *>(QString::fromLatin1(name)), name);
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("cxLabel3"))->text(),
             QStringLiteral("Пункт"));
    QCOMPARE(form->findChild<QCheckBox *>(QStringLiteral("cxCheckBox1"))->text(),
             QStringLiteral("реальное лишение свободы"));
    QCOMPARE(form->findChild<QCheckBox *>(QStringLiteral("cxCheckBox2"))->text(),
             QStringLiteral("несовершенолетие"));
    QCOMPARE(form->findChild<QCheckBox *>(QStringLiteral("cxCheckBox3"))->text(),
             QStringLiteral("отсрочка исполнения приговора"));

    const auto *bar = form->findChild<QMenuBar *>();
    QVERIFY(bar);
    QStringList menus;
    for (QAction *a : bar->actions())
        menus.append(a->text());
    QCOMPARE(menus, (QStringList{QStringLiteral("Файл"), QStringLiteral("Помощь")}));
    const auto *tools = form->findChild<QToolBar *>();
    QCOMPARE(tools->windowTitle(), QStringLiteral("Меню"));
    QCOMPARE(tools->actions().size(), 1);
    QCOMPARE(tools->actions().first()->text(), QStringLiteral("Сохранить и закрыть"));
    QCOMPARE(tools->actions().first()->toolTip(), QStringLiteral("Сохранить и закрыть"));
    Messages::stopRecording();
}

void ConvictionTest::addReturnsWhatTheDialogHolds()
{
    openDialog();
    TForm4::setExecHook([](TForm4 &f) {
        f.findChild<DateEdit *>(QStringLiteral("cxDateEdit1"))->setDate(QDate(2021, 5, 6));
        auto *article = f.findChild<QComboBox *>(QStringLiteral("cxExtLookupComboBox1"));
        article->setCurrentIndex(article->findText(QStringLiteral("158")));
        auto *point = f.findChild<QComboBox *>(QStringLiteral("cxExtLookupComboBox2"));
        point->setCurrentIndex(point->findText(QStringLiteral("2")));
        f.findChild<QCheckBox *>(QStringLiteral("cxCheckBox2"))->setChecked(true);
        f.findChild<QAction *>(QStringLiteral("dxBarButton1"))->trigger();
        return f.result();
    });
    const std::optional<ConvictionRow> row = form->addConviction();
    QVERIFY(row);
    QCOMPARE(row->date, QDate(2021, 5, 6));
    QCOMPARE(row->article, QStringLiteral("158"));
    QCOMPARE(row->point, QStringLiteral("2"));
    QCOMPARE(row->heaviness, QStringLiteral("средняя тяжесть"));
    QVERIFY(!row->deprivation);
    QVERIFY(row->infancy);
    QVERIFY(!row->respite);
    QVERIFY(!row->expunged);

    // The next use starts from what the last one left.
    TForm4::setExecHook([](TForm4 &) { return int(QDialog::Accepted); });
    QCOMPARE(form->addConviction(), row);
    TForm4::setExecHook({});
    QCOMPARE(Messages::recorded(), QStringList());
    Messages::stopRecording();
}

void ConvictionTest::cancelReturnsNothing()
{
    openDialog();
    TForm4::setExecHook([](TForm4 &f) {
        f.findChild<DateEdit *>(QStringLiteral("cxDateEdit1"))->setDate(QDate(2021, 5, 6));
        f.findChild<QAction *>(QStringLiteral("dxBarButton2"))->trigger();
        return f.result();
    });
    QVERIFY(!form->addConviction());
    QVERIFY(!form->editConviction(conviction("105", QDate(2000, 1, 1))));
    TForm4::setExecHook({});
    Messages::stopRecording();
}

void ConvictionTest::editLoadsTheRowByShownText()
{
    openDialog();
    ConvictionRow stored = conviction("105", QDate(2019, 1, 2), "устаревшая тяжесть");
    stored.point = QStringLiteral("2");
    stored.respite = true;
    stored.infancy = true;
    stored.expunged = true;

    ConvictionRow seen;
    TForm4::setExecHook([&seen](TForm4 &f) {
        seen = f.conviction();
        return int(QDialog::Accepted);
    });
    const std::optional<ConvictionRow> row = form->editConviction(stored);
    QVERIFY(row);
    QCOMPARE(seen, *row);
    QCOMPARE(row->date, stored.date);
    QCOMPARE(row->article, QStringLiteral("105"));
    QCOMPARE(row->point, QStringLiteral("2"));
    // The severity follows the pickers, not the stored text.
    QCOMPARE(row->heaviness, QStringLiteral("особо тяжкое"));
    QVERIFY(row->deprivation && row->infancy && row->respite);
    QVERIFY(!row->expunged);

    // A row whose article the Code no longer has: nothing chosen, no severity.
    const std::optional<ConvictionRow> orphan =
        form->editConviction(conviction("999", QDate(2019, 1, 2)));
    QVERIFY(orphan);
    QCOMPARE(orphan->article, QString());
    QCOMPARE(orphan->point, QString());
    QCOMPARE(orphan->heaviness, QString());
    TForm4::setExecHook({});
    Messages::stopRecording();
}

void ConvictionTest::saveWithoutDateIsRefused()
{
    openDialog();
    bool stillOpen = false;
    TForm4::setExecHook([&stillOpen](TForm4 &f) {
        f.findChild<DateEdit *>(QStringLiteral("cxDateEdit1"))->clear();
        f.findChild<QAction *>(QStringLiteral("dxBarButton1"))->trigger();
        stillOpen = f.result() != QDialog::Accepted;
        // The user gives the date and saves again.
        f.findChild<DateEdit *>(QStringLiteral("cxDateEdit1"))->setDate(QDate(2022, 2, 2));
        f.findChild<QAction *>(QStringLiteral("dxBarButton1"))->trigger();
        return f.result();
    });
    const std::optional<ConvictionRow> row = form->addConviction();
    QVERIFY(stillOpen);
    QCOMPARE(Messages::recorded(), QStringList{QStringLiteral("Укажите дату осуждения.")});
    QVERIFY(row);
    QCOMPARE(row->date, QDate(2022, 2, 2));
    TForm4::setExecHook({});
    Messages::stopRecording();
}

QTEST_MAIN(ConvictionTest)
#include "tst_conviction.moc"
