// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference/addrecstat_frm.h"

#include "db/dm.h"
#include "platform/widgets/datasetgrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/fieldbinding.h"
#include "platform/widgets/messages.h"
#include "reference/addpunkt_frm.h"
#include "reference/addsankc_frm.h"

#include <QAction>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

std::function<int(Taddrecstat_frm &)> &execHook()
{
    static std::function<int(Taddrecstat_frm &)> hook;
    return hook;
}

DatasetColumn column(const char *field, const char *header, int width = 0)
{
    DatasetColumn c;
    c.field = QString::fromUtf8(field);
    c.header = QString::fromUtf8(header);
    c.width = width;
    return c;
}

QPushButton *button(const char *name, const char *caption)
{
    auto *b = new QPushButton(QString::fromUtf8(caption));
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// A list with its "Добавить", "Редактировать" and "Удалить" below it; the buttons and
// the list's context menu run the same three operations.
QGroupBox *listGroup(QWidget *owner, const char *name, const char *caption, DatasetGrid *list,
                     QPushButton *add, QPushButton *edit, QPushButton *remove)
{
    auto *group = new QGroupBox(QString::fromUtf8(caption));
    group->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(list, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(edit);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    QAction *actions[3];
    QPushButton *targets[3] = {add, edit, remove};
    for (int i = 0; i < 3; ++i) {
        actions[i] = new QAction(targets[i]->text(), owner);
        QObject::connect(actions[i], &QAction::triggered, targets[i], &QPushButton::click);
    }
    list->setCommands(actions[0], actions[1], actions[2]);
    // A double-click opens nothing here.
    list->setEditOnDoubleClick(false);
    return group;
}

DatasetColumn rowIndicator()
{
    DatasetColumn c;
    c.kind = DatasetColumn::Kind::RowIndicator;
    c.width = 18;
    return c;
}

} // namespace

Taddrecstat_frm::Taddrecstat_frm(TDM *dm, QWidget *parent)
    : EditorDialog("addrecstat_frm", QStringLiteral("Добавление / редактирование записи"), parent)
    , m_dm(dm)
{
    numberEdit = new QLineEdit;
    numberEdit->setObjectName(QStringLiteral("numberEdit"));
    dateEdit = new DateEdit;
    dateEdit->setObjectName(QStringLiteral("dateEdit"));
    titleEdit = new QPlainTextEdit;
    titleEdit->setObjectName(QStringLiteral("titleEdit"));
    textEdit = new QPlainTextEdit;
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *mainGroup = new QGroupBox(QStringLiteral("Основные данные"));
    mainGroup->setObjectName(QStringLiteral("mainGroup"));
    auto *mainLayout = new QGridLayout(mainGroup);
    mainLayout->addWidget(new QLabel(QStringLiteral("Статья (номер)")), 0, 0);
    mainLayout->addWidget(numberEdit, 0, 1);
    mainLayout->addWidget(new QLabel(QStringLiteral("Дата актуальности")), 0, 2);
    mainLayout->addWidget(dateEdit, 0, 3);
    mainLayout->setColumnStretch(1, 1);
    auto *titleGroup = new QGroupBox(QStringLiteral("Название статьи"));
    titleGroup->setObjectName(QStringLiteral("titleGroup"));
    auto *titleLayout = new QVBoxLayout(titleGroup);
    titleLayout->addWidget(titleEdit);
    titleEdit->setFixedHeight(52);
    mainLayout->addWidget(titleGroup, 1, 0, 1, 4);
    body()->addWidget(mainGroup);

    auto *textGroup = new QGroupBox(QStringLiteral("Текст статьи"));
    textGroup->setObjectName(QStringLiteral("textGroup"));
    auto *textLayout = new QVBoxLayout(textGroup);
    textLayout->addWidget(textEdit);
    body()->addWidget(textGroup, 2);

    auto *points =
        new DatasetModel(dm->adspunkt,
                         {rowIndicator(), column("NameSetProof", "№", 40), column("Notes", "Пункт"),
                          column("Sankcia", "Санкция", 80), column("Tyajest", "Тяжесть", 140)},
                         this);
    points->setObjectName(QStringLiteral("pointsModel"));
    pointsList = new DatasetGrid(points, false);
    pointsList->setObjectName(QStringLiteral("pointsList"));
    pointsList->setEmptyText(pointsEmptyText());
    cxButton3 = button("cxButton3", "Добавить");
    cxButton2 = button("cxButton2", "Редактировать");
    cxButton1 = button("cxButton1", "Удалить");
    pointsGroup = listGroup(this, "pointsGroup", "Пункты статьи", pointsList, cxButton3, cxButton2,
                            cxButton1);
    body()->addWidget(pointsGroup, 3);

    DatasetColumn type = column("type_sankc", "Тип санкции", 170);
    type.lookup = dm->adstypesanck;
    type.lookupKey = QStringLiteral("id");
    type.lookupDisplay = QStringLiteral("sankc_name");
    auto *sanctions = new DatasetModel(
        dm->adsSankciy,
        {rowIndicator(), type, column("uslovie", "Условие", 110), column("nakazanie", "Наказание")},
        this);
    sanctions->setObjectName(QStringLiteral("sanctionsModel"));
    sanctionsList = new DatasetGrid(sanctions, false);
    sanctionsList->setObjectName(QStringLiteral("sanctionsList"));
    sanctionsList->setEmptyText(pointsEmptyText());
    cxButton6 = button("cxButton6", "Добавить");
    cxButton5 = button("cxButton5", "Редактировать");
    cxButton4 = button("cxButton4", "Удалить");
    sanctionsGroup = listGroup(this, "sanctionsGroup", "Санкции", sanctionsList, cxButton6,
                               cxButton5, cxButton4);
    body()->addWidget(sanctionsGroup, 3);

    const std::pair<QPushButton *, void (Taddrecstat_frm::*)()> handlers[] = {
        {cxButton3, &Taddrecstat_frm::cxButton3Click},
        {cxButton2, &Taddrecstat_frm::cxButton2Click},
        {cxButton1, &Taddrecstat_frm::cxButton1Click},
        {cxButton6, &Taddrecstat_frm::cxButton6Click},
        {cxButton5, &Taddrecstat_frm::cxButton5Click},
        {cxButton4, &Taddrecstat_frm::cxButton4Click},
    };
    for (const auto &[b, handler] : handlers)
        connect(b, &QPushButton::clicked, this,
                [this, handler = handler] { guarded([this, handler] { (this->*handler)(); }); });

    FieldBinding::bind(numberEdit, dm->adsmain, QStringLiteral("NumberSt"));
    FieldBinding::bind(dateEdit, dm->adsmain, QStringLiteral("DateSt"));
    FieldBinding::bind(titleEdit, dm->adsmain, QStringLiteral("NameSt"));
    FieldBinding::bind(textEdit, dm->adsmain, QStringLiteral("TextSt"));

    // A fixed dialog border.
    setFixedSize(680, 700);
}

void Taddrecstat_frm::setEditors(Taddpunkt_frm *points, Taddsankc_frm *sanctions)
{
    m_pointEditor = points;
    m_sanctionEditor = sanctions;
}

int Taddrecstat_frm::exec()
{
    guarded([this] { FormShow(); });
    return runModal(*this, execHook());
}

void Taddrecstat_frm::setExecHook(std::function<int(Taddrecstat_frm &)> hook)
{
    execHook() = std::move(hook);
}

void Taddrecstat_frm::FormShow()
{
    Dataset *article = m_dm->adsmain;
    if (article->recNo() >= 0) {
        if (article->state() == DatasetState::Browse)
            article->edit();
        article->setValue(QStringLiteral("DateSt"), QDate::currentDate());
    }
    ref_stat();
}

void Taddrecstat_frm::ref_stat()
{
    Dataset *points = m_dm->adspunkt;
    const int n = points->recordCount();
    if (m_dm->ADOConnection1.isOpen())
        m_dm->linkSanctionsTo(n > 0 ? points : m_dm->adsmain);
    const bool closed = n == 0 && m_dm->adsSankciy->recordCount() > 0;
    pointsGroup->setEnabled(!closed);
    pointsList->setEmptyText(closed ? pointsClosedText() : pointsEmptyText());
}

void Taddrecstat_frm::editPoint(bool add)
{
    if (!m_pointEditor)
        return;
    Dataset *points = m_dm->adspunkt;
    if (add || points->recordCount() == 0)
        points->insert();
    else
        points->edit();
    m_pointEditor->editRecord(*points);
}

void Taddrecstat_frm::editSanctionRecord(bool add)
{
    if (!m_sanctionEditor)
        return;
    Dataset *sanctions = m_dm->adsSankciy;
    if (add)
        sanctions->insert();
    else
        sanctions->edit();
    m_sanctionEditor->editRecord(*sanctions);
}

void Taddrecstat_frm::cxButton3Click()
{
    editPoint(true);
}

void Taddrecstat_frm::cxButton2Click()
{
    editPoint(false);
}

void Taddrecstat_frm::cxButton1Click()
{
    Dataset *points = m_dm->adspunkt;
    if (points->recordCount() > 0 && confirmDelete())
        points->remove();
}

void Taddrecstat_frm::addSanction()
{
    editSanctionRecord(true);
}

bool Taddrecstat_frm::editSanction()
{
    const bool add = m_dm->adsSankciy->recordCount() == 0;
    editSanctionRecord(add);
    return add;
}

void Taddrecstat_frm::deleteSanction()
{
    Dataset *sanctions = m_dm->adsSankciy;
    if (sanctions->recordCount() > 0 && confirmDelete())
        sanctions->remove();
}

void Taddrecstat_frm::cxButton6Click()
{
    addSanction();
    ref_stat();
}

void Taddrecstat_frm::cxButton5Click()
{
    // A sanction added on an empty list may be the article's first of its own, which
    // closes the points group just as adding one does.
    if (editSanction())
        ref_stat();
}

void Taddrecstat_frm::cxButton4Click()
{
    deleteSanction();
    ref_stat();
}
