// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorreport.h"

#include <QDebug>

namespace {
// Set before main() by whoever shows the reports, so it must need no construction.
constinit ErrorReport::Sink sink = nullptr;
} // namespace

namespace ErrorReport {

void setSink(Sink newSink)
{
    sink = newSink;
}

void report(const QString &text)
{
    if (sink)
        sink(text);
    else
        qWarning().noquote() << text;
}

} // namespace ErrorReport
