// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>

class DateEdit;
class QComboBox;
class QLabel;

// The dialog of one period of the case: its kind (a measure before the verdict, or an
// evasion), its first day and its last. The page makes one for the measures and one for
// the evasions; each keeps nothing between uses, the page sets what it shows.
class CasePeriodDialog : public QDialog {
    Q_OBJECT
public:
    struct Period {
        int kind = 0; // index into the kinds given
        QDate from;
        QDate to;
    };

    // `kinds` in the order of their enum; `toCaption` names the last day ("по").
    CasePeriodDialog(const QString &objectName, const QString &title, const QStringList &kinds,
                     const QString &toCaption, QWidget *parent = nullptr);

    // Shows the period; the period as the user left it on "ОК", nothing on "Отмена".
    std::optional<Period> ask(const Period &period);
    Period period() const;

    // Test seam: while set, ask() calls the hook instead of showing the dialog; the hook
    // fills the controls, found by objectName, and returns Accepted or Rejected.
    static void setExecHook(std::function<int(CasePeriodDialog &)> hook);

private:
    void okClick();

    QComboBox *m_kind;
    DateEdit *m_from;
    DateEdit *m_to;
};
