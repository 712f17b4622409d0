// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/form4.h"

#include "db/dm.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dialogcommands.h"
#include "platform/widgets/messages.h"
#include "reference/articlepointpicker.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

std::function<int(TForm4 &)> &execHook()
{
    static std::function<int(TForm4 &)> hook;
    return hook;
}

} // namespace

TForm4::TForm4(TDM *dm, QWidget *parent)
    : QDialog(parent)
    , cxDateEdit1(new DateEdit(this))
    , m_picker(nullptr)
    , cxCheckBox1(new QCheckBox(QStringLiteral("реальное лишение свободы"), this))
    , cxCheckBox2(new QCheckBox(QStringLiteral("несовершенолетие"), this))
    , cxCheckBox3(new QCheckBox(QStringLiteral("отсрочка исполнения приговора"), this))
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Добавление / редактирование"));

    ArticlePointPicker::Options options;
    options.articleName = QStringLiteral("cxExtLookupComboBox1");
    options.pointName = QStringLiteral("cxExtLookupComboBox2");
    options.pointLabelName = QStringLiteral("cxLabel3");
    options.displayName = QStringLiteral("cxDBLabel1");
    options.inDialog = true;
    m_picker = new ArticlePointPicker(dm, dm ? dm->ADODataSet7 : nullptr,
                                      dm ? dm->ADODataSet8 : nullptr, options, this);
    m_picker->articleBox()->setMinimumContentsLength(24);

    cxDateEdit1->setObjectName(QStringLiteral("cxDateEdit1"));
    cxCheckBox1->setObjectName(QStringLiteral("cxCheckBox1"));
    cxCheckBox2->setObjectName(QStringLiteral("cxCheckBox2"));
    cxCheckBox3->setObjectName(QStringLiteral("cxCheckBox3"));

    auto *form = new QFormLayout;
    auto *dateLabel = new QLabel(QStringLiteral("Дата осуждения"), this);
    dateLabel->setObjectName(QStringLiteral("cxDateEdit1Label"));
    form->addRow(dateLabel, cxDateEdit1);
    m_picker->addRows(form);
    form->addRow(cxCheckBox1);
    form->addRow(cxCheckBox2);
    form->addRow(cxCheckBox3);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    const DialogCommands commands =
        addDialogCommands(this, layout, QString(), QStringLiteral("Form4"));
    connect(commands.saveAndClose, &QAction::triggered, this,
            [this] { guarded([this] { dxBarButton1Click(); }); });
    connect(commands.close, &QAction::triggered, this,
            [this] { guarded([this] { dxBarButton2Click(); }); });

    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TForm4::~TForm4() = default;

void TForm4::setExecHook(std::function<int(TForm4 &)> hook)
{
    execHook() = std::move(hook);
}

void TForm4::dxBarButton1Click()
{
    // A row without a date would never expire and could not be written to a profile.
    if (cxDateEdit1->date().isNull()) {
        Messages::showInfo(QStringLiteral("Укажите дату осуждения."), this);
        cxDateEdit1->setFocus();
        return;
    }
    accept();
}

void TForm4::dxBarButton2Click()
{
    reject();
}

ConvictionRow TForm4::conviction() const
{
    ConvictionRow row;
    row.date = cxDateEdit1->date();
    row.article = m_picker->articleText();
    row.point = m_picker->pointText();
    row.heaviness = m_picker->severityText();
    row.deprivation = cxCheckBox1->isChecked();
    row.infancy = cxCheckBox2->isChecked();
    row.respite = cxCheckBox3->isChecked();
    return row;
}

bool TForm4::run()
{
    setResult(QDialog::Rejected);
    if (const auto &hook = execHook())
        return hook(*this) == QDialog::Accepted;
    return exec() == QDialog::Accepted;
}

std::optional<ConvictionRow> TForm4::addConviction()
{
    if (!run())
        return std::nullopt;
    return conviction();
}

std::optional<ConvictionRow> TForm4::editConviction(const ConvictionRow &row)
{
    cxDateEdit1->setDate(row.date);
    m_picker->setArticleByText(row.article);
    m_picker->setPointByText(row.point);
    cxCheckBox1->setChecked(row.deprivation);
    cxCheckBox2->setChecked(row.infancy);
    cxCheckBox3->setChecked(row.respite);
    return addConviction();
}
