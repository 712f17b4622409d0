// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "codetext.h"

#include <QMap>
#include <QString>

// What the severity rule makes of the whole Code in data/: how many parts fall in each
// category, and every part whose category rests on something other than a term of
// imprisonment the rule reads as the Code means it. Markdown, for review.
QString severityReport(const QList<ArticleText> &articles, const QMap<int, QString> &kinds);
