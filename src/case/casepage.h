// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "case/casecalc.h"
#include "case/casedata.h"
#include "platform/widgets/printablesection.h"

#include <QWidget>

#include <functional>

class ArticlePointPicker;
class CaseCrimeDialog;
class CaseListModel;
class CasePeriodDialog;
class CaseTimeline;
class DateEdit;
class ExplanationPanel;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QSpinBox;
class QSplitter;
class QListWidget;
class QListWidgetItem;
class RowListView;
class TDM;

// The section "Расчёт по делу": every date of one criminal case on one page. The inputs
// as a lawyer thinks of them (the person, the crimes, the verdict, the measures before it
// entered into force, the evasions, the prior convictions); every answer recomputed at
// each change, listed with its explanation; the case on a timeline under the inputs. The
// case is saved to and opened from a file the user chooses.
class CasePage : public QWidget, public PrintableSection {
    Q_OBJECT
public:
    explicit CasePage(TDM *dm, QWidget *parent = nullptr);
    ~CasePage() override;

    CaseData caseData() const;
    // Every field and list; the answers follow at once.
    void setCaseData(const CaseData &data);
    // What the page shows now, for a printout or an export.
    const CaseResult &result() const { return m_result; }
    CaseTimeline *timeline() const { return m_timeline; }

    // An empty case prints too: its answers say what is missing.
    bool canPrint() const override { return true; }
    QString documentTitle() const override;
    PrintDocument printDocument(int choice = 0) const override;
    PrintDocument resultDocument() const override;

    // The day the answers are given for; today unless a test says otherwise.
    void setToday(std::function<QDate()> today);
    QDate today() const;

    // What the main window brings from the profile page.
    void setBirthDate(const QDate &date);
    void setPriorsFromConvictions(const QList<ConvictionRow> &rows);

    CaseCrimeDialog *crimeDialog() const { return m_crimeDialog; }
    ArticlePointPicker *picker() const;

    // "Открыть дело…", "Сохранить дело…", "Новое дело": the page's buttons and the main
    // window's "Файл" menu run these.
    void openCase();
    void saveCase();
    void newCase();

    static QString fileFilter();

Q_SIGNALS:
    void birthDateFromProfileRequested(); // "Взять из характеристики"
    void priorsFromProfileRequested();    // "Копировать из характеристики"

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitTimeline();
    QWidget *buildInputs();
    QWidget *buildResults();
    QGroupBox *buildPerson();
    QGroupBox *buildCrimes();
    QGroupBox *buildVerdict();
    QGroupBox *buildMeasures();
    QGroupBox *buildEvasions();
    QGroupBox *buildPriors();
    // A list with "Добавить", "Редактировать", "Удалить" under it (and `extra`), the
    // context menu and a double-click running the same commands.
    QGroupBox *listGroup(const QString &caption, const QString &name, CaseListModel *model,
                         RowListView **view, const std::function<void()> &add,
                         const std::function<void()> &edit, const std::function<void()> &remove,
                         QPushButton *extra = nullptr);
    QPushButton *button(const QString &name, const QString &caption);

    // The verdict's and the person's controls into m_data, then recompute().
    void controlsChanged();
    void readControls();
    void writeControls();
    void recompute();
    void showResults();
    void showAnswer(QListWidgetItem *item);

    void addCrime();
    void editCrime();
    void deleteCrime();
    void addMeasure();
    void editMeasure();
    void deleteMeasure();
    void addEvasion();
    void editEvasion();
    void deleteEvasion();
    void addPrior();
    void editPrior();
    void deletePrior();

    TDM *m_dm;
    std::function<QDate()> m_today;
    CaseData m_data;
    CaseResult m_result;
    bool m_writing = false;
    QString m_currentKey;

    CaseCrimeDialog *m_crimeDialog = nullptr;
    CasePeriodDialog *m_measureDialog = nullptr;
    CasePeriodDialog *m_evasionDialog = nullptr;

    DateEdit *m_birthDate = nullptr;
    DateEdit *m_pronounced = nullptr;
    DateEdit *m_inForce = nullptr;
    QComboBox *m_punishment = nullptr;
    QSpinBox *m_termYears = nullptr;
    QSpinBox *m_termMonths = nullptr;
    QSpinBox *m_termDays = nullptr;
    QComboBox *m_regime = nullptr;
    DateEdit *m_termStart = nullptr;
    QCheckBox *m_suspended = nullptr;
    QSpinBox *m_probationYears = nullptr;
    QSpinBox *m_probationMonths = nullptr;
    QCheckBox *m_deferred = nullptr;
    DateEdit *m_deferredUntil = nullptr;

    CaseListModel *m_crimes = nullptr;
    CaseListModel *m_measures = nullptr;
    CaseListModel *m_evasions = nullptr;
    CaseListModel *m_priors = nullptr;
    RowListView *m_crimeView = nullptr;
    RowListView *m_measureView = nullptr;
    RowListView *m_evasionView = nullptr;
    RowListView *m_priorView = nullptr;

    QListWidget *m_results = nullptr;
    ExplanationPanel *m_explanation = nullptr;
    CaseTimeline *m_timeline = nullptr;
    QSplitter *m_mainSplitter = nullptr;
};
