// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference/editordialog.h"

#include "platform/data/dataset.h"
#include "platform/widgets/messages.h"

#include <QAction>
#include <QVBoxLayout>

EditorDialog::EditorDialog(const char *objectName, const QString &caption, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_commands = addDialogCommands(this, layout, QStringLiteral("Главная"), QObject::objectName());
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(8, 6, 8, 8);
    layout->addLayout(m_body, 1);
    connect(m_commands.saveAndClose, &QAction::triggered, this, &EditorDialog::dxBarButton1Click);
    connect(m_commands.close, &QAction::triggered, this, &EditorDialog::dxBarButton2Click);
}

void EditorDialog::dxBarButton1Click()
{
    done(SaveAndClose);
}

void EditorDialog::dxBarButton2Click()
{
    done(CloseOnly);
}

int EditorDialog::editRecord(Dataset &record)
{
    int result = QDialog::Rejected;
    try {
        result = exec();
    } catch (...) {
        record.cancel();
        throw;
    }
    finishEditing(record, result == SaveAndClose);
    return result;
}

bool EditorDialog::confirmDelete()
{
    return Messages::confirm(QStringLiteral("Удаление записи"),
                             QStringLiteral("Вы желаете удалить запись?"));
}
