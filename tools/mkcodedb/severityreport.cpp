// SPDX-License-Identifier: GPL-3.0-or-later
#include "severityreport.h"

#include "db/severity.h"
#include "platform/data/naturalorder.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int kTermOfImprisonment = 10;

struct Owner {
    QString label; // "ст. 158 ч. 3", or "ст. 106" for an article without parts
    bool isPart = false;
    QList<SanctionText> sanctions;
};

// A term of imprisonment as the Code words it: "лишение свободы на срок от двух до пяти
// лет", "... до шести месяцев". Anything else in the text is something the rule may
// read as a term.
const QRegularExpression &termShape()
{
    static const QRegularExpression shape(QStringLiteral(
        "^лишение свободы на срок (?:от (.+?) )?до (.+) (года|лет|месяца|месяцев)$"));
    return shape;
}

QString joined(const QStringList &items)
{
    return items.isEmpty() ? QStringLiteral("—") : items.join(QStringLiteral(", "));
}

} // namespace

QString severityReport(const QList<ArticleText> &articles, const QMap<int, QString> &kinds)
{
    QList<const ArticleText *> ordered;
    for (const ArticleText &a : articles)
        ordered.append(&a);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ArticleText *x, const ArticleText *y) {
                         return naturalCompare(x->number, y->number) < 0;
                     });

    QList<Owner> owners;
    QStringList withoutSanctions;
    int sanctionCount = 0;
    int withParts = 0;
    QMap<int, int> perKind;
    for (const ArticleText *a : ordered) {
        if (!a->withoutSanctions.isEmpty())
            withoutSanctions.append(
                QStringLiteral("ст. %1 (%2)").arg(a->number, a->withoutSanctions));
        if (!a->sanctions.isEmpty())
            owners.append({QStringLiteral("ст. %1").arg(a->number), false, a->sanctions});
        withParts += !a->parts.isEmpty();
        for (const PartText &p : a->parts)
            owners.append(
                {QStringLiteral("ст. %1 ч. %2").arg(a->number, p.number), true, p.sanctions});
    }

    const QList<Severity> categories = {Severity::Minor, Severity::Medium, Severity::Grave,
                                        Severity::ParticularlyGrave};
    QMap<Severity, int> parts, partless;
    QStringList noImprisonment, unreadable, wrongWords, mainWithout, threeYears;
    for (const Owner &o : owners) {
        QList<SanctionTerms> terms;
        bool imprisonment = false;
        int longest = 0;
        for (const SanctionText &s : o.sanctions) {
            const int kind = kinds.key(s.kind, 0);
            ++sanctionCount;
            ++perKind[kind];
            terms.append({kind ? QVariant(kind) : QVariant(), s.punishment});
            imprisonment = imprisonment || kind >= kTermOfImprisonment;
            if (s.condition == QStringLiteral("основное") &&
                s.punishment.endsWith(QStringLiteral("без такового")))
                mainWithout.append(QStringLiteral("%1: «%2»").arg(o.label, s.punishment));
            if (kind != kTermOfImprisonment)
                continue;
            const int read = highestTermOfYears(s.punishment);
            longest = std::max(longest, read);
            const auto m = termShape().match(s.punishment);
            if (!m.hasMatch()) {
                wrongWords.append(QStringLiteral("%1: «%2» (прочитано лет: %3)")
                                      .arg(o.label, s.punishment)
                                      .arg(read));
                continue;
            }
            const bool months = m.captured(3).startsWith(QStringLiteral("месяц"));
            const int upper =
                months ? 1 : highestTermOfYears(m.captured(2) + QLatin1Char(' ') + m.captured(3));
            if (!months && upper == 1 && m.captured(2) != QStringLiteral("одного"))
                unreadable.append(QStringLiteral("%1: «%2» (прочитано лет: %3)")
                                      .arg(o.label, s.punishment)
                                      .arg(read));
            else if (read != upper)
                wrongWords.append(QStringLiteral("%1: «%2» (прочитано лет: %3, срок: %4)")
                                      .arg(o.label, s.punishment)
                                      .arg(read)
                                      .arg(upper));
        }
        const Severity category = *ownerSeverity(terms);
        ++(o.isPart ? parts : partless)[category];
        if (!imprisonment) {
            QStringList names;
            for (const SanctionText &s : o.sanctions)
                if (!names.contains(s.kind))
                    names.append(s.kind);
            noImprisonment.append(
                QStringLiteral("%1 (%2)").arg(o.label, names.join(QStringLiteral("; "))));
        }
        if (longest == 3 && category == Severity::Medium)
            threeYears.append(o.label);
    }

    int partCount = 0;
    for (int n : parts)
        partCount += n;
    QString out;
    auto line = [&out](const QString &text = {}) { out += text + QLatin1Char('\n'); };
    auto list = [&](const QStringList &items) {
        if (items.isEmpty())
            line(QStringLiteral("None."));
        for (const QString &item : items)
            line(QStringLiteral("- ") + item);
        line();
    };

    line(QStringLiteral("# The severity rule over the whole Code"));
    line();
    line(QStringLiteral(
        "Written by `mkcodedb --report data data/severity-report.md` from `data/code/` with the "
        "program's own rule (`src/db/severity.cpp`); the build checks that it is current. "
        "Do not edit it by hand."));
    line();
    line(QStringLiteral("## Counts"));
    line();
    line(QStringLiteral(
             "- Articles: %1, of them %2 with parts, %3 with sanctions of their own and no parts, "
             "%4 with no sanctions at all.")
             .arg(ordered.size())
             .arg(withParts)
             .arg(owners.size() - partCount)
             .arg(withoutSanctions.size()));
    line(QStringLiteral("- Parts: %1.").arg(partCount));
    line(QStringLiteral("- Sanctions: %1.").arg(sanctionCount));
    line();
    line(QStringLiteral("| Kind of punishment | Sanctions |"));
    line(QStringLiteral("|---|---|"));
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        line(QStringLiteral("| %1 — %2 | %3 |")
                 .arg(it.key())
                 .arg(it.value())
                 .arg(perKind.value(it.key())));
    line();
    line(QStringLiteral("## Categories"));
    line();
    line(QStringLiteral("| Category | Parts | Articles without parts | Together |"));
    line(QStringLiteral("|---|---|---|---|"));
    for (Severity s : categories)
        line(QStringLiteral("| %1 | %2 | %3 | %4 |")
                 .arg(severityText(s))
                 .arg(parts.value(s))
                 .arg(partless.value(s))
                 .arg(parts.value(s) + partless.value(s)));
    line();
    line(QStringLiteral("## No category"));
    line();
    line(QStringLiteral("Articles that punish nothing, so no part of them has a category:"));
    line();
    list(withoutSanctions);
    line(QStringLiteral("## No imprisonment"));
    line();
    line(QStringLiteral(
        "Parts whose sanctions hold no imprisonment of any kind: the rule gives them "
        "«небольшая тяжесть» because nothing counts, not because a term was read. "
        "The kinds of punishment each one offers follow it."));
    line();
    list(noImprisonment);
    line(QStringLiteral("## A term of imprisonment the rule cannot read"));
    line();
    line(QStringLiteral(
        "The upper term is written in words the rule does not know; it counts one year."));
    line();
    list(unreadable);
    line(QStringLiteral("## A term read from the wrong words"));
    line();
    line(QStringLiteral(
        "A sanction of imprisonment whose text is more than its term, or whose term the "
        "rule reads as another number than the Code's upper term."));
    line();
    list(wrongWords);
    line(QStringLiteral("## Main punishments the Code words with «без такового»"));
    line();
    line(QStringLiteral(
        "The Code's own wording: a main punishment that the words «либо без такового» "
        "or «или без такового» follow as if it were an additional one. Kept as the Code "
        "says it."));
    line();
    list(mainWithout);
    line(QStringLiteral("## Exactly three years"));
    line();
    line(QStringLiteral(
             "Parts whose longest term is three years: the rule gives «средняя тяжесть», "
             "while ст. 15 ч. 2 УК РФ in the wording of the Federal Law of 07.12.2011 "
             "№ 420-ФЗ counts a crime punished by no more than three years of imprisonment "
             "as «небольшой тяжести» (the help page on the category explains which edition "
             "the rule follows). %1 parts:")
             .arg(threeYears.size()));
    line();
    line(joined(threeYears) + QLatin1Char('.'));
    return out;
}
