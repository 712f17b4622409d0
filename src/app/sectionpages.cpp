// SPDX-License-Identifier: GPL-3.0-or-later
#include "sectionpages.h"

#include "app/instances.h"
#include "app/settingsfolder.h"
#include "calc/convictionlist.h"
#include "calc/limitationpage.h"
#include "calc/parolepage.h"
#include "calc/recidivismpage.h"
#include "calc/recordexpirypage.h"
#include "case/casecrimedialog.h"
#include "case/casepage.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/printablesection.h"
#include "profile/partialdate.h"
#include "profile/profilepage.h"
#include "reference/articlepointpicker.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The page itself; the profile's form sits in a scroll area.
PrintableSection *printableOf(QWidget *content)
{
    if (auto *scroll = qobject_cast<QScrollArea *>(content))
        content = scroll->widget();
    return dynamic_cast<PrintableSection *>(content);
}

// The calculators are built when they are first shown: most runs use one or two of
// them, and two of them carry article pickers, the dearest widgets of the program.
constexpr bool kBuiltWhenShown[SectionPages::PageCount] = {false, false, true, true,
                                                           true,  true,  true};

const char *const kSections[SectionPages::PageCount] = {
    "Санкции статей УК РФ",
    "Характеристика личности",
    "Расчеты УДО",
    "Сроки привлечения",
    "Рецидив",
    "Погашение судимости",
    "Расчёт по делу",
};

} // namespace

SectionPages::SectionPages(TDM *dm, QStackedWidget *control, QWidget *owner)
    : QObject(owner)
    , m_dm(dm)
    , m_control(control)
    , m_owner(owner)
{
    for (int i = 0; i < PageCount; ++i) {
        auto *sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("cxTabSheet%1").arg(i + 1));
        auto *layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        m_control->addWidget(sheet);
    }
}

QString SectionPages::caption(int index)
{
    return QString::fromUtf8(kSections[index]);
}

void SectionPages::setReferenceCommands(ReferencePage::ListCommands articles,
                                        ReferencePage::ListCommands points,
                                        ReferencePage::ListCommands sanctions)
{
    m_commands[0] = articles;
    m_commands[1] = points;
    m_commands[2] = sanctions;
}

void SectionPages::buildFirstPages()
{
    for (int i = 0; i < PageCount; ++i)
        if (!kBuiltWhenShown[i])
            page(i);
}

QWidget *SectionPages::page(int index)
{
    QWidget *sheet = m_control->widget(index);
    if (!sheet)
        return nullptr;
    if (!sheet->property("content").isValid())
        buildPage(index);
    return sheet->property("content").value<QWidget *>();
}

void SectionPages::buildPage(int index)
{
    QWidget *sheet = m_control->widget(index);
    QWidget *content = nullptr;
    guarded([&] { content = createPage(index); });
    if (!content)
        content = createPlaceholderPage(index);
    sheet->layout()->addWidget(content);
    sheet->setProperty("content", QVariant::fromValue(content));
    if (PrintableSection *section = printableOf(content))
        section->setPrintableChanged([this] { Q_EMIT printableChanged(); });
    // Built after start: its lists take their stored layouts now.
    if (m_started)
        SettingsFolder::restoreLayouts(content);
}

// One function per section, so that each page's own class replaces its placeholder here.
QWidget *SectionPages::createPage(int index)
{
    switch (index) {
    case 0:
        return createReferencePage();
    case 1:
        return createProfilePage();
    case 2:
        return createParolePage();
    case 3:
        return createLimitationPage();
    case 4:
        return createRecidivismPage();
    case 5:
        return createRecordExpiryPage();
    case CasePageIndex:
        return createCasePage();
    }
    return nullptr;
}

QWidget *SectionPages::createReferencePage()
{
    m_reference = new ReferencePage(m_dm, m_owner);
    m_reference->setCommands(m_commands[0], m_commands[1], m_commands[2]);
    return m_reference;
}

QWidget *SectionPages::createProfilePage()
{
    m_profile = new ProfilePage(m_owner);
    // The panel and the dialog are made after the main window: ask for them when needed.
    m_profile->setPartialDatePanel([] { return stdate; });
    if (m_convictionDialog)
        m_profile->setConvictionDialog(m_convictionDialog);
    connect(m_profile, &ProfilePage::copyFromRecidivismRequested, this,
            &SectionPages::copyConvictionsToProfile);
    connect(m_profile, &ProfilePage::copyToRecidivismRequested, this,
            &SectionPages::copyConvictionsToRecidivism);
    // The form is taller than the window's first size: it scrolls rather than growing
    // the window past the screen.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("profileScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_profile);
    return scroll;
}

QWidget *SectionPages::createParolePage()
{
    return new ParolePage(m_owner);
}

QWidget *SectionPages::createLimitationPage()
{
    auto *page = new LimitationPage(m_dm, m_owner);
    page->setPeriodDialog([] { return twodates_frm; });
    // The pickers read the Code as it is now, edits since start included.
    if (m_started) {
        page->liabilityPicker()->reload();
        page->sentencePicker()->reload();
    }
    return page;
}

QWidget *SectionPages::createRecidivismPage()
{
    m_recidivism = new RecidivismPage(m_dm, m_owner);
    if (m_convictionDialog)
        m_recidivism->setConvictionDialog(m_convictionDialog);
    if (m_started)
        m_recidivism->picker()->reload();
    // Both pages' buttons for one direction run the same copy.
    connect(m_recidivism, &RecidivismPage::copyToProfileRequested, this,
            &SectionPages::copyConvictionsToProfile);
    connect(m_recidivism, &RecidivismPage::copyFromProfileRequested, this,
            &SectionPages::copyConvictionsToRecidivism);
    return m_recidivism;
}

QWidget *SectionPages::createRecordExpiryPage()
{
    return new RecordExpiryPage(m_owner);
}

QWidget *SectionPages::createCasePage()
{
    m_case = new CasePage(m_dm, m_owner);
    if (m_started)
        m_case->picker()->reload();
    connect(m_case, &CasePage::birthDateFromProfileRequested, this, &SectionPages::birthDateToCase);
    connect(m_case, &CasePage::priorsFromProfileRequested, this, &SectionPages::convictionsToCase);
    return m_case;
}

QWidget *SectionPages::createPlaceholderPage(int index)
{
    auto *label = new QLabel(caption(index));
    label->setObjectName(QStringLiteral("sectionCaption%1").arg(index + 1));
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    label->setFont(font);
    return label;
}

PrintableSection *SectionPages::printable(int index)
{
    return printableOf(page(index));
}

RecidivismPage *SectionPages::recidivismPage()
{
    page(RecidivismPageIndex);
    return m_recidivism;
}

CasePage *SectionPages::casePage()
{
    page(CasePageIndex);
    return m_case;
}

void SectionPages::setConvictionDialog(TForm4 *dialog)
{
    m_convictionDialog = dialog;
    if (m_recidivism)
        m_recidivism->setConvictionDialog(dialog);
    if (m_profile)
        m_profile->setConvictionDialog(dialog);
}

void SectionPages::copyConvictionsToProfile()
{
    guarded([this] {
        if (RecidivismPage *recidivism = recidivismPage(); recidivism && m_profile)
            copyConvictions(*recidivism->convictions(), *m_profile->convictions());
    });
}

void SectionPages::copyConvictionsToRecidivism()
{
    guarded([this] {
        RecidivismPage *recidivism = recidivismPage();
        if (!recidivism || !m_profile)
            return;
        copyConvictions(*m_profile->convictions(), *recidivism->convictions());
        recidivism->calc_recid();
    });
}

void SectionPages::birthDateToCase()
{
    guarded([this] {
        CasePage *page = casePage();
        if (!m_profile || !page)
            return;
        const QString text = m_profile->profile().bdate.trimmed();
        if (const std::optional<QDate> date = PartialDate::fullDate(text)) {
            page->setBirthDate(*date);
            return;
        }
        const bool none = text.isEmpty() ||
                          text == PartialDate::compose(std::nullopt, std::nullopt, std::nullopt);
        Messages::showInfo(none ? QStringLiteral("В характеристике личности дата рождения не "
                                                 "указана.")
                                : QStringLiteral("В характеристике личности дата рождения указана "
                                                 "не полностью или неверно («%1»): для расчёта по "
                                                 "делу нужна полная дата рождения.")
                                      .arg(text),
                           m_owner);
    });
}

void SectionPages::convictionsToCase()
{
    guarded([this] {
        if (CasePage *page = casePage(); page && m_profile)
            page->setPriorsFromConvictions(m_profile->convictions()->rows());
    });
}
