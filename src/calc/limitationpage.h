// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/calculatordocument.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class ArticlePointPicker;
class LimitationGroup;
class TDM;
class Ttwodates_frm;

// The "Сроки привлечения" page: when the limitation periods of exemption from criminal
// liability and of release from serving the sentence expire, prolonged by evasion.
class LimitationPage : public QWidget, public PrintableCalculator {
    Q_OBJECT
public:
    // Each group picks its article and point over its own pair of the data module's lists.
    LimitationPage(TDM *dm, QWidget *parent = nullptr);

    // Where the program's one two-date dialog is found. It is made after the main window,
    // so the page asks for it each time a command needs it; when there is none (a page
    // on its own, or a dialog that failed to be made) the page makes one of its own.
    void setPeriodDialog(std::function<Ttwodates_frm *()> source);
    Ttwodates_frm *periodDialog();

    LimitationGroup *liabilityGroup() const { return m_liability; }
    LimitationGroup *sentenceGroup() const { return m_sentence; }
    ArticlePointPicker *liabilityPicker() const { return m_liabilityPicker; }
    ArticlePointPicker *sentencePicker() const { return m_sentencePicker; }

    // The crime's date and the juvenile box of the liability group; its article and point
    // too, so that the date shown always belongs to the crime chosen.
    void cxDateEdit2PropertiesChange();
    // The verdict's date of the sentence group, and its article and point.
    void cxComboBox4PropertiesChange();

    void calc_uoISD();
    void calc_uoISD2();

    void cxButton1Click();
    void cxButton2Click();
    void cxButton3Click();
    void cxButton4Click();
    void cxButton5Click();
    void cxButton6Click();


private:
    CalculatorSheet sheet() const override;
    static CalculatorSection section(const LimitationGroup &group,
                                     const ArticlePointPicker &picker);

    LimitationGroup *m_liability;
    LimitationGroup *m_sentence;
    ArticlePointPicker *m_liabilityPicker;
    ArticlePointPicker *m_sentencePicker;
    std::function<Ttwodates_frm *()> m_dialogSource;
    QPointer<Ttwodates_frm> m_ownDialog;
};
