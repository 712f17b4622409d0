#include "law/explanation.h"

namespace law {

QString stepLine(const Step &step)
{
    QString line;
    switch (step.kind) {
    case Step::Kind::Assumption: line = QStringLiteral("Допущение: "); break;
    case Step::Kind::Uncertain: line = QStringLiteral("Не подтверждено: "); break;
    default: break;
    }
    line += step.text;
    QStringList where;
    if (!step.article.isEmpty())
        where << step.article;
    if (!step.edition.isEmpty())
        where << step.edition;
    if (!where.isEmpty())
        line += QStringLiteral(" (") + where.join(QStringLiteral(", ")) + QLatin1Char(')');
    return line;
}

QString stepsToText(const QList<Step> &steps)
{
    QStringList lines;
    for (const Step &s : steps)
        lines << stepLine(s);
    return lines.join(QLatin1Char('\n'));
}

QString stepsToHtml(const QList<Step> &steps, const QStringList &highlight)
{
    QString html;
    for (const QString &line : highlight)
        html += QStringLiteral("<p><b>") + line.toHtmlEscaped() + QStringLiteral("</b></p>");
    html += QStringLiteral("<ul style=\"margin-left:0\">");
    for (const Step &s : steps)
        html += QStringLiteral("<li>") + stepLine(s).toHtmlEscaped() + QStringLiteral("</li>");
    return html + QStringLiteral("</ul>");
}

} // namespace law
