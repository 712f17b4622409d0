// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzzcheck.h"

#include <QApplication>

namespace Fuzz {

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives as long as the process
}

} // namespace Fuzz
