// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordexpirypage.h"

#include "calculatordocument.h"
#include "explanationpanel.h"
#include "recordexpiry.h"
#include "recordexpiryexplanation.h"

#include "platform/widgets/dateedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

// The widgets are created without a parent. Adding them to the layouts inside the group reparents
// them, so the page owns them all.
RecordExpiryPage::RecordExpiryPage(QWidget *parent)
    : QWidget(parent), cxComboBox6(new QComboBox), cxCheckBox11(new QCheckBox),
      cxDateEdit4(new DateEdit), cxLabel21(new QLabel),
      m_explanation(new ExplanationPanel(QStringLiteral("recordExpiryExplanation")))
{
    setObjectName(QStringLiteral("RecordExpiryPage"));

    cxComboBox6->setObjectName(QStringLiteral("cxComboBox6"));
    // The box is editable, so the user may type any text. Only a text equal to an item counts as a
    // kind, which calc_sudimost decides.
    cxComboBox6->setEditable(true);
    // Only an item's exact text is a kind of sentence; typing must not add one.
    cxComboBox6->setInsertPolicy(QComboBox::NoInsert);
    cxComboBox6->setCompleter(nullptr);
    cxComboBox6->addItems({
        QStringLiteral("условно осужденных"),
        QStringLiteral("более мягким чем лишение свободы"),
        QStringLiteral("за преступления небольшой и средней тяжести"),
        QStringLiteral("за тяжкие преступления"),
        QStringLiteral("за особо тяжкие преступления"),
    });
    // The box starts with no item and empty text, so no kind is chosen and the result and
    // explanation stay empty until one is picked.
    cxComboBox6->setCurrentIndex(-1);
    cxComboBox6->setEditText(QString());
    cxComboBox6->setMinimumContentsLength(36);

    cxCheckBox11->setObjectName(QStringLiteral("cxCheckBox11"));
    cxCheckBox11->setText(QStringLiteral("Несовершенолетние"));
    cxDateEdit4->setObjectName(QStringLiteral("cxDateEdit4"));
    cxLabel21->setObjectName(QStringLiteral("cxLabel21"));
    cxLabel21->setText(QStringLiteral("Результат"));

    auto *group = new QGroupBox(QStringLiteral(" Погашение судимости "), this);
    group->setObjectName(QStringLiteral("cxGroupBox"));
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(QStringLiteral("Осужденных "), cxComboBox6);
    form->addRow(cxCheckBox11);
    form->addRow(QStringLiteral("Дата "), cxDateEdit4);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(form);
    groupLayout->addSpacing(12);
    groupLayout->addWidget(cxLabel21);
    groupLayout->addWidget(m_explanation, 1);
    groupLayout->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);

    // All three inputs lead to the same handler, so any change recomputes both the result line and
    // the explanation.
    connect(cxComboBox6, &QComboBox::currentTextChanged, this,
            &RecordExpiryPage::cxComboBox6PropertiesChange);
    connect(cxCheckBox11, &QCheckBox::toggled, this,
            &RecordExpiryPage::cxComboBox6PropertiesChange);
    connect(cxDateEdit4, &DateEdit::dateChanged, this,
            &RecordExpiryPage::cxComboBox6PropertiesChange);
}

void RecordExpiryPage::cxComboBox6PropertiesChange()
{
    calc_sudimost();
}

void RecordExpiryPage::calc_sudimost()
{
    // The kind is the position of the exact text in the list, which relies on the items being in
    // the same order as SentenceKind. For example, "за тяжкие преступления" is at index 3, which
    // gives GraveCrime. Text matching no item gives -1, so there is no kind, the result is empty
    // and the explanation is empty.
    const int position = cxComboBox6->findText(cxComboBox6->currentText());
    const std::optional<SentenceKind> kind =
        position < 0 ? std::nullopt : std::optional(static_cast<SentenceKind>(position));
    cxLabel21->setText(recordExpiryText(kind, cxCheckBox11->isChecked(), cxDateEdit4->date()));
    // The explanation gets the same kind, flag and date as the result line, plus today for the ст.
    // 10 comparison.
    m_explanation->setExplanation(recordExpiryExplanation(kind, cxCheckBox11->isChecked(),
                                                          cxDateEdit4->date(),
                                                          QDate::currentDate()));
}


// Collects the three inputs, the result and the explanation for printing. The date is written
// through dateText.
CalculatorSheet RecordExpiryPage::sheet() const
{
    CalculatorSection section;
    section.inputs = {
        {QStringLiteral("Категория осужденных"), cxComboBox6->currentText()},
        {QStringLiteral("Несовершеннолетний"), yesNo(cxCheckBox11->isChecked())},
        {QStringLiteral("Дата, от которой исчисляется срок"), dateText(cxDateEdit4->date())},
    };
    // The result is left out while the label still holds its initial placeholder, before anything
    // was computed.
    if (cxLabel21->text() != QStringLiteral("Результат"))
        section.result = cxLabel21->text();
    section.explanation = m_explanation->explanation();
    return {QStringLiteral("Погашение судимости"), QStringLiteral("Погашение судимости"), {section}};
}
