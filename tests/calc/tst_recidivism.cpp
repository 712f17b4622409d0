// SPDX-License-Identifier: GPL-3.0-or-later
// Recidivism: the rule over a table of prior convictions, and the page that recomputes it
// whenever the new crime, "Реальное лишение свободы" or the list changes.

#include "calc/convictionlist.h"
#include "calc/convictionlistview.h"
#include "calc/form4.h"
#include "calc/recidivism.h"
#include "calc/recidivismpage.h"

#include "db/dm.h"
#include "platform/data/appfolder.h"
#include "platform/data/dataset.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/messages.h"
#include "reference/articlepointpicker.h"
#include "support/codefixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(ConvictionRow)

namespace {

const QString notDangerous = QStringLiteral("Рецидив не опасный");
const QString dangerous = QStringLiteral("Рецидив опасный");
const QString especially = QStringLiteral("Рецидив особо опасный");

// flags: R real deprivation of liberty, D execution deferred, J committed as a juvenile.
ConvictionRow prior(const char *heaviness, const char *flags = "R", const QDate &date = {})
{
    const QString f = QString::fromLatin1(flags);
    ConvictionRow r;
    r.date = date.isValid() ? date : QDate::currentDate().addYears(-1);
    r.article = QStringLiteral("301");
    r.heaviness = QString::fromUtf8(heaviness);
    r.deprivation = f.contains(QLatin1Char('R'));
    r.respite = f.contains(QLatin1Char('D'));
    r.infancy = f.contains(QLatin1Char('J'));
    return r;
}

QDate yearsAgo(int years, int days = 0)
{
    return QDate::currentDate().addYears(-years).addDays(-days);
}

} // namespace

class RecidivismTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rule_data();
    void rule();
    void expungedFollowsToday();

    void cleanup();
    void pageControls();
    void everyInputRecomputesAtOnce();
    void addAndEditGoThroughTheDialog();
    void commandsRecomputeEvenWhenNothingChanges();
    void copyButtonsAsk();

private:
    // The page over a small Code, for the tests of the page only: the rule's rows need none.
    void openPage();
    QString result() const
    {
        return page->findChild<QLabel *>(QStringLiteral("cxLabel18"))->text();
    }
    template <typename T> T *control(const char *name) const
    {
        T *w = page->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    void chooseArticle(const QString &number)
    {
        auto *box = control<QComboBox>("cxExtLookupComboBox1");
        box->setCurrentIndex(box->findText(number));
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TForm4> form;
    std::unique_ptr<RecidivismPage> page;
};

void RecidivismTest::rule_data()
{
    QTest::addColumn<QString>("newCrime");
    QTest::addColumn<bool>("real");
    QTest::addColumn<QList<ConvictionRow>>("priors");
    QTest::addColumn<QString>("expected");

    const QString grave = QStringLiteral("тяжкое");
    const QString worst = QStringLiteral("особо тяжкое");
    using Rows = QList<ConvictionRow>;
    const ConvictionRow medium = prior("средняя тяжесть");
    const ConvictionRow g = prior("тяжкое");
    const ConvictionRow e = prior("особо тяжкое");

    QTest::newRow("no priors") << grave << true << Rows{} << notDangerous;
    QTest::newRow("no priors, especially grave") << worst << true << Rows{} << notDangerous;
    QTest::newRow("grave after one especially grave, without real deprivation")
        << grave << false << Rows{e} << dangerous;
    QTest::newRow("grave after one especially grave, with it")
        << grave << true << Rows{e} << dangerous;
    QTest::newRow("grave after one grave") << grave << false << Rows{g} << dangerous;
    QTest::newRow("grave after two medium, real")
        << grave << true << Rows{medium, medium} << dangerous;
    QTest::newRow("grave after two medium, not real")
        << grave << false << Rows{medium, medium} << notDangerous;
    QTest::newRow("grave after one medium, real") << grave << true << Rows{medium} << notDangerous;
    QTest::newRow("grave after two grave, real") << grave << true << Rows{g, g} << especially;
    QTest::newRow("grave after two grave, not real") << grave << false << Rows{g, g} << dangerous;
    QTest::newRow("grave after grave and especially grave, real: G = 2")
        << grave << true << Rows{g, e} << especially;
    QTest::newRow("especially grave after one especially grave")
        << worst << false << Rows{e} << especially;
    QTest::newRow("especially grave after one grave") << worst << true << Rows{g} << notDangerous;
    QTest::newRow("especially grave after two grave") << worst << false << Rows{g, g} << especially;
    QTest::newRow("especially grave after many medium")
        << worst << true << Rows{medium, medium, medium} << notDangerous;
    QTest::newRow("medium new crime after anything")
        << QStringLiteral("средняя тяжесть") << true << Rows{e, e, g} << notDangerous;
    QTest::newRow("small new crime")
        << QStringLiteral("небольшая тяжесть") << true << Rows{e} << notDangerous;
    QTest::newRow("no severity shown") << QString() << true << Rows{e, e} << notDangerous;
    QTest::newRow("the new crime matches exactly")
        << QStringLiteral("Тяжкое") << true << Rows{e} << notDangerous;
    // Its expiry test knows no such category: in force on the conviction day only.
    QTest::newRow("priors are counted by containment")
        << worst << true << Rows{prior("особо тяжкое преступление", "R", yearsAgo(0))}
        << especially;
    QTest::newRow("... and expire as no category")
        << worst << true << Rows{prior("особо тяжкое преступление", "R", yearsAgo(0, 1))}
        << notDangerous;
    QTest::newRow("small priors never count")
        << grave << true << Rows{prior("небольшая тяжесть"), prior("небольшая тяжесть")}
        << notDangerous;

    // Exclusions: each row below would make it dangerous if it counted.
    QTest::newRow("deferred") << grave << true << Rows{prior("тяжкое", "RD")} << notDangerous;
    QTest::newRow("no real deprivation")
        << grave << true << Rows{prior("тяжкое", "")} << notDangerous;
    QTest::newRow("adult grave, last day in force")
        << grave << true << Rows{prior("тяжкое", "R", yearsAgo(6))} << dangerous;
    QTest::newRow("adult grave, expunged the day after")
        << grave << true << Rows{prior("тяжкое", "R", yearsAgo(6, 1))} << notDangerous;
    QTest::newRow("adult especially grave, 7 years on")
        << grave << true << Rows{prior("особо тяжкое", "R", yearsAgo(7))} << dangerous;
    QTest::newRow("juvenile grave, 3 years on")
        << grave << true << Rows{prior("тяжкое", "RJ", yearsAgo(3))} << dangerous;
    QTest::newRow("juvenile grave, expunged after 3 years")
        << grave << true << Rows{prior("тяжкое", "RJ", yearsAgo(3, 1))} << notDangerous;
    QTest::newRow("two grave, one expunged: not especially")
        << grave << true << Rows{g, prior("тяжкое", "R", yearsAgo(9))} << dangerous;
    QTest::newRow("a prior without a date stays in force") << grave << true << Rows{[] {
        ConvictionRow r = prior("тяжкое");
        r.date = QDate();
        return r;
    }()} << dangerous;
}

void RecidivismTest::rule()
{
    QFETCH(QString, newCrime);
    QFETCH(bool, real);
    QFETCH(QList<ConvictionRow>, priors);
    QFETCH(QString, expected);
    QCOMPARE(recidivism(newCrime, real, priors, QDate::currentDate()), expected);
}

void RecidivismTest::expungedFollowsToday()
{
    // The stored flags are stale both ways; the rule rewrites them.
    ConvictionRow old = prior("тяжкое", "R", QDate(2010, 5, 5));
    ConvictionRow recent = prior("тяжкое", "R", QDate(2019, 5, 5));
    recent.expunged = true;
    QList<ConvictionRow> rows{old, recent};
    QCOMPARE(recidivism(QStringLiteral("тяжкое"), true, rows, QDate(2020, 1, 1)), dangerous);
    QVERIFY(rows[0].expunged);
    QVERIFY(!rows[1].expunged);
    // Years later the second one is gone too.
    QCOMPARE(recidivism(QStringLiteral("тяжкое"), true, rows, QDate(2025, 5, 6)), notDangerous);
    QVERIFY(rows[1].expunged);
}

void RecidivismTest::openPage()
{
    Messages::startRecording();
    dir = std::make_unique<QTemporaryDir>();
    CodeFixture::write(dir->path());
    setAppFolder(dir->path());
    dm = std::make_unique<TDM>();
    form = std::make_unique<TForm4>(dm.get());
    page = std::make_unique<RecidivismPage>(dm.get());
    page->setConvictionDialog(form.get());
    page->resize(900, 600);
}

void RecidivismTest::cleanup()
{
    TForm4::setExecHook({});
    if (!dm)
        return;
    page.reset();
    form.reset();
    dm.reset();
    QCOMPARE(Messages::recorded(), QStringList());
    Messages::stopRecording();
}

void RecidivismTest::pageControls()
{
    openPage();
    const QList<std::pair<const char *, const char *>> buttons = {
        {"cxButton7", "Добавить"},
        {"cxButton8", "Редактировать"},
        {"cxButton9", "Удалить"},
        {"cxButton15", "Копировать из характеристики"},
        {"cxButton16", "Копировать в характеристику"},
    };
    for (const auto &[name, caption] : buttons)
        QCOMPARE(control<QPushButton>(name)->text(), QString::fromUtf8(caption));
    control<QComboBox>("cxExtLookupComboBox1");
    QVERIFY(!control<QComboBox>("cxExtLookupComboBox2")->isEnabled());
    control<QWidget>("cxDBTextEdit1");
    QCOMPARE(control<QCheckBox>("cxCheckBox10")->text(),
             QStringLiteral("Реальное лишение свободы"));
    QCOMPARE(result(), QStringLiteral("Результат рецидива"));

    auto *list = control<ConvictionListView>("cxGrid6TableView1");
    QStringList captions;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        captions.append(list->model()->headerData(c, Qt::Horizontal).toString());
    QCOMPARE(captions,
             (QStringList{
                 QStringLiteral("Дата осуждения"), QStringLiteral("Статья УК РФ"),
                 QStringLiteral("Пункт статьи"), QStringLiteral("Тяжесть преступления"),
                 QStringLiteral("Реальное лишение свободы"), QStringLiteral("Несовершенолетний"),
                 QStringLiteral("Отсрочка исполнения"), QStringLiteral("Судимость погашена")}));
    QCOMPARE(list->header()->contextMenuPolicy(), Qt::CustomContextMenu);
    QStringList menu;
    for (QAction *a : list->actions())
        menu.append(a->text());
    QCOMPARE(menu, (QStringList{QStringLiteral("Добавить"), QStringLiteral("Редактировать"),
                                QStringLiteral("Удалить")}));
}

void RecidivismTest::everyInputRecomputesAtOnce()
{
    openPage();
    ConvictionList *list = page->convictions();
    list->setRows({prior("тяжкое"), prior("тяжкое"), prior("тяжкое", "R", QDate(2001, 1, 1))});

    // 301 has no category yet: choosing it recomputes, and rewrites the expunged column.
    chooseArticle(QStringLiteral("301"));
    QCOMPARE(result(), notDangerous);
    QCOMPARE(list->data(list->index(2, ConvictionRow::Expunged), Qt::CheckStateRole),
             QVariant(Qt::Checked));

    // The Code gives it one on the reference page: the result follows at once.
    QVERIFY(dm->adsmain->locate(QStringLiteral("GUID"), QStringLiteral("G")));
    dm->adsmain->edit();
    dm->adsmain->setValue(QStringLiteral("Tyajest"), QStringLiteral("тяжкое"));
    dm->adsmain->post();
    QCOMPARE(result(), dangerous);

    control<QCheckBox>("cxCheckBox10")->setChecked(true);
    QCOMPARE(result(), especially);
    control<QCheckBox>("cxCheckBox10")->setChecked(false);
    QCOMPARE(result(), dangerous);
    control<QCheckBox>("cxCheckBox10")->setChecked(true);

    // Deleting the focused row.
    auto *view = control<ConvictionListView>("cxGrid6TableView1");
    view->setCurrentIndex(list->index(0, 0));
    control<QPushButton>("cxButton9")->click();
    QCOMPARE(list->rowCount(), 2);
    QCOMPARE(result(), dangerous);

    // A point of another article: especially grave, one grave prior left.
    chooseArticle(QStringLiteral("105"));
    QCOMPARE(result(), notDangerous);
    list->insertTop(prior("тяжкое"));
    auto *point = control<QComboBox>("cxExtLookupComboBox2");
    point->setCurrentIndex(1);
    QCOMPARE(result(), especially);
}

void RecidivismTest::addAndEditGoThroughTheDialog()
{
    openPage();
    chooseArticle(QStringLiteral("105")); // especially grave
    QCOMPARE(result(), notDangerous);
    ConvictionList *list = page->convictions();
    list->setRows({prior("небольшая тяжесть")});

    // Add: the dialog's article 105 with real deprivation.
    TForm4::setExecHook([](TForm4 &f) {
        f.findChild<DateEdit *>(QStringLiteral("cxDateEdit1"))->setDate(yearsAgo(2));
        auto *article = f.findChild<QComboBox *>(QStringLiteral("cxExtLookupComboBox1"));
        article->setCurrentIndex(article->findText(QStringLiteral("105")));
        f.findChild<QCheckBox *>(QStringLiteral("cxCheckBox1"))->setChecked(true);
        f.findChild<QAction *>(QStringLiteral("dxBarButton1"))->trigger();
        return f.result();
    });
    control<QPushButton>("cxButton7")->click();
    QCOMPARE(list->rowCount(), 2);
    QCOMPARE(list->row(0).article, QStringLiteral("105"));
    QCOMPARE(list->row(0).heaviness, QStringLiteral("особо тяжкое"));
    QCOMPARE(result(), especially);

    // Edit the lower row through a double-click: it moves to the top, as edited.
    auto *view = control<ConvictionListView>("cxGrid6TableView1");
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    ConvictionRow loaded;
    TForm4::setExecHook([&loaded](TForm4 &f) {
        loaded = f.conviction();
        f.findChild<QCheckBox *>(QStringLiteral("cxCheckBox3"))->setChecked(true);
        return int(QDialog::Accepted);
    });
    const QRect lower = view->visualRect(list->index(1, 1));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, lower.center());
    QCOMPARE(loaded.date, yearsAgo(1));
    QCOMPARE(list->rowCount(), 2);
    QCOMPARE(list->row(0).heaviness, QString()); // 301 has no category in the Code
    QVERIFY(list->row(0).respite);
    QCOMPARE(list->row(1).article, QStringLiteral("105"));
    QCOMPARE(result(), especially);

    // Edit the especially grave one: deferred now, it no longer counts.
    view->setCurrentIndex(list->index(1, 0));
    control<QPushButton>("cxButton8")->click();
    QCOMPARE(list->row(0).article, QStringLiteral("105"));
    QVERIFY(list->row(0).respite);
    QCOMPARE(result(), notDangerous);
}

void RecidivismTest::commandsRecomputeEvenWhenNothingChanges()
{
    openPage();
    ConvictionList *list = page->convictions();
    const auto staleRows = [list] {
        ConvictionRow stale = prior("тяжкое", "R", QDate(2001, 1, 1));
        list->setRows({stale});
    };
    const auto expunged = [list] { return list->row(0).expunged; };
    TForm4::setExecHook([](TForm4 &) { return int(QDialog::Rejected); });

    staleRows();
    control<QPushButton>("cxButton7")->click();
    QCOMPARE(list->rowCount(), 1);
    QVERIFY(expunged());
    QCOMPARE(result(), notDangerous);

    staleRows();
    control<QPushButton>("cxButton8")->click(); // cancelled
    QVERIFY(expunged());

    staleRows();
    auto *view = control<ConvictionListView>("cxGrid6TableView1");
    view->setCurrentIndex(QModelIndex());
    control<QPushButton>("cxButton8")->click(); // no focused row
    QVERIFY(expunged());
    control<QPushButton>("cxButton9")->click(); // nothing to delete
    QCOMPARE(list->rowCount(), 1);
}

void RecidivismTest::copyButtonsAsk()
{
    openPage();
    QSignalSpy from(page.get(), &RecidivismPage::copyFromProfileRequested);
    QSignalSpy to(page.get(), &RecidivismPage::copyToProfileRequested);
    control<QPushButton>("cxButton15")->click();
    QCOMPARE(from.count(), 1);
    QCOMPARE(to.count(), 0);
    control<QPushButton>("cxButton16")->click();
    QCOMPARE(to.count(), 1);
}

QTEST_MAIN(RecidivismTest)
#include "tst_recidivism.moc"
