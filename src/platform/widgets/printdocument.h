// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

class QTextDocument;

// What a section hands over to be printed, previewed, exported or copied: the document
// itself and the same contents as plain text, with the names it goes out under.
struct PrintDocument {
    QString title;    // the preview window's title and the PDF's title
    QString fileName; // offered as the file's name, without an extension
    std::shared_ptr<QTextDocument> document;
    QString plainText; // the clipboard's text form: labels and values on lines, tables by tabs

    bool isEmpty() const { return !document; }
};
