// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculatordocument.h"

namespace {

const QString kNoResult = QStringLiteral("Результат не получен: данных для расчета недостаточно.");

void explanation(DocumentBuilder &builder, const CalculatorSection &section)
{
    builder.emphasis(section.result.isEmpty() ? kNoResult : section.result);
    if (!section.explanation.isEmpty()) {
        builder.heading(QStringLiteral("Как получен результат"));
        builder.html(law::explanationToHtml(section.explanation),
                     law::explanationToText(section.explanation));
    }
}

} // namespace

QString yesNo(bool value)
{
    return value ? QStringLiteral("да") : QStringLiteral("нет");
}

QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

ConvictionTable convictionTable(const QStringList &captions, const QList<ConvictionRow> &rows)
{
    using C = ConvictionRow;
    ConvictionTable table;
    table.header = {captions.value(C::Date), captions.value(C::Article), captions.value(C::Point),
                    captions.value(C::Heaviness), QStringLiteral("Отметки")};
    table.widths = {17, 12, 11, 22, 38};
    for (const ConvictionRow &r : rows) {
        QStringList marks;
        const std::pair<bool, int> flags[] = {{r.deprivation, C::Deprivation},
                                              {r.infancy, C::Infancy},
                                              {r.respite, C::Respite},
                                              {r.expunged, C::Expunged}};
        for (const auto &[set, column] : flags)
            if (set)
                marks << captions.value(column);
        table.rows.append(
            {dateText(r.date), r.article, r.point, r.heaviness, marks.join(QStringLiteral("; "))});
    }
    return table;
}

PrintDocument calculatorDocument(const CalculatorSheet &sheet)
{
    DocumentBuilder builder(sheet.title, sheet.fileName);
    for (const CalculatorSection &section : sheet.sections) {
        if (!section.heading.isEmpty())
            builder.heading(section.heading);
        builder.fields(section.inputs);
        if (!section.listHeader.isEmpty()) {
            builder.heading(section.listHeading);
            if (section.listRows.isEmpty())
                builder.paragraph(QStringLiteral("Список пуст."));
            else
                builder.table(section.listHeader, section.listRows, section.listWidths);
        }
        explanation(builder, section);
    }
    return builder.take();
}

PrintDocument calculatorResult(const CalculatorSheet &sheet)
{
    DocumentBuilder builder(sheet.title, sheet.fileName);
    for (const CalculatorSection &section : sheet.sections) {
        if (!section.heading.isEmpty())
            builder.heading(section.heading);
        explanation(builder, section);
    }
    return builder.take();
}

QString PrintableCalculator::documentTitle() const
{
    return sheet().title;
}

PrintDocument PrintableCalculator::printDocument(int) const
{
    return calculatorDocument(sheet());
}

PrintDocument PrintableCalculator::resultDocument() const
{
    return calculatorResult(sheet());
}
