// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/twodates_frm.h"

#include "platform/widgets/dateedit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

std::function<int(Ttwodates_frm &)> &execHook()
{
    static std::function<int(Ttwodates_frm &)> hook;
    return hook;
}

} // namespace

Ttwodates_frm::Ttwodates_frm(QWidget *parent)
    : QDialog(parent)
    , cxDateEdit1(new DateEdit)
    , cxDateEdit2(new DateEdit)
    , m_ok(new QPushButton)
    , m_cancel(new QPushButton)
{
    setObjectName(QStringLiteral("twodates_frm"));
    setWindowTitle(QStringLiteral("Добавление/редактирование"));

    cxDateEdit1->setObjectName(QStringLiteral("cxDateEdit1"));
    // A start typed wrong becomes today rather than no date; the end has no such rule.
    cxDateEdit1->setInvalidText(DateEdit::InvalidText::Today);
    cxDateEdit2->setObjectName(QStringLiteral("cxDateEdit2"));

    // "ОК" in Cyrillic letters, as the program has always written it.
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setText(QStringLiteral("ОК"));
    m_ok->setDefault(true);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setText(QStringLiteral("Отмена"));

    auto *caption = new QLabel(QStringLiteral("Уклонялся"));
    caption->setObjectName(QStringLiteral("cxLabel1"));
    auto *fromLabel = new QLabel(QStringLiteral("с"));
    fromLabel->setObjectName(QStringLiteral("cxLabel2"));
    fromLabel->setBuddy(cxDateEdit1);
    auto *toLabel = new QLabel(QStringLiteral("по"));
    toLabel->setObjectName(QStringLiteral("cxLabel3"));
    toLabel->setBuddy(cxDateEdit2);

    auto *dates = new QGridLayout;
    dates->addWidget(fromLabel, 0, 0);
    dates->addWidget(cxDateEdit1, 0, 1);
    dates->addWidget(toLabel, 1, 0);
    dates->addWidget(cxDateEdit2, 1, 1);
    dates->setColumnMinimumWidth(1, 120);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(caption);
    layout->addLayout(dates);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QDate Ttwodates_frm::startDate() const
{
    return cxDateEdit1->date();
}

QDate Ttwodates_frm::endDate() const
{
    return cxDateEdit2->date();
}

void Ttwodates_frm::setPeriod(const QDate &start, const QDate &end)
{
    cxDateEdit1->setDate(start);
    cxDateEdit2->setDate(end);
}

int Ttwodates_frm::ask()
{
    if (execHook())
        return execHook()(*this);
    return exec();
}

void Ttwodates_frm::setExecHook(std::function<int(Ttwodates_frm &)> hook)
{
    execHook() = std::move(hook);
}
