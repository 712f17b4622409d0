// SPDX-License-Identifier: GPL-3.0-or-later
#include "case/casepage.h"

#include "calc/explanationpanel.h"
#include "case/casecrimedialog.h"
#include "case/casedocument.h"
#include "case/casefile.h"
#include "case/caselistmodel.h"
#include "case/caseperioddialog.h"
#include "case/casereport.h"
#include "case/timeline.h"
#include "law/days.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/filedialogs.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/rowlistview.h"
#include "reference/articlepointpicker.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The suffix the file dialogs add and look for, matching the "*.zcase" in fileFilter().
const QString kSuffix = QStringLiteral("zcase");

// Gives texts for kinds 0 to `last` in order, so a list position is the kind's number. For
// example, last = 2 gives three texts, for kinds 0, 1 and 2; the dialogs' kind ints are cast
// straight back to the enum.
QStringList kindTexts(int last, QString (*text)(int))
{
    QStringList out;
    for (int k = 0; k <= last; ++k)
        out << text(k);
    return out;
}

} // namespace

CasePage::CasePage(TDM *dm, QWidget *parent)
    : QWidget(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("CasePage"));
    setProperty("helpTopic", QStringLiteral("case"));

    // The crime dialog uses the page's day, so a day set through setToday reaches the dialog too.
    m_crimeDialog = new CaseCrimeDialog(dm, this);
    m_crimeDialog->setToday([this] { return today(); });
    m_measureDialog = new CasePeriodDialog(
        QStringLiteral("CaseMeasureDialog"), QStringLiteral("Мера пресечения"),
        kindTexts(int(MeasureKind::Ban), [](int k) { return measureKindText(MeasureKind(k)); }),
        QStringLiteral("по"), this);
    m_evasionDialog = new CasePeriodDialog(
        QStringLiteral("CaseEvasionDialog"), QStringLiteral("Уклонение"),
        kindTexts(int(EvasionKind::Serving), [](int k) { return evasionKindText(EvasionKind(k)); }),
        QStringLiteral("по (задержание, явка)"), this);

    auto *open = button(QStringLiteral("caseOpen"), QStringLiteral("Открыть дело…"));
    auto *save = button(QStringLiteral("caseSave"), QStringLiteral("Сохранить дело…"));
    auto *clear = button(QStringLiteral("caseNew"), QStringLiteral("Новое дело"));
    // Every command runs inside guarded(), which catches and shows an AppError thrown by a save,
    // among others.
    connect(open, &QPushButton::clicked, this, [this] { guarded([this] { openCase(); }); });
    connect(save, &QPushButton::clicked, this, [this] { guarded([this] { saveCase(); }); });
    connect(clear, &QPushButton::clicked, this, [this] { guarded([this] { newCase(); }); });
    auto *commands = new QHBoxLayout;
    commands->addWidget(open);
    commands->addWidget(save);
    commands->addWidget(clear);
    commands->addStretch(1);

    // The timeline is set into a scroll area that never scrolls sideways: it scrolls only up and
    // down when its marks are taller than the pane.
    m_timeline = new CaseTimeline;
    m_timeline->setObjectName(QStringLiteral("caseTimeline"));
    auto *timelineArea = new QScrollArea;
    timelineArea->setObjectName(QStringLiteral("caseTimelineArea"));
    timelineArea->setWidgetResizable(true);
    timelineArea->setFrameShape(QFrame::StyledPanel);
    timelineArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    timelineArea->setWidget(m_timeline);

    auto *top = new QSplitter(Qt::Horizontal);
    top->setObjectName(QStringLiteral("caseTopSplitter"));
    // buildInputs and buildResults create every control and list model that writeControls and
    // recompute use below, so they must run first.
    top->addWidget(buildInputs());
    top->addWidget(buildResults());
    top->setStretchFactor(0, 1);
    top->setStretchFactor(1, 1);
    top->setChildrenCollapsible(false);
    top->setSizes({560, 560});

    auto *main = m_mainSplitter = new QSplitter(Qt::Vertical);
    main->setObjectName(QStringLiteral("caseMainSplitter"));
    main->addWidget(top);
    main->addWidget(timelineArea);
    main->setStretchFactor(0, 3);
    main->setStretchFactor(1, 1);
    main->setChildrenCollapsible(false);
    // The timeline takes what its marks need, up to about a third of the page.
    timelineArea->setMinimumHeight(110);
    main->setSizes({520, 260});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(commands);
    layout->addWidget(main, 1);

    // writeControls shows the empty case in the controls with m_writing set, and only then does
    // recompute fill the lists, results and timeline.
    writeControls();
    recompute();
}

CasePage::~CasePage() = default;

void CasePage::setToday(std::function<QDate()> today)
{
    m_today = std::move(today);
    // Every answer depends on the day, so a new day recomputes them all.
    recompute();
}

QDate CasePage::today() const
{
    // With no function set, the answers are given for the system's date.
    return m_today ? m_today() : QDate::currentDate();
}

ArticlePointPicker *CasePage::picker() const
{
    return m_crimeDialog->picker();
}

CaseData CasePage::caseData() const
{
    return m_data;
}

void CasePage::setCaseData(const CaseData &data)
{
    // The controls are written before recompute, so what they show and what is computed come from
    // the same data.
    m_data = data;
    writeControls();
    recompute();
}

void CasePage::setBirthDate(const QDate &date)
{
    m_birthDate->setDate(date); // its change recomputes
}

void CasePage::setPriorsFromConvictions(const QList<ConvictionRow> &rows)
{
    // In the profile's order; what the profile does not know stays empty to be filled in.
    m_data.priors.clear();
    // Each row is a copy, so clearing `expunged` does not touch the caller's list. The profile's
    // priors replace the page's priors; they are not merged with them.
    for (ConvictionRow row : rows) {
        row.expunged = false;
        CasePrior p;
        p.conviction = row;
        // A guess only: a conviction with real deprivation of liberty becomes imprisonment, and
        // any other becomes a fine, until the user edits it.
        p.punishment = row.deprivation ? PunishmentKind::Imprisonment : PunishmentKind::Fine;
        m_data.priors.append(p);
    }
    recompute();
}

QString CasePage::documentTitle() const
{
    // Asked before every export: the title alone, not the document with its picture.
    return caseDocumentTitle();
}

PrintDocument CasePage::printDocument(int) const
{
    // The lists' shares of the line: dates and short words narrow, names of kinds wide.
    // A prior conviction has nine columns, too many for a sheet: each goes as a form.
    const CaseDocumentList crimes{
        QStringLiteral("Преступления"), m_crimes, {14, 10, 18, 22, 36}, {}};
    const QList<CaseDocumentList> lists = {
        {QStringLiteral("Меры пресечения до вступления приговора в силу"), m_measures,
         {36, 16, 16, 12, 20}, {}},
        {QStringLiteral("Уклонение"), m_evasions, {42, 18, 26, 14}, {}},
        {QStringLiteral("Прежние судимости"), m_priors, {}, QStringLiteral("Судимость")},
    };
    // The timeline widget is passed as it stands, with the marks from the last recompute.
    return caseDocument(m_data, m_result, crimes, lists, *m_timeline);
}

PrintDocument CasePage::resultDocument() const
{
    return caseResultDocument(m_data, m_result);
}

void CasePage::controlsChanged()
{
    // While writeControls pushes m_data into the widgets, each setDate or setValue fires its
    // change signal. Without this check, readControls would copy half-written controls back over
    // m_data.
    if (m_writing)
        return;
    guarded([this] {
        // All the controls are read, not just the one that changed, so m_data always matches every
        // control.
        readControls();
        recompute();
    });
}

void CasePage::readControls()
{
    m_data.birthDate = m_birthDate->date();
    CaseVerdict &v = m_data.verdict;
    v.pronounced = m_pronounced->date();
    v.inForce = m_inForce->date();
    // The combos are filled in enum order in buildVerdict, so their index is cast straight back to
    // the enum.
    v.punishment = PunishmentKind(m_punishment->currentIndex());
    v.term = {m_termYears->value(), m_termMonths->value(), m_termDays->value()};
    v.regime = Regime(m_regime->currentIndex());
    v.termStart = m_termStart->date();
    v.suspended = m_suspended->isChecked();
    // The probation has only years and months on the page, so its days stay zero.
    v.probation = {m_probationYears->value(), m_probationMonths->value(), 0};
    v.deferred = m_deferred->isChecked();
    v.deferredUntil = m_deferredUntil->date();
}

void CasePage::writeControls()
{
    m_writing = true;
    const CaseVerdict &v = m_data.verdict;
    m_birthDate->setDate(m_data.birthDate);
    m_pronounced->setDate(v.pronounced);
    m_inForce->setDate(v.inForce);
    m_punishment->setCurrentIndex(int(v.punishment));
    m_termYears->setValue(v.term.years);
    m_termMonths->setValue(v.term.months);
    m_termDays->setValue(v.term.days);
    m_regime->setCurrentIndex(int(v.regime));
    m_termStart->setDate(v.termStart);
    m_suspended->setChecked(v.suspended);
    m_probationYears->setValue(v.probation.years);
    m_probationMonths->setValue(v.probation.months);
    m_deferred->setChecked(v.deferred);
    m_deferredUntil->setDate(v.deferredUntil);
    m_writing = false;
}

void CasePage::recompute()
{
    if (!m_results)
        return;
    const CaseVerdict &v = m_data.verdict;
    // Controls that do not apply to the current verdict are disabled, but their values stay in
    // m_data.
    const bool term = hasCalendarTerm(v.punishment);
    for (QSpinBox *s : {m_termYears, m_termMonths, m_termDays})
        s->setEnabled(term);
    m_regime->setEnabled(v.punishment == PunishmentKind::Imprisonment);
    m_probationYears->setEnabled(v.suspended);
    m_probationMonths->setEnabled(v.suspended);
    m_deferredUntil->setEnabled(v.deferred);

    // Every answer is recomputed from the whole case for today(); nothing is updated piece by
    // piece.
    m_result = computeCase(m_data, today());
    for (RowListView *view : {m_crimeView, m_measureView, m_evasionView, m_priorView}) {
        // The reset below drops the view's focus, so the focused row is kept and put back. It is
        // clamped to the new last row: with three rows and row 2 deleted, it becomes min(2, 1) =
        // 1, and with no rows left it becomes -1.
        const int focused = view->focusedRow();
        static_cast<CaseListModel *>(view->model())->refresh();
        view->focusRow(std::min(focused, view->model()->rowCount() - 1));
    }
    // The marks can change the timeline's height, so the pane is fitted after them.
    m_timeline->setMarks(timelineMarks(m_data, m_result));
    fitTimeline();
    showResults();
}

void CasePage::fitTimeline()
{
    // The timeline's pane grows to show every mark, up to half the page; it never shrinks
    // by itself, so a height the user chose stays.
    QWidget *area = m_mainSplitter->widget(1);
    // The pane wants the timeline's height plus the area's top margin counted twice, plus 4
    // pixels. For example, a height of 200 with a margin of 1 wants 204.
    const int want = m_timeline->height() + 2 * area->contentsMargins().top() + 4;
    QList<int> sizes = m_mainSplitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // Before the page is first laid out the sizes add up to 0, and then there is nothing to fit.
    if (total <= 0 || sizes.value(1) >= want)
        return;
    // With a total of 780, a want of 300 gives a 300 pane, while a want of 500 is capped at 390,
    // half the page.
    const int pane = std::min(want, total / 2);
    if (pane > sizes[1])
        m_mainSplitter->setSizes({total - pane, pane});
}

void CasePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A larger page raises the half-page cap, so a timeline cut short before may now fit.
    fitTimeline();
}

void CasePage::showResults()
{
    // clear() destroys the items, so the chosen answer is kept by its key. Signals stay off while
    // the list is rebuilt, so no passing current-item change runs showAnswer; the answer is shown
    // once, at the end.
    const QString keep = m_currentKey;
    m_results->blockSignals(true);
    m_results->clear();
    QListWidgetItem *chosen = nullptr;
    for (const CaseAnswer &a : caseAnswers(m_data, m_result)) {
        auto *item = new QListWidgetItem(m_results);
        const QString line = a.question + QStringLiteral(": ") + a.answer;
        // A detail line is set in under its total with a bullet. Its tooltip and its UserRole + 2
        // text hold the line without the indent.
        item->setText(a.detail ? QStringLiteral("    • ") + line : line);
        item->setToolTip(line);
        // showAnswer reads these three roles back: UserRole holds the key, UserRole + 1 the steps
        // and UserRole + 2 the line.
        item->setData(Qt::UserRole, a.key);
        item->setData(Qt::UserRole + 1, QVariant::fromValue(a.steps));
        item->setData(Qt::UserRole + 2, line);
        if (a.key == keep)
            chosen = item;
    }
    m_results->blockSignals(false);
    // The answer the user was reading stays chosen; the first one at start.
    if (!chosen)
        chosen = m_results->item(0);
    m_results->setCurrentItem(chosen);
    showAnswer(chosen);
}

void CasePage::showAnswer(QListWidgetItem *item)
{
    if (!item) {
        m_explanation->setExplanation({});
        return;
    }
    // The key is remembered so that the next showResults chooses the same answer again.
    m_currentKey = item->data(Qt::UserRole).toString();
    // The answer in bold over the steps that led to it.
    m_explanation->setExplanation({{item->data(Qt::UserRole + 2).toString()},
                                   item->data(Qt::UserRole + 1).value<QList<law::Step>>()});
}

// ---- the lists' commands

void CasePage::addCrime()
{
    // The dialog gives nothing when the user does not accept it, and then the case stays as it
    // was.
    if (const auto crime = m_crimeDialog->askCrime(CaseCrime{})) {
        m_data.crimes.append(*crime);
        recompute();
        // The reset in recompute drops the focus, so the new row is focused after it.
        m_crimeView->focusRow(int(m_data.crimes.size()) - 1);
    }
}

void CasePage::editCrime()
{
    // -1 means no row is focused, and then there is nothing to edit.
    const int row = m_crimeView->focusedRow();
    if (row < 0)
        return;
    if (const auto crime = m_crimeDialog->askCrime(m_data.crimes[row])) {
        m_data.crimes[row] = *crime;
        recompute();
    }
}

void CasePage::deleteCrime()
{
    const int row = m_crimeView->focusedRow();
    if (row < 0)
        return;
    m_data.crimes.removeAt(row);
    recompute();
}

void CasePage::addMeasure()
{
    CasePeriodDialog::Period p;
    // A new measure starts as custody on the day after the last measure ends. For example, a last
    // measure to 10 March gives a start of 11 March. When the case has no measures, the start
    // stays empty.
    p.kind = int(MeasureKind::Custody);
    if (!m_data.measures.isEmpty())
        p.from = m_data.measures.last().to.addDays(1);
    if (const auto got = m_measureDialog->ask(p)) {
        m_data.measures.append({MeasureKind(got->kind), got->from, got->to});
        recompute();
        m_measureView->focusRow(int(m_data.measures.size()) - 1);
    }
}

void CasePage::editMeasure()
{
    const int row = m_measureView->focusedRow();
    if (row < 0)
        return;
    const CaseMeasure &m = m_data.measures[row];
    if (const auto got = m_measureDialog->ask({int(m.kind), m.from, m.to})) {
        m_data.measures[row] = {MeasureKind(got->kind), got->from, got->to};
        recompute();
    }
}

void CasePage::deleteMeasure()
{
    const int row = m_measureView->focusedRow();
    if (row < 0)
        return;
    m_data.measures.removeAt(row);
    recompute();
}

void CasePage::addEvasion()
{
    // An evasion starts with an empty period, since it does not follow on from the one before it.
    if (const auto got = m_evasionDialog->ask({})) {
        m_data.evasions.append({EvasionKind(got->kind), got->from, got->to});
        recompute();
        m_evasionView->focusRow(int(m_data.evasions.size()) - 1);
    }
}

void CasePage::editEvasion()
{
    const int row = m_evasionView->focusedRow();
    if (row < 0)
        return;
    const CaseEvasion &e = m_data.evasions[row];
    if (const auto got = m_evasionDialog->ask({int(e.kind), e.from, e.to})) {
        m_data.evasions[row] = {EvasionKind(got->kind), got->from, got->to};
        recompute();
    }
}

void CasePage::deleteEvasion()
{
    const int row = m_evasionView->focusedRow();
    if (row < 0)
        return;
    m_data.evasions.removeAt(row);
    recompute();
}

void CasePage::addPrior()
{
    if (const auto prior = m_crimeDialog->askPrior(CasePrior{})) {
        m_data.priors.append(*prior);
        recompute();
        m_priorView->focusRow(int(m_data.priors.size()) - 1);
    }
}

void CasePage::editPrior()
{
    const int row = m_priorView->focusedRow();
    if (row < 0)
        return;
    if (const auto prior = m_crimeDialog->askPrior(m_data.priors[row])) {
        m_data.priors[row] = *prior;
        recompute();
    }
}

void CasePage::deletePrior()
{
    const int row = m_priorView->focusedRow();
    if (row < 0)
        return;
    m_data.priors.removeAt(row);
    recompute();
}

// ---- the file

QString CasePage::fileFilter()
{
    // The filter is in the "text|pattern|text|pattern" form that FileDialogs takes, not in Qt's
    // own form.
    return QStringLiteral("Файлы дела (*.zcase)|*.zcase|Все файлы (*.*)|*.*");
}

void CasePage::openCase()
{
    const QString fileName = FileDialogs::openFileName(this, fileFilter(), kSuffix);
    if (fileName.isEmpty())
        return;
    const CaseReadResult read = readCaseFile(fileName);
    // A read gives either a whole case or a message, never part of a case.
    if (!read.data) {
        // The page keeps the case it had.
        Messages::showError(read.error, this);
        return;
    }
    // The opened case replaces every field and list on the page.
    setCaseData(*read.data);
}

void CasePage::saveCase()
{
    const QString fileName = FileDialogs::saveFileName(this, fileFilter(), kSuffix);
    if (fileName.isEmpty())
        return;
    saveCaseFile(fileName, m_data); // AppError reaches the guard, which shows it
}

void CasePage::newCase()
{
    // A page that still holds the empty case has nothing to lose, so it asks no question. This
    // relies on CaseData's equality.
    if (m_data == CaseData{})
        return;
    if (!Messages::confirm(QStringLiteral("Новое дело"),
                           QStringLiteral("Очистить все данные дела на странице?"), this))
        return;
    setCaseData(CaseData{});
}
