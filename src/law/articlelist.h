// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace law {

// An article of the Special Part, or one of its parts when only that part is listed.
struct ArticleRef {
    QString article; // "205.1"
    QString part;    // "3", or empty for the whole article
};

// Whether the crime of `article` (and `part`, which may be empty when unknown) is one
// of `list`. A listed part matches only that part.
bool isListed(const QList<ArticleRef> &list, const QString &article, const QString &part);

// "ст. 205, 205.1, ч. 3 ст. 206"
QString listText(const QList<ArticleRef> &list);

} // namespace law
