// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
struct CharacteristicsCatalogue;

// The options dialog: the characteristics catalogue and the start-up options. The
// catalogue is written when the dialog closes, and only a written catalogue lets it close.
class TOption_frm : public QDialog {
    Q_OBJECT
public:
    // How the two start-up options are read and switched; a switch that the system
    // refuses throws AppError. A missing pair leaves its check box disabled.
    struct StartupSwitches {
        std::function<bool()> autostart;
        std::function<void(bool)> setAutostart;
        std::function<bool()> autohide;
        std::function<void(bool)> setAutohide;
    };

    explicit TOption_frm(QWidget *parent = nullptr);

    // settings/description.ini of AppFolder unless told otherwise.
    QString catalogueFile() const { return m_catalogueFile; }
    void setCatalogueFile(const QString &fileName) { m_catalogueFile = fileName; }
    void setStartupSwitches(const StartupSwitches &switches);

    // What the two lists hold now.
    CharacteristicsCatalogue catalogue() const;

    void FormShow();
    // Writes the catalogue; false (the error shown) when it could not be written.
    bool FormClose();
    void cxButton1Click();
    void cxButton3Click();
    void cxButton2Click();
    void cxButton4Click();
    void cxCheckBox1PropertiesChange();
    void cxCheckBox2PropertiesChange();
    void dxBarButton2Click();

    void done(int result) override;

Q_SIGNALS:
    // The catalogue file was written: the main window loads it into the profile page.
    void catalogueSaved(const QString &fileName);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QAction *dxBarButton2;
    QCheckBox *cxCheckBox1;
    QCheckBox *cxCheckBox2;
    QListWidget *ListBox1;
    QLineEdit *cxTextEdit1;
    QPushButton *cxButton1;
    QPushButton *cxButton3;
    QListWidget *ListBox2;
    QLineEdit *cxTextEdit2;
    QPushButton *cxButton2;
    QPushButton *cxButton4;

    QString m_catalogueFile;
    StartupSwitches m_switches;
};
