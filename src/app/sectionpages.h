// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reference/referencepage.h"

#include <QObject>

class CasePage;
class PrintableSection;
class ProfilePage;
class QStackedWidget;
class RecidivismPage;
class TDM;
class TForm4;

// The seven sections' pages on the main window's page control, one sheet each. The
// reference page and the profile are built at start, the calculators when first shown;
// each page is built by a function of its own, and a page that cannot be built leaves
// its section's caption on the sheet. The pages never see each other: what one asks of
// another (a list of convictions, a birth date) comes out as a signal routed here.
class SectionPages : public QObject {
    Q_OBJECT
public:
    enum { PageCount = 7, RecidivismPageIndex = 4, CasePageIndex = 6 };

    // Fills `control` with the empty sheets; nothing is built yet.
    SectionPages(TDM *dm, QStackedWidget *control, QWidget *owner);

    static QString caption(int index);

    // The actions the reference page's lists trigger, before the pages are built.
    void setReferenceCommands(ReferencePage::ListCommands articles,
                              ReferencePage::ListCommands points,
                              ReferencePage::ListCommands sanctions);
    // Builds the pages shown from the start.
    void buildFirstPages();
    // From now on a page built takes the stored layouts of its lists, and its pickers
    // read the Code as it is then, edits since start included.
    void setStarted() { m_started = true; }

    // The content of one sheet: the section's own page, or its caption when it has
    // none. A page built only when first shown is built when it is asked for.
    QWidget *page(int index);

    ReferencePage *referencePage() const { return m_reference; }
    ProfilePage *profilePage() const { return m_profile; }
    // Built when first asked for, as when first shown.
    RecidivismPage *recidivismPage();
    // What the section prints, or nothing for a sheet that holds no page of its own.
    PrintableSection *printable(int index);
    CasePage *casePage();
    // The conviction dialog is made after the main window; start-up hands it over.
    void setConvictionDialog(TForm4 *dialog);

Q_SIGNALS:
    // A built page's printable() may have changed its mind about having anything to print.
    void printableChanged();

private:
    // The copy commands between the profile's and the recidivism page's conviction lists:
    // both pages' buttons for one direction run the same copy.
    void copyConvictionsToProfile();
    void copyConvictionsToRecidivism();
    // The case page takes the profile's birth date, or its convictions as its priors.
    void birthDateToCase();
    void convictionsToCase();

    void buildPage(int index);
    QWidget *createPage(int index);
    QWidget *createReferencePage();
    QWidget *createProfilePage();
    QWidget *createParolePage();
    QWidget *createLimitationPage();
    QWidget *createRecidivismPage();
    QWidget *createRecordExpiryPage();
    QWidget *createCasePage();
    QWidget *createPlaceholderPage(int index);

    TDM *m_dm;
    QStackedWidget *m_control;
    QWidget *m_owner;
    ReferencePage::ListCommands m_commands[3];
    ReferencePage *m_reference = nullptr;
    ProfilePage *m_profile = nullptr;
    RecidivismPage *m_recidivism = nullptr;
    CasePage *m_case = nullptr;
    TForm4 *m_convictionDialog = nullptr;
    bool m_started = false;
};
