#include "frmmain.h"

#include "app/aboutbox.h"
#include "app/appicon.h"
#include "app/documentexport.h"
#include "app/help.h"
#include "app/instances.h"
#include "app/keyboardstatepanel.h"
#include "app/sectionicons.h"
#include "app/settingsfolder.h"
#include "app/sidebar.h"
#include "app/trayicon.h"
#include "calc/convictionlist.h"
#include "calc/recidivismpage.h"
#include "case/casepage.h"
#include "platform/data/startupoptions.h"
#include "platform/data/windowplacement.h"
#include "platform/widgets/commandaction.h"
#include "platform/widgets/filedialogs.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/printablesection.h"
#include "platform/widgets/windowplacementview.h"
#include "profile/characteristicscatalogue.h"
#include "profile/option_frm.h"
#include "profile/partialdate.h"
#include "profile/profilefile.h"
#include "profile/profilepage.h"
#include "reference/editingcommands.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>

TfrmMain::TfrmMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Zorvant"));
    setWindowIcon(programIcon());

    createActions();
    createMenus();
    createEditToolBar();
    createStatusBar();
    createSections();

    TrayIcon1 = new TrayIcon(this);
    connect(TrayIcon1, &TrayIcon::doubleClicked, this,
            [this] { guarded([this] { TrayIcon1DblClick(); }); });

    guarded([this] { WindowPlacementView::restore(*this, WindowPlacement::defaultFileName()); });

    FormCreate();
}

TfrmMain::~TfrmMain() = default;

template <typename Receiver>
QAction *TfrmMain::makeAction(const char *name, const QString &caption, Receiver *receiver,
                              void (Receiver::*handler)())
{
    QAction *action = makeCommandAction(this, name, caption);
    connect(action, &QAction::triggered, receiver,
            [receiver, handler] { guarded([receiver, handler] { (receiver->*handler)(); }); });
    return action;
}

void TfrmMain::createActions()
{
    dxBarButton14 =
        makeAction("dxBarButton14", QStringLiteral("Сохранить характеристирку личности..."), this,
                   &TfrmMain::dxBarButton14Click);
    dxBarButton8 = makeAction("dxBarButton8", QStringLiteral("Открыть характеристирку личности..."),
                              this, &TfrmMain::dxBarButton8Click);
    m_openCase = makeAction("actOpenCase", QStringLiteral("Открыть дело…"), this,
                            &TfrmMain::actOpenCaseClick);
    m_saveCase = makeAction("actSaveCase", QStringLiteral("Сохранить дело…"), this,
                            &TfrmMain::actSaveCaseClick);
    // The case's file commands are in the menu while the case is shown.
    m_openCase->setVisible(false);
    m_saveCase->setVisible(false);
    m_exit = makeAction("actExit", QStringLiteral("Выход"), this, &TfrmMain::ExitClick);

    // The article editor is made after this window: the commands ask for it each time.
    const auto articleEditor = [] { return addrecstat_frm; };
    m_editing = new EditingCommands(DM, articleEditor, this);
    using E = EditingCommands;
    dxBarButton15 = makeAction("dxBarButton15", QStringLiteral("Добавить статью"), m_editing,
                               &E::dxBarButton15Click);
    dxBarButton17 = makeAction("dxBarButton17", QStringLiteral("Редактировать статью"), m_editing,
                               &E::dxBarButton17Click);
    dxBarButton16 = makeAction("dxBarButton16", QStringLiteral("Удалить статью"), m_editing,
                               &E::dxBarButton16Click);
    dxBarButton5 = makeAction("dxBarButton5", QStringLiteral("Добавить санкцию"), m_editing,
                              &E::dxBarButton5Click);
    dxBarButton7 = makeAction("dxBarButton7", QStringLiteral("Редактировать санкцию"), m_editing,
                              &E::dxBarButton7Click);
    dxBarButton6 = makeAction("dxBarButton6", QStringLiteral("Удалить санкцию"), m_editing,
                              &E::dxBarButton6Click);
    dxBarButton18 = makeAction("dxBarButton18", QStringLiteral("Добавить пункт"), m_editing,
                               &E::dxBarButton18Click);
    dxBarButton20 = makeAction("dxBarButton20", QStringLiteral("Редактировать пункт"), m_editing,
                               &E::dxBarButton20Click);
    dxBarButton19 = makeAction("dxBarButton19", QStringLiteral("Удалить пункт"), m_editing,
                               &E::dxBarButton19Click);

    m_options =
        makeAction("actOptions", QStringLiteral("Параметры"), this, &TfrmMain::OptionsClick);
    m_help = makeAction("actHelp", QStringLiteral("Справка"), this, &TfrmMain::HelpClick);
    m_help->setShortcut(QKeySequence::HelpContents);
    m_about = makeAction("actAbout", QStringLiteral("О программе"), this, &TfrmMain::AboutClick);

    m_print = makeAction("actPrint", QStringLiteral("Печать…"), this, &TfrmMain::PrintClick);
    m_print->setShortcut(QKeySequence::Print);
    m_preview = makeAction("actPrintPreview", QStringLiteral("Предварительный просмотр…"), this,
                           &TfrmMain::PreviewClick);
    m_exportPdf = makeAction("actExportPdf", QStringLiteral("Экспорт в PDF…"), this,
                             &TfrmMain::ExportPdfClick);
    m_exportOdt = makeAction("actExportOdt", QStringLiteral("Экспорт в OpenDocument (ODT)…"), this,
                             &TfrmMain::ExportOdtClick);
    m_copyResult = makeAction("actCopyResult", QStringLiteral("Копировать результат"), this,
                              &TfrmMain::CopyResultClick);
    m_copyResult->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
}

void TfrmMain::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("dxBarManager1Bar1"));

    QMenu *file = bar->addMenu(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->addAction(dxBarButton14);
    file->addAction(dxBarButton8);
    file->addAction(m_saveCase);
    file->addAction(m_openCase);
    file->addSeparator();
    // The copy of a result stands with the commands that send a section out: like them
    // it acts on the section shown, while "Правка" always acts on the Code.
    file->addActions({m_print, m_preview, m_exportPdf, m_exportOdt, m_copyResult});
    file->addSeparator();
    file->addAction(m_exit);

    QMenu *edit = bar->addMenu(QStringLiteral("Правка"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    edit->addActions({dxBarButton15, dxBarButton17, dxBarButton16});
    edit->addSeparator();
    edit->addActions({dxBarButton5, dxBarButton7, dxBarButton6});
    edit->addSeparator();
    edit->addActions({dxBarButton18, dxBarButton20, dxBarButton19});

    QMenu *service = bar->addMenu(QStringLiteral("Сервис"));
    service->setObjectName(QStringLiteral("mnuService"));
    service->addAction(m_options);

    QMenu *helpMenu = bar->addMenu(QStringLiteral("Помощь"));
    helpMenu->setObjectName(QStringLiteral("mnuHelp"));
    helpMenu->addAction(m_help);
    helpMenu->addSeparator();
    helpMenu->addAction(m_about);
}

void TfrmMain::createEditToolBar()
{
    m_editBar = new QToolBar(QStringLiteral("Редактирование статей"), this);
    m_editBar->setObjectName(QStringLiteral("dxBarManager1Bar2"));
    m_editBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_editBar->addActions({dxBarButton15, dxBarButton17, dxBarButton16});
    m_editBar->addSeparator();
    m_editBar->addActions({dxBarButton18, dxBarButton20, dxBarButton19});
    m_editBar->addSeparator();
    m_editBar->addActions({dxBarButton5, dxBarButton7, dxBarButton6});
    addToolBar(Qt::TopToolBarArea, m_editBar);
    // Floating from the start, as its own small tool window; the program never shows it,
    // the user may from the menu bar's context menu.
    m_editBar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    m_editBar->hide();
}

void TfrmMain::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("dxStatusBar1"));

    m_hint = new QLabel(bar);
    m_hint->setObjectName(QStringLiteral("dxStatusBar1Panel1"));
    m_hint->setFixedWidth(200);
    m_hint->setFrameShape(QFrame::Panel);
    m_hint->setFrameShadow(QFrame::Sunken);
    bar->addWidget(m_hint);

    m_keyboard = new KeyboardStatePanel(bar);
    m_keyboard->setObjectName(QStringLiteral("dxStatusBar1Panel2"));
    bar->addWidget(m_keyboard, 1);
}

void TfrmMain::createSections()
{
    dxSideBar1 = new SideBar(QStringLiteral("Разделы"));
    dxSideBar1->setObjectName(QStringLiteral("dxSideBar1"));
    dxSideBar1->setFixedWidth(143);
    for (int i = 0; i < PageCount; ++i)
        dxSideBar1->addItem(sectionCaption(i), sectionIcon(i));
    connect(dxSideBar1, &SideBar::itemClicked, this,
            [this](int index) { guarded([this, index] { dxSideBar1ItemClick(index); }); });

    cxPageControl1 = new QStackedWidget;
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    m_pages = new SectionPages(DM, cxPageControl1, this);
    m_pages->setReferenceCommands({dxBarButton15, dxBarButton17, dxBarButton16},
                                  {dxBarButton18, dxBarButton20, dxBarButton19},
                                  {dxBarButton5, dxBarButton7, dxBarButton6});
    m_pages->buildFirstPages();
    m_editing->setReferencePage(m_pages->referencePage());
    connect(m_pages, &SectionPages::copyToProfileRequested, this,
            &TfrmMain::copyConvictionsToProfile);
    connect(m_pages, &SectionPages::copyToRecidivismRequested, this,
            &TfrmMain::copyConvictionsToRecidivism);
    connect(m_pages, &SectionPages::printableChanged, this, &TfrmMain::updatePrintActions);
    connect(m_pages, &SectionPages::birthDateToCaseRequested, this, &TfrmMain::birthDateToCase);
    connect(m_pages, &SectionPages::convictionsToCaseRequested, this,
            &TfrmMain::convictionsToCase);

    auto *client = new QWidget;
    auto *layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(dxSideBar1);
    layout->addWidget(cxPageControl1, 1);
    setCentralWidget(client);
}

void TfrmMain::ref_stat()
{
    m_editing->ref_stat();
}

void TfrmMain::save_har(const QString &fileName)
{
    if (ProfilePage *profile = profilePage())
        ProfileFile::save_har(profile->profile(), fileName);
}

void TfrmMain::open_har(const QString &fileName)
{
    if (ProfilePage *profile = profilePage())
        profile->setProfile(ProfileFile::open_har(fileName, profile->today()));
}

void TfrmMain::open_set(const QString &fileName)
{
    if (ProfilePage *profile = profilePage())
        profile->loadCatalogue(CharacteristicsCatalogue::load(fileName));
}

void TfrmMain::copyConvictionsToProfile()
{
    guarded([this] {
        ProfilePage *profile = profilePage();
        if (RecidivismPage *recidivism = recidivismPage(); recidivism && profile)
            copyConvictions(*recidivism->convictions(), *profile->convictions());
    });
}

void TfrmMain::copyConvictionsToRecidivism()
{
    guarded([this] {
        ProfilePage *profile = profilePage();
        RecidivismPage *recidivism = recidivismPage();
        if (!recidivism || !profile)
            return;
        copyConvictions(*profile->convictions(), *recidivism->convictions());
        recidivism->calc_recid();
    });
}
void TfrmMain::birthDateToCase()
{
    guarded([this] {
        ProfilePage *profile = profilePage();
        CasePage *page = casePage();
        if (!profile || !page)
            return;
        const QString text = profile->profile().bdate.trimmed();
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
                           this);
    });
}

void TfrmMain::convictionsToCase()
{
    guarded([this] {
        ProfilePage *profile = profilePage();
        if (CasePage *page = casePage(); page && profile)
            page->setPriorsFromConvictions(profile->convictions()->rows());
    });
}

void TfrmMain::FormCreate()
{
    if (ReferencePage *reference = referencePage())
        reference->loadHistories(SettingsFolder::historyFiles());
    SettingsFolder::restoreLayouts(this);
    dxSideBar1ItemClick(0);
    FirstActivation = true;
    m_pages->setStarted();
    open_set(CharacteristicsCatalogue::defaultFile());
    // AppMinimize is reached through changeEvent, which sees every minimising.
}

void TfrmMain::FormClose()
{
    SettingsFolder::storeLayouts(this);
    if (ReferencePage *reference = referencePage())
        reference->saveHistories(SettingsFolder::historyFiles());
    guarded([this] { WindowPlacementView::store(*this, WindowPlacement::defaultFileName()); });
}

void TfrmMain::dxSideBar1ItemClick(int index)
{
    if (index < 0 || index >= PageCount)
        return;
    page(index);
    cxPageControl1->setCurrentIndex(index);
    dxSideBar1->setCurrentItem(index);
    m_openCase->setVisible(index == CasePageIndex);
    m_saveCase->setVisible(index == CasePageIndex);
    setProperty("helpTopic", Help::sectionTopic(index));
    updatePrintActions();
}

void TfrmMain::FormActivate()
{
    if (!FirstActivation)
        return;
    FirstActivation = false;
    if (StartupOptions().autohide())
        // Not from inside the activation itself: let the window finish becoming active.
        QMetaObject::invokeMethod(this, &QWidget::showMinimized, Qt::QueuedConnection);
}

void TfrmMain::AppMinimize()
{
    if (!TrayIcon::available())
        return; // no tray to come back from: stay an ordinary minimised window
    hide();
    TrayIcon1->show();
}

void TfrmMain::TrayIcon1DblClick()
{
    TrayIcon1->hide();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

namespace {
const QString kProfileFilter = QStringLiteral("Фаилы характеристики (*.har)|*.har");
const QString kProfileSuffix = QStringLiteral("har");
} // namespace

void TfrmMain::dxBarButton14Click()
{
    const QString fileName = FileDialogs::saveFileName(this, kProfileFilter, kProfileSuffix);
    if (!fileName.isEmpty())
        save_har(fileName);
}

void TfrmMain::dxBarButton8Click()
{
    const QString fileName = FileDialogs::openFileName(this, kProfileFilter, kProfileSuffix);
    if (!fileName.isEmpty())
        open_har(fileName);
}
void TfrmMain::actOpenCaseClick()
{
    if (CasePage *page = casePage())
        page->openCase();
}

void TfrmMain::actSaveCaseClick()
{
    if (CasePage *page = casePage())
        page->saveCase();
}

void TfrmMain::ExitClick()
{
    close();
}
void TfrmMain::OptionsClick()
{
    if (!Option_frm)
        return;
    connect(Option_frm, &TOption_frm::catalogueSaved, this, &TfrmMain::open_set,
            Qt::UniqueConnection);
    Option_frm->exec();
}

void TfrmMain::HelpClick()
{
    // The help opens where the user is: at the page of the section shown.
    Help::show(this, Help::sectionTopic(cxPageControl1->currentIndex()));
}

void TfrmMain::AboutClick()
{
    if (AboutBox)
        AboutBox->exec();
}

PrintableSection *TfrmMain::printableSection()
{
    PrintableSection *section = m_pages->printable(cxPageControl1->currentIndex());
    return section && section->canPrint() ? section : nullptr;
}

void TfrmMain::updatePrintActions()
{
    const bool on = printableSection() != nullptr;
    for (QAction *action : {m_print, m_preview, m_exportPdf, m_exportOdt, m_copyResult})
        action->setEnabled(on);
}

PrintDocument TfrmMain::currentDocument(const QString &command)
{
    PrintableSection *section = printableSection();
    if (!section)
        return {};
    return DocumentExport::chooseDocument(this, *section, command);
}

void TfrmMain::sendOut(const QString &command, void (*send)(QWidget *, const PrintDocument &))
{
    const PrintDocument document = currentDocument(command);
    if (!document.isEmpty())
        send(this, document);
}

void TfrmMain::PrintClick()
{
    sendOut(QStringLiteral("Печать"), &DocumentExport::print);
}

void TfrmMain::PreviewClick()
{
    sendOut(QStringLiteral("Предварительный просмотр"), &DocumentExport::preview);
}

void TfrmMain::ExportPdfClick()
{
    sendOut(QStringLiteral("Экспорт в PDF"), &DocumentExport::exportPdf);
}

void TfrmMain::ExportOdtClick()
{
    sendOut(QStringLiteral("Экспорт в OpenDocument"), &DocumentExport::exportOdt);
}

void TfrmMain::CopyResultClick()
{
    if (PrintableSection *section = printableSection())
        DocumentExport::copyToClipboard(section->resultDocument());
}

bool TfrmMain::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StatusTip:
        // The hint has a panel of its own; the status bar's message line would cover
        // the keyboard panel.
        m_hint->setText(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    case QEvent::WindowActivate: {
        const bool done = QMainWindow::event(event);
        guarded([this] { FormActivate(); });
        return done;
    }
    default:
        return QMainWindow::event(event);
    }
}

void TfrmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto *change = static_cast<QWindowStateChangeEvent *>(event);
    if (isMinimized() && !(change->oldState() & Qt::WindowMinimized))
        // Hiding a window while it is being minimised confuses some window managers.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isMinimized())
                    guarded([this] { AppMinimize(); });
            },
            Qt::QueuedConnection);
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        m_closed = true;
        guarded([this] { FormClose(); });
    }
    event->accept();
}
