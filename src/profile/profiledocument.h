// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "profile/personprofile.h"

#include "platform/widgets/printdocument.h"

#include <QStringList>

// The profile as a form: every field, the characteristics and the prior convictions
// under `convictionCaptions` (the list's own column captions). Saved as
// "Характеристика личности", followed by the person's name when there is one.
PrintDocument profileDocument(const PersonProfile &profile, const QStringList &convictionCaptions);
