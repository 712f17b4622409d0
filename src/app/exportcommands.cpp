// SPDX-License-Identifier: GPL-3.0-or-later
#include "exportcommands.h"

#include "app/documentexport.h"
#include "platform/widgets/commandaction.h"
#include "platform/widgets/printablesection.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

ExportCommands::ExportCommands(QWidget *window, SectionSource shown)
    : QObject(window)
    , m_window(window)
    , m_shown(std::move(shown))
{
    using X = ExportCommands;
    QAction *print =
        makeCommandAction(window, "actPrint", QStringLiteral("Печать…"), this, &X::PrintClick);
    print->setShortcut(QKeySequence::Print);
    QAction *copy = makeCommandAction(
        window, "actCopyResult", QStringLiteral("Копировать результат"), this, &X::CopyResultClick);
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m_actions = {
        print,
        makeCommandAction(window, "actPrintPreview", QStringLiteral("Предварительный просмотр…"),
                          this, &X::PreviewClick),
        makeCommandAction(window, "actExportPdf", QStringLiteral("Экспорт в PDF…"), this,
                          &X::ExportPdfClick),
        makeCommandAction(window, "actExportOdt", QStringLiteral("Экспорт в OpenDocument (ODT)…"),
                          this, &X::ExportOdtClick),
        copy};
}

PrintableSection *ExportCommands::section() const
{
    PrintableSection *shown = m_shown ? m_shown() : nullptr;
    return shown && shown->canPrint() ? shown : nullptr;
}

void ExportCommands::updateActions()
{
    const bool on = section() != nullptr;
    for (QAction *action : m_actions)
        action->setEnabled(on);
}

void ExportCommands::sendOut(const QString &command, void (*send)(QWidget *, const PrintDocument &))
{
    PrintableSection *shown = section();
    if (!shown)
        return;
    const PrintDocument document = DocumentExport::chooseDocument(m_window, *shown, command);
    if (!document.isEmpty())
        send(m_window, document);
}

void ExportCommands::PrintClick()
{
    sendOut(QStringLiteral("Печать"), &DocumentExport::print);
}

void ExportCommands::PreviewClick()
{
    sendOut(QStringLiteral("Предварительный просмотр"), &DocumentExport::preview);
}

void ExportCommands::ExportPdfClick()
{
    sendOut(QStringLiteral("Экспорт в PDF"), &DocumentExport::exportPdf);
}

void ExportCommands::ExportOdtClick()
{
    sendOut(QStringLiteral("Экспорт в OpenDocument"), &DocumentExport::exportOdt);
}

void ExportCommands::CopyResultClick()
{
    if (PrintableSection *shown = section())
        DocumentExport::copyToClipboard(shown->resultDocument());
}
