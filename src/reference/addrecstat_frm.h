// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reference/editordialog.h"

#include <QPointer>

class DateEdit;
class DatasetGrid;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Taddpunkt_frm;
class Taddsankc_frm;
class TDM;

// The article editor: the fields of the current article of adsmain, its points and the
// sanctions of their owner. The caller puts the article into editing before showing it
// and saves or drops it by the result; points and sanctions are saved one by one as
// their own editors close. The point and sanction operations serve the main window's
// commands as well.
class Taddrecstat_frm : public EditorDialog {
    Q_OBJECT
public:
    explicit Taddrecstat_frm(TDM *dm, QWidget *parent = nullptr);

    // The point and sanction editors are made after this one.
    void setEditors(Taddpunkt_frm *points, Taddsankc_frm *sanctions);

    int exec() override;
    // Tests answer the dialog here instead of a person; the hook returns the result.
    static void setExecHook(std::function<int(Taddrecstat_frm &)> hook);

    // Sets the relevance date to today and applies the ownership rule.
    void FormShow();
    // Links the sanctions to their owner; the points group is closed while the article
    // has sanctions of its own.
    void ref_stat();

    void cxButton3Click(); // add point
    void cxButton2Click(); // edit point; adds on an empty list
    void cxButton1Click(); // delete point
    void cxButton6Click(); // add sanction
    void cxButton5Click(); // edit sanction; adds on an empty list
    void cxButton4Click(); // delete sanction

    // The sanction operations without this window's ref_stat, for the main window,
    // which runs its own. editSanction() says whether it added a sanction instead.
    void addSanction();
    bool editSanction();
    void deleteSanction();

    static QString pointsEmptyText() { return QStringLiteral("<Нет данных>"); }
    static QString pointsClosedText()
    {
        return QStringLiteral("<Для добавления пунктов удалите санкции>");
    }

    QLineEdit *numberEdit;     // NumberSt
    DateEdit *dateEdit;        // DateSt
    QPlainTextEdit *titleEdit; // NameSt
    QPlainTextEdit *textEdit;  // TextSt
    QGroupBox *pointsGroup;
    DatasetGrid *pointsList;
    QPushButton *cxButton3;
    QPushButton *cxButton2;
    QPushButton *cxButton1;
    QGroupBox *sanctionsGroup;
    DatasetGrid *sanctionsList;
    QPushButton *cxButton6;
    QPushButton *cxButton5;
    QPushButton *cxButton4;

private:
    void editPoint(bool add);
    void editSanctionRecord(bool add);

    TDM *m_dm;
    QPointer<Taddpunkt_frm> m_pointEditor;
    QPointer<Taddsankc_frm> m_sanctionEditor;
};
