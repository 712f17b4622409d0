// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/exportcommands.h"
#include "app/sectionpages.h"

#include <QMainWindow>

class CasePage;
class EditingCommands;
class KeyboardStatePanel;
class QLabel;
class QMenu;
class QStackedWidget;
class ProfilePage;
class QToolBar;
class RecidivismPage;
class SideBar;
class TForm4;
class TrayIcon;

// The main window: the section bar, one page per section, the menus and the floating
// editing toolbar, the status bar and the tray icon. It places the pages and connects
// the commands to whoever carries them out. Pages never see each other; where two of
// them meet, SectionPages routes between them.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    enum {
        PageCount = SectionPages::PageCount,
        RecidivismPageIndex = SectionPages::RecidivismPageIndex,
        CasePageIndex = SectionPages::CasePageIndex
    };

    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    static QString sectionCaption(int index) { return SectionPages::caption(index); }

    QStackedWidget *pageControl() const { return cxPageControl1; }
    // The content of one page: the section's own page, or its caption until it has one.
    // A page built only when first shown is built when it is asked for.
    QWidget *page(int index) { return m_pages->page(index); }

    // The "Правка" commands, for the lists' context menus and double-clicks.
    QAction *addArticleAction() const { return dxBarButton15; }
    QAction *editArticleAction() const { return dxBarButton17; }
    QAction *deleteArticleAction() const { return dxBarButton16; }
    QAction *addPointAction() const { return dxBarButton18; }
    QAction *editPointAction() const { return dxBarButton20; }
    QAction *deletePointAction() const { return dxBarButton19; }
    QAction *addSanctionAction() const { return dxBarButton5; }
    QAction *editSanctionAction() const { return dxBarButton7; }
    QAction *deleteSanctionAction() const { return dxBarButton6; }

    // The nine commands of the "Правка" menu and toolbar.
    EditingCommands *editingCommands() const { return m_editing; }

    ReferencePage *referencePage() const { return m_pages->referencePage(); }
    // Links the sanctions list to its owner and shows or hides the points list; the
    // editing commands run it after they change an article or a sanction.
    void ref_stat();

    ProfilePage *profilePage() const { return m_pages->profilePage(); }
    // The profile page and its files: save_har throws AppError, open_har never fails.
    void save_har(const QString &fileName);
    void open_har(const QString &fileName);
    // Loads the characteristics catalogue into the profile page.
    void open_set(const QString &fileName);
    // Built when first asked for, as when first shown.
    RecidivismPage *recidivismPage() { return m_pages->recidivismPage(); }
    CasePage *casePage() { return m_pages->casePage(); }
    // The conviction dialog is made after this window; start-up hands it over here.
    void setConvictionDialog(TForm4 *dialog) { m_pages->setConvictionDialog(dialog); }

    // The section in use's print, preview, export and copy commands.
    QAction *printAction() const { return m_export->print(); }
    QAction *previewAction() const { return m_export->preview(); }
    QAction *exportPdfAction() const { return m_export->exportPdf(); }
    QAction *exportOdtAction() const { return m_export->exportOdt(); }
    QAction *copyResultAction() const { return m_export->copyResult(); }
    ExportCommands *exportCommands() const { return m_export; }

    KeyboardStatePanel *keyboardState() const { return m_keyboard; }
    TrayIcon *trayIcon() const { return TrayIcon1; }

public Q_SLOTS:
    void dxSideBar1ItemClick(int index);
    void FormActivate();
    void AppMinimize();
    void TrayIcon1DblClick();

    void dxBarButton14Click(); // save the profile
    void dxBarButton8Click();  // open a profile
    void actOpenCaseClick();   // "Открыть дело…", shown with the case section
    void actSaveCaseClick();   // "Сохранить дело…"
    void ExitClick();
    void OptionsClick();
    void HelpClick();
    void AboutClick();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormClose();

    void createActions();
    void createMenus();
    void createEditToolBar();
    void createStatusBar();
    void createSections();

    SideBar *dxSideBar1 = nullptr;
    QStackedWidget *cxPageControl1 = nullptr;
    QLabel *m_hint = nullptr;
    KeyboardStatePanel *m_keyboard = nullptr;
    QToolBar *m_editBar = nullptr;
    TrayIcon *TrayIcon1 = nullptr;
    SectionPages *m_pages = nullptr;
    EditingCommands *m_editing = nullptr;
    ExportCommands *m_export = nullptr;

    QAction *dxBarButton14 = nullptr;
    QAction *dxBarButton8 = nullptr;
    QAction *m_openCase = nullptr;
    QAction *m_saveCase = nullptr;
    QAction *m_exit = nullptr;
    QAction *dxBarButton15 = nullptr;
    QAction *dxBarButton17 = nullptr;
    QAction *dxBarButton16 = nullptr;
    QAction *dxBarButton5 = nullptr;
    QAction *dxBarButton7 = nullptr;
    QAction *dxBarButton6 = nullptr;
    QAction *dxBarButton18 = nullptr;
    QAction *dxBarButton20 = nullptr;
    QAction *dxBarButton19 = nullptr;
    QAction *m_options = nullptr;
    QAction *m_help = nullptr;
    QAction *m_about = nullptr;

    bool FirstActivation = false;
    bool m_closed = false;
};
