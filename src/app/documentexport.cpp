// SPDX-License-Identifier: GPL-3.0-or-later
#include "documentexport.h"

#include "platform/data/apperror.h"
#include "platform/widgets/choicedialog.h"
#include "platform/widgets/documentfiles.h"
#include "platform/widgets/documentpages.h"
#include "platform/widgets/filedialogs.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/printablesection.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTextDocument>

namespace {

std::function<bool(QPrinter &)> printDialogHook;
QString lastFolder;

PageDecoration decoration()
{
    PageDecoration d;
    d.printed = QDate::currentDate();
    return d;
}

// Building the whole Code takes a moment; the pointer says so.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

void setUpPrinter(QPrinter &printer, const PrintDocument &document)
{
    DocumentFiles::setUpPage(printer);
    printer.setFullPage(true);
    printer.setDocName(document.title);
    printer.setCreator(decoration().program);
}

void printOn(QPrinter &printer, const PrintDocument &document)
{
    BusyCursor busy;
    const DocumentPages pages(*document.document, printer);
    QPainter painter;
    if (!painter.begin(&printer))
        throw AppError(QStringLiteral("Не удалось начать печать: принтер недоступен"));
    const bool range = printer.printRange() == QPrinter::PageRange;
    pages.print(painter, printer, decoration(), range ? printer.fromPage() : 0,
                range ? printer.toPage() : 0);
    painter.end();
}

// The name the user chose, asked whether to replace a file that exists; empty when not.
QString exportName(QWidget *parent, const PrintDocument &document, const QString &filter,
                   const QString &suffix)
{
    const QString name = FileDialogs::exportFileName(
        parent, filter, suffix, DocumentExport::suggestedPath(document, suffix));
    if (name.isEmpty())
        return {};
    if (QFileInfo::exists(name) &&
        !Messages::confirm(
            QStringLiteral("Экспорт"),
            QStringLiteral("Файл «%1» уже есть. Заменить его?").arg(QDir::toNativeSeparators(name)),
            parent))
        return {};
    lastFolder = QFileInfo(name).absolutePath();
    return name;
}

} // namespace

namespace DocumentExport {

PrintDocument chooseDocument(QWidget *parent, const PrintableSection &section,
                             const QString &command)
{
    const QStringList choices = section.documentChoices();
    int choice = 0;
    if (choices.size() > 1)
        choice = ChoiceDialog::ask(parent, command, QStringLiteral("Что вывести?"), choices);
    if (choice < 0)
        return {};
    BusyCursor busy;
    return section.printDocument(choice);
}

QString suggestedPath(const PrintDocument &document, const QString &suffix)
{
    QString name = document.fileName;
    for (QChar &c : name)
        if (c < QLatin1Char(' ') || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    name = name.trimmed();
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    if (name.isEmpty())
        name = QStringLiteral("Документ");
    QString folder = lastFolder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(name + QLatin1Char('.') + suffix);
}

void print(QWidget *parent, const PrintDocument &document)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, document);
    bool accepted = false;
    if (printDialogHook) {
        accepted = printDialogHook(printer);
    } else {
        QPrintDialog dialog(&printer, parent);
        dialog.setObjectName(QStringLiteral("printDialog"));
        dialog.setWindowTitle(QStringLiteral("Печать: ") + document.title);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (accepted)
        printOn(printer, document);
}

void preview(QWidget *parent, const PrintDocument &document)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, document);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("printPreviewDialog"));
    dialog.setWindowTitle(QStringLiteral("Предварительный просмотр: ") + document.title);
    // A sheet is taller than wide: the preview opens as large as the main window.
    if (parent)
        dialog.resize(parent->window()->size());
    QObject::connect(
        &dialog, &QPrintPreviewDialog::paintRequested, &dialog,
        [&document](QPrinter *target) { guarded([&] { printOn(*target, document); }); });
    dialog.exec();
}

void exportPdf(QWidget *parent, const PrintDocument &document)
{
    const QString name = exportName(parent, document, QStringLiteral("Документ PDF (*.pdf)|*.pdf"),
                                    QStringLiteral("pdf"));
    if (name.isEmpty())
        return;
    BusyCursor busy;
    DocumentFiles::savePdf(document, decoration(), name);
}

void exportOdt(QWidget *parent, const PrintDocument &document)
{
    const QString name = exportName(parent, document,
                                    QStringLiteral("Текстовый документ OpenDocument (*.odt)|*.odt"),
                                    QStringLiteral("odt"));
    if (name.isEmpty())
        return;
    BusyCursor busy;
    DocumentFiles::saveOdt(document, decoration(), name);
}

void copyToClipboard(const PrintDocument &document)
{
    auto *data = new QMimeData;
    data->setText(document.plainText);
    data->setHtml(document.document->toHtml());
    QGuiApplication::clipboard()->setMimeData(data);
}

void setPrintDialog(std::function<bool(QPrinter &)> dialog)
{
    printDialogHook = std::move(dialog);
}

} // namespace DocumentExport
