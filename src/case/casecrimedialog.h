// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "case/casedata.h"

#include <QDialog>

#include <functional>
#include <optional>

class ArticlePointPicker;
class DateEdit;
class ExplanationPanel;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class TDM;

// The dialog of one crime of the case, or of one prior conviction: the article and part
// chosen from the Code with the project's picker (over the fifth pair of the data
// module's picker datasets), and what else the case needs of it. A crime shows its
// category and why; its form of guilt follows the part's text until the user changes it.
// One dialog serves every crime and prior of the page.
class CaseCrimeDialog : public QDialog {
    Q_OBJECT
public:
    explicit CaseCrimeDialog(TDM *dm, QWidget *parent = nullptr);
    ~CaseCrimeDialog() override;

    // Shows the crime (an empty one for a new crime); the crime as the user left it on
    // "ОК", with what the Code says of its gravity, nothing on "Отмена".
    std::optional<CaseCrime> askCrime(const CaseCrime &crime);
    std::optional<CasePrior> askPrior(const CasePrior &prior);

    // What the controls describe now.
    CaseCrime crime() const;
    CasePrior prior() const;

    ArticlePointPicker *picker() const { return m_picker; }
    // The day categories are judged on; today unless a test says otherwise.
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }

    // Test seam: while set, the ask functions call the hook instead of showing the
    // dialog; the hook fills the controls and returns Accepted or Rejected.
    static void setExecHook(std::function<int(CaseCrimeDialog &)> hook);

private:
    enum class Mode { Crime, Prior };
    void setMode(Mode mode);
    bool run();
    void okClick();
    // The part changed: its text gives the form of guilt anew.
    void ownerChanged();
    void showCategory();
    QDate today() const;

    Mode m_mode = Mode::Crime;
    std::function<QDate()> m_today;
    QFormLayout *m_form;
    ArticlePointPicker *m_picker;
    DateEdit *m_convicted;
    DateEdit *m_committed;
    QLabel *m_committedLabel;
    QComboBox *m_guilt;
    QLabel *m_category;
    ExplanationPanel *m_categorySteps;
    QCheckBox *m_deprivation;
    QCheckBox *m_infancy;
    QCheckBox *m_respite;
    QComboBox *m_punishment;
    DateEdit *m_ended;
};
