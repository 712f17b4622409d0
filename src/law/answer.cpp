// SPDX-License-Identifier: GPL-3.0-or-later
#include "law/answer.h"

namespace law {

QString cite(const QString &article, const QString &part, const QString &point)
{
    QString text = QStringLiteral("ст. ") + article;
    if (!part.isEmpty())
        text += QStringLiteral(" ч. ") + part;
    if (!point.isEmpty())
        text += QStringLiteral(" п. «") + point + QStringLiteral("»");
    return text + QStringLiteral(" УК РФ");
}

} // namespace law
