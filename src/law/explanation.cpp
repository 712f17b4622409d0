// SPDX-License-Identifier: GPL-3.0-or-later
#include "law/explanation.h"

namespace law {

QString citation(const Step &step)
{
    QStringList where;
    if (!step.article.isEmpty())
        where << step.article;
    if (!step.edition.isEmpty())
        where << step.edition;
    if (where.isEmpty())
        return QString();
    return QStringLiteral(" (") + where.join(QStringLiteral(", ")) + QLatin1Char(')');
}

Step decisiveStep(const QList<Step> &steps, const QStringList &articles)
{
    for (qsizetype i = steps.size() - 1; i >= 0; --i) {
        if (steps[i].kind != Step::Kind::Rule)
            continue;
        for (const QString &a : articles)
            if (steps[i].article.startsWith(a))
                return steps[i];
    }
    return Step{};
}

QString stepLine(const Step &step)
{
    QString line;
    switch (step.kind) {
    case Step::Kind::Assumption: line = QStringLiteral("Допущение: "); break;
    case Step::Kind::Uncertain: line = QStringLiteral("Не подтверждено: "); break;
    default: break;
    }
    return line + step.text + citation(step);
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

QString explanationToText(const Explanation &explanation)
{
    QStringList lines = explanation.differences;
    if (!explanation.steps.isEmpty())
        lines << stepsToText(explanation.steps);
    return lines.join(QLatin1Char('\n'));
}

QString explanationToHtml(const Explanation &explanation)
{
    return stepsToHtml(explanation.steps, explanation.differences);
}

} // namespace law
