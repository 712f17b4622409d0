// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lawinputs.h"
#include "limitation.h"

#include <QGroupBox>

#include <functional>

class DateEdit;
class EvasionList;
class ExplanationPanel;
class EvasionListView;
class QCheckBox;
class QFormLayout;
class QLabel;
class QPushButton;
class Ttwodates_frm;

// One group of the limitation page: its start date, the evasion periods with their
// add, edit and delete commands, and the result label. The article and point rows are
// put in by the page; the group reads the severity through `severity`.
class LimitationGroup : public QGroupBox {
    Q_OBJECT
public:
    // The names its controls carry; an empty `juvenile` means the group has no such box.
    struct Names {
        QString group;
        QString caption;
        QString date;
        QString dateLabel;
        QString juvenile;
        QString list;
        QString add;
        QString edit;
        QString remove;
        QString result;
        QString explanation; // the explanation panel's objectName
    };

    explicit LimitationGroup(const Names &names, QWidget *parent = nullptr);

    // The rows above the date: article, point and severity.
    QFormLayout *pickerRows() const { return m_pickerRows; }
    void setSeverity(std::function<QString()> severity) { m_severity = std::move(severity); }
    // What the Code says of the chosen crime, for the explanation; none when not known.
    void setCrime(std::function<std::optional<CrimeInCode>()> crime) { m_crime = std::move(crime); }
    // Asked for the two-date dialog each time a command needs it.
    void setPeriodDialog(std::function<Ttwodates_frm *()> dialog) { m_dialog = std::move(dialog); }

    DateEdit *dateEdit() const { return m_date; }
    // The caption of the date box, as the group shows it.
    QString dateCaption() const { return m_dateCaption; }
    QCheckBox *juvenileBox() const { return m_juvenile; }
    EvasionList *evasion() const { return m_evasion; }
    EvasionListView *evasionView() const { return m_view; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *editButton() const { return m_edit; }
    QPushButton *deleteButton() const { return m_remove; }
    QLabel *resultLabel() const { return m_result; }
    ExplanationPanel *explanationPanel() const { return m_explanation; }

    // Writes the label from the controls: calc_uoISD for a group with the juvenile box,
    // calc_uoISD2 for the other.
    void recompute();

    // The three commands; each ends with a recompute, as the user expects the result to
    // follow the list whatever the dialog's answer was.
    void addPeriod();
    void editPeriod();
    void deletePeriod();

    // What the controls need, not the caption: the two captions are wider together than
    // the page at the window's first size, and a caption cut short at its end loses less
    // than a window that opens wider than its screen place.
    QSize minimumSizeHint() const override;

private:
    // The period the dialog holds after "ОК", or nothing, said to the user, when it
    // cannot be taken.
    std::optional<EvasionPeriod> acceptedPeriod(Ttwodates_frm &dialog);

    QFormLayout *m_pickerRows;
    DateEdit *m_date;
    QString m_dateCaption;
    QCheckBox *m_juvenile = nullptr;
    EvasionList *m_evasion;
    EvasionListView *m_view;
    QPushButton *m_add;
    QPushButton *m_edit;
    QPushButton *m_remove;
    QLabel *m_result;
    ExplanationPanel *m_explanation;
    std::function<QString()> m_severity;
    std::function<std::optional<CrimeInCode>()> m_crime;
    std::function<Ttwodates_frm *()> m_dialog;
};
