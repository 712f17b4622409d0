// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/widgets/printdocument.h"

#include <QStringList>

#include <functional>

// What the main window asks of the section in use to print it, export it or copy its
// result. A page implements it beside its widget; the documents come from builders
// that read plain values, not controls.
class PrintableSection {
public:
    virtual ~PrintableSection() = default;

    // Whether the section has anything to print now.
    virtual bool canPrint() const = 0;
    // The documents the section offers, the usual one first; one needs no question.
    virtual QStringList documentChoices() const { return {documentTitle()}; }
    virtual QString documentTitle() const = 0;
    virtual PrintDocument printDocument(int choice = 0) const = 0;
    // What "Копировать результат" copies: the answer and how it was reached. The whole
    // document unless the section says otherwise.
    virtual PrintDocument resultDocument() const { return printDocument(0); }

    // Told whenever canPrint() may have changed, so that commands follow it.
    void setPrintableChanged(std::function<void()> changed) { m_changed = std::move(changed); }

protected:
    void printableChanged() const
    {
        if (m_changed)
            m_changed();
    }

private:
    std::function<void()> m_changed;
};
