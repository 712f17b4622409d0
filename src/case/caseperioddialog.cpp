// SPDX-License-Identifier: GPL-3.0-or-later
#include "case/caseperioddialog.h"

#include "platform/widgets/dateedit.h"
#include "platform/widgets/dialogcommands.h"
#include "platform/widgets/messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

namespace {

// A function-local static hands back one hook shared by every CasePeriodDialog, the measures one
// and the evasions one alike; it starts empty, so ask() shows the dialog until setExecHook() puts
// a hook in.
std::function<int(CasePeriodDialog &)> &execHook()
{
    static std::function<int(CasePeriodDialog &)> hook;
    return hook;
}

} // namespace

// The object names given to the three controls are fixed, so a hook can find them in any instance;
// the combo's indices follow the order of `kinds`, and Period::kind is that index.
CasePeriodDialog::CasePeriodDialog(const QString &objectName, const QString &title,
                                   const QStringList &kinds, const QString &toCaption,
                                   QWidget *parent)
    : QDialog(parent)
    , m_kind(new QComboBox(this))
    , m_from(new DateEdit(this))
    , m_to(new DateEdit(this))
{
    setObjectName(objectName);
    setWindowTitle(title);
    m_kind->setObjectName(QStringLiteral("periodKind"));
    m_kind->addItems(kinds);
    m_from->setObjectName(QStringLiteral("periodFrom"));
    m_to->setObjectName(QStringLiteral("periodTo"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Вид"), m_kind);
    form->addRow(QStringLiteral("с"), m_from);
    form->addRow(toCaption, m_to);

    // OK is routed to okClick(), so the dialog is accepted only once its checks pass.
    layOutOkCancel(this, form, [this] { okClick(); });
}

void CasePeriodDialog::okClick()
{
    // A period needs both days, the last not before the first.
    if (m_from->date().isNull() || m_to->date().isNull()) {
        Messages::showInfo(QStringLiteral("Укажите первый и последний день."), this);
        (m_from->date().isNull() ? m_from : m_to)->setFocus();
        return;
    }
    // Example: first day 10.03, last 05.03 gives this message, focus on the last day, and the
    // dialog stays open; equal days pass, so a one-day period is allowed.
    if (m_to->date() < m_from->date()) {
        Messages::showInfo(QStringLiteral("Последний день раньше первого."), this);
        m_to->setFocus();
        return;
    }
    accept();
}

CasePeriodDialog::Period CasePeriodDialog::period() const
{
    return {m_kind->currentIndex(), m_from->date(), m_to->date()};
}

std::optional<CasePeriodDialog::Period> CasePeriodDialog::ask(const Period &period)
{
    m_kind->setCurrentIndex(period.kind);
    m_from->setDate(period.from);
    m_to->setDate(period.to);
    // The dialog is reused between calls, so an Accepted left over from the last use is cleared
    // before this one runs.
    setResult(QDialog::Rejected);
    // The hook gets the dialog with its controls already filled from `period`, and its return
    // value stands in for exec()'s.
    const int answer = execHook() ? execHook()(*this) : exec();
    if (answer != QDialog::Accepted)
        return std::nullopt;
    return this->period();
}

void CasePeriodDialog::setExecHook(std::function<int(CasePeriodDialog &)> hook)
{
    execHook() = std::move(hook);
}
