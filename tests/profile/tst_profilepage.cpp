// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/convictionlist.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/popupedit.h"
#include "profile/characteristicscatalogue.h"
#include "profile/characteristicslist.h"
#include "profile/profilepage.h"
#include "profile/stdate.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace {

const QDate kToday(2024, 6, 15);

ConvictionRow conviction(const QString &article, const QDate &date,
                         const QString &heaviness = QStringLiteral("средняя тяжесть"))
{
    ConvictionRow row;
    row.date = date;
    row.article = article;
    row.point = QStringLiteral("1");
    row.heaviness = heaviness;
    row.deprivation = true;
    return row;
}

PersonProfile fullProfile()
{
    PersonProfile p;
    p.name = QStringLiteral("Иван");
    p.lastname = QStringLiteral("Петров");
    p.patronymic = QStringLiteral("Сергеевич");
    p.registrationAddress = QStringLiteral("г. Москва");
    p.registrationDate = QDate(2001, 3, 5);
    p.resideAddress = QStringLiteral("г. Тула");
    p.resideDate = QDate(2010, 11, 17);
    p.bdate = QStringLiteral("\?\?/03/1980");
    p.sex = QStringLiteral("Женскии");
    p.inMarriage = true;
    p.inMarriageYears = QStringLiteral("12");
    p.liveTogether = true;
    p.criminalOnus = true;
    p.administrativeOnus = true;
    p.working = true;
    p.salary = 15000.5;
    ConvictionRow first = conviction(QStringLiteral("158"), QDate(2020, 3, 10));
    first.expunged = true;
    p.convictions = {first,
                     conviction(QStringLiteral("105"), QDate(), QStringLiteral("особо тяжкое"))};
    p.characteristics = {{QStringLiteral("По месту жительства"), QStringLiteral("положительно")},
                         {QStringLiteral("По месту работы"), QString()}};
    return p;
}

} // namespace

class TestProfilePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void controlsAsTheyStart_data();
    void controlsAsTheyStart();
    void listsAsTheyStart();
    void checkBoxesEnableTheirCompanions_data();
    void checkBoxesEnableTheirCompanions();
    void profileComesBackFromTheControls();
    void sexTextNamingNoItem();
    void addedAndEditedRowsGoFirst();
    void cancelledDialogChangesNothing();
    void deleteTakesTheCurrentRow();
    void expungedAgainstToday_data();
    void expungedAgainstToday();
    void copyCommandsAskTheWindow();
    void copyGivesTheRowsInReverseOrder();
    void catalogueReloadKeepsAnswers();
    void answerDropDownOffersTheVariants();
    void birthDateDropDown();
    void unreadableBirthDateKeepsTheText();

private:
    template <typename T> T *child(const char *name) const
    {
        T *found = m_page->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    void clickOnRow(int row);

    std::unique_ptr<ProfilePage> m_page;
    std::unique_ptr<QAbstractItemModelTester> m_convictionTester;
    std::unique_ptr<QAbstractItemModelTester> m_characteristicTester;
    // What the conviction dialog answers, and what it was given.
    std::optional<ConvictionRow> m_answer;
    QList<std::optional<ConvictionRow>> m_asked;
};

void TestProfilePage::init()
{
    Messages::startRecording();
    m_page = std::make_unique<ProfilePage>();
    m_page->setToday([] { return kToday; });
    m_page->setConvictionPrompt([this](const std::optional<ConvictionRow> &row) {
        m_asked.append(row);
        return m_answer;
    });
    m_convictionTester = std::make_unique<QAbstractItemModelTester>(
        m_page->convictions(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_characteristicTester = std::make_unique<QAbstractItemModelTester>(
        m_page->characteristics(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_answer.reset();
    m_asked.clear();
    m_page->resize(1000, 700);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestProfilePage::cleanup()
{
    m_convictionTester.reset();
    m_characteristicTester.reset();
    m_page.reset();
    Messages::stopRecording();
}

void TestProfilePage::clickOnRow(int row)
{
    auto *view = child<QTreeView>("cxGridTableView2");
    view->setCurrentIndex(m_page->convictions()->index(row, 0));
}

void TestProfilePage::controlsAsTheyStart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    const auto row = [](const char *name, const char *caption, bool enabled = true) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption) << enabled;
    };
    row("cxLabel3", "Дата рождения");
    row("cxCheckBox2", "Сожительствует");
    row("cxCheckBox1", "Состоит в браке");
    row("cxLabel4", "Сколько лет в браке", false);
    row("cxCheckBox3", "Работает");
    row("cxLabel5", "Размер зарплаты", false);
    row("cxCheckBox5", "Привлекался  ранее к административной ответственности");
    row("cxCheckBox4", "Привлекался ранее к уголовной ответственности");
    row("registrationDateLabel", "Дата ");
    row("resideDateLabel", "Дата ");
    row("cxButton10", "Добавить");
    row("cxButton11", "Редактировать");
    row("cxButton12", "Удалить");
    row("cxButton13", "Копировать из рецидива");
    row("cxButton14", "Копировать в рецидив");
    row("convictionGroup", " Судимости ");
    row("characteristicsGroup", " Характеристики ");
}

void TestProfilePage::controlsAsTheyStart()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QWidget *w = m_page->findChild<QWidget *>(name);
    QVERIFY(w);
    QString text;
    if (auto *l = qobject_cast<QLabel *>(w))
        text = l->text();
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        text = b->text();
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        text = g->title();
    QCOMPARE(text, caption);
    QCOMPARE(w->isEnabled(), enabled);
    if (auto *box = qobject_cast<QCheckBox *>(w))
        QVERIFY(!box->isChecked());
}

void TestProfilePage::listsAsTheyStart()
{
    auto *sex = child<QComboBox>("cxComboBox1");
    QCOMPARE(sex->count(), 2);
    QCOMPARE(sex->itemText(0), QStringLiteral("Мужской"));
    QCOMPARE(sex->itemText(1), QStringLiteral("Женскии"));
    QCOMPARE(sex->currentText(), QStringLiteral("Мужской"));
    QCOMPARE(child<QLineEdit>("cxTextEdit1")->text(), QStringLiteral("0"));
    QVERIFY(!child<QLineEdit>("cxTextEdit1")->isEnabled());
    QVERIFY(!child<QDoubleSpinBox>("cxCurrencyEdit1")->isEnabled());
    QCOMPARE(m_page->profile(), PersonProfile());

    const QStringList convictionCaptions = {"дата осуждения",
                                            "Статья",
                                            "Пункт",
                                            "тяжесть преступления",
                                            "Реальное лишение свободы",
                                            "несовершенолетие",
                                            "отсрочка исполнения",
                                            "Судимость погашена"};
    auto *convictions = child<QTreeView>("cxGridTableView2");
    QCOMPARE(convictions->model()->columnCount(), 8);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(convictions->model()->headerData(i, Qt::Horizontal).toString(),
                 convictionCaptions.at(i));
    auto *characteristics = child<QTableView>("TableView1");
    QCOMPARE(characteristics->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Наименование характеристики"));
    QCOMPARE(characteristics->model()->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("Как харектиризуется"));
    QVERIFY(!child<QComboBox>("cxComboBox5")->isVisible());
}

void TestProfilePage::checkBoxesEnableTheirCompanions_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("label");
    QTest::newRow("married: the years") << "cxCheckBox1"
                                        << "cxTextEdit1"
                                        << "cxLabel4";
    QTest::newRow("working: the salary") << "cxCheckBox3"
                                         << "cxCurrencyEdit1"
                                         << "cxLabel5";
}

void TestProfilePage::checkBoxesEnableTheirCompanions()
{
    QFETCH(QString, box);
    QFETCH(QString, edit);
    QFETCH(QString, label);
    auto *check = m_page->findChild<QCheckBox *>(box);
    QWidget *editor = m_page->findChild<QWidget *>(edit);
    QWidget *caption = m_page->findChild<QWidget *>(label);
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
    QVERIFY(check->isChecked());
    QVERIFY(editor->isEnabled() && caption->isEnabled());
    QVERIFY(child<QLabel>("cxLabel3")->isEnabled());
    check->setChecked(false);
    QVERIFY(!editor->isEnabled() && !caption->isEnabled());
    // Opening a profile runs the same rule.
    m_page->setProfile(fullProfile());
    QVERIFY(editor->isEnabled() && caption->isEnabled());
    m_page->setProfile(PersonProfile());
    QVERIFY(!editor->isEnabled() && !caption->isEnabled());
}

void TestProfilePage::profileComesBackFromTheControls()
{
    const PersonProfile p = fullProfile();
    m_page->setProfile(p);
    QCOMPARE(m_page->profile(), p);
    QCOMPARE(child<PopupEdit>("cxPopupEdit1")->text(), p.bdate);
    QCOMPARE(child<DateEdit>("cxDateEdit8")->text(), QStringLiteral("05.03.2001"));
    QCOMPARE(child<QLineEdit>("cxTextEdit1")->text(), QStringLiteral("12"));
    QCOMPARE(child<QDoubleSpinBox>("cxCurrencyEdit1")->text(), QStringLiteral("15000,50"));
    QCOMPARE(m_page->convictions()->index(0, ConvictionRow::Date).data().toString(),
             QStringLiteral("10.03.2020"));
    // Opening another profile replaces everything, the lists included.
    m_page->setProfile(PersonProfile());
    QCOMPARE(m_page->profile(), PersonProfile());
}

void TestProfilePage::sexTextNamingNoItem()
{
    PersonProfile p;
    p.sex = QString();
    m_page->setProfile(p);
    QCOMPARE(child<QComboBox>("cxComboBox1")->currentText(), QString());
    QCOMPARE(m_page->profile().sex, QString());
    p.sex = QStringLiteral("иное");
    m_page->setProfile(p);
    QCOMPARE(m_page->profile().sex, QStringLiteral("иное"));
}

void TestProfilePage::addedAndEditedRowsGoFirst()
{
    const ConvictionRow a = conviction(QStringLiteral("A"), QDate(2020, 1, 1));
    const ConvictionRow b = conviction(QStringLiteral("B"), QDate(2023, 1, 1));
    m_answer = a;
    child<QPushButton>("cxButton10")->click();
    m_answer = b;
    child<QPushButton>("cxButton10")->click();
    QCOMPARE(m_asked, (QList<std::optional<ConvictionRow>>{std::nullopt, std::nullopt}));
    QCOMPARE(m_page->convictions()->rowCount(), 2);
    QCOMPARE(m_page->convictions()->row(0).article, QStringLiteral("B"));
    QCOMPARE(m_page->convictions()->row(1).article, QStringLiteral("A"));
    QVERIFY(m_page->convictions()->row(1).expunged); // 3 years from 2020 ran out
    QVERIFY(!m_page->convictions()->row(0).expunged);

    // Editing A by the button: the dialog gets A, the answer goes first, expunged anew.
    ConvictionRow changed = a;
    changed.date = QDate(2022, 1, 1);
    m_answer = changed;
    clickOnRow(1);
    child<QPushButton>("cxButton11")->click();
    QCOMPARE(m_asked.last()->article, QStringLiteral("A"));
    QCOMPARE(m_asked.last()->date, a.date);
    QCOMPARE(m_page->convictions()->rows().size(), 2);
    QCOMPARE(m_page->convictions()->row(0).date, QDate(2022, 1, 1));
    QVERIFY(!m_page->convictions()->row(0).expunged);
    QCOMPARE(m_page->convictions()->row(1).article, QStringLiteral("B"));

    // The same by a double-click on B.
    m_answer = b;
    auto *view = child<QTreeView>("cxGridTableView2");
    const QRect cell = view->visualRect(m_page->convictions()->index(1, 1));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(m_asked.size(), 4);
    QCOMPARE(m_asked.last()->article, QStringLiteral("B"));
    QCOMPARE(m_page->convictions()->row(0).article, QStringLiteral("B"));
    QCOMPARE(m_page->convictions()->row(1).article, QStringLiteral("A"));
}

void TestProfilePage::cancelledDialogChangesNothing()
{
    PersonProfile p;
    p.convictions = {conviction(QStringLiteral("A"), QDate(2020, 1, 1)),
                     conviction(QStringLiteral("B"), QDate(2021, 1, 1))};
    m_page->setProfile(p);
    m_answer.reset();
    child<QPushButton>("cxButton10")->click();
    clickOnRow(1);
    child<QPushButton>("cxButton11")->click();
    QCOMPARE(m_asked.size(), 2);
    QCOMPARE(m_page->convictions()->rows(), p.convictions);
}

void TestProfilePage::deleteTakesTheCurrentRow()
{
    // With nothing to edit or delete, nothing happens and nobody is asked.
    child<QPushButton>("cxButton11")->click();
    child<QPushButton>("cxButton12")->click();
    QVERIFY(m_asked.isEmpty());

    PersonProfile p;
    p.convictions = {conviction(QStringLiteral("A"), QDate(2020, 1, 1)),
                     conviction(QStringLiteral("B"), QDate(2021, 1, 1)),
                     conviction(QStringLiteral("C"), QDate(2022, 1, 1))};
    m_page->setProfile(p);
    child<QPushButton>("cxButton12")->click(); // no current row yet
    QCOMPARE(m_page->convictions()->rowCount(), 3);
    clickOnRow(1);
    child<QPushButton>("cxButton12")->click();
    QCOMPARE(m_page->convictions()->rows(),
             (QList<ConvictionRow>{p.convictions[0], p.convictions[2]}));
    QVERIFY(Messages::recorded().isEmpty()); // no confirmation
}

void TestProfilePage::expungedAgainstToday_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("expunged");
    // Moderate gravity: three years.
    QTest::newRow("expires today") << kToday.addYears(-3) << false;
    QTest::newRow("expired yesterday") << kToday.addYears(-3).addDays(-1) << true;
    QTest::newRow("no date") << QDate() << false;
}

void TestProfilePage::expungedAgainstToday()
{
    QFETCH(QDate, date);
    QFETCH(bool, expunged);
    m_answer = conviction(QStringLiteral("158"), date);
    child<QPushButton>("cxButton10")->click();
    QCOMPARE(m_page->convictions()->row(0).expunged, expunged);
    QCOMPARE(m_page->convictions()->index(0, ConvictionRow::Expunged).data(Qt::CheckStateRole),
             QVariant(expunged ? Qt::Checked : Qt::Unchecked));
}

void TestProfilePage::copyCommandsAskTheWindow()
{
    QSignalSpy from(m_page.get(), &ProfilePage::copyFromRecidivismRequested);
    QSignalSpy to(m_page.get(), &ProfilePage::copyToRecidivismRequested);
    child<QPushButton>("cxButton13")->click();
    QCOMPARE(from.size(), 1);
    QCOMPARE(to.size(), 0);
    child<QPushButton>("cxButton14")->click();
    QCOMPARE(to.size(), 1);
}

void TestProfilePage::copyGivesTheRowsInReverseOrder()
{
    ConvictionList recidivism(QStringList(8, QString()));
    ConvictionRow r1 = conviction(QStringLiteral("R1"), QDate(2001, 1, 1));
    r1.expunged = false; // as the other page had it, though it would be true today
    const ConvictionRow r2 = conviction(QStringLiteral("R2"), QDate(2002, 1, 1));
    ConvictionRow r3 = conviction(QStringLiteral("R3"), QDate(2003, 1, 1));
    r3.expunged = true;
    recidivism.setRows({r1, r2, r3});
    m_page->setProfile(fullProfile());
    copyConvictions(recidivism, *m_page->convictions());
    QCOMPARE(m_page->convictions()->rows(), (QList<ConvictionRow>{r3, r2, r1}));
    copyConvictions(ConvictionList(QStringList(8, QString())), *m_page->convictions());
    QCOMPARE(m_page->convictions()->rowCount(), 0);
}

void TestProfilePage::catalogueReloadKeepsAnswers()
{
    m_page->loadCatalogue({{"A", "B"}, {"X", "Y"}});
    QCOMPARE(m_page->characteristics()->rows(), (QList<CharacteristicRow>{{"A", ""}, {"B", ""}}));
    QVERIFY(m_page->characteristics()->setData(m_page->characteristics()->index(1, 1), "Y"));
    PersonProfile opened;
    opened.characteristics = {{"B", "Y"}, {"Из файла", "X"}, {"Пустая", ""}};
    m_page->setProfile(opened);
    m_page->loadCatalogue({{"A", "B"}, {"X", "Y"}});
    QCOMPARE(m_page->characteristics()->rows(),
             (QList<CharacteristicRow>{{"A", ""}, {"B", "Y"}, {"Из файла", "X"}}));
}

void TestProfilePage::answerDropDownOffersTheVariants()
{
    m_page->loadCatalogue({{"A"}, {"X", "Y"}});
    auto *view = child<QTableView>("TableView1");
    QCOMPARE(m_page->characteristics()->flags(m_page->characteristics()->index(0, 0)) &
                 Qt::ItemIsEditable,
             Qt::ItemFlags());
    const QModelIndex answer = m_page->characteristics()->index(0, 1);
    view->setCurrentIndex(answer);
    view->edit(answer);
    auto *editor = view->findChild<QComboBox *>(QStringLiteral("answerEditor"));
    QVERIFY(editor);
    QCOMPARE(editor->count(), 2);
    QCOMPARE(editor->itemText(1), QStringLiteral("Y"));
    // A typed answer is taken as typed.
    editor->setEditText(QStringLiteral("своё"));
    QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE(m_page->characteristics()->rows().constFirst().value, QStringLiteral("своё"));
    QCOMPARE(child<QComboBox>("cxComboBox5")->count(), 2);
}

void TestProfilePage::birthDateDropDown()
{
    Tstdate panel;
    panel.SetMaxYear(2024);
    m_page->setPartialDatePanel([&panel] { return &panel; });
    auto *box = child<PopupEdit>("cxPopupEdit1");
    box->setText(QStringLiteral("\?\?/03/1980"));
    box->showPopup();
    QVERIFY(box->isPopupShown());
    QCOMPARE(panel.panel()->parentWidget(), box->popupFrame());
    QCOMPARE(box->popupFrame()->size(), QSize(229, 302));
    QCOMPARE(panel.panel()->findChild<QSlider *>(QStringLiteral("cxTrackBar2"))->value(), 3);
    panel.panel()->findChild<QSlider *>(QStringLiteral("cxTrackBar3"))->setValue(7);
    box->hidePopup();
    QCOMPARE(box->text(), QStringLiteral("07/03/1980"));
    QCOMPARE(panel.panel()->parentWidget(), &panel);

    // An empty box opened and closed untouched gets the panel's last result.
    box->setText(QString());
    box->showPopup();
    box->hidePopup();
    QCOMPARE(box->text(), QStringLiteral("07/03/1980"));
    QVERIFY(Messages::recorded().isEmpty());
}

void TestProfilePage::unreadableBirthDateKeepsTheText()
{
    Tstdate panel;
    m_page->setPartialDatePanel([&panel] { return &panel; });
    auto *box = child<PopupEdit>("cxPopupEdit1");
    box->setText(QStringLiteral("5.3.1980"));
    box->showPopup();
    QVERIFY(!box->isPopupShown());
    QCOMPARE(box->text(), QStringLiteral("5.3.1980"));
    QCOMPARE(Messages::recorded(),
             QStringList{QStringLiteral("''5.'' is not a valid integer value.")});
    QCOMPARE(panel.panel()->parentWidget(), &panel);
}

QTEST_MAIN(TestProfilePage)
#include "tst_profilepage.moc"
