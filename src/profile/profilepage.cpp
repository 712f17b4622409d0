// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/profilepage.h"

#include "calc/convictionlist.h"
#include "calc/convictionlistview.h"
#include "calc/form4.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/popupedit.h"
#include "profile/characteristicscatalogue.h"
#include "profile/characteristicslist.h"
#include "profile/profiledocument.h"
#include "profile/stdate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QStringList kConvictionCaptions = {
    QStringLiteral("дата осуждения"),
    QStringLiteral("Статья"),
    QStringLiteral("Пункт"),
    QStringLiteral("тяжесть преступления"),
    QStringLiteral("Реальное лишение свободы"),
    QStringLiteral("несовершенолетие"),
    QStringLiteral("отсрочка исполнения"),
    QStringLiteral("Судимость погашена"),
};

constexpr int kPanelWidth = 229;
constexpr int kPanelHeight = 302;

template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel *label(const QString &text, const char *name)
{
    return named(new QLabel(text), name);
}

} // namespace

ProfilePage::ProfilePage(QWidget *parent)
    : QWidget(parent)
    , cxTextEdit4(named(new QLineEdit, "cxTextEdit4"))
    , cxTextEdit5(named(new QLineEdit, "cxTextEdit5"))
    , cxTextEdit6(named(new QLineEdit, "cxTextEdit6"))
    , cxLabel3(label(QStringLiteral("Дата рождения"), "cxLabel3"))
    , cxPopupEdit1(named(new PopupEdit, "cxPopupEdit1"))
    , cxComboBox1(named(new QComboBox, "cxComboBox1"))
    , cxDateEdit8(named(new DateEdit, "cxDateEdit8"))
    , cxTextEdit7(named(new QLineEdit, "cxTextEdit7"))
    , cxDateEdit6(named(new DateEdit, "cxDateEdit6"))
    , cxTextEdit8(named(new QLineEdit, "cxTextEdit8"))
    , cxCheckBox2(named(new QCheckBox(QStringLiteral("Сожительствует")), "cxCheckBox2"))
    , cxCheckBox1(named(new QCheckBox(QStringLiteral("Состоит в браке")), "cxCheckBox1"))
    , cxLabel4(label(QStringLiteral("Сколько лет в браке"), "cxLabel4"))
    , cxTextEdit1(named(new QLineEdit(QStringLiteral("0")), "cxTextEdit1"))
    , cxCheckBox3(named(new QCheckBox(QStringLiteral("Работает")), "cxCheckBox3"))
    , cxLabel5(label(QStringLiteral("Размер зарплаты"), "cxLabel5"))
    , cxCurrencyEdit1(named(new QDoubleSpinBox, "cxCurrencyEdit1"))
    , cxCheckBox5(named(
          new QCheckBox(QStringLiteral("Привлекался  ранее к административной ответственности")),
          "cxCheckBox5"))
    , cxCheckBox4(
          named(new QCheckBox(QStringLiteral("Привлекался ранее к уголовной ответственности")),
                "cxCheckBox4"))
    , m_convictions(new ConvictionList(kConvictionCaptions, this))
    , cxGridTableView2(named(new ConvictionListView(m_convictions), "cxGridTableView2"))
    , cxButton10(named(new QPushButton(QStringLiteral("Добавить")), "cxButton10"))
    , cxButton11(named(new QPushButton(QStringLiteral("Редактировать")), "cxButton11"))
    , cxButton12(named(new QPushButton(QStringLiteral("Удалить")), "cxButton12"))
    , cxButton13(named(new QPushButton(QStringLiteral("Копировать из рецидива")), "cxButton13"))
    , cxButton14(named(new QPushButton(QStringLiteral("Копировать в рецидив")), "cxButton14"))
    , m_addAction(new QAction(QStringLiteral("Добавить"), this))
    , m_editAction(new QAction(QStringLiteral("Редактировать"), this))
    , m_deleteAction(new QAction(QStringLiteral("Удалить"), this))
    , m_characteristics(new CharacteristicsList(this))
    , TableView1(named(new QTableView, "TableView1"))
    , cxComboBox5(named(new QComboBox(this), "cxComboBox5"))
{
    setObjectName(QStringLiteral("ProfilePage"));

    cxComboBox1->setEditable(true);
    // Any typed text is kept as typed; it names an item only when it equals one.
    cxComboBox1->setInsertPolicy(QComboBox::NoInsert);
    cxComboBox1->setCompleter(nullptr);
    cxComboBox1->addItems({QStringLiteral("Мужской"), QStringLiteral("Женскии")});
    cxComboBox1->setCurrentIndex(0);

    cxPopupEdit1->setPopupSize(QSize(kPanelWidth, kPanelHeight));

    cxCurrencyEdit1->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    cxCurrencyEdit1->setGroupSeparatorShown(false);
    cxCurrencyEdit1->setButtonSymbols(QAbstractSpinBox::NoButtons);
    cxCurrencyEdit1->setDecimals(2);
    cxCurrencyEdit1->setRange(-1e13, 1e13);
    cxCurrencyEdit1->setValue(0);
    cxCurrencyEdit1->setAlignment(Qt::AlignRight);

    cxComboBox5->hide(); // only its items are used: the answer column's drop-down

    auto *top = new QHBoxLayout;
    top->addWidget(buildPersonColumn());
    auto *right = new QVBoxLayout;
    right->addWidget(buildAddressGroup(QStringLiteral(" Регистрация "), cxDateEdit8, cxTextEdit7,
                                       "registrationDateLabel", "registrationAddressLabel"));
    right->addWidget(buildAddressGroup(QStringLiteral(" Проживание "), cxDateEdit6, cxTextEdit8,
                                       "resideDateLabel", "resideAddressLabel"));
    right->addWidget(buildCharacteristicsGroup(), 1);
    top->addLayout(right, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addWidget(buildConvictionGroup(), 2);

    connect(cxCheckBox1, &QCheckBox::toggled, this, &ProfilePage::cxCheckBox1PropertiesChange);
    connect(cxCheckBox3, &QCheckBox::toggled, this, &ProfilePage::cxCheckBox3PropertiesChange);
    connect(cxPopupEdit1, &PopupEdit::aboutToPopup, this,
            &ProfilePage::cxPopupEdit1PropertiesPopup);
    connect(cxPopupEdit1, &PopupEdit::closedUp, this,
            [this] { guarded([this] { cxPopupEdit1PropertiesCloseUp(); }); });
    const auto click = [this](QPushButton *button, void (ProfilePage::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    click(cxButton10, &ProfilePage::cxButton10Click);
    click(cxButton11, &ProfilePage::cxButton11Click);
    click(cxButton12, &ProfilePage::cxButton12Click);
    click(cxButton13, &ProfilePage::cxButton13Click);
    click(cxButton14, &ProfilePage::cxButton14Click);
    // The list's context menu; a double-click on a row runs the edit command.
    const auto command = [this](QAction *action, void (ProfilePage::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    command(m_addAction, &ProfilePage::cxButton10Click);
    command(m_editAction, &ProfilePage::cxGridTableView2DblClick);
    command(m_deleteAction, &ProfilePage::cxButton12Click);
    cxGridTableView2->setCommands(m_addAction, m_editAction, m_deleteAction);

    cxCheckBox1PropertiesChange();
    cxCheckBox3PropertiesChange();
}

ProfilePage::~ProfilePage()
{
    // The partial-date panel outlives this page: give it back if it is still lent.
    if (cxPopupEdit1->isPopupShown())
        cxPopupEdit1->hidePopup();
}

QWidget *ProfilePage::buildPersonColumn()
{
    auto *column = named(new QWidget, "personColumn");
    auto *grid = new QGridLayout(column);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    const auto line = [&](QLabel *caption, QWidget *box) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(box, row, 1, 1, 2);
        ++row;
    };
    line(label(QStringLiteral("Имя"), "nameLabel"), cxTextEdit4);
    line(label(QStringLiteral("Фамилия"), "lastnameLabel"), cxTextEdit5);
    line(label(QStringLiteral("Отчество"), "patronymicLabel"), cxTextEdit6);
    line(cxLabel3, cxPopupEdit1);
    line(label(QStringLiteral("Пол"), "sexLabel"), cxComboBox1);
    grid->addWidget(cxCheckBox2, row++, 0, 1, 3);

    // The years and the salary stand on their check box's line.
    const auto withCompanion = [&](QCheckBox *box, QLabel *caption, QWidget *edit) {
        grid->addWidget(box, row, 0);
        grid->addWidget(caption, row, 1, Qt::AlignRight);
        grid->addWidget(edit, row, 2);
        ++row;
    };
    cxTextEdit1->setMaximumWidth(60);
    cxCurrencyEdit1->setMinimumWidth(100);
    withCompanion(cxCheckBox1, cxLabel4, cxTextEdit1);
    withCompanion(cxCheckBox3, cxLabel5, cxCurrencyEdit1);
    grid->addWidget(cxCheckBox5, row++, 0, 1, 3);
    grid->addWidget(cxCheckBox4, row++, 0, 1, 3);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);
    return column;
}

QWidget *ProfilePage::buildAddressGroup(const QString &caption, DateEdit *date, QLineEdit *address,
                                        const QString &dateLabelName,
                                        const QString &addressLabelName)
{
    auto *group = new QGroupBox(caption);
    auto *line = new QHBoxLayout(group);
    auto *dateLabel = new QLabel(QStringLiteral("Дата "));
    dateLabel->setObjectName(dateLabelName);
    auto *addressLabel = new QLabel(QStringLiteral("Адрес"));
    addressLabel->setObjectName(addressLabelName);
    line->addWidget(dateLabel);
    line->addWidget(date);
    line->addWidget(addressLabel);
    line->addWidget(address, 1);
    return group;
}

QWidget *ProfilePage::buildConvictionGroup()
{
    auto *group = named(new QGroupBox(QStringLiteral(" Судимости ")), "convictionGroup");
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {cxButton10, cxButton11, cxButton12, cxButton13, cxButton14})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto *layout = new QHBoxLayout(group);
    layout->addWidget(cxGridTableView2, 1);
    layout->addLayout(buttons);
    return group;
}

QWidget *ProfilePage::buildCharacteristicsGroup()
{
    auto *group = named(new QGroupBox(QStringLiteral(" Характеристики ")), "characteristicsGroup");
    TableView1->setModel(m_characteristics);
    TableView1->setItemDelegateForColumn(CharacteristicsList::Value,
                                         new CharacteristicAnswerDelegate(cxComboBox5, TableView1));
    TableView1->setSelectionMode(QAbstractItemView::SingleSelection);
    TableView1->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
        QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    TableView1->horizontalHeader()->setSectionsMovable(false);
    TableView1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    TableView1->verticalHeader()->setDefaultSectionSize(TableView1->fontMetrics().height() + 8);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(TableView1);
    return group;
}

PersonProfile ProfilePage::profile() const
{
    PersonProfile p;
    p.name = cxTextEdit4->text();
    p.lastname = cxTextEdit5->text();
    p.patronymic = cxTextEdit6->text();
    p.registrationAddress = cxTextEdit7->text();
    p.registrationDate = cxDateEdit8->date();
    p.resideAddress = cxTextEdit8->text();
    p.resideDate = cxDateEdit6->date();
    p.bdate = cxPopupEdit1->text();
    p.sex = cxComboBox1->currentText();
    p.inMarriage = cxCheckBox1->isChecked();
    p.inMarriageYears = cxTextEdit1->text();
    p.liveTogether = cxCheckBox2->isChecked();
    p.criminalOnus = cxCheckBox4->isChecked();
    p.administrativeOnus = cxCheckBox5->isChecked();
    p.working = cxCheckBox3->isChecked();
    p.salary = cxCurrencyEdit1->value();
    p.convictions = m_convictions->rows();
    p.characteristics = m_characteristics->rows();
    return p;
}

void ProfilePage::setProfile(const PersonProfile &p)
{
    cxTextEdit4->setText(p.name);
    cxTextEdit5->setText(p.lastname);
    cxTextEdit6->setText(p.patronymic);
    cxTextEdit7->setText(p.registrationAddress);
    cxDateEdit8->setDate(p.registrationDate);
    cxTextEdit8->setText(p.resideAddress);
    cxDateEdit6->setDate(p.resideDate);
    cxPopupEdit1->setText(p.bdate);
    const int item = cxComboBox1->findText(p.sex, Qt::MatchExactly);
    cxComboBox1->setCurrentIndex(item);
    if (item < 0)
        cxComboBox1->setEditText(p.sex);
    cxCheckBox1->setChecked(p.inMarriage);
    cxTextEdit1->setText(p.inMarriageYears);
    cxCheckBox2->setChecked(p.liveTogether);
    cxCheckBox4->setChecked(p.criminalOnus);
    cxCheckBox5->setChecked(p.administrativeOnus);
    cxCheckBox3->setChecked(p.working);
    cxCurrencyEdit1->setValue(p.salary);
    m_convictions->setRows(p.convictions);
    m_characteristics->setRows(p.characteristics);
}

void ProfilePage::loadCatalogue(const CharacteristicsCatalogue &catalogue)
{
    m_characteristics->setRows(catalogue.rowsFor(m_characteristics->rows()));
    cxComboBox5->clear();
    cxComboBox5->addItems(catalogue.variants);
}

QDate ProfilePage::today() const
{
    return m_today ? m_today() : QDate::currentDate();
}

void ProfilePage::cxCheckBox1PropertiesChange()
{
    cxTextEdit1->setEnabled(cxCheckBox1->isChecked());
    cxLabel4->setEnabled(cxCheckBox1->isChecked());
}

void ProfilePage::cxCheckBox3PropertiesChange()
{
    cxCurrencyEdit1->setEnabled(cxCheckBox3->isChecked());
    cxLabel5->setEnabled(cxCheckBox3->isChecked());
}

void ProfilePage::cxPopupEdit1PropertiesPopup()
{
    m_stdate = m_panel ? m_panel() : nullptr;
    if (!m_stdate) {
        cxPopupEdit1->cancelPopup();
        return;
    }
    bool loaded = false;
    // A text the panel cannot read is reported and the drop-down stays shut, so that
    // closing it cannot replace what the user typed.
    guarded([this, &loaded] {
        m_stdate->set_date(cxPopupEdit1->text());
        loaded = true;
    });
    if (!loaded) {
        cxPopupEdit1->cancelPopup();
        return;
    }
    QWidget *panel = m_stdate->panel();
    cxPopupEdit1->popupFrame()->layout()->addWidget(panel);
    panel->show();
}

void ProfilePage::cxPopupEdit1PropertiesCloseUp()
{
    if (!m_stdate)
        return;
    cxPopupEdit1->setText(m_stdate->result());
    m_stdate->takeBackPanel();
    m_stdate = nullptr;
}

int ProfilePage::currentConviction() const
{
    return cxGridTableView2->focusedRow();
}

void ProfilePage::setConvictionDialog(TForm4 *dialog)
{
    QPointer<TForm4> form(dialog);
    m_prompt = [form](const std::optional<ConvictionRow> &row) -> std::optional<ConvictionRow> {
        if (!form)
            return std::nullopt;
        return row ? form->editConviction(*row) : form->addConviction();
    };
}

void ProfilePage::putFirst(ConvictionRow row)
{
    row.expunged = !calc_sudimost1(row.heaviness, row.infancy, today(), row.date);
    m_convictions->insertTop(row);
}

void ProfilePage::cxButton10Click()
{
    if (!m_prompt)
        return;
    const std::optional<ConvictionRow> row = m_prompt(std::nullopt);
    if (row)
        putFirst(*row);
}

void ProfilePage::cxButton11Click()
{
    const int current = currentConviction();
    if (current < 0 || !m_prompt)
        return;
    const std::optional<ConvictionRow> row = m_prompt(m_convictions->row(current));
    if (!row)
        return;
    m_convictions->removeAt(current);
    putFirst(*row);
}

void ProfilePage::cxGridTableView2DblClick()
{
    cxButton11Click();
}

void ProfilePage::cxButton12Click()
{
    const int current = currentConviction();
    if (current >= 0)
        m_convictions->removeAt(current);
}

void ProfilePage::cxButton13Click()
{
    Q_EMIT copyFromRecidivismRequested();
}

void ProfilePage::cxButton14Click()
{
    Q_EMIT copyToRecidivismRequested();
}

QString ProfilePage::documentTitle() const
{
    return QStringLiteral("Характеристика личности");
}

PrintDocument ProfilePage::printDocument(int) const
{
    QStringList captions;
    for (int c = 0; c < m_convictions->columnCount(); ++c)
        captions.append(m_convictions->headerData(c, Qt::Horizontal).toString());
    return profileDocument(profile(), captions);
}
