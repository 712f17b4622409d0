#include "frmmain.h"

#include "app/aboutbox.h"
#include "app/appicon.h"
#include "app/help.h"
#include "app/instances.h"
#include "app/keyboardstatepanel.h"
#include "app/sectionicons.h"
#include "app/settingsfolder.h"
#include "app/sidebar.h"
#include "app/trayicon.h"
#include "calc/convictionlist.h"
#include "calc/form4.h"
#include "calc/limitationpage.h"
#include "calc/parolepage.h"
#include "calc/recidivismpage.h"
#include "calc/recordexpirypage.h"
#include "db/dm.h"
#include "platform/data/startupoptions.h"
#include "platform/data/windowplacement.h"
#include "platform/widgets/filedialogs.h"
#include "platform/widgets/messages.h"
#include "profile/characteristicscatalogue.h"
#include "profile/option_frm.h"
#include "profile/profilefile.h"
#include "profile/profilepage.h"
#include "reference/addrecstat_frm.h"
#include "reference/articlepointpicker.h"
#include "reference/referencepage.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The calculators are built when they are first shown: most runs use one or two of
// them, and two of them carry article pickers, the dearest widgets of the program.
constexpr bool kBuiltWhenShown[TfrmMain::PageCount] = {false, false, true, true, true, true};

const char *const kSections[TfrmMain::PageCount] = {
    "Санкции статей УК РФ",
    "Характеристика личности",
    "Расчеты УДО",
    "Сроки привлечения",
    "Рецидив",
    "Погашение судимости",
};

// A command's hint is its caption; the ellipsis that promises a dialog is no part of it.
QString hintFor(const QString &caption)
{
    QString hint = caption;
    if (hint.endsWith(QStringLiteral("...")))
        hint.chop(3);
    else if (hint.endsWith(QChar(0x2026)))
        hint.chop(1);
    return hint;
}

} // namespace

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
    connectConvictionLists();

    TrayIcon1 = new TrayIcon(this);
    connect(TrayIcon1, &TrayIcon::doubleClicked, this,
            [this] { guarded([this] { TrayIcon1DblClick(); }); });

    guarded([this] { restorePlace(); });

    FormCreate();
}

TfrmMain::~TfrmMain() = default;

QString TfrmMain::sectionCaption(int index)
{
    return QString::fromUtf8(kSections[index]);
}

QWidget *TfrmMain::page(int index)
{
    QWidget *sheet = cxPageControl1->widget(index);
    if (!sheet)
        return nullptr;
    if (!sheet->property("content").isValid())
        buildPage(index);
    return sheet->property("content").value<QWidget *>();
}

void TfrmMain::buildPage(int index)
{
    QWidget *sheet = cxPageControl1->widget(index);
    QWidget *content = nullptr;
    guarded([&] { content = createPage(index); });
    if (!content)
        content = createPlaceholderPage(index);
    sheet->layout()->addWidget(content);
    sheet->setProperty("content", QVariant::fromValue(content));
    // Built after start: its lists take their stored layouts now.
    if (FormCreated)
        SettingsFolder::restoreLayouts(content);
}

QAction *TfrmMain::makeAction(const char *name, const QString &caption, void (TfrmMain::*handler)())
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    const QString hint = hintFor(caption);
    action->setStatusTip(hint);
    action->setToolTip(hint);
    connect(action, &QAction::triggered, this,
            [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    return action;
}

void TfrmMain::createActions()
{
    dxBarButton14 =
        makeAction("dxBarButton14", QStringLiteral("Сохранить характеристирку личности..."),
                   &TfrmMain::dxBarButton14Click);
    dxBarButton8 = makeAction("dxBarButton8", QStringLiteral("Открыть характеристирку личности..."),
                              &TfrmMain::dxBarButton8Click);
    m_exit = makeAction("actExit", QStringLiteral("Выход"), &TfrmMain::ExitClick);

    dxBarButton15 = makeAction("dxBarButton15", QStringLiteral("Добавить статью"),
                               &TfrmMain::dxBarButton15Click);
    dxBarButton17 = makeAction("dxBarButton17", QStringLiteral("Редактировать статью"),
                               &TfrmMain::dxBarButton17Click);
    dxBarButton16 = makeAction("dxBarButton16", QStringLiteral("Удалить статью"),
                               &TfrmMain::dxBarButton16Click);
    dxBarButton5 = makeAction("dxBarButton5", QStringLiteral("Добавить санкцию"),
                              &TfrmMain::dxBarButton5Click);
    dxBarButton7 = makeAction("dxBarButton7", QStringLiteral("Редактировать санкцию"),
                              &TfrmMain::dxBarButton7Click);
    dxBarButton6 =
        makeAction("dxBarButton6", QStringLiteral("Удалить санкцию"), &TfrmMain::dxBarButton6Click);
    dxBarButton18 = makeAction("dxBarButton18", QStringLiteral("Добавить пункт"),
                               &TfrmMain::dxBarButton18Click);
    dxBarButton20 = makeAction("dxBarButton20", QStringLiteral("Редактировать пункт"),
                               &TfrmMain::dxBarButton20Click);
    dxBarButton19 =
        makeAction("dxBarButton19", QStringLiteral("Удалить пункт"), &TfrmMain::dxBarButton19Click);

    m_options = makeAction("actOptions", QStringLiteral("Параметры"), &TfrmMain::OptionsClick);
    m_help = makeAction("actHelp", QStringLiteral("Справка"), &TfrmMain::HelpClick);
    m_help->setShortcut(QKeySequence::HelpContents);
    m_about = makeAction("actAbout", QStringLiteral("О программе"), &TfrmMain::AboutClick);
}

void TfrmMain::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("dxBarManager1Bar1"));

    QMenu *file = bar->addMenu(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->addAction(dxBarButton14);
    file->addAction(dxBarButton8);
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

    cxPageControl1 = new QStackedWidget;
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));

    for (int i = 0; i < PageCount; ++i) {
        dxSideBar1->addItem(sectionCaption(i), sectionIcon(i));

        auto *sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("cxTabSheet%1").arg(i + 1));
        auto *layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        cxPageControl1->addWidget(sheet);
        if (!kBuiltWhenShown[i])
            buildPage(i);
    }
    connect(dxSideBar1, &SideBar::itemClicked, this,
            [this](int index) { guarded([this, index] { dxSideBar1ItemClick(index); }); });

    auto *client = new QWidget;
    auto *layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(dxSideBar1);
    layout->addWidget(cxPageControl1, 1);
    setCentralWidget(client);
}

// One function per section, so that each page's own class replaces its placeholder here.
QWidget *TfrmMain::createPage(int index)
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
    }
    return nullptr;
}

QWidget *TfrmMain::createReferencePage()
{
    m_reference = new ReferencePage(DM, this);
    m_reference->setCommands({dxBarButton15, dxBarButton17, dxBarButton16},
                             {dxBarButton18, dxBarButton20, dxBarButton19},
                             {dxBarButton5, dxBarButton7, dxBarButton6});
    return m_reference;
}

void TfrmMain::ref_stat()
{
    if (m_reference)
        m_reference->ref_stat();
}
QWidget *TfrmMain::createProfilePage()
{
    m_profile = new ProfilePage(this);
    // The panel and the dialog are made after this window: ask for them when needed.
    m_profile->setPartialDatePanel([] { return stdate; });
    // The form is taller than the window's first size: it scrolls rather than growing
    // the window past the screen.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("profileScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_profile);
    return scroll;
}

void TfrmMain::save_har(const QString &fileName)
{
    if (m_profile)
        ProfileFile::save_har(m_profile->profile(), fileName);
}

void TfrmMain::open_har(const QString &fileName)
{
    if (m_profile)
        m_profile->setProfile(ProfileFile::open_har(fileName, m_profile->today()));
}

void TfrmMain::open_set(const QString &fileName)
{
    if (m_profile)
        m_profile->loadCatalogue(CharacteristicsCatalogue::load(fileName));
}
QWidget *TfrmMain::createParolePage()
{
    return new ParolePage(this);
}
QWidget *TfrmMain::createLimitationPage()
{
    auto *page = new LimitationPage(DM, this);
    page->setPeriodDialog([] { return twodates_frm; });
    // The pickers read the Code as it is now, edits since start included.
    if (FormCreated) {
        page->liabilityPicker()->reload();
        page->sentencePicker()->reload();
    }
    return page;
}
QWidget *TfrmMain::createRecidivismPage()
{
    m_recidivism = new RecidivismPage(DM, this);
    if (m_convictionDialog)
        m_recidivism->setConvictionDialog(m_convictionDialog);
    if (FormCreated)
        m_recidivism->picker()->reload();
    // Both pages' buttons for one direction run the same copy.
    connect(m_recidivism, &RecidivismPage::copyToProfileRequested, this,
            &TfrmMain::copyConvictionsToProfile);
    connect(m_recidivism, &RecidivismPage::copyFromProfileRequested, this,
            &TfrmMain::copyConvictionsToRecidivism);
    return m_recidivism;
}

RecidivismPage *TfrmMain::recidivismPage()
{
    page(RecidivismPageIndex);
    return m_recidivism;
}

void TfrmMain::setConvictionDialog(TForm4 *dialog)
{
    m_convictionDialog = dialog;
    if (m_recidivism)
        m_recidivism->setConvictionDialog(dialog);
    if (m_profile)
        m_profile->setConvictionDialog(dialog);
}

void TfrmMain::connectConvictionLists()
{
    if (!m_profile)
        return;
    connect(m_profile, &ProfilePage::copyFromRecidivismRequested, this,
            &TfrmMain::copyConvictionsToProfile);
    connect(m_profile, &ProfilePage::copyToRecidivismRequested, this,
            &TfrmMain::copyConvictionsToRecidivism);
}

void TfrmMain::copyConvictionsToProfile()
{
    guarded([this] {
        if (RecidivismPage *recidivism = recidivismPage(); recidivism && m_profile)
            copyConvictions(*recidivism->convictions(), *m_profile->convictions());
    });
}

void TfrmMain::copyConvictionsToRecidivism()
{
    guarded([this] {
        RecidivismPage *recidivism = recidivismPage();
        if (!recidivism || !m_profile)
            return;
        copyConvictions(*m_profile->convictions(), *recidivism->convictions());
        recidivism->calc_recid();
    });
}
QWidget *TfrmMain::createRecordExpiryPage()
{
    return new RecordExpiryPage(this);
}

QWidget *TfrmMain::createPlaceholderPage(int index)
{
    auto *label = new QLabel(sectionCaption(index));
    label->setObjectName(QStringLiteral("sectionCaption%1").arg(index + 1));
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    label->setFont(font);
    return label;
}

void TfrmMain::FormCreate()
{
    if (m_reference)
        m_reference->loadHistories(SettingsFolder::historyFiles());
    SettingsFolder::restoreLayouts(this);
    dxSideBar1ItemClick(0);
    FirstActivation = true;
    FormCreated = true;
    open_set(CharacteristicsCatalogue::defaultFile());
    // AppMinimize is reached through changeEvent, which sees every minimising.
}

void TfrmMain::FormClose()
{
    SettingsFolder::storeLayouts(this);
    if (m_reference)
        m_reference->saveHistories(SettingsFolder::historyFiles());
    guarded([this] { storePlace(); });
}

void TfrmMain::restorePlace()
{
    QList<QRect> screens;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        screens.append(primary->availableGeometry());
    for (QScreen *other : QGuiApplication::screens())
        if (other != QGuiApplication::primaryScreen())
            screens.append(other->availableGeometry());
    const std::optional<WindowPlace> saved =
        WindowPlacement::read(WindowPlacement::defaultFileName());
    setGeometry(WindowPlacement::placeOnScreens(
        saved ? std::optional<QRect>(saved->rect) : std::nullopt, screens, minimumSizeHint()));
    if (saved && saved->maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmMain::storePlace() const
{
    WindowPlace place;
    // A maximised window still knows the place it goes back to.
    place.rect = normalGeometry().isValid() ? normalGeometry() : geometry();
    place.maximized = isMaximized();
    WindowPlacement::write(WindowPlacement::defaultFileName(), place);
}

void TfrmMain::dxSideBar1ItemClick(int index)
{
    if (index < 0 || index >= PageCount)
        return;
    page(index);
    cxPageControl1->setCurrentIndex(index);
    dxSideBar1->setCurrentItem(index);
    setProperty("helpTopic", Help::sectionTopic(index));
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
void TfrmMain::ExitClick()
{
    close();
}
// The editing commands act on the current records of the reference page, whichever
// section is shown.
void TfrmMain::dxBarButton15Click()
{
    if (!DM || !addrecstat_frm)
        return;
    Dataset *articles = DM->adsmain;
    const QVariant previous = articles->value(QStringLiteral("GUID"));
    // Stored with its key before the editor opens, so that the points and sanctions
    // saved in the editor have their owner in the file.
    articles->insert();
    finishEditing(*articles, true);
    const QVariant key = articles->value(QStringLiteral("GUID"));
    articles->edit();
    if (addrecstat_frm->editRecord(*articles) != EditorDialog::SaveAndClose &&
        articles->value(QStringLiteral("GUID")) == key) {
        // Given up: the new article goes again unless something was saved under it.
        bool empty = DM->adspunkt->recordCount() == 0;
        if (empty) {
            DM->linkSanctionsTo(articles);
            empty = DM->adsSankciy->recordCount() == 0;
        }
        if (empty) {
            articles->remove();
            if (!previous.isNull())
                articles->locate(QStringLiteral("GUID"), previous);
        }
    }
    ref_stat();
}

void TfrmMain::dxBarButton17Click()
{
    if (!DM || !addrecstat_frm)
        return;
    Dataset *articles = DM->adsmain;
    if (articles->recordCount() == 0) {
        dxBarButton15Click();
        return;
    }
    articles->edit();
    addrecstat_frm->editRecord(*articles);
    ref_stat();
}

void TfrmMain::dxBarButton16Click()
{
    if (!DM)
        return;
    Dataset *articles = DM->adsmain;
    if (articles->recordCount() > 0 && EditorDialog::confirmDelete())
        articles->remove();
}

void TfrmMain::dxBarButton5Click()
{
    if (!addrecstat_frm)
        return;
    addrecstat_frm->addSanction();
    ref_stat();
}

void TfrmMain::dxBarButton7Click()
{
    // On an empty list this adds, and a first sanction of the article's own hides the
    // points list just as adding one does.
    if (addrecstat_frm && addrecstat_frm->editSanction())
        ref_stat();
}

void TfrmMain::dxBarButton6Click()
{
    if (!addrecstat_frm)
        return;
    addrecstat_frm->deleteSanction();
    ref_stat();
}

void TfrmMain::dxBarButton18Click()
{
    if (addrecstat_frm)
        addrecstat_frm->cxButton3Click();
}

void TfrmMain::dxBarButton20Click()
{
    if (addrecstat_frm)
        addrecstat_frm->cxButton2Click();
}

void TfrmMain::dxBarButton19Click()
{
    if (addrecstat_frm)
        addrecstat_frm->cxButton1Click();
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
