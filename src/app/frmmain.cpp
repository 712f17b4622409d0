// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmmain.h"

#include "app/aboutbox.h"
#include "app/appicon.h"
#include "app/exportcommands.h"
#include "app/help.h"
#include "app/instances.h"
#include "app/keyboardstatepanel.h"
#include "app/sectionicons.h"
#include "app/settingsfolder.h"
#include "app/sidebar.h"
#include "app/trayicon.h"
#include "case/casepage.h"
#include "platform/data/startupoptions.h"
#include "platform/data/windowplacement.h"
#include "platform/widgets/commandaction.h"
#include "platform/widgets/filedialogs.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/windowplacementview.h"
#include "profile/characteristicscatalogue.h"
#include "profile/option_frm.h"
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

void TfrmMain::createActions()
{
    dxBarButton14 = makeCommandAction(this, "dxBarButton14",
                                      QStringLiteral("Сохранить характеристирку личности..."), this,
                                      &TfrmMain::dxBarButton14Click);
    dxBarButton8 = makeCommandAction(this, "dxBarButton8",
                                     QStringLiteral("Открыть характеристирку личности..."), this,
                                     &TfrmMain::dxBarButton8Click);
    m_openCase = makeCommandAction(this, "actOpenCase", QStringLiteral("Открыть дело…"), this,
                                   &TfrmMain::actOpenCaseClick);
    m_saveCase = makeCommandAction(this, "actSaveCase", QStringLiteral("Сохранить дело…"), this,
                                   &TfrmMain::actSaveCaseClick);
    // The case's file commands are in the menu while the case is shown.
    m_openCase->setVisible(false);
    m_saveCase->setVisible(false);
    m_exit =
        makeCommandAction(this, "actExit", QStringLiteral("Выход"), this, &TfrmMain::ExitClick);

    // The article editor is made after this window: the commands ask for it each time.
    const auto articleEditor = [] { return addrecstat_frm; };
    m_editing = new EditingCommands(DM, articleEditor, this);
    using E = EditingCommands;
    dxBarButton15 = makeCommandAction(this, "dxBarButton15", QStringLiteral("Добавить статью"),
                                      m_editing, &E::dxBarButton15Click);
    dxBarButton17 = makeCommandAction(this, "dxBarButton17", QStringLiteral("Редактировать статью"),
                                      m_editing, &E::dxBarButton17Click);
    dxBarButton16 = makeCommandAction(this, "dxBarButton16", QStringLiteral("Удалить статью"),
                                      m_editing, &E::dxBarButton16Click);
    dxBarButton5 = makeCommandAction(this, "dxBarButton5", QStringLiteral("Добавить санкцию"),
                                     m_editing, &E::dxBarButton5Click);
    dxBarButton7 = makeCommandAction(this, "dxBarButton7", QStringLiteral("Редактировать санкцию"),
                                     m_editing, &E::dxBarButton7Click);
    dxBarButton6 = makeCommandAction(this, "dxBarButton6", QStringLiteral("Удалить санкцию"),
                                     m_editing, &E::dxBarButton6Click);
    dxBarButton18 = makeCommandAction(this, "dxBarButton18", QStringLiteral("Добавить пункт"),
                                      m_editing, &E::dxBarButton18Click);
    dxBarButton20 = makeCommandAction(this, "dxBarButton20", QStringLiteral("Редактировать пункт"),
                                      m_editing, &E::dxBarButton20Click);
    dxBarButton19 = makeCommandAction(this, "dxBarButton19", QStringLiteral("Удалить пункт"),
                                      m_editing, &E::dxBarButton19Click);

    m_options = makeCommandAction(this, "actOptions", QStringLiteral("Параметры"), this,
                                  &TfrmMain::OptionsClick);
    m_help =
        makeCommandAction(this, "actHelp", QStringLiteral("Справка"), this, &TfrmMain::HelpClick);
    m_help->setShortcut(QKeySequence::HelpContents);
    m_about = makeCommandAction(this, "actAbout", QStringLiteral("О программе"), this,
                                &TfrmMain::AboutClick);

    m_export = new ExportCommands(this, [this] {
        return m_pages ? m_pages->printable(cxPageControl1->currentIndex()) : nullptr;
    });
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
    file->addActions(m_export->actions());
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
    connect(m_pages, &SectionPages::printableChanged, m_export, &ExportCommands::updateActions);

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
    m_export->updateActions();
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
