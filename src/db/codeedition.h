#pragma once

#include <QString>

// Which wording of the Code the delivered database holds, as the About box and the help's
// page on the Code database name it. Bringing data/ up to date changes this one line; a
// test keeps the help page saying the same.
inline QString codeEdition()
{
    return QStringLiteral("по состоянию на 04.08.2023");
}
