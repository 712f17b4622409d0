// SPDX-License-Identifier: GPL-3.0-or-later
#include "case/casecrimedialog.h"

#include "calc/explanationpanel.h"
#include "case/casecalc.h"
#include "db/dm.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dialogcommands.h"
#include "platform/widgets/messages.h"
#include "reference/articlepointpicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

namespace {

std::function<int(CaseCrimeDialog &)> &execHook()
{
    static std::function<int(CaseCrimeDialog &)> hook;
    return hook;
}

} // namespace

CaseCrimeDialog::CaseCrimeDialog(TDM *dm, QWidget *parent)
    : QDialog(parent)
    , m_form(new QFormLayout)
    , m_picker(nullptr)
    , m_convicted(new DateEdit(this))
    , m_committed(new DateEdit(this))
    , m_committedLabel(new QLabel(this))
    , m_guilt(new QComboBox(this))
    , m_category(new QLabel(this))
    , m_categorySteps(new ExplanationPanel(QStringLiteral("caseCrimeCategorySteps"), this))
    , m_deprivation(new QCheckBox(QStringLiteral("реальное лишение свободы"), this))
    , m_infancy(new QCheckBox(QStringLiteral("несовершенолетие"), this))
    , m_respite(new QCheckBox(QStringLiteral("отсрочка исполнения приговора"), this))
    , m_punishment(new QComboBox(this))
    , m_ended(new DateEdit(this))
{
    setObjectName(QStringLiteral("CaseCrimeDialog"));

    ArticlePointPicker::Options options;
    options.articleName = QStringLiteral("caseCrimeArticle");
    options.pointName = QStringLiteral("caseCrimePart");
    options.displayName = QStringLiteral("caseCrimeSeverity");
    options.inDialog = true;
    m_picker = new ArticlePointPicker(dm, dm ? dm->ADODataSet9 : nullptr,
                                      dm ? dm->ADODataSet10 : nullptr, options, this);
    m_picker->articleBox()->setMinimumContentsLength(24);

    m_convicted->setObjectName(QStringLiteral("caseConvictionDate"));
    m_committed->setObjectName(QStringLiteral("caseCrimeCommitted"));
    m_committedLabel->setObjectName(QStringLiteral("caseCrimeCommittedLabel"));
    m_committedLabel->setBuddy(m_committed);
    m_guilt->setObjectName(QStringLiteral("caseCrimeGuilt"));
    m_guilt->addItems({guiltText(law::Guilt::Intentional), guiltText(law::Guilt::Careless)});
    m_category->setObjectName(QStringLiteral("caseCrimeCategory"));
    m_category->setWordWrap(true);
    m_categorySteps->setMinimumSize(420, 130);
    m_deprivation->setObjectName(QStringLiteral("casePriorDeprivation"));
    m_infancy->setObjectName(QStringLiteral("casePriorInfancy"));
    m_respite->setObjectName(QStringLiteral("casePriorRespite"));
    m_punishment->setObjectName(QStringLiteral("casePriorPunishment"));
    for (int k = int(PunishmentKind::Fine); k <= int(PunishmentKind::Death); ++k)
        m_punishment->addItem(punishmentText(PunishmentKind(k)));
    m_punishment->setCurrentIndex(int(PunishmentKind::Imprisonment));
    m_ended->setObjectName(QStringLiteral("casePriorEnded"));

    m_form->addRow(QStringLiteral("Дата осуждения"), m_convicted);
    m_picker->addRows(m_form);
    m_form->addRow(m_committedLabel, m_committed);
    m_form->addRow(QStringLiteral("Форма вины"), m_guilt);
    m_form->addRow(QStringLiteral("Категория"), m_category);
    m_form->addRow(m_categorySteps);
    m_form->addRow(m_deprivation);
    m_form->addRow(m_infancy);
    m_form->addRow(m_respite);
    m_form->addRow(QStringLiteral("Наказание"), m_punishment);
    m_form->addRow(QStringLiteral("Наказание отбыто"), m_ended);
    m_ended->setToolTip(QStringLiteral("День отбытия наказания; при условном осуждении — "
                                       "последний день испытательного срока"));

    layOutOkCancel(this, m_form, [this] { okClick(); });

    connect(m_picker, &ArticlePointPicker::articleChanged, this,
            [this] { guarded([this] { ownerChanged(); }); });
    connect(m_picker, &ArticlePointPicker::pointChanged, this,
            [this] { guarded([this] { ownerChanged(); }); });
    connect(m_picker, &ArticlePointPicker::severityRefreshed, this,
            [this] { guarded([this] { showCategory(); }); });
    connect(m_committed, &DateEdit::dateChanged, this,
            [this] { guarded([this] { showCategory(); }); });
    connect(m_guilt, &QComboBox::currentIndexChanged, this,
            [this] { guarded([this] { showCategory(); }); });
    setMode(Mode::Crime);
}

CaseCrimeDialog::~CaseCrimeDialog() = default;

void CaseCrimeDialog::setExecHook(std::function<int(CaseCrimeDialog &)> hook)
{
    execHook() = std::move(hook);
}

QDate CaseCrimeDialog::today() const
{
    return m_today ? m_today() : QDate::currentDate();
}

void CaseCrimeDialog::setMode(Mode mode)
{
    m_mode = mode;
    const bool crime = mode == Mode::Crime;
    setWindowTitle(crime ? QStringLiteral("Преступление") : QStringLiteral("Прежняя судимость"));
    m_committedLabel->setText(crime ? QStringLiteral("Дата совершения")
                                    : QStringLiteral("Дата преступления"));
    m_form->setRowVisible(m_convicted, !crime);
    m_form->setRowVisible(m_category, crime);
    m_form->setRowVisible(m_categorySteps, crime);
    for (QWidget *w : {static_cast<QWidget *>(m_deprivation), static_cast<QWidget *>(m_infancy),
                       static_cast<QWidget *>(m_respite), static_cast<QWidget *>(m_punishment),
                       static_cast<QWidget *>(m_ended)})
        m_form->setRowVisible(w, !crime);
}

void CaseCrimeDialog::ownerChanged()
{
    const auto chosen = m_picker->chosenCrime();
    m_guilt->setCurrentIndex(int(law::guiltFromText(chosen ? chosen->text : QString())));
    showCategory();
}

CaseCrime CaseCrimeDialog::crime() const
{
    CaseCrime c;
    c.article = m_picker->articleText();
    c.part = m_picker->pointText();
    c.committed = m_committed->date();
    c.guilt = law::Guilt(m_guilt->currentIndex());
    // The severity rule's own reading of the sanctions gives the longest term.
    if (const auto chosen = m_picker->chosenCrime()) {
        c.maxYears = chosen->sanctions.maxYears;
        c.lifeOrDeath = chosen->sanctions.harsher;
    }
    return c;
}

CasePrior CaseCrimeDialog::prior() const
{
    CasePrior p;
    p.conviction.date = m_convicted->date();
    p.conviction.article = m_picker->articleText();
    p.conviction.point = m_picker->pointText();
    p.conviction.heaviness = m_picker->severityText();
    p.conviction.deprivation = m_deprivation->isChecked();
    p.conviction.infancy = m_infancy->isChecked();
    p.conviction.respite = m_respite->isChecked();
    p.punishment = PunishmentKind(m_punishment->currentIndex());
    p.guilt = law::Guilt(m_guilt->currentIndex());
    p.committed = m_committed->date();
    p.ended = m_ended->date();
    return p;
}

void CaseCrimeDialog::showCategory()
{
    if (m_mode != Mode::Crime)
        return;
    const CaseCrime c = crime();
    const auto a = crimeCategoryOf(c, today());
    m_category->setText(a.value ? law::categoryText(*a.value) : QString());
    m_categorySteps->setExplanation({{}, a.steps});
}

void CaseCrimeDialog::okClick()
{
    if (m_mode == Mode::Crime) {
        if (!m_picker->hasArticle()) {
            Messages::showInfo(QStringLiteral("Выберите статью."), this);
            m_picker->articleBox()->setFocus();
            return;
        }
        if (m_committed->date().isNull()) {
            Messages::showInfo(QStringLiteral("Укажите дату совершения преступления."), this);
            m_committed->setFocus();
            return;
        }
    } else if (m_convicted->date().isNull()) {
        Messages::showInfo(QStringLiteral("Укажите дату осуждения."), this);
        m_convicted->setFocus();
        return;
    }
    accept();
}

bool CaseCrimeDialog::run()
{
    setResult(QDialog::Rejected);
    if (const auto &hook = execHook())
        return hook(*this) == QDialog::Accepted;
    return exec() == QDialog::Accepted;
}

std::optional<CaseCrime> CaseCrimeDialog::askCrime(const CaseCrime &crime)
{
    setMode(Mode::Crime);
    m_picker->setArticleByText(crime.article);
    m_picker->setPointByText(crime.part);
    m_committed->setDate(crime.committed);
    // After the picker, which gives the part's own form of guilt: the crime's choice stands.
    if (!crime.article.isEmpty())
        m_guilt->setCurrentIndex(int(crime.guilt));
    showCategory();
    if (!run())
        return std::nullopt;
    return this->crime();
}

std::optional<CasePrior> CaseCrimeDialog::askPrior(const CasePrior &prior)
{
    setMode(Mode::Prior);
    m_convicted->setDate(prior.conviction.date);
    m_picker->setArticleByText(prior.conviction.article);
    m_picker->setPointByText(prior.conviction.point);
    m_committed->setDate(prior.committed);
    if (!prior.conviction.article.isEmpty())
        m_guilt->setCurrentIndex(int(prior.guilt));
    m_deprivation->setChecked(prior.conviction.deprivation);
    m_infancy->setChecked(prior.conviction.infancy);
    m_respite->setChecked(prior.conviction.respite);
    m_punishment->setCurrentIndex(int(prior.punishment));
    m_ended->setDate(prior.ended);
    if (!run())
        return std::nullopt;
    return this->prior();
}
