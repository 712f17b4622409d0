// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/evasionlist.h"
#include "calc/evasionlistview.h"
#include "calc/limitation.h"
#include "calc/limitationgroup.h"
#include "calc/limitationpage.h"
#include "calc/twodates_frm.h"

#include "db/dm.h"
#include "platform/data/appfolder.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/messages.h"
#include "support/codefixture.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Periods = QList<EvasionPeriod>;
Q_DECLARE_METATYPE(EvasionPeriod)

namespace {

const QString kInitial = QStringLiteral("Результат");
// What a rule gives when the label is to keep its text.
const QString kKeeps = QStringLiteral("<keeps>");
const QString kEndBeforeStart = QStringLiteral(
    "Неверный ввод даты:\nдата окончания периода не может быть раньше даты начала периода");

QDate d(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

EvasionPeriod period(const char *start, const char *end)
{
    return {d(start), d(end)};
}

QString expiry(const char *date)
{
    // The fifth letter is a Latin c.
    return QStringLiteral("Дата и") + QLatin1Char('c') + QStringLiteral("течения срока: ") +
           QString::fromLatin1(date);
}

// The answer a test gives the two-date dialog: the dates it types and the button.
struct Answer {
    QDate start;
    QDate end;
    int result = QDialog::Accepted;
};

} // namespace

class TestLimitation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void rule_data();
    void rule();
    void periodProblems_data();
    void periodProblems();

    void pageControls();
    void inputsRecompute();
    void pickersRecomputeTheirOwnGroup();
    void dialog();
    void addPeriods();
    void refusedPeriods_data();
    void refusedPeriods();
    void editPeriods();
    void deletePeriods();
    void listIsReadOnlyAndMenuRunsCommands();

private:
    // Answers every use of the dialog from `m_answers`, first to last, recording what the
    // dialog held when it was shown.
    void answerDialog();
    QList<Answer> m_answers;
    QList<EvasionPeriod> m_shown;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TDM> m_dm;
    LimitationPage *m_page = nullptr;
    template <typename T> T *find(const char *name)
    {
        T *found = m_page->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    // The calculators read the display's text, whatever put it there.
    void setSeverity(const char *display, const QString &text)
    {
        find<QLineEdit>(display)->setText(text);
    }
    void choose(const char *picker, const char *number)
    {
        auto *box = find<QComboBox>(picker);
        const int index = box->findText(QString::fromLatin1(number));
        QVERIFY2(index >= 0, number);
        box->setCurrentIndex(index);
    }
};

void TestLimitation::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    qRegisterMetaType<Periods>();
}

void TestLimitation::init()
{
    // The rules need no page, and their many rows no database each.
    const QByteArray test = QTest::currentTestFunction();
    if (test == "rule" || test == "periodProblems")
        return;
    m_dir = std::make_unique<QTemporaryDir>();
    CodeFixture::write(m_dir->path());
    setAppFolder(m_dir->path());
    m_dm = std::make_unique<TDM>();
    m_page = new LimitationPage(m_dm.get());
    m_answers.clear();
    m_shown.clear();
    answerDialog();
    Messages::startRecording();
}

void TestLimitation::cleanup()
{
    Ttwodates_frm::setExecHook({});
    Messages::stopRecording();
    delete m_page;
    m_page = nullptr;
    m_dm.reset();
    m_dir.reset();
}

void TestLimitation::answerDialog()
{
    Ttwodates_frm::setExecHook([this](Ttwodates_frm &dialog) {
        m_shown.append({dialog.startDate(), dialog.endDate()});
        if (m_answers.isEmpty())
            return int(QDialog::Rejected);
        const Answer answer = m_answers.takeFirst();
        // Put into the dialog's own boxes: the command reads what the dialog holds.
        dialog.findChild<DateEdit *>(QStringLiteral("cxDateEdit1"))->setDate(answer.start);
        dialog.findChild<DateEdit *>(QStringLiteral("cxDateEdit2"))->setDate(answer.end);
        return answer.result;
    });
}

void TestLimitation::rule_data()
{
    QTest::addColumn<bool>("sentence");
    QTest::addColumn<QString>("severity");
    QTest::addColumn<bool>("juvenile");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<Periods>("evasion");
    QTest::addColumn<QString>("expected");

    const QString minor = QStringLiteral("небольшая тяжесть");
    const QString medium = QStringLiteral("средняя тяжесть");
    const QString grave = QStringLiteral("тяжкое");
    const QString especially = QStringLiteral("особо тяжкое");
    const QDate may15 = d("15.05.2010");
    const Periods none;

    QTest::newRow("liability, adult, minor")
        << false << minor << false << may15 << none << expiry("15.05.2012");
    QTest::newRow("liability, adult, medium")
        << false << medium << false << may15 << none << expiry("15.05.2016");
    QTest::newRow("liability, adult, grave")
        << false << grave << false << may15 << none << expiry("15.05.2020");
    QTest::newRow("liability, adult, especially grave")
        << false << especially << false << may15 << none << expiry("15.05.2025");
    QTest::newRow("liability, juvenile, minor")
        << false << minor << true << d("01.02.2009") << none << expiry("01.02.2010");
    QTest::newRow("liability, juvenile, medium")
        << false << medium << true << may15 << none << expiry("15.05.2013");
    QTest::newRow("liability, juvenile, grave")
        << false << grave << true << may15 << none << expiry("15.05.2015");
    QTest::newRow("liability, juvenile, especially grave")
        << false << especially << true << may15 << none << expiry("15.11.2017");
    QTest::newRow("juvenile 7 years 6 months from 31 August")
        << false << especially << true << d("31.08.2010") << none << expiry("28.02.2018");
    // Years first: 28.02.2019, then six months. Ninety months at once would give 29.08.
    QTest::newRow("juvenile 7 years 6 months from 29 February")
        << false << especially << true << d("29.02.2012") << none << expiry("28.08.2019");
    QTest::newRow("adult from 29 February")
        << false << minor << false << d("29.02.2012") << none << expiry("28.02.2014");

    QTest::newRow("sentence, minor")
        << true << minor << false << may15 << none << expiry("15.05.2012");
    QTest::newRow("sentence, medium")
        << true << medium << false << may15 << none << expiry("15.05.2016");
    QTest::newRow("sentence, grave")
        << true << grave << false << may15 << none << expiry("15.05.2020");
    QTest::newRow("sentence, especially grave")
        << true << especially << false << may15 << none << expiry("15.05.2025");

    QTest::newRow("one evasion period")
        << true << grave << false << d("01.06.2005") << Periods{period("01.01.2007", "11.01.2007")}
        << expiry("11.06.2015");
    QTest::newRow("overlapping periods count twice")
        << false << medium << false << may15
        << Periods{period("01.01.2011", "11.01.2011"), period("05.01.2011", "15.01.2011")}
        << expiry("04.06.2016");
    QTest::newRow("a period of equal dates adds nothing")
        << false << medium << false << may15 << Periods{period("03.03.2012", "03.03.2012")}
        << expiry("15.05.2016");
    QTest::newRow("a period before the crime still counts")
        << false << medium << false << may15 << Periods{period("01.01.2000", "31.01.2000")}
        << expiry("14.06.2016");
    QTest::newRow("evasion days after the years, across a year's end")
        << false << minor << false << d("20.12.2010") << Periods{period("01.06.2011", "16.06.2011")}
        << expiry("04.01.2013");

    QTest::newRow("especially grave though it contains grave")
        << false << QStringLiteral(" особо тяжкое ") << false << may15 << none
        << expiry("15.05.2025");
    QTest::newRow("the last category found decides")
        << false << QStringLiteral("тяжкое, небольшая тяжесть") << false << may15 << none
        << expiry("15.05.2012");

    QTest::newRow("no date keeps the label")
        << false << medium << false << QDate() << none << kKeeps;
    QTest::newRow("no date, sentence") << true << medium << false << QDate() << none << kKeeps;
    QTest::newRow("no date and no category")
        << false << QString() << false << QDate() << none << kKeeps;
    QTest::newRow("empty display gives no date")
        << false << QString() << false << may15 << none << kInitial;
    QTest::newRow("a display with no category")
        << true << QStringLiteral("тяжесть") << false << may15 << none << kInitial;
    QTest::newRow("categories match case as stored")
        << false << QStringLiteral("Тяжкое") << true << may15 << none << kInitial;
}

void TestLimitation::rule()
{
    QFETCH(bool, sentence);
    QFETCH(QString, severity);
    QFETCH(bool, juvenile);
    QFETCH(QDate, start);
    QFETCH(Periods, evasion);
    QFETCH(QString, expected);

    const std::optional<QString> text = sentence ? calc_uoISD2(severity, start, evasion)
                                                 : calc_uoISD(severity, juvenile, start, evasion);
    QCOMPARE(text.value_or(kKeeps), expected);
}

void TestLimitation::periodProblems_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("problem");

    const QString empty = QStringLiteral(
        "Неверный ввод даты:\nдаты начала и окончания периода должны быть заполнены");
    QTest::newRow("ordered") << d("01.01.2011") << d("11.01.2011") << QString();
    QTest::newRow("one day") << d("01.01.2011") << d("01.01.2011") << QString();
    QTest::newRow("end a day before start")
        << d("02.01.2011") << d("01.01.2011") << kEndBeforeStart;
    QTest::newRow("no start") << QDate() << d("01.01.2011") << empty;
    QTest::newRow("no end") << d("01.01.2011") << QDate() << empty;
}

void TestLimitation::periodProblems()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, problem);
    QCOMPARE(evasionPeriodProblem(start, end), problem);
}

void TestLimitation::pageControls()
{
    QCOMPARE(find<QGroupBox>("liabilityGroup")->title(),
             QStringLiteral(" Освобождение от уголовной ответственности "));
    QCOMPARE(find<QGroupBox>("sentenceGroup")->title(),
             QStringLiteral(" Освобождение от отбывания наказания "));
    QCOMPARE(find<QLabel>("headingLabel")->text(), QStringLiteral("Сроки давности"));
    QCOMPARE(find<QCheckBox>("cxCheckBox9")->text(), QStringLiteral("Несовершеннолетнее лицо"));
    QVERIFY(!find<QCheckBox>("cxCheckBox9")->isChecked());
    QCOMPARE(find<QGroupBox>("sentenceGroup")->findChildren<QCheckBox *>().size(), 0);
    for (const char *name : {"cxDBTextEdit2", "cxDBTextEdit3"})
        QVERIFY(find<QLineEdit>(name)->isReadOnly());
    for (const char *name : {"cxDateEdit2", "cxDateEdit3"})
        QVERIFY(find<DateEdit>(name)->date().isNull());
    for (const char *name : {"cxLabel13", "cxLabel16"})
        QCOMPARE(find<QLabel>(name)->text(), kInitial);
    for (const char *name : {"cxGrid4TableView1", "cxGridTableView1"}) {
        auto *view = find<EvasionListView>(name);
        QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("с"));
        QCOMPARE(view->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("по"));
        QCOMPARE(view->model()->rowCount(), 0);
        QCOMPARE(qobject_cast<QGroupBox *>(view->parentWidget())->title(),
                 QStringLiteral("Уклонение"));
    }
    const char *captions[] = {"Добавить", "Редактир.", "Удалить"};
    for (int i = 0; i < 6; ++i) {
        auto *button =
            find<QPushButton>(QStringLiteral("cxButton%1").arg(i + 1).toLatin1().constData());
        QCOMPARE(button->text(), QString::fromUtf8(captions[i % 3]));
    }
    // The labels of the rows, beside their boxes.
    QStringList labels;
    for (QLabel *label : m_page->findChildren<QLabel *>())
        labels.append(label->text());
    for (const QString &label :
         {QStringLiteral("Дата совершения преступления "),
          QStringLiteral("Дата вынесения приговора "), QStringLiteral("Тяжесть преступления")})
        QVERIFY2(labels.contains(label), qPrintable(label));
}

void TestLimitation::inputsRecompute()
{
    auto *liabilityDate = find<DateEdit>("cxDateEdit2");
    auto *juvenile = find<QCheckBox>("cxCheckBox9");
    auto *sentenceDate = find<DateEdit>("cxDateEdit3");
    auto *liability = find<QLabel>("cxLabel13");
    auto *sentence = find<QLabel>("cxLabel16");

    setSeverity("cxDBTextEdit2", QStringLiteral("особо тяжкое"));
    setSeverity("cxDBTextEdit3", QStringLiteral("тяжкое"));
    QCOMPARE(liability->text(), kInitial);

    liabilityDate->lineEdit()->setText(QStringLiteral("31.08.2010"));
    QCOMPARE(liability->text(), expiry("31.08.2025"));
    QCOMPARE(sentence->text(), kInitial);
    QTest::keyClick(juvenile, Qt::Key_Space);
    QCOMPARE(liability->text(), expiry("28.02.2018"));

    sentenceDate->setDate(d("01.06.2005"));
    QCOMPARE(sentence->text(), expiry("01.06.2015"));
    QCOMPARE(liability->text(), expiry("28.02.2018"));

    // Emptying a date leaves the last result.
    liabilityDate->clear();
    QCOMPARE(liability->text(), expiry("28.02.2018"));
    QTest::keyClick(juvenile, Qt::Key_Space);
    QCOMPARE(liability->text(), expiry("28.02.2018"));

    // A display naming no category gives no date.
    setSeverity("cxDBTextEdit3", QString());
    sentenceDate->setDate(d("02.06.2005"));
    QCOMPARE(sentence->text(), kInitial);
}

void TestLimitation::pickersRecomputeTheirOwnGroup()
{
    for (const char *name : {"cxExtLookupComboBox3", "cxExtLookupComboBox4", "cxExtLookupComboBox5",
                             "cxExtLookupComboBox6"})
        QVERIFY(find<QComboBox>(name));
    QCOMPARE(find<QLineEdit>("cxDBTextEdit2")->text(), QString());
    auto *liability = find<QLabel>("cxLabel13");
    auto *sentence = find<QLabel>("cxLabel16");

    // No article yet: the display names no category, so there is no date.
    find<DateEdit>("cxDateEdit2")->setDate(d("15.05.2010"));
    QCOMPARE(liability->text(), kInitial);

    choose("cxExtLookupComboBox3", "105");
    QCOMPARE(liability->text(), expiry("15.05.2025"));
    choose("cxExtLookupComboBox3", "158"); // its first point: "небольшая тяжесть"
    QCOMPARE(liability->text(), expiry("15.05.2012"));
    choose("cxExtLookupComboBox4", "2");
    QCOMPARE(liability->text(), expiry("15.05.2016"));
    QCOMPARE(sentence->text(), kInitial);

    // A severity edited in the Code reaches the shown date.
    m_dm->ADOConnection1.exec(
        QStringLiteral("update Punkt set Tyajest = 'тяжкое' where GUID = 'C2'"));
    Q_EMIT m_dm->codeChanged();
    QCOMPARE(liability->text(), expiry("15.05.2020"));

    // The sentence group picks on its own and leaves the liability result alone.
    find<DateEdit>("cxDateEdit3")->setDate(d("01.06.2005"));
    choose("cxExtLookupComboBox5", "116.1");
    QCOMPARE(sentence->text(), expiry("01.06.2007"));
    // A narrow display shows where its text begins.
    QCOMPARE(find<QLineEdit>("cxDBTextEdit3")->cursorPosition(), 0);
    QVERIFY(!find<QComboBox>("cxExtLookupComboBox6")->isEnabled());
    QCOMPARE(liability->text(), expiry("15.05.2020"));
    QCOMPARE(find<QLineEdit>("cxDBTextEdit2")->text(), QStringLiteral("тяжкое"));

    // An article with no severity stored gives no date.
    choose("cxExtLookupComboBox5", "301");
    QCOMPARE(sentence->text(), kInitial);
}

void TestLimitation::dialog()
{
    Ttwodates_frm dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("twodates_frm"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Добавление/редактирование"));
    auto *start = dialog.findChild<DateEdit *>(QStringLiteral("cxDateEdit1"));
    auto *end = dialog.findChild<DateEdit *>(QStringLiteral("cxDateEdit2"));
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("okButton"));
    auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("cancelButton"));
    QVERIFY(start && end && ok && cancel);
    // Cyrillic О and К.
    QCOMPARE(ok->text(), QString::fromUtf8("\xD0\x9E\xD0\x9A"));
    QCOMPARE(cancel->text(), QStringLiteral("Отмена"));
    QStringList labels;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        labels.append(label->text());
    QCOMPARE(labels,
             (QStringList{QStringLiteral("Уклонялся"), QStringLiteral("с"), QStringLiteral("по")}));

    // A start that is no date becomes today; an end that is none stays empty.
    dialog.show();
    start->lineEdit()->setText(QStringLiteral("31.02"));
    Q_EMIT start->lineEdit()->editingFinished();
    QCOMPARE(start->date(), QDate::currentDate());
    end->lineEdit()->setText(QStringLiteral("1.1"));
    Q_EMIT end->lineEdit()->editingFinished();
    QVERIFY(end->date().isNull());
    QCOMPARE(end->text(), QString());

    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.isHidden());
    dialog.show();
    cancel->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Hidden, not cleared.
    QCOMPARE(dialog.startDate(), QDate::currentDate());
}

void TestLimitation::addPeriods()
{
    auto *list = find<EvasionListView>("cxGrid4TableView1");
    auto *label = find<QLabel>("cxLabel13");
    QAbstractItemModelTester tester(list->model());
    setSeverity("cxDBTextEdit2", QStringLiteral("средняя тяжесть"));
    find<DateEdit>("cxDateEdit2")->setDate(d("15.05.2010"));
    QCOMPARE(label->text(), expiry("15.05.2016"));

    m_answers = {{d("01.01.2011"), d("11.01.2011")}, {d("05.01.2011"), d("15.01.2011")}};
    find<QPushButton>("cxButton1")->click();
    QCOMPARE(label->text(), expiry("25.05.2016"));
    find<QPushButton>("cxButton1")->click();
    QCOMPARE(label->text(), expiry("04.06.2016"));
    auto *model = qobject_cast<EvasionList *>(list->model());
    QCOMPARE(model->rows(),
             (Periods{period("05.01.2011", "15.01.2011"), period("01.01.2011", "11.01.2011")}));
    QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("05.01.2011"));
    QCOMPARE(list->focusedRow(), 0);
    // The dialog opens for an add as the last use left it.
    QCOMPARE(m_shown.last(), period("01.01.2011", "11.01.2011"));

    // Cancel adds nothing but still recomputes: the date moved since, quietly.
    auto *date = find<DateEdit>("cxDateEdit2");
    {
        const QSignalBlocker quiet(date);
        date->setDate(d("15.05.2011"));
    }
    m_answers = {{d("01.01.2020"), d("01.02.2020"), QDialog::Rejected}};
    find<QPushButton>("cxButton1")->click();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(label->text(), expiry("04.06.2017"));

    // The sentence group keeps a list of its own.
    QCOMPARE(find<EvasionListView>("cxGridTableView1")->model()->rowCount(), 0);
    QCOMPARE(find<QLabel>("cxLabel16")->text(), kInitial);
    QVERIFY(Messages::recorded().isEmpty());
}

void TestLimitation::refusedPeriods_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("message");

    QTest::newRow("end before start") << d("11.01.2011") << d("10.01.2011") << kEndBeforeStart;
    QTest::newRow("no end") << d("11.01.2011") << QDate()
                            << evasionPeriodProblem(d("11.01.2011"), QDate());
    QTest::newRow("no start") << QDate() << d("11.01.2011")
                              << evasionPeriodProblem(QDate(), d("11.01.2011"));
}

void TestLimitation::refusedPeriods()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, message);

    auto *model = find<EvasionListView>("cxGridTableView1")->model();
    auto *label = find<QLabel>("cxLabel16");
    setSeverity("cxDBTextEdit3", QStringLiteral("тяжкое"));
    find<DateEdit>("cxDateEdit3")->setDate(d("01.06.2005"));
    m_answers = {{d("01.01.2007"), d("11.01.2007")}};
    find<QPushButton>("cxButton4")->click();
    QCOMPARE(label->text(), expiry("11.06.2015"));
    label->setText(QStringLiteral("stale"));

    // Refused on add: the list stays, the message says why, the group is recomputed.
    m_answers = {{start, end}};
    find<QPushButton>("cxButton4")->click();
    QCOMPARE(Messages::recorded(), QStringList{message});
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(label->text(), expiry("11.06.2015"));

    // Refused on edit: the row is left as it was.
    label->setText(QStringLiteral("stale"));
    m_answers = {{start, end}};
    find<QPushButton>("cxButton5")->click();
    QCOMPARE(Messages::recorded(), (QStringList{message, message}));
    QCOMPARE(qobject_cast<EvasionList *>(model)->rows(),
             Periods{period("01.01.2007", "11.01.2007")});
    QCOMPARE(label->text(), expiry("11.06.2015"));
    QVERIFY(message.contains(QLatin1Char('\n')) && !message.contains(QLatin1Char('\r')));
}

void TestLimitation::editPeriods()
{
    auto *list = find<EvasionListView>("cxGrid4TableView1");
    auto *model = qobject_cast<EvasionList *>(list->model());
    auto *label = find<QLabel>("cxLabel13");
    auto *edit = find<QPushButton>("cxButton2");

    // Nothing to edit: no dialog, no recompute.
    setSeverity("cxDBTextEdit2", QStringLiteral("небольшая тяжесть"));
    label->setText(QStringLiteral("untouched"));
    edit->click();
    QVERIFY(m_shown.isEmpty());
    QCOMPARE(label->text(), QStringLiteral("untouched"));

    m_answers = {{d("01.01.2011"), d("02.01.2011")},
                 {d("01.02.2011"), d("03.02.2011")},
                 {d("01.03.2011"), d("04.03.2011")}};
    for (int i = 0; i < 3; ++i)
        find<QPushButton>("cxButton1")->click();
    find<DateEdit>("cxDateEdit2")->setDate(d("01.02.2009"));
    QCOMPARE(label->text(), expiry("07.02.2011"));

    // The bottom row, loaded into the dialog, comes back changed at the top.
    list->focusRow(2);
    m_shown.clear();
    m_answers = {{d("10.01.2011"), d("20.01.2011")}};
    edit->click();
    QCOMPARE(m_shown, Periods{period("01.01.2011", "02.01.2011")});
    QCOMPARE(model->rows(),
             (Periods{period("10.01.2011", "20.01.2011"), period("01.03.2011", "04.03.2011"),
                      period("01.02.2011", "03.02.2011")}));
    QCOMPARE(label->text(), expiry("16.02.2011"));

    // Cancel leaves the row where it was, and recomputes.
    list->focusRow(1);
    label->setText(QStringLiteral("stale"));
    m_answers = {{d("01.01.2000"), d("01.01.2001"), QDialog::Rejected}};
    edit->click();
    QCOMPARE(model->row(1), period("01.03.2011", "04.03.2011"));
    QCOMPARE(label->text(), expiry("16.02.2011"));

    // A double click on a row edits it too.
    m_answers = {{d("01.03.2011"), d("01.03.2011")}};
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    const QRect cell = list->visualRect(model->index(1, 1));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(model->row(0), period("01.03.2011", "01.03.2011"));
    QCOMPARE(label->text(), expiry("13.02.2011"));
}

void TestLimitation::deletePeriods()
{
    auto *list = find<EvasionListView>("cxGridTableView1");
    auto *model = qobject_cast<EvasionList *>(list->model());
    auto *label = find<QLabel>("cxLabel16");
    auto *remove = find<QPushButton>("cxButton6");
    setSeverity("cxDBTextEdit3", QStringLiteral("средняя тяжесть"));
    find<DateEdit>("cxDateEdit3")->setDate(d("01.06.2005"));

    // An empty list: nothing is deleted, the group is recomputed.
    label->setText(QStringLiteral("stale"));
    remove->click();
    QCOMPARE(label->text(), expiry("01.06.2011"));

    m_answers = {{d("01.01.2007"), d("11.01.2007")}, {d("01.01.2008"), d("03.01.2008")}};
    find<QPushButton>("cxButton4")->click();
    find<QPushButton>("cxButton4")->click();
    QCOMPARE(label->text(), expiry("13.06.2011"));
    list->focusRow(1);
    remove->click();
    QCOMPARE(model->rows(), Periods{period("01.01.2008", "03.01.2008")});
    QCOMPARE(label->text(), expiry("03.06.2011"));
    QVERIFY(Messages::recorded().isEmpty()); // deleted without asking
}

void TestLimitation::listIsReadOnlyAndMenuRunsCommands()
{
    auto *list = find<EvasionListView>("cxGrid4TableView1");
    auto *model = list->model();
    m_answers = {{d("01.01.2011"), d("11.01.2011")}};
    find<QPushButton>("cxButton1")->click();
    const QModelIndex cell = model->index(0, 0);
    QVERIFY(!(model->flags(cell) & Qt::ItemIsEditable));
    QVERIFY(!model->setData(cell, d("01.01.2010")));
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    list->focusRow(0);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(qobject_cast<EvasionList *>(model)->rows(),
             Periods{period("01.01.2011", "11.01.2011")});

    QStringList captions;
    for (QAction *action : list->actions())
        captions.append(action->text());
    QCOMPARE(captions, (QStringList{QStringLiteral("Добавить"), QStringLiteral("Редактировать"),
                                    QStringLiteral("Удалить")}));
    m_answers = {{d("01.02.2011"), d("11.02.2011")}, {d("01.03.2011"), d("11.03.2011")}};
    list->actions().at(0)->trigger();
    QCOMPARE(model->rowCount(), 2);
    list->focusRow(1);
    list->actions().at(1)->trigger();
    QCOMPARE(qobject_cast<EvasionList *>(model)->row(0), period("01.03.2011", "11.03.2011"));
    list->actions().at(2)->trigger();
    QCOMPARE(qobject_cast<EvasionList *>(model)->rows(),
             Periods{period("01.02.2011", "11.02.2011")});
}

QTEST_MAIN(TestLimitation)
#include "tst_limitation.moc"
