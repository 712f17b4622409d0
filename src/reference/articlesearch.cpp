// SPDX-License-Identifier: GPL-3.0-or-later
#include "articlesearch.h"

#include "db/articleindex.h"

namespace {
const QString kKeyword = QStringLiteral("Все");

QString anywhere(const QString &boxText)
{
    return boxText == kKeyword ? QStringLiteral("%%") : QLatin1Char('%') + boxText + QLatin1Char('%');
}
} // namespace

ArticleQuery articleQuery(const QString &number, const QString &title, const QString &text)
{
    ArticleQuery q;
    const bool withText = text != kKeyword;
    q.sql = ArticleIndex::searchStatement(withText);
    q.params = {anywhere(number), anywhere(title)};
    if (withText)
        q.params.append(anywhere(text));
    return q;
}
