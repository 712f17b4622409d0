// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The section bar's pictures, one for each section in the bar's order: the Code (the
// program's own book), the person's profile, parole, limitation periods, recidivism, the
// expiry of a record and one whole case. Drawn, so that they cost nothing until they are
// shown.
QIcon sectionIcon(int section);
