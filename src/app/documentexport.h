// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/widgets/printdocument.h"

#include <QDate>

#include <functional>

class PrintableSection;
class QPrinter;
class QWidget;

// The "Файл" commands that send the section in use out of the program: print, preview,
// PDF, OpenDocument, and the result to the clipboard. Every page is laid out the same
// way (DocumentPages): A4 with filing margins, the program, the day and "стр. N из M"
// at the top. A file that cannot be written is reported in the error box by the caller's
// guard and leaves nothing half-written.
namespace DocumentExport {

// The document of `section`: when it offers more than one, the user chooses in a small
// dialog titled `command`. Empty when the user cancelled.
PrintDocument chooseDocument(QWidget *parent, const PrintableSection &section,
                             const QString &command);

void print(QWidget *parent, const PrintDocument &document);
void preview(QWidget *parent, const PrintDocument &document);
void exportPdf(QWidget *parent, const PrintDocument &document);
void exportOdt(QWidget *parent, const PrintDocument &document);
// Plain text and HTML at once, so that a word processor keeps the tables.
void copyToClipboard(const PrintDocument &document);

// The name offered for a document's file: its own name with what no file system takes
// replaced, in the folder of the last export (the documents folder at first).
QString suggestedPath(const PrintDocument &document, const QString &suffix);

// Test seam: the print dialog is not shown; `dialog` sets the printer up as a person
// would (an output file, say) and answers whether to print. None: the real dialog.
void setPrintDialog(std::function<bool(QPrinter &)> dialog);

} // namespace DocumentExport
