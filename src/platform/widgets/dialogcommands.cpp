// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/dialogcommands.h"

#include "platform/widgets/appcommands.h"
#include "platform/widgets/commandaction.h"
#include "platform/widgets/messages.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>

namespace {

// Every dialog's toolbar shows the same icon; reading it from the style's files once
// instead of once a dialog is a visible part of start-up.
QIcon saveIcon(const QWidget *dialog)
{
    static const char *const key = "zorvantSaveIcon";
    QVariant icon = qApp->property(key);
    if (!icon.isValid()) {
        icon = QVariant::fromValue(dialog->style()->standardIcon(QStyle::SP_DialogSaveButton));
        qApp->setProperty(key, icon);
    }
    return icon.value<QIcon>();
}

} // namespace

DialogCommands addDialogCommands(QDialog *dialog, QBoxLayout *layout, const QString &menuBarCaption,
                                 const QString &helpTopic)
{
    DialogCommands c;
    c.saveAndClose =
        makeCommandAction(dialog, "dxBarButton1", QStringLiteral("Сохранить и закрыть"));
    c.saveAndClose->setIcon(saveIcon(dialog));
    c.close = makeCommandAction(dialog, "dxBarButton2", QStringLiteral("Закрыть"));
    c.help = makeCommandAction(dialog, "dxBarButton3", QStringLiteral("Справка"));
    c.help->setShortcut(QKeySequence::HelpContents);
    c.help->setShortcutContext(Qt::WindowShortcut);
    dialog->addAction(c.help);
    c.about = makeCommandAction(dialog, "dxBarButton4", QStringLiteral("О программе"));

    QObject::connect(c.help, &QAction::triggered, dialog,
                     [dialog, helpTopic] { AppCommands::showHelp(dialog, helpTopic); });
    QObject::connect(c.about, &QAction::triggered, dialog,
                     [dialog] { AppCommands::showAbout(dialog); });

    c.menuBar = new QMenuBar(dialog);
    c.menuBar->setObjectName(QStringLiteral("dxBarManager1Bar1"));
    c.menuBar->setWindowTitle(menuBarCaption);
    QMenu *file = c.menuBar->addMenu(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->addAction(c.saveAndClose);
    file->addSeparator();
    file->addAction(c.close);
    QMenu *help = c.menuBar->addMenu(QStringLiteral("Помощь"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    help->addAction(c.help);
    help->addSeparator();
    help->addAction(c.about);

    c.toolBar = new QToolBar(QStringLiteral("Меню"), dialog);
    c.toolBar->setObjectName(QStringLiteral("dxBarManager1Bar2"));
    c.toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    c.toolBar->setMovable(false);
    c.toolBar->addAction(c.saveAndClose);

    layout->insertWidget(0, c.toolBar);
    layout->setMenuBar(c.menuBar);
    return c;
}

void layOutOkCancel(QDialog *dialog, QLayout *form, std::function<void()> accept)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog,
                     [accept = std::move(accept)] { guarded(accept); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

    auto *layout = new QVBoxLayout(dialog);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addWidget(buttons);
}
