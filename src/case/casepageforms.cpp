// SPDX-License-Identifier: GPL-3.0-or-later
#include "case/casepage.h"

#include "calc/explanationpanel.h"
#include "case/caselistmodel.h"
#include "law/days.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/rowlistview.h"
#include "reference/articlepointpicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

// The page's forms and lists, as the constructor lays them out; what they do is in
// casepage.cpp.

namespace {

// An unset date gives an empty cell rather than a text for an invalid date.
QString day(const QDate &d)
{
    return d.isValid() ? law::dayText(d) : QString();
}

QString number(double v)
{
    // The Russian locale writes a decimal comma, and 'g' with 10 significant digits drops trailing
    // zeros, so 1.5 shows as "1,5" and 3 shows as "3".
    return QLocale(QLocale::Russian).toString(v, 'g', 10);
}

QVariant check(bool on)
{
    // A flag column's value for Qt::CheckStateRole, which the view draws as a check box.
    return on ? Qt::Checked : Qt::Unchecked;
}

QSpinBox *spin(const QString &name, int maximum, const QString &suffix)
{
    auto *s = new QSpinBox;
    s->setObjectName(name);
    // Every spin box starts at 0; only the maximum differs between them.
    s->setRange(0, maximum);
    s->setSuffix(suffix);
    return s;
}

DateEdit *dateBox(const QString &name)
{
    auto *d = new DateEdit;
    d->setObjectName(name);
    return d;
}

} // namespace

QPushButton *CasePage::button(const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

QWidget *CasePage::buildInputs()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("caseInputs"));
    auto *column = new QVBoxLayout(content);
    column->addWidget(buildPerson());
    column->addWidget(buildCrimes());
    column->addWidget(buildVerdict());
    column->addWidget(buildMeasures());
    column->addWidget(buildEvasions());
    column->addWidget(buildPriors());
    column->addStretch(1);
    // The inputs are taller than the window's first size: they scroll.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("caseInputsArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    // Below this width the scroll area stops shrinking, and the splitter keeps room for the
    // inputs' dates and buttons.
    scroll->setMinimumWidth(340);
    return scroll;
}

QWidget *CasePage::buildResults()
{
    auto *group = new QGroupBox(QStringLiteral(" Результаты "));
    group->setObjectName(QStringLiteral("caseResultsGroup"));
    m_results = new QListWidget;
    m_results->setObjectName(QStringLiteral("caseResults"));
    // One item an answer, "question: answer", wrapped at the list's width so that no
    // answer is cut off; a measure's credit under the total, set in.
    m_results->setWordWrap(true);
    // Adjust lays the items out again whenever the list is resized, so each wrapped answer follows
    // the new width.
    m_results->setResizeMode(QListView::Adjust);
    m_results->setTextElideMode(Qt::ElideNone);
    m_results->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_explanation = new ExplanationPanel(QStringLiteral("caseExplanation"));
    auto *split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("caseResultsSplitter"));
    split->addWidget(m_results);
    split->addWidget(m_explanation);
    split->setChildrenCollapsible(false);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(split);
    group->setMinimumWidth(260);
    // Choosing an answer shows its explanation. showResults blocks this signal while it rebuilds
    // the list and calls showAnswer itself afterwards.
    connect(m_results, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *item) { guarded([this, item] { showAnswer(item); }); });
    return group;
}

QGroupBox *CasePage::buildPerson()
{
    auto *group = new QGroupBox(QStringLiteral(" Лицо "));
    group->setObjectName(QStringLiteral("casePersonGroup"));
    m_birthDate = dateBox(QStringLiteral("caseBirthDate"));
    auto *fromProfile =
        button(QStringLiteral("caseBirthFromProfile"), QStringLiteral("Взять из характеристики"));
    auto *row = new QHBoxLayout(group);
    auto *label = new QLabel(QStringLiteral("Дата рождения"));
    label->setBuddy(m_birthDate);
    row->addWidget(label);
    row->addWidget(m_birthDate);
    row->addWidget(fromProfile);
    row->addStretch(1);
    // controlsChanged ignores this signal while writeControls is setting the date.
    connect(m_birthDate, &DateEdit::dateChanged, this, [this] { controlsChanged(); });
    // The page only asks for the date; the main window answers by calling setBirthDate.
    connect(fromProfile, &QPushButton::clicked, this, &CasePage::birthDateFromProfileRequested);
    return group;
}

QGroupBox *CasePage::listGroup(const QString &caption, const QString &name, CaseListModel *model,
                               RowListView **view, const std::function<void()> &add,
                               const std::function<void()> &edit,
                               const std::function<void()> &remove, QPushButton *extra)
{
    auto *group = new QGroupBox(caption);
    group->setObjectName(name + QStringLiteral("Group"));
    auto *list = new RowListView;
    list->setObjectName(name);
    list->setModel(model);
    list->setMinimumHeight(90);
    // Each column as wide as its texts, a scroll bar when they are wider than the list.
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list->header()->setStretchLastSection(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    *view = list;

    // This helper captures by reference, which holds because it runs only within this call. The
    // click handler copies `run`, because the button outlives the call.
    const auto command = [&](const QString &suffix, const QString &text,
                             const std::function<void()> &run) {
        auto *b = button(name + suffix, text);
        connect(b, &QPushButton::clicked, this, [run] { guarded(run); });
        auto *a = new QAction(text, this);
        a->setObjectName(name + suffix + QStringLiteral("Action"));
        // An action only clicks its button, so the context menu and a double-click take the same
        // guarded path as the button.
        connect(a, &QAction::triggered, b, &QPushButton::click);
        return std::pair{b, a};
    };
    const auto [addButton, addAction] = command(QStringLiteral("Add"), QStringLiteral("Добавить"), add);
    const auto [editButton, editAction] =
        command(QStringLiteral("Edit"), QStringLiteral("Редактировать"), edit);
    const auto [deleteButton, deleteAction] =
        command(QStringLiteral("Delete"), QStringLiteral("Удалить"), remove);
    list->setCommands(addAction, editAction, deleteAction);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(addButton);
    buttons->addWidget(editButton);
    buttons->addWidget(deleteButton);
    if (extra)
        buttons->addWidget(extra);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(list);
    layout->addLayout(buttons);
    return group;
}

QGroupBox *CasePage::buildCrimes()
{
    m_crimes = new CaseListModel(
        {QStringLiteral("Статья"), QStringLiteral("Часть"), QStringLiteral("Совершено"),
         QStringLiteral("Вина"), QStringLiteral("Категория")},
        [this] { return int(m_data.crimes.size()); },
        [this](int row, int column, int role) -> QVariant {
            // Crimes have no flags, so every role but display is empty.
            if (role != Qt::DisplayRole)
                return {};
            const CaseCrime &c = m_data.crimes[row];
            switch (column) {
            case 0: return c.article;
            case 1: return c.part;
            case 2: return day(c.committed);
            case 3: return guiltText(c.guilt);
            case 4: {
                // value(row) gives an empty entry when the results have fewer crimes than the
                // list, so an uncomputed category shows as an empty cell.
                const auto &cat = m_result.crimes.value(row).category.value;
                return cat ? law::categoryText(*cat) : QString();
            }
            }
            return {};
        },
        this);
    return listGroup(QStringLiteral(" Преступления "), QStringLiteral("caseCrimes"), m_crimes,
                     &m_crimeView, [this] { addCrime(); }, [this] { editCrime(); },
                     [this] { deleteCrime(); });
}

QGroupBox *CasePage::buildVerdict()
{
    auto *group = new QGroupBox(QStringLiteral(" Приговор "));
    group->setObjectName(QStringLiteral("caseVerdictGroup"));
    m_pronounced = dateBox(QStringLiteral("casePronounced"));
    m_inForce = dateBox(QStringLiteral("caseInForce"));
    m_punishment = new QComboBox;
    m_punishment->setObjectName(QStringLiteral("casePunishment"));
    // The items are added in enum order, which readControls and writeControls rely on when they
    // cast the index.
    for (int k = int(PunishmentKind::Fine); k <= int(PunishmentKind::Death); ++k)
        m_punishment->addItem(punishmentText(PunishmentKind(k)));
    m_punishment->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_punishment->setMinimumContentsLength(34);
    // Months run 0 to 11 and days 0 to 31, so a term is written as, for example, 2 г. 6 мес. 0 дн.
    // rather than as 30 months.
    m_termYears = spin(QStringLiteral("caseTermYears"), 99, QStringLiteral(" г."));
    m_termMonths = spin(QStringLiteral("caseTermMonths"), 11, QStringLiteral(" мес."));
    m_termDays = spin(QStringLiteral("caseTermDays"), 31, QStringLiteral(" дн."));
    m_regime = new QComboBox;
    m_regime->setObjectName(QStringLiteral("caseRegime"));
    for (int r = int(Regime::Settlement); r <= int(Regime::Educational); ++r)
        m_regime->addItem(regimeText(Regime(r)));
    m_termStart = dateBox(QStringLiteral("caseTermStart"));
    m_termStart->setToolTip(QStringLiteral("Если отбывание началось позже вступления приговора в "
                                           "силу: прибытие в колонию-поселение, постановка на "
                                           "учёт"));
    m_suspended = new QCheckBox(QStringLiteral("Условное осуждение, испытательный срок"));
    m_suspended->setObjectName(QStringLiteral("caseSuspended"));
    m_probationYears = spin(QStringLiteral("caseProbationYears"), 5, QStringLiteral(" г."));
    m_probationMonths = spin(QStringLiteral("caseProbationMonths"), 11, QStringLiteral(" мес."));
    m_deferred = new QCheckBox(QStringLiteral("Отсрочка отбывания наказания по"));
    m_deferred->setObjectName(QStringLiteral("caseDeferred"));
    m_deferredUntil = dateBox(QStringLiteral("caseDeferredUntil"));
    m_deferredUntil->setToolTip(QStringLiteral("День окончания или отмены отсрочки; пусто — "
                                               "отсрочка продолжается"));

    auto *term = new QHBoxLayout;
    for (QSpinBox *s : {m_termYears, m_termMonths, m_termDays})
        term->addWidget(s);
    term->addStretch(1);
    auto *probation = new QHBoxLayout;
    probation->addWidget(m_suspended);
    probation->addWidget(m_probationYears);
    probation->addWidget(m_probationMonths);
    probation->addStretch(1);
    auto *deferment = new QHBoxLayout;
    deferment->addWidget(m_deferred);
    deferment->addWidget(m_deferredUntil);
    deferment->addStretch(1);

    auto *form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(QStringLiteral("Провозглашён"), m_pronounced);
    form->addRow(QStringLiteral("Вступил в законную силу"), m_inForce);
    form->addRow(QStringLiteral("Вид наказания"), m_punishment);
    form->addRow(QStringLiteral("Срок"), term);
    form->addRow(QStringLiteral("Режим"), m_regime);
    form->addRow(QStringLiteral("Начало срока"), m_termStart);
    form->addRow(probation);
    form->addRow(deferment);

    // Every verdict control funnels into controlsChanged, which reads them all back into m_data
    // and recomputes the case.
    for (DateEdit *d : {m_pronounced, m_inForce, m_termStart, m_deferredUntil})
        connect(d, &DateEdit::dateChanged, this, [this] { controlsChanged(); });
    for (QSpinBox *s : {m_termYears, m_termMonths, m_termDays, m_probationYears, m_probationMonths})
        connect(s, &QSpinBox::valueChanged, this, [this] { controlsChanged(); });
    for (QComboBox *c : {m_punishment, m_regime})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { controlsChanged(); });
    for (QCheckBox *c : {m_suspended, m_deferred})
        connect(c, &QCheckBox::toggled, this, [this] { controlsChanged(); });
    return group;
}

QGroupBox *CasePage::buildMeasures()
{
    m_measures = new CaseListModel(
        {QStringLiteral("Мера"), QStringLiteral("с"), QStringLiteral("по"), QStringLiteral("Дней"),
         QStringLiteral("Засчитано")},
        [this] { return int(m_data.measures.size()); },
        [this](int row, int column, int role) -> QVariant {
            if (role != Qt::DisplayRole)
                return {};
            const CaseMeasure &m = m_data.measures[row];
            switch (column) {
            case 0: return measureKindText(m.kind);
            case 1: return day(m.from);
            case 2: return day(m.to);
            // Both ends are counted, so 1 March to 10 March gives 10.
            case 3: return QString::number(law::daysBothIncluded({m.from, m.to}));
            case 4:
                // The credit shows only when the case's credit has been computed and covers this
                // row. Its unit is hours or days, as the total's is.
                if (row < m_result.creditPerMeasure.size() && m_result.credit.value)
                    return number(m_result.creditPerMeasure[row]) +
                           (m_result.credit.value->hours ? QStringLiteral(" ч.")
                                                         : QStringLiteral(" дн."));
                return QString();
            }
            return {};
        },
        this);
    return listGroup(QStringLiteral(" Меры пресечения до вступления приговора в силу "),
                     QStringLiteral("caseMeasures"), m_measures, &m_measureView,
                     [this] { addMeasure(); }, [this] { editMeasure(); }, [this] { deleteMeasure(); });
}

QGroupBox *CasePage::buildEvasions()
{
    m_evasions = new CaseListModel(
        {QStringLiteral("Уклонение"), QStringLiteral("с"), QStringLiteral("по (задержание, явка)"),
         QStringLiteral("Дней")},
        [this] { return int(m_data.evasions.size()); },
        [this](int row, int column, int role) -> QVariant {
            if (role != Qt::DisplayRole)
                return {};
            const CaseEvasion &e = m_data.evasions[row];
            switch (column) {
            case 0: return evasionKindText(e.kind);
            case 1: return day(e.from);
            case 2: return day(e.to);
            case 3:
                // An evasion that has not ended, with no end date, has no day count yet.
                return e.from.isValid() && e.to.isValid()
                           ? QString::number(law::pauseDays({e.from, e.to}))
                           : QString();
            }
            return {};
        },
        this);
    return listGroup(QStringLiteral(" Уклонение "), QStringLiteral("caseEvasions"), m_evasions,
                     &m_evasionView, [this] { addEvasion(); }, [this] { editEvasion(); },
                     [this] { deleteEvasion(); });
}

QGroupBox *CasePage::buildPriors()
{
    // The conviction lists' eight columns in their order, then what the case adds.
    enum { Punishment = ConvictionRow::ColumnCount, Guilt, Committed, Ended };
    m_priors = new CaseListModel(
        {QStringLiteral("дата осуждения"), QStringLiteral("Статья"), QStringLiteral("Пункт"),
         QStringLiteral("тяжесть преступления"), QStringLiteral("Реальное лишение свободы"),
         QStringLiteral("несовершенолетие"), QStringLiteral("отсрочка исполнения"),
         QStringLiteral("Судимость погашена"), QStringLiteral("Наказание"),
         QStringLiteral("Форма вины"), QStringLiteral("Дата преступления"),
         QStringLiteral("Наказание отбыто")},
        [this] { return int(m_data.priors.size()); },
        [this](int row, int column, int role) -> QVariant {
            const CasePrior &p = m_data.priors[row];
            const ConvictionRow &c = p.conviction;
            if (role == Qt::CheckStateRole) {
                switch (column) {
                case ConvictionRow::Deprivation: return check(c.deprivation);
                case ConvictionRow::Infancy: return check(c.infancy);
                case ConvictionRow::Respite: return check(c.respite);
                case ConvictionRow::Expunged: {
                    // On the day of the new crime, or today when it has none.
                    const QDate crime = m_result.gravest >= 0
                                            ? m_data.crimes[m_result.gravest].committed
                                            : today();
                    const auto gone = m_result.priorExpunged.value(row);
                    // Checked only when the conviction's expunging day is known and falls on or
                    // before that day. For example, a conviction expunged on 1 May is checked for
                    // a crime committed on 2 May but not for one committed on 30 April.
                    return check(gone && crime.isValid() && *gone <= crime);
                }
                }
                return {};
            }
            if (role != Qt::DisplayRole)
                return {};
            switch (column) {
            case ConvictionRow::Date: return day(c.date);
            case ConvictionRow::Article: return c.article;
            case ConvictionRow::Point: return c.point;
            case ConvictionRow::Heaviness: return c.heaviness;
            case Punishment: return punishmentText(p.punishment);
            case Guilt: return guiltText(p.guilt);
            case Committed: return day(p.committed);
            case Ended: return day(p.ended);
            }
            return {};
        },
        this);
    // "Копировать из характеристики" sits beside the list's own buttons, and the main window
    // answers it with setPriorsFromConvictions.
    auto *copy = button(QStringLiteral("caseCopyPriors"), QStringLiteral("Копировать из характеристики"));
    connect(copy, &QPushButton::clicked, this, &CasePage::priorsFromProfileRequested);
    return listGroup(QStringLiteral(" Прежние судимости "), QStringLiteral("casePriors"), m_priors,
                     &m_priorView, [this] { addPrior(); }, [this] { editPrior(); },
                     [this] { deletePrior(); }, copy);
}

