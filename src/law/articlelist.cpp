// SPDX-License-Identifier: GPL-3.0-or-later
#include "law/articlelist.h"

#include <QStringList>

namespace law {

bool isListed(const QList<ArticleRef> &list, const QString &article, const QString &part)
{
    const QString a = article.trimmed();
    for (const ArticleRef &ref : list) {
        if (ref.article != a)
            continue;
        if (ref.part.isEmpty() || ref.part == part.trimmed())
            return true;
    }
    return false;
}

QString listText(const QList<ArticleRef> &list)
{
    QStringList out;
    for (const ArticleRef &ref : list)
        out << (ref.part.isEmpty() ? QStringLiteral("ст. ") + ref.article
                                   : QStringLiteral("ч. ") + ref.part + QStringLiteral(" ст. ") +
                                         ref.article);
    return out.join(QStringLiteral(", "));
}

} // namespace law
