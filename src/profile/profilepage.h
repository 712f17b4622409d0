// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "profile/personprofile.h"

#include "platform/widgets/printablesection.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class CharacteristicsList;
class ConvictionList;
class ConvictionListView;
class PopupEdit;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QAction;
class QPushButton;
class QTableView;
class DateEdit;
class Tstdate;
class TForm4;
struct CharacteristicsCatalogue;

// The personality profile: who the person is, where they live, family and work,
// earlier liability, prior convictions and the characteristics chosen from the
// catalogue. All of it lives in the controls; profile() and setProfile() are how the
// profile file reads and fills them.
class ProfilePage : public QWidget, public PrintableSection {
    Q_OBJECT
public:
    // Asks the user for a conviction: a new one when given nothing, else the given row
    // changed. Nothing when the user did not confirm. The row's "expunged" is the page's.
    using ConvictionPrompt =
        std::function<std::optional<ConvictionRow>(const std::optional<ConvictionRow> &)>;

    explicit ProfilePage(QWidget *parent = nullptr);
    ~ProfilePage() override;

    PersonProfile profile() const;
    // Every field and both lists; the marriage and work boxes enable their companions.
    void setProfile(const PersonProfile &profile);

    // The catalogue's names become the rows of the characteristics list (keeping the
    // answers the user gave) and its variants the answer drop-down's items.
    void loadCatalogue(const CharacteristicsCatalogue &catalogue);

    ConvictionList *convictions() const { return m_convictions; }
    CharacteristicsList *characteristics() const { return m_characteristics; }

    void setConvictionPrompt(ConvictionPrompt prompt) { m_prompt = std::move(prompt); }
    // The shared conviction dialog as the prompt.
    void setConvictionDialog(TForm4 *dialog);
    // The birth date's drop-down borrows this panel while it is open. It is asked for
    // at each opening: the panel is made after the page.
    void setPartialDatePanel(std::function<Tstdate *()> panel) { m_panel = std::move(panel); }

    // The day against which "expunged" is worked out; today unless a test says otherwise.
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }
    QDate today() const;

    // The whole profile as a one- or two-page form.
    bool canPrint() const override { return true; }
    QString documentTitle() const override;
    PrintDocument printDocument(int choice = 0) const override;

    void cxCheckBox1PropertiesChange();
    void cxCheckBox3PropertiesChange();
    void cxPopupEdit1PropertiesPopup();
    void cxPopupEdit1PropertiesCloseUp();
    void cxButton10Click();
    void cxButton11Click();
    void cxGridTableView2DblClick();
    void cxButton12Click();
    void cxButton13Click();
    void cxButton14Click();

Q_SIGNALS:
    void copyFromRecidivismRequested();
    void copyToRecidivismRequested();

private:
    QWidget *buildPersonColumn();
    QWidget *buildAddressGroup(const QString &caption, DateEdit *date, QLineEdit *address,
                               const QString &dateLabelName, const QString &addressLabelName);
    QWidget *buildConvictionGroup();
    QWidget *buildCharacteristicsGroup();
    int currentConviction() const;
    void putFirst(ConvictionRow row);

    QLineEdit *cxTextEdit4;
    QLineEdit *cxTextEdit5;
    QLineEdit *cxTextEdit6;
    QLabel *cxLabel3;
    PopupEdit *cxPopupEdit1;
    QComboBox *cxComboBox1;
    DateEdit *cxDateEdit8;
    QLineEdit *cxTextEdit7;
    DateEdit *cxDateEdit6;
    QLineEdit *cxTextEdit8;
    QCheckBox *cxCheckBox2;
    QCheckBox *cxCheckBox1;
    QLabel *cxLabel4;
    QLineEdit *cxTextEdit1;
    QCheckBox *cxCheckBox3;
    QLabel *cxLabel5;
    QDoubleSpinBox *cxCurrencyEdit1;
    QCheckBox *cxCheckBox5;
    QCheckBox *cxCheckBox4;

    ConvictionList *m_convictions;
    ConvictionListView *cxGridTableView2;
    QPushButton *cxButton10;
    QPushButton *cxButton11;
    QPushButton *cxButton12;
    QPushButton *cxButton13;
    QPushButton *cxButton14;
    QAction *m_addAction;
    QAction *m_editAction;
    QAction *m_deleteAction;

    CharacteristicsList *m_characteristics;
    QTableView *TableView1;
    QComboBox *cxComboBox5;

    ConvictionPrompt m_prompt;
    std::function<Tstdate *()> m_panel;
    QPointer<Tstdate> m_stdate; // the panel while it is lent
    std::function<QDate()> m_today;
};
