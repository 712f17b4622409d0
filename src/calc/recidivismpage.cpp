// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/recidivismpage.h"

#include "calc/calculatordocument.h"
#include "calc/convictionlist.h"
#include "calc/convictionlistview.h"
#include "calc/explanationpanel.h"
#include "calc/lawinputs.h"
#include "calc/recidivismexplanation.h"
#include "calc/form4.h"
#include "calc/recidivism.h"
#include "db/dm.h"
#include "platform/widgets/messages.h"
#include "reference/articlepointpicker.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the page and wires every input to calc_recid through guarded. The article, point,
// severity refresh, imprisonment check box and the three list buttons all lead to a fresh result
// and explanation.
RecidivismPage::RecidivismPage(TDM *dm, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RecidivismPage"));

    auto *group = new QGroupBox(QStringLiteral("Рецидив"), this);
    group->setObjectName(QStringLiteral("recidivismGroup"));

    ArticlePointPicker::Options options;
    options.articleName = QStringLiteral("cxExtLookupComboBox1");
    options.pointName = QStringLiteral("cxExtLookupComboBox2");
    options.displayName = QStringLiteral("cxDBTextEdit1");
    // dm may be null. The picker is then built without its two datasets, so the page can exist
    // without a database.
    m_picker = new ArticlePointPicker(dm, dm ? dm->ADODataSet5 : nullptr,
                                      dm ? dm->ADODataSet6 : nullptr, options, group);

    cxCheckBox10 = new QCheckBox(QStringLiteral("Реальное лишение свободы"), group);
    cxCheckBox10->setObjectName(QStringLiteral("cxCheckBox10"));

    // The column captions given here are the ones sheet() later reads back through headerData for
    // the printed table.
    m_convictions = new ConvictionList(
        {QStringLiteral("Дата осуждения"), QStringLiteral("Статья УК РФ"),
         QStringLiteral("Пункт статьи"), QStringLiteral("Тяжесть преступления"),
         QStringLiteral("Реальное лишение свободы"), QStringLiteral("Несовершенолетний"),
         QStringLiteral("Отсрочка исполнения"), QStringLiteral("Судимость погашена")},
        this);
    cxGrid6TableView1 = new ConvictionListView(m_convictions, group);
    cxGrid6TableView1->setObjectName(QStringLiteral("cxGrid6TableView1"));
    cxGrid6TableView1->setColumnsHideable(true);

    // The buttons are created with the page as parent. Adding them to layouts inside the group
    // makes Qt reparent them to the group.
    cxButton7 = button("cxButton7", QStringLiteral("Добавить"));
    cxButton8 = button("cxButton8", QStringLiteral("Редактировать"));
    cxButton9 = button("cxButton9", QStringLiteral("Удалить"));
    cxButton15 = button("cxButton15", QStringLiteral("Копировать из характеристики"));
    cxButton16 = button("cxButton16", QStringLiteral("Копировать в характеристику"));

    cxLabel18 = new QLabel(QStringLiteral("Результат рецидива"), group);
    cxLabel18->setObjectName(QStringLiteral("cxLabel18"));
    // The result label is bold so it stands out from the explanation below it.
    QFont bold = cxLabel18->font();
    bold.setBold(true);
    cxLabel18->setFont(bold);
    m_explanation = new ExplanationPanel(QStringLiteral("recidivismExplanation"), group);

    // The context menu's commands are the buttons' own.
    const auto action = [this](const char *name, QPushButton *target) {
        auto *a = new QAction(target->text(), this);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, target, &QPushButton::click);
        return a;
    };
    m_add = action("actAddConviction", cxButton7);
    m_edit = action("actEditConviction", cxButton8);
    m_remove = action("actDeleteConviction", cxButton9);
    // The list view gets the actions for its context menu. Their texts are copied from the buttons
    // when the actions are created.
    cxGrid6TableView1->setCommands(m_add, m_edit, m_remove);

    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // The picker adds its own labelled rows to this form, so the form holds the article, point and
    // severity rows.
    m_picker->addRows(form);
    // The list's commands under it, the copy commands on a line of their own so that
    // the page fits the main window's first size.
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cxButton7, cxButton8, cxButton9})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto *copies = new QHBoxLayout;
    for (QPushButton *b : {cxButton15, cxButton16})
        copies->addWidget(b);
    copies->addStretch(1);

    auto *inner = new QVBoxLayout(group);
    inner->addLayout(form);
    inner->addWidget(cxCheckBox10);
    // The list and the explanation both get stretch factor 1, so spare height is shared between
    // them and not given to the buttons.
    inner->addWidget(cxGrid6TableView1, 1);
    inner->addLayout(buttons);
    inner->addLayout(copies);
    inner->addSpacing(8);
    inner->addWidget(cxLabel18);
    inner->addWidget(m_explanation, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);

    // Changing the article or point recomputes through the named handlers. A severity refresh
    // recomputes directly, since it changes the text calc_recid reads.
    connect(m_picker, &ArticlePointPicker::articleChanged, this,
            [this] { guarded([this] { cxExtLookupComboBox1PropertiesChange(); }); });
    connect(m_picker, &ArticlePointPicker::pointChanged, this,
            [this] { guarded([this] { cxExtLookupComboBox2PropertiesChange(); }); });
    connect(m_picker, &ArticlePointPicker::severityRefreshed, this,
            [this] { guarded([this] { calc_recid(); }); });
    // Toggling real imprisonment changes the reckoning at once.
    connect(cxCheckBox10, &QCheckBox::toggled, this, [this] { guarded([this] { calc_recid(); }); });
    connect(cxButton7, &QPushButton::clicked, this,
            [this] { guarded([this] { cxButton7Click(); }); });
    connect(cxButton8, &QPushButton::clicked, this,
            [this] { guarded([this] { cxButton8Click(); }); });
    connect(cxButton9, &QPushButton::clicked, this,
            [this] { guarded([this] { cxButton9Click(); }); });
    // The copy buttons only re-emit as page signals. The page does no copying itself, and copying
    // recomputes nothing here.
    connect(cxButton15, &QPushButton::clicked, this, &RecidivismPage::copyFromProfileRequested);
    connect(cxButton16, &QPushButton::clicked, this, &RecidivismPage::copyToProfileRequested);
}

QPushButton *RecidivismPage::button(const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// m_dialog is a QPointer, so it becomes null if the dialog is destroyed. The add and edit handlers
// then fall back to only recomputing.
void RecidivismPage::setConvictionDialog(TForm4 *dialog)
{
    m_dialog = dialog;
}

// The rows are copied from the list and handed to the reckoning with today's date. Their expunged
// flags, as they stand afterwards, are written back row by row so that the column shows them. The
// label and the explanation are then built from the same rows and reckoning, so the two cannot
// disagree.
void RecidivismPage::calc_recid()
{
    QList<ConvictionRow> rows = m_convictions->rows();
    const RecidivismReckoning reckoning = reckonRecidivism(
        m_picker->severityText(), cxCheckBox10->isChecked(), rows, QDate::currentDate());
    const QString &result = reckoning.text;
    for (int i = 0; i < rows.size(); ++i)
        m_convictions->setExpunged(i, rows[i].expunged);
    cxLabel18->setText(result);

    // A form of guilt is passed only when the picker resolves to a crime in the code. Otherwise
    // nullopt is passed and the explanation assumes intent.
    const std::optional<CrimeInCode> crime = crimeInCode(*m_picker);
    m_explanation->setExplanation(recidivismExplanation(
        m_picker->severityText(), crime ? std::optional(crime->gravity.guilt) : std::nullopt,
        cxCheckBox10->isChecked(), rows, reckoning, QDate::currentDate()));
}

void RecidivismPage::cxExtLookupComboBox1PropertiesChange()
{
    calc_recid();
}

void RecidivismPage::cxExtLookupComboBox2PropertiesChange()
{
    calc_recid();
}

// A new conviction goes to the top of the list. The result is recomputed even when there is no
// dialog or the dialog returns nothing.
void RecidivismPage::cxButton7Click()
{
    if (m_dialog)
        if (const std::optional<ConvictionRow> row = m_dialog->addConviction())
            m_convictions->insertTop(*row);
    calc_recid();
}

// focusedRow is negative when no row has focus, and then nothing is edited. An accepted edit
// removes the old row and inserts the new one at the top, so the edited row moves to the top.
void RecidivismPage::cxButton8Click()
{
    const int focused = cxGrid6TableView1->focusedRow();
    if (m_dialog && focused >= 0) {
        if (const std::optional<ConvictionRow> row =
                m_dialog->editConviction(m_convictions->row(focused))) {
            m_convictions->removeAt(focused);
            m_convictions->insertTop(*row);
        }
    }
    calc_recid();
}

// The focused row is removed at once. With no focused row only the recompute runs.
void RecidivismPage::cxButton9Click()
{
    const int focused = cxGrid6TableView1->focusedRow();
    if (focused >= 0)
        m_convictions->removeAt(focused);
    calc_recid();
}


// Collects the page for printing: the four inputs, the conviction table under the list's own
// column captions, the result and the explanation.
CalculatorSheet RecidivismPage::sheet() const
{
    CalculatorSection section;
    section.inputs = {
        {QStringLiteral("Статья нового преступления"), m_picker->articleText()},
        {QStringLiteral("Пункт"), m_picker->pointText()},
        {QStringLiteral("Тяжесть преступления"), m_picker->severityText()},
        {QStringLiteral("Реальное лишение свободы"), yesNo(cxCheckBox10->isChecked())},
    };
    section.listHeading = QStringLiteral("Судимости");
    QStringList captions;
    for (int c = 0; c < m_convictions->columnCount(); ++c)
        captions.append(m_convictions->headerData(c, Qt::Horizontal).toString());
    const ConvictionTable table = convictionTable(captions, m_convictions->rows());
    section.listHeader = table.header;
    section.listRows = table.rows;
    section.listWidths = table.widths;
    // The result is left out while the label still shows its initial placeholder, that is, before
    // any computation.
    if (cxLabel18->text() != QStringLiteral("Результат рецидива"))
        section.result = cxLabel18->text();
    section.explanation = m_explanation->explanation();
    return {QStringLiteral("Рецидив"), QStringLiteral("Рецидив"), {section}};
}
