// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/data/apperror.h"
#include "platform/data/inifile.h"
#include "platform/widgets/messages.h"
#include "profile/characteristicscatalogue.h"
#include "profile/option_frm.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <memory>

class TestOptionFrm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void dialogAsItIsBuilt();
    void namesAndVariantsWrittenWhenTheDialogCloses();
    void deletingTheLastOfThreeNames();
    void addAndDeleteWithNothingToDo();
    void listsReloadedAtEveryShowing();
    void unwritableCatalogueKeepsTheDialogOpen();
    void startupBoxesShowAndSwitch();
    void refusedSwitchIsReportedAndUndone();

private:
    template <typename T> T *child(const char *name) const
    {
        T *found = m_dialog->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    void add(const char *edit, const char *button, const QString &text)
    {
        child<QLineEdit>(edit)->setText(text);
        child<QPushButton>(button)->click();
    }
    QString value(const char *section, const QString &key) const
    {
        return IniFile(m_file).readString(QString::fromLatin1(section), key);
    }

    QTemporaryDir m_dir;
    QString m_file;
    std::unique_ptr<TOption_frm> m_dialog;
    bool m_autostart = false;
    bool m_autohide = false;
    QStringList m_switched;
    bool m_refuse = false;
};

void TestOptionFrm::init()
{
    Messages::startRecording();
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.filePath(QStringLiteral("settings")));
    m_file = m_dir.filePath(QStringLiteral("settings/description.ini"));
    m_autostart = false;
    m_autohide = false;
    m_switched.clear();
    m_refuse = false;
    m_dialog = std::make_unique<TOption_frm>();
    m_dialog->setCatalogueFile(m_file);
    m_dialog->setStartupSwitches({
        [this] { return m_autostart; },
        [this](bool on) {
            if (m_refuse)
                throw AppError(QStringLiteral("Нет прав"));
            m_switched.append(QStringLiteral("autostart %1").arg(on));
            m_autostart = on;
        },
        [this] { return m_autohide; },
        [this](bool on) {
            m_switched.append(QStringLiteral("autohide %1").arg(on));
            m_autohide = on;
        },
    });
}

void TestOptionFrm::cleanup()
{
    m_dialog.reset();
    Messages::stopRecording();
}

void TestOptionFrm::dialogAsItIsBuilt()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Опции"));
    const QList<QAction *> menus = m_dialog->findChild<QMenuBar *>()->actions();
    QCOMPARE(menus.size(), 1);
    QCOMPARE(menus.first()->text(), QStringLiteral("Файл"));
    const QList<QAction *> items = menus.first()->menu()->actions();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first()->text(), QStringLiteral("Закрыть"));
    QCOMPARE(m_dialog->findChild<QToolBar *>()->actions(), items);
    QCOMPARE(child<QCheckBox>("cxCheckBox1")->text(), QStringLiteral("Разрешить автозапуск"));
    QCOMPARE(child<QCheckBox>("cxCheckBox2")->text(),
             QStringLiteral("Сворачиваться в трей при запуске"));
    for (const char *name : {"cxButton1", "cxButton2"})
        QCOMPARE(child<QPushButton>(name)->text(), QStringLiteral("Добавить"));
    for (const char *name : {"cxButton3", "cxButton4"})
        QCOMPARE(child<QPushButton>(name)->text(), QStringLiteral("Удалить"));
    QCOMPARE(m_dialog->minimumSize(), m_dialog->maximumSize());
    QCOMPARE(m_dialog->width(), 613);
}

void TestOptionFrm::namesAndVariantsWrittenWhenTheDialogCloses()
{
    QSignalSpy saved(m_dialog.get(), &TOption_frm::catalogueSaved);
    m_dialog->show();
    add("cxTextEdit1", "cxButton1", QStringLiteral("A"));
    add("cxTextEdit1", "cxButton1", QStringLiteral("B"));
    QCOMPARE(child<QLineEdit>("cxTextEdit1")->text(), QStringLiteral("B")); // kept
    add("cxTextEdit2", "cxButton2", QStringLiteral("X"));
    add("cxTextEdit2", "cxButton2", QStringLiteral("Y"));
    QVERIFY(!QFile::exists(m_file)); // nothing is written before closing
    child<QAction>("dxBarButton2")->trigger();
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().toString(), m_file);
    QCOMPARE(value("description", "count"), QStringLiteral("2"));
    QCOMPARE(value("description", "title0"), QStringLiteral("A"));
    QCOMPARE(value("description", "title1"), QStringLiteral("B"));
    QCOMPARE(value("description_values", "count"), QStringLiteral("2"));
    QCOMPARE(value("description_values", "value0"), QStringLiteral("X"));
    QCOMPARE(value("description_values", "value1"), QStringLiteral("Y"));

    // Closed by its frame, unchanged, it writes again.
    m_dialog->show();
    m_dialog->close();
    QCOMPARE(saved.size(), 2);
    QCOMPARE(CharacteristicsCatalogue::load(m_file),
             (CharacteristicsCatalogue{{"A", "B"}, {"X", "Y"}}));
}

void TestOptionFrm::deletingTheLastOfThreeNames()
{
    CharacteristicsCatalogue{{"A", "B", "C"}, {}}.save(m_file);
    m_dialog->show();
    auto *names = child<QListWidget>("ListBox1");
    QCOMPARE(names->count(), 3);
    names->setCurrentRow(2);
    child<QPushButton>("cxButton3")->click();
    m_dialog->close();
    QCOMPARE(value("description", "count"), QStringLiteral("2"));
    QCOMPARE(value("description", "title2"), QStringLiteral("C")); // left, not counted
    QCOMPARE(CharacteristicsCatalogue::load(m_file).names, (QStringList{"A", "B"}));
}

void TestOptionFrm::addAndDeleteWithNothingToDo()
{
    CharacteristicsCatalogue{{"A"}, {"X"}}.save(m_file);
    m_dialog->show();
    add("cxTextEdit1", "cxButton1", QString());
    add("cxTextEdit2", "cxButton2", QString());
    child<QListWidget>("ListBox1")->clearSelection();
    child<QPushButton>("cxButton3")->click();
    child<QPushButton>("cxButton4")->click();
    QCOMPARE(m_dialog->catalogue(), (CharacteristicsCatalogue{{"A"}, {"X"}}));
    // Blanks are a name, kept as typed.
    add("cxTextEdit1", "cxButton1", QStringLiteral("  "));
    QCOMPARE(m_dialog->catalogue().names, (QStringList{"A", "  "}));
}

void TestOptionFrm::listsReloadedAtEveryShowing()
{
    CharacteristicsCatalogue{{"A"}, {"X"}}.save(m_file);
    m_dialog->show();
    add("cxTextEdit1", "cxButton1", QStringLiteral("B"));
    m_dialog->close();
    CharacteristicsCatalogue{{"Z"}, {}}.save(m_file);
    m_dialog->show();
    QCOMPARE(m_dialog->catalogue(), (CharacteristicsCatalogue{{"Z"}, {}}));
    m_dialog->close();
    QFile::remove(m_file);
    m_dialog->show();
    QCOMPARE(m_dialog->catalogue(), CharacteristicsCatalogue());
}

void TestOptionFrm::unwritableCatalogueKeepsTheDialogOpen()
{
    QSignalSpy saved(m_dialog.get(), &TOption_frm::catalogueSaved);
    QDir(m_dir.filePath(QStringLiteral("settings"))).removeRecursively();
    m_dialog->show();
    add("cxTextEdit1", "cxButton1", QStringLiteral("A"));
    m_dialog->close();
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(saved.size(), 0);
    QCOMPARE(Messages::recorded(),
             QStringList{QStringLiteral("Unable to write to %1.").arg(m_file)});
    // Once the folder is back, the next try writes what was typed.
    QDir().mkpath(m_dir.filePath(QStringLiteral("settings")));
    child<QAction>("dxBarButton2")->trigger();
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(CharacteristicsCatalogue::load(m_file).names, QStringList{"A"});
}

void TestOptionFrm::startupBoxesShowAndSwitch()
{
    m_autostart = true;
    m_dialog->show();
    auto *autostart = child<QCheckBox>("cxCheckBox1");
    auto *autohide = child<QCheckBox>("cxCheckBox2");
    QVERIFY(autostart->isChecked());
    QVERIFY(!autohide->isChecked());
    QVERIFY(m_switched.isEmpty()); // showing what is stored switches nothing
    autostart->click();
    autohide->click();
    QCOMPARE(m_switched, (QStringList{"autostart 0", "autohide 1"}));
    QVERIFY(!m_autostart && m_autohide); // at once, before the dialog closes
}

void TestOptionFrm::refusedSwitchIsReportedAndUndone()
{
    m_dialog->show();
    m_refuse = true;
    auto *autostart = child<QCheckBox>("cxCheckBox1");
    autostart->click();
    QVERIFY(!autostart->isChecked());
    QCOMPARE(Messages::recorded(), QStringList{QStringLiteral("Нет прав.")});
}

QTEST_MAIN(TestOptionFrm)
#include "tst_optionfrm.moc"
