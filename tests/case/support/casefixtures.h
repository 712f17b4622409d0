// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "case/casedata.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Cases and case files shared by the tests of the case's file and page.
namespace CaseFixtures {

// A crime of `article` and `part` whose sanction goes up to `maxYears` of imprisonment.
CaseCrime crime(const char *article, const char *part, int maxYears, const QDate &committed);

// A case with every field given and none at its default, so that a field the file
// forgets shows up as a difference.
CaseData fullCase();

// A file the reader must refuse whole: its name as a sentence, its bytes, and a piece
// of the message the user must see.
struct HostileFile {
    const char *name;
    QByteArray bytes;
    QString message;
};
QList<HostileFile> hostileFiles();

} // namespace CaseFixtures
