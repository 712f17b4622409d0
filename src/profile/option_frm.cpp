// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/option_frm.h"

#include "platform/data/startupoptions.h"
#include "platform/widgets/messages.h"
#include "profile/characteristicscatalogue.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kClientWidth = 613;
constexpr int kClientHeight = 420;

template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QStringList entries(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

void append(QListWidget *list, const QLineEdit *edit)
{
    if (!edit->text().isEmpty())
        list->addItem(edit->text());
}

void removeSelected(QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    if (!selected.isEmpty())
        delete list->takeItem(list->row(selected.constFirst()));
}

TOption_frm::StartupSwitches defaultSwitches()
{
    TOption_frm::StartupSwitches switches;
    switches.autostart = [] { return StartupOptions().autostart(); };
    switches.setAutostart = [](bool on) { StartupOptions().setAutostart(on); };
    switches.autohide = [] { return StartupOptions().autohide(); };
    switches.setAutohide = [](bool on) { StartupOptions().setAutohide(on); };
    return switches;
}

} // namespace

TOption_frm::TOption_frm(QWidget *parent)
    : QDialog(parent)
    , dxBarButton2(new QAction(QStringLiteral("Закрыть"), this))
    , cxCheckBox1(named(new QCheckBox(QStringLiteral("Разрешить автозапуск")), "cxCheckBox1"))
    , cxCheckBox2(
          named(new QCheckBox(QStringLiteral("Сворачиваться в трей при запуске")), "cxCheckBox2"))
    , ListBox1(named(new QListWidget, "ListBox1"))
    , cxTextEdit1(named(new QLineEdit, "cxTextEdit1"))
    , cxButton1(named(new QPushButton(QStringLiteral("Добавить")), "cxButton1"))
    , cxButton3(named(new QPushButton(QStringLiteral("Удалить")), "cxButton3"))
    , ListBox2(named(new QListWidget, "ListBox2"))
    , cxTextEdit2(named(new QLineEdit, "cxTextEdit2"))
    , cxButton2(named(new QPushButton(QStringLiteral("Добавить")), "cxButton2"))
    , cxButton4(named(new QPushButton(QStringLiteral("Удалить")), "cxButton4"))
    , m_catalogueFile(CharacteristicsCatalogue::defaultFile())
{
    setObjectName(QStringLiteral("Option_frm"));
    setWindowTitle(QStringLiteral("Опции"));
    dxBarButton2->setObjectName(QStringLiteral("dxBarButton2"));

    auto *menuBar = named(new QMenuBar(this), "dxBarManager1MainMenu");
    QMenu *file = menuBar->addMenu(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("dxBarSubItem1"));
    file->addAction(dxBarButton2);
    auto *toolBar = named(new QToolBar(QStringLiteral("Меню"), this), "dxBarManager1Bar1");
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addAction(dxBarButton2);

    auto *misc = named(new QGroupBox(QStringLiteral("Разное")), "cxGroupBox1");
    auto *miscLayout = new QVBoxLayout(misc);
    miscLayout->addWidget(cxCheckBox1);
    miscLayout->addWidget(cxCheckBox2);

    const auto listGroup = [](const QString &caption, const char *name, QListWidget *list,
                              QLineEdit *edit, QPushButton *add, QPushButton *remove) {
        auto *group = named(new QGroupBox(caption), name);
        auto *layout = new QVBoxLayout(group);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        layout->addWidget(list, 1);
        layout->addWidget(edit);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(add);
        buttons->addWidget(remove);
        buttons->addStretch(1);
        layout->addLayout(buttons);
        return group;
    };
    auto *lists = new QHBoxLayout;
    lists->addWidget(listGroup(QStringLiteral("Список наменовании характеристик"), "cxGroupBox2",
                               ListBox1, cxTextEdit1, cxButton1, cxButton3));
    lists->addWidget(listGroup(QStringLiteral("Список вариантов характеристик"), "cxGroupBox3",
                               ListBox2, cxTextEdit2, cxButton2, cxButton4));

    auto *content = new QVBoxLayout;
    content->addWidget(misc);
    content->addLayout(lists, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(toolBar);
    layout->addLayout(content, 1);
    setFixedSize(kClientWidth, kClientHeight + menuBar->sizeHint().height());

    const auto click = [this](QPushButton *button, void (TOption_frm::*handler)()) {
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    click(cxButton1, &TOption_frm::cxButton1Click);
    click(cxButton3, &TOption_frm::cxButton3Click);
    click(cxButton2, &TOption_frm::cxButton2Click);
    click(cxButton4, &TOption_frm::cxButton4Click);
    connect(cxCheckBox1, &QCheckBox::toggled, this,
            [this] { guarded([this] { cxCheckBox1PropertiesChange(); }); });
    connect(cxCheckBox2, &QCheckBox::toggled, this,
            [this] { guarded([this] { cxCheckBox2PropertiesChange(); }); });
    connect(dxBarButton2, &QAction::triggered, this,
            [this] { guarded([this] { dxBarButton2Click(); }); });

    setStartupSwitches(defaultSwitches());
}

void TOption_frm::setStartupSwitches(const StartupSwitches &switches)
{
    m_switches = switches;
    cxCheckBox1->setEnabled(m_switches.autostart && m_switches.setAutostart);
    cxCheckBox2->setEnabled(m_switches.autohide && m_switches.setAutohide);
}

CharacteristicsCatalogue TOption_frm::catalogue() const
{
    return {entries(ListBox1), entries(ListBox2)};
}

void TOption_frm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    guarded([this] { FormShow(); });
}

void TOption_frm::FormShow()
{
    {
        // Loading the boxes must not switch anything: they show what is stored.
        const QSignalBlocker blockAutostart(cxCheckBox1);
        const QSignalBlocker blockAutohide(cxCheckBox2);
        cxCheckBox1->setChecked(m_switches.autostart && m_switches.autostart());
        cxCheckBox2->setChecked(m_switches.autohide && m_switches.autohide());
    }
    const CharacteristicsCatalogue stored = CharacteristicsCatalogue::load(m_catalogueFile);
    ListBox1->clear();
    ListBox1->addItems(stored.names);
    ListBox2->clear();
    ListBox2->addItems(stored.variants);
}

bool TOption_frm::FormClose()
{
    try {
        catalogue().save(m_catalogueFile);
    } catch (...) {
        reportException(std::current_exception());
        return false;
    }
    Q_EMIT catalogueSaved(m_catalogueFile);
    return true;
}

void TOption_frm::done(int result)
{
    // Every way out (the command, Escape, the frame) saves the lists; a catalogue that
    // could not be written keeps the dialog open so that nothing typed is lost.
    if (!FormClose())
        return;
    QDialog::done(result);
}

void TOption_frm::cxButton1Click()
{
    append(ListBox1, cxTextEdit1);
}

void TOption_frm::cxButton3Click()
{
    removeSelected(ListBox1);
}

void TOption_frm::cxButton2Click()
{
    append(ListBox2, cxTextEdit2);
}

void TOption_frm::cxButton4Click()
{
    removeSelected(ListBox2);
}

void TOption_frm::cxCheckBox1PropertiesChange()
{
    if (!m_switches.setAutostart)
        return;
    const bool on = cxCheckBox1->isChecked();
    try {
        m_switches.setAutostart(on);
    } catch (...) {
        // The box shows what is really stored, not what was refused.
        const QSignalBlocker block(cxCheckBox1);
        cxCheckBox1->setChecked(m_switches.autostart());
        throw;
    }
}

void TOption_frm::cxCheckBox2PropertiesChange()
{
    if (!m_switches.setAutohide)
        return;
    const bool on = cxCheckBox2->isChecked();
    try {
        m_switches.setAutohide(on);
    } catch (...) {
        const QSignalBlocker block(cxCheckBox2);
        cxCheckBox2->setChecked(m_switches.autohide());
        throw;
    }
}

void TOption_frm::dxBarButton2Click()
{
    close();
}
