// SPDX-License-Identifier: GPL-3.0-or-later
// Editors bound to a field of a dataset's current record: what they show as the record
// moves, changes or is cancelled, and what typing into them writes.

#include "platform/data/dataset.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/fieldbinding.h"
#include "platform/widgets/messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include <memory>

namespace {
QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}
} // namespace

class FieldBindingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void showsTheCurrentRecord();
    void userInputEditsTheRecord_data();
    void userInputEditsTheRecord();
    void noRecordNoInput();

private:
    void enter(const QString &widget, const QVariant &value);

    std::unique_ptr<SqliteConnection> db;
    std::unique_ptr<Dataset> sanctions;
    std::unique_ptr<Dataset> types;
    std::unique_ptr<QWidget> form;
    QLineEdit *line = nullptr;
    QPlainTextEdit *memo = nullptr;
    DateEdit *date = nullptr;
    QComboBox *combo = nullptr;
};

void FieldBindingTest::init()
{
    Messages::startRecording();
    form.reset();
    sanctions.reset();
    types.reset();
    db = std::make_unique<SqliteConnection>();
    db->openInMemory();
    db->execScript(
        s("create table sankciya (ID text primary key, uslovie text, nakazanie text,"
          " type_sankc integer, dated date);"
          "create table sankc_type (id integer primary key, sankc_name text);"
          "insert into sankc_type values (1, 'штраф'), (10, 'лишение свободы');"
          "insert into sankciya values ('a', 'основное', 'до двух лет', 10, '2024-01-31'),"
          " ('b', null, 'штраф', 1, null);"));
    sanctions = std::make_unique<Dataset>(db.get(), s("sankciya"), s("ID"));
    sanctions->setSql(s("select * from sankciya"));
    sanctions->open();
    types = std::make_unique<Dataset>(db.get(), s("sankc_type"), s("id"));
    types->setSql(s("select * from sankc_type"));
    types->open();

    form = std::make_unique<QWidget>();
    line = new QLineEdit(form.get());
    memo = new QPlainTextEdit(form.get());
    date = new DateEdit(form.get());
    combo = new QComboBox(form.get());
    FieldBinding::bind(line, sanctions.get(), s("USLOVIE")); // names in any case
    FieldBinding::bind(memo, sanctions.get(), s("nakazanie"));
    FieldBinding::bind(date, sanctions.get(), s("dated"));
    FieldBinding::bind(combo, sanctions.get(), s("type_sankc"), types.get(), s("id"),
                       s("sankc_name"));
}

void FieldBindingTest::cleanup()
{
    form.reset();
    QCOMPARE(Messages::recorded(), QStringList());
    Messages::stopRecording();
}

void FieldBindingTest::enter(const QString &widget, const QVariant &value)
{
    // As a user does it: the widgets' own user signals, no value set behind their back.
    if (widget == QLatin1String("line")) {
        line->setText(value.toString());
        Q_EMIT line->textEdited(line->text());
    } else if (widget == QLatin1String("memo")) {
        memo->setPlainText(value.toString());
    } else if (widget == QLatin1String("date")) {
        date->lineEdit()->setText(value.toString());
    } else {
        const int at = combo->findText(value.toString());
        combo->setCurrentIndex(at);
        Q_EMIT combo->activated(at);
    }
}

void FieldBindingTest::showsTheCurrentRecord()
{
    QCOMPARE(line->text(), s("основное"));
    QCOMPARE(memo->toPlainText(), s("до двух лет"));
    QCOMPARE(date->date(), QDate(2024, 1, 31));
    QCOMPARE(combo->currentText(), s("лишение свободы"));

    sanctions->next();
    QCOMPARE(line->text(), QString());
    QCOMPARE(memo->toPlainText(), s("штраф"));
    QCOMPARE(date->text(), QString());
    QCOMPARE(combo->currentText(), s("штраф"));

    // A change made through the dataset by someone else shows at once.
    sanctions->edit();
    sanctions->setValue(s("uslovie"), s("дополнительное"));
    QCOMPARE(line->text(), s("дополнительное"));
    QCOMPARE(sanctions->state(), DatasetState::Edit);
    sanctions->cancel();

    // The lookup list follows its set.
    db->exec(s("update sankc_type set sankc_name = 'штраф в рублях' where id = 1"));
    types->close();
    types->open();
    QCOMPARE(combo->currentText(), s("штраф в рублях"));
}

void FieldBindingTest::userInputEditsTheRecord_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("before");
    QTest::newRow("line") << s("line") << s("uslovie") << QVariant(s("при отягчающих"))
                          << QVariant(s("при отягчающих")) << QVariant(s("основное"));
    QTest::newRow("emptied line stores nothing") << s("line") << s("uslovie") << QVariant(QString())
                                                 << QVariant() << QVariant(s("основное"));
    QTest::newRow("memo") << s("memo") << s("nakazanie") << QVariant(s("до трех лет"))
                          << QVariant(s("до трех лет")) << QVariant(s("до двух лет"));
    QTest::newRow("date") << s("date") << s("dated") << QVariant(s("01.02.2025"))
                          << QVariant(QDate(2025, 2, 1)) << QVariant(QDate(2024, 1, 31));
    QTest::newRow("drop-down stores the key")
        << s("combo") << s("type_sankc") << QVariant(s("штраф")) << QVariant(1) << QVariant(10);
}

void FieldBindingTest::userInputEditsTheRecord()
{
    QFETCH(QString, widget);
    QFETCH(QString, field);
    QFETCH(QVariant, typed);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, before);
    const auto value = [&] { return sanctions->value(field); };
    const auto same = [](const QVariant &a, const QVariant &b) {
        return a.isNull() == b.isNull() && a.toString() == b.toString();
    };

    enter(widget, typed);
    QCOMPARE(sanctions->state(), DatasetState::Edit);
    QVERIFY2(same(value(), stored), qPrintable(value().toString()));
    // Nothing is stored until the record is posted ...
    sanctions->cancel();
    QVERIFY2(same(value(), before), qPrintable(value().toString()));
    // ... and the widget shows the record as it is again.
    QCOMPARE(line->text(), s("основное"));
    QCOMPARE(memo->toPlainText(), s("до двух лет"));
    QCOMPARE(date->date(), QDate(2024, 1, 31));
    QCOMPARE(combo->currentText(), s("лишение свободы"));

    enter(widget, typed);
    sanctions->post();
    sanctions->close();
    sanctions->open();
    QVERIFY2(same(value(), stored), qPrintable(value().toString()));
}

void FieldBindingTest::noRecordNoInput()
{
    sanctions->close();
    sanctions->setSql(s("select * from sankciya where 0"));
    sanctions->open();
    for (QWidget *w : {static_cast<QWidget *>(line), static_cast<QWidget *>(memo),
                       static_cast<QWidget *>(date), static_cast<QWidget *>(combo)})
        QVERIFY(!w->isEnabled());
    QCOMPARE(line->text(), QString());
    QCOMPARE(combo->currentIndex(), -1);

    // A new record opens them again.
    sanctions->insert();
    QVERIFY(line->isEnabled());
    enter(QStringLiteral("line"), s("новое"));
    QCOMPARE(sanctions->value(s("uslovie")), QVariant(s("новое")));
}

QTEST_MAIN(FieldBindingTest)
#include "tst_fieldbinding.moc"
