// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

#include <functional>

class PrintableSection;
class QAction;
class QWidget;
struct PrintDocument;

// The five commands that send the section shown out of the program: print, preview,
// export to PDF and to OpenDocument, and copy its result. They act on whatever the
// section in use prints, through the export service; the main window puts the actions
// in its menu.
class ExportCommands : public QObject {
    Q_OBJECT
public:
    // `shown` gives the printable part of the section shown, or nothing.
    using SectionSource = std::function<PrintableSection *()>;

    ExportCommands(QWidget *window, SectionSource shown);

    QAction *print() const { return m_actions[0]; } // "Печать…", Ctrl+P
    QAction *preview() const { return m_actions[1]; }
    QAction *exportPdf() const { return m_actions[2]; }
    QAction *exportOdt() const { return m_actions[3]; }
    QAction *copyResult() const { return m_actions[4]; } // Ctrl+Shift+C
    const QList<QAction *> &actions() const { return m_actions; }
    // The actions follow whether the section shown has anything to print.
    void updateActions();

    void PrintClick();
    void PreviewClick();
    void ExportPdfClick();
    void ExportOdtClick();
    void CopyResultClick();

private:
    // The section shown, when it has anything to print.
    PrintableSection *section() const;
    // Hands the section's document for `command` to `send`, asking the user which one
    // when the section offers several; nothing when there is none or the user cancels.
    void sendOut(const QString &command, void (*send)(QWidget *, const PrintDocument &));

    QWidget *m_window;
    SectionSource m_shown;
    QList<QAction *> m_actions;
};
