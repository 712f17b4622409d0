// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Which wording of the Code the delivered database holds, as the About box and the help's
// page on the Code database name it: the official text of 04.08.2023 and the laws of
// data/amendments applied to it, the newest of 29.12.2025 (the help page lists them
// with their articles). Bringing data/ up to date changes this one line; a test keeps
// the help page saying the same.
inline QString codeEdition()
{
    return QStringLiteral("по состоянию на 04.08.2023 с изменениями, внесёнными федеральными "
                          "законами от 31.07.2023 по 29.12.2025 (какими и в какие статьи — в "
                          "справке «База кодекса»)");
}
