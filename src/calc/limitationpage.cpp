// SPDX-License-Identifier: GPL-3.0-or-later
#include "limitationpage.h"

#include "calculatordocument.h"
#include "evasionlist.h"
#include "explanationpanel.h"
#include "limitationgroup.h"
#include "twodates_frm.h"

#include "db/dm.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/messages.h"
#include "reference/articlepointpicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

ArticlePointPicker::Options pickerNames(const char *article, const char *point, const char *display,
                                        bool growingRows)
{
    ArticlePointPicker::Options options;
    options.articleName = QString::fromLatin1(article);
    options.pointName = QString::fromLatin1(point);
    options.displayName = QString::fromLatin1(display);
    options.growingRows = growingRows;
    return options;
}

} // namespace

LimitationPage::LimitationPage(TDM *dm, QWidget *parent)
    : QWidget(parent)
    , m_liability(new LimitationGroup({
          QStringLiteral("liabilityGroup"),
          QStringLiteral(" Освобождение от уголовной ответственности "),
          QStringLiteral("cxDateEdit2"),
          QStringLiteral("Дата совершения преступления "),
          QStringLiteral("cxCheckBox9"),
          QStringLiteral("cxGrid4TableView1"),
          QStringLiteral("cxButton1"),
          QStringLiteral("cxButton2"),
          QStringLiteral("cxButton3"),
          QStringLiteral("cxLabel13"),
          QStringLiteral("liabilityExplanation"),
      }))
    , m_sentence(new LimitationGroup({
          QStringLiteral("sentenceGroup"),
          QStringLiteral(" Освобождение от отбывания наказания "),
          QStringLiteral("cxDateEdit3"),
          QStringLiteral("Дата вынесения приговора "),
          QString(),
          QStringLiteral("cxGridTableView1"),
          QStringLiteral("cxButton4"),
          QStringLiteral("cxButton5"),
          QStringLiteral("cxButton6"),
          QStringLiteral("cxLabel16"),
          QStringLiteral("sentenceExplanation"),
      }))
    , m_liabilityPicker(new ArticlePointPicker(
          dm, dm ? dm->ADODataSet1 : nullptr, dm ? dm->ADODataSet2 : nullptr,
          pickerNames("cxExtLookupComboBox3", "cxExtLookupComboBox4", "cxDBTextEdit2", false),
          m_liability))
    , m_sentencePicker(new ArticlePointPicker(
          dm, dm ? dm->ADODataSet3 : nullptr, dm ? dm->ADODataSet4 : nullptr,
          pickerNames("cxExtLookupComboBox5", "cxExtLookupComboBox6", "cxDBTextEdit3", true),
          m_sentence))
{
    setObjectName(QStringLiteral("LimitationPage"));
    setWindowTitle(QStringLiteral("освобождение от УО в с. ИСД"));

    // Two groups share a page of 630 pixels. Article and point numbers are short, and at
    // that width the display still shows the longest category whole, so none of the three
    // needs the room the picker asks for elsewhere.
    for (ArticlePointPicker *picker : {m_liabilityPicker, m_sentencePicker}) {
        picker->articleBox()->setMinimumContentsLength(6);
        picker->pointBox()->setMinimumContentsLength(6);
        picker->severityDisplay()->setMinimumWidth(0);
    }
    m_liabilityPicker->addRows(m_liability->pickerRows());
    m_sentencePicker->addRows(m_sentence->pickerRows());
    m_liability->setSeverity([this] { return m_liabilityPicker->severityText(); });
    m_sentence->setSeverity([this] { return m_sentencePicker->severityText(); });
    m_liability->setCrime([this] { return crimeInCode(*m_liabilityPicker); });
    m_sentence->setCrime([this] { return crimeInCode(*m_sentencePicker); });

    for (LimitationGroup *group : {m_liability, m_sentence})
        group->setPeriodDialog([this] { return periodDialog(); });

    auto *heading = new QLabel(QStringLiteral("Сроки давности"));
    heading->setObjectName(QStringLiteral("headingLabel"));
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);

    auto *groups = new QHBoxLayout;
    groups->addWidget(m_liability, 1);
    groups->addWidget(m_sentence, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(heading);
    layout->addLayout(groups, 1);

    connect(m_liability->dateEdit(), &DateEdit::dateChanged, this,
            [this] { guarded([this] { cxDateEdit2PropertiesChange(); }); });
    connect(m_liability->juvenileBox(), &QCheckBox::toggled, this,
            [this] { guarded([this] { cxDateEdit2PropertiesChange(); }); });
    connect(m_sentence->dateEdit(), &DateEdit::dateChanged, this,
            [this] { guarded([this] { cxComboBox4PropertiesChange(); }); });
    // A group's own result follows its article, its point and a severity edited in the
    // Code; nothing here touches another page's result.
    for (auto signal : {&ArticlePointPicker::articleChanged, &ArticlePointPicker::pointChanged,
                        &ArticlePointPicker::severityRefreshed}) {
        connect(m_liabilityPicker, signal, this,
                [this] { guarded([this] { cxDateEdit2PropertiesChange(); }); });
        connect(m_sentencePicker, signal, this,
                [this] { guarded([this] { cxComboBox4PropertiesChange(); }); });
    }
}

void LimitationPage::setPeriodDialog(std::function<Ttwodates_frm *()> source)
{
    m_dialogSource = std::move(source);
}

Ttwodates_frm *LimitationPage::periodDialog()
{
    if (Ttwodates_frm *shared = m_dialogSource ? m_dialogSource() : nullptr)
        return shared;
    if (!m_ownDialog)
        m_ownDialog = new Ttwodates_frm(this);
    return m_ownDialog;
}

void LimitationPage::cxDateEdit2PropertiesChange()
{
    calc_uoISD();
}

void LimitationPage::cxComboBox4PropertiesChange()
{
    calc_uoISD2();
}

void LimitationPage::calc_uoISD()
{
    m_liability->recompute();
}

void LimitationPage::calc_uoISD2()
{
    m_sentence->recompute();
}

void LimitationPage::cxButton1Click()
{
    m_liability->addPeriod();
}
void LimitationPage::cxButton2Click()
{
    m_liability->editPeriod();
}
void LimitationPage::cxButton3Click()
{
    m_liability->deletePeriod();
}
void LimitationPage::cxButton4Click()
{
    m_sentence->addPeriod();
}
void LimitationPage::cxButton5Click()
{
    m_sentence->editPeriod();
}
void LimitationPage::cxButton6Click()
{
    m_sentence->deletePeriod();
}


CalculatorSection LimitationPage::section(const LimitationGroup &group,
                                          const ArticlePointPicker &picker)
{
    CalculatorSection part;
    part.heading = group.title().trimmed();
    part.inputs = {
        {QStringLiteral("Статья"), picker.articleText()},
        {QStringLiteral("Пункт"), picker.pointText()},
        {QStringLiteral("Тяжесть преступления"), picker.severityText()},
        {group.dateCaption(), dateText(group.dateEdit()->date())},
    };
    if (group.juvenileBox())
        part.inputs.append({group.juvenileBox()->text(), yesNo(group.juvenileBox()->isChecked())});
    part.listHeading = QStringLiteral("Уклонение");
    for (int c = 0; c < EvasionList::ColumnCount; ++c)
        part.listHeader.append(group.evasion()->headerData(c, Qt::Horizontal).toString());
    for (const EvasionPeriod &period : group.evasion()->rows())
        part.listRows.append({dateText(period.start), dateText(period.end)});
    if (group.resultLabel()->text() != QStringLiteral("Результат"))
        part.result = group.resultLabel()->text();
    part.explanation = group.explanationPanel()->explanation();
    return part;
}

CalculatorSheet LimitationPage::sheet() const
{
    return {QStringLiteral("Сроки давности"),
            QStringLiteral("Сроки давности"),
            {section(*m_liability, *m_liabilityPicker), section(*m_sentence, *m_sentencePicker)}};
}
