// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/widgets/documentpages.h"
#include "platform/widgets/printdocument.h"

class QIODevice;
class QPagedPaintDevice;

// Writes documents as PDF and OpenDocument text files. A file is written under a
// temporary name and renamed over the target only when all of it was written, so a
// failure leaves the old file (or none) and no partial one; the failure is thrown as
// an AppError whose Russian text names the file and the reason.
namespace DocumentFiles {

// A4, portrait, the sheet drawn to its edges: the margins are the document's own.
void setUpPage(QPagedPaintDevice &device);

// Both return false when the device refused the data.
bool writePdf(const PrintDocument &document, const PageDecoration &decoration, QIODevice &device);
// The ODT begins with a line naming the program and the day, as a printed page's
// header does; its pages are numbered by the word processor that opens it.
bool writeOdt(const PrintDocument &document, const PageDecoration &decoration, QIODevice &device);

void savePdf(const PrintDocument &document, const PageDecoration &decoration,
             const QString &fileName);
void saveOdt(const PrintDocument &document, const PageDecoration &decoration,
             const QString &fileName);

} // namespace DocumentFiles
