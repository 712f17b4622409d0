// SPDX-License-Identifier: GPL-3.0-or-later
#include "limitationgroup.h"

#include "evasionlist.h"
#include "explanationpanel.h"
#include "limitationexplanation.h"
#include "evasionlistview.h"
#include "twodates_frm.h"

#include "platform/widgets/dateedit.h"
#include "platform/widgets/messages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LimitationGroup::LimitationGroup(const Names &names, QWidget *parent)
    : QGroupBox(names.caption, parent)
    , m_pickerRows(new QFormLayout)
    , m_date(new DateEdit)
    , m_dateCaption(names.dateLabel.trimmed())
    , m_evasion(new EvasionList(this))
    , m_view(new EvasionListView)
    , m_add(new QPushButton)
    , m_edit(new QPushButton)
    , m_remove(new QPushButton)
    , m_result(new QLabel)
    , m_explanation(new ExplanationPanel(names.explanation))
{
    setObjectName(names.group);

    m_date->setObjectName(names.date);
    m_date->setMaximumWidth(140);
    m_pickerRows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_pickerRows->setRowWrapPolicy(QFormLayout::DontWrapRows);
    // Two groups share a page of 630 pixels: the long date labels stand above their boxes.
    auto *dateRows = new QFormLayout;
    dateRows->setRowWrapPolicy(QFormLayout::WrapAllRows);
    dateRows->addRow(names.dateLabel, m_date);
    if (!names.juvenile.isEmpty()) {
        m_juvenile = new QCheckBox(QStringLiteral("Несовершеннолетнее лицо"));
        m_juvenile->setObjectName(names.juvenile);
        dateRows->addRow(m_juvenile);
    }

    m_view->setObjectName(names.list);
    m_view->setModel(m_evasion);
    const struct {
        QPushButton *button;
        const QString &name;
        QString caption;
    } buttons[] = {
        {m_add, names.add, QStringLiteral("Добавить")},
        {m_edit, names.edit, QStringLiteral("Редактир.")},
        {m_remove, names.remove, QStringLiteral("Удалить")},
    };
    auto *buttonColumn = new QVBoxLayout;
    for (const auto &b : buttons) {
        b.button->setObjectName(b.name);
        b.button->setText(b.caption);
        buttonColumn->addWidget(b.button);
    }
    buttonColumn->addStretch(1);

    auto *evasionGroup = new QGroupBox(QStringLiteral("Уклонение"));
    evasionGroup->setObjectName(names.list + QStringLiteral("Group"));
    auto *evasionLayout = new QHBoxLayout(evasionGroup);
    evasionLayout->addWidget(m_view, 1);
    evasionLayout->addLayout(buttonColumn);

    m_result->setObjectName(names.result);
    m_result->setText(QStringLiteral("Результат"));
    m_result->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_pickerRows);
    layout->addLayout(dateRows);
    layout->addWidget(evasionGroup, 1);
    layout->addWidget(m_result);
    // The explanation is read more than the evasion list is scrolled.
    layout->addWidget(m_explanation, 2);

    connect(m_add, &QPushButton::clicked, this, [this] { guarded([this] { addPeriod(); }); });
    connect(m_edit, &QPushButton::clicked, this, [this] { guarded([this] { editPeriod(); }); });
    connect(m_remove, &QPushButton::clicked, this, [this] { guarded([this] { deletePeriod(); }); });
    connect(m_view, &EvasionListView::addRequested, m_add, &QPushButton::click);
    connect(m_view, &EvasionListView::editRequested, m_edit, &QPushButton::click);
    connect(m_view, &EvasionListView::deleteRequested, m_remove, &QPushButton::click);
}

QSize LimitationGroup::minimumSizeHint() const
{
    return QWidget::minimumSizeHint();
}

void LimitationGroup::recompute()
{
    const QString severity = m_severity ? m_severity() : QString();
    const std::optional<QString> text =
        m_juvenile
            ? calc_uoISD(severity, m_juvenile->isChecked(), m_date->date(), m_evasion->rows())
            : calc_uoISD2(severity, m_date->date(), m_evasion->rows());
    if (!text)
        return;
    m_result->setText(*text);

    LimitationFacts facts;
    facts.severity = severity;
    facts.crime = m_crime ? m_crime() : std::nullopt;
    facts.juvenile = m_juvenile && m_juvenile->isChecked();
    facts.date = m_date->date();
    facts.evasion = m_evasion->rows();
    facts.today = QDate::currentDate();
    m_explanation->setExplanation(m_juvenile ? liabilityExplanation(facts)
                                             : sentenceExplanation(facts));
}

void LimitationGroup::addPeriod()
{
    if (Ttwodates_frm *dialog = m_dialog ? m_dialog() : nullptr) {
        if (dialog->ask() == QDialog::Accepted) {
            if (const std::optional<EvasionPeriod> period = acceptedPeriod(*dialog)) {
                m_evasion->insertTop(*period);
                m_view->focusRow(0);
            }
        }
    }
    recompute();
}

void LimitationGroup::editPeriod()
{
    const int row = m_view->focusedRow();
    if (row < 0)
        return;
    if (Ttwodates_frm *dialog = m_dialog ? m_dialog() : nullptr) {
        const EvasionPeriod old = m_evasion->row(row);
        dialog->setPeriod(old.start, old.end);
        if (dialog->ask() == QDialog::Accepted) {
            if (const std::optional<EvasionPeriod> period = acceptedPeriod(*dialog)) {
                m_evasion->removeAt(row);
                m_evasion->insertTop(*period);
                m_view->focusRow(0);
            }
        }
    }
    recompute();
}

void LimitationGroup::deletePeriod()
{
    m_evasion->removeAt(m_view->focusedRow());
    recompute();
}

std::optional<EvasionPeriod> LimitationGroup::acceptedPeriod(Ttwodates_frm &dialog)
{
    const EvasionPeriod period{dialog.startDate(), dialog.endDate()};
    const QString problem = evasionPeriodProblem(period.start, period.end);
    if (!problem.isEmpty()) {
        Messages::showInfo(problem, this);
        return std::nullopt;
    }
    return period;
}
