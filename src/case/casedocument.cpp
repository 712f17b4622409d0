// SPDX-License-Identifier: GPL-3.0-or-later
#include "case/casedocument.h"

#include "case/casereport.h"
#include "case/timeline.h"
#include "law/days.h"
#include "law/explanation.h"
#include "platform/widgets/documentbuilder.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

const QString kTitle = QStringLiteral("Расчёт по делу");

// A picture for paper: 300 dots to the inch, which a laser printer reproduces without
// visible steps; a document's lengths are pixels of a 96 dpi screen.
constexpr qreal kPrintDpi = 300;
constexpr qreal kScreenDpi = 96;
constexpr qreal kTimelinePointSize = 8;

int dotsPerMetre(qreal dpi)
{
    return int(std::lround(dpi / 0.0254));
}

QString day(const QDate &d)
{
    return d.isValid() ? law::dayText(d) : QString();
}

// The model's captions and cell texts; the columns that show check boxes become one
// column of the captions of those that are checked, as on the conviction lists' printouts.
struct ListTable {
    QStringList header;
    QList<QStringList> rows;
};

ListTable listTable(const QAbstractItemModel &model)
{
    const int columns = model.columnCount();
    const int rows = model.rowCount();
    QList<bool> flag(columns, false);
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows && !flag[c]; ++r)
            flag[c] = model.data(model.index(r, c), Qt::CheckStateRole).isValid();
    ListTable table;
    int marks = -1;
    for (int c = 0; c < columns; ++c) {
        if (!flag[c])
            table.header << model.headerData(c, Qt::Horizontal).toString();
        else if (marks < 0) {
            marks = int(table.header.size());
            table.header << QStringLiteral("Отметки");
        }
    }
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        QStringList checked;
        for (int c = 0; c < columns; ++c) {
            const QModelIndex index = model.index(r, c);
            if (!flag[c])
                row << model.data(index).toString();
            else if (model.data(index, Qt::CheckStateRole).toInt() == Qt::Checked)
                checked << model.headerData(c, Qt::Horizontal).toString();
        }
        if (marks >= 0)
            row.insert(marks, checked.join(QStringLiteral("; ")));
        table.rows.append(row);
    }
    return table;
}

QList<DocumentField> verdictFields(const CaseVerdict &v)
{
    QList<DocumentField> fields = {
        {QStringLiteral("Провозглашён"), day(v.pronounced)},
        {QStringLiteral("Вступил в законную силу"), day(v.inForce)},
        {QStringLiteral("Вид наказания"), punishmentText(v.punishment)},
    };
    if (hasCalendarTerm(v.punishment))
        fields.append({QStringLiteral("Срок"), law::termText(v.term)});
    if (v.punishment == PunishmentKind::Imprisonment)
        fields.append({QStringLiteral("Режим"), regimeText(v.regime)});
    fields.append({QStringLiteral("Начало срока"), day(v.termStart)});
    fields.append({QStringLiteral("Условное осуждение, испытательный срок"),
                   v.suspended ? law::termText(v.probation) : QStringLiteral("нет")});
    fields.append({QStringLiteral("Отсрочка отбывания наказания"),
                   !v.deferred                 ? QStringLiteral("нет")
                   : v.deferredUntil.isValid() ? QStringLiteral("по ") + day(v.deferredUntil)
                                               : QStringLiteral("продолжается")});
    return fields;
}

void list(DocumentBuilder &builder, const CaseDocumentList &list)
{
    builder.heading(list.heading);
    const ListTable table = listTable(*list.model);
    if (table.rows.isEmpty()) {
        builder.paragraph(QStringLiteral("Список пуст."));
    } else if (list.rowTitle.isEmpty()) {
        builder.table(table.header, table.rows, list.widths);
    } else {
        for (qsizetype r = 0; r < table.rows.size(); ++r) {
            builder.paragraph(QStringLiteral("%1 %2").arg(list.rowTitle).arg(r + 1), true);
            QList<DocumentField> fields;
            for (qsizetype c = 0; c < table.header.size(); ++c)
                fields.append({table.header.at(c), table.rows.at(r).value(c)});
            builder.fields(fields);
        }
    }
}

void dayOfAnswers(DocumentBuilder &builder, const CaseResult &result)
{
    builder.paragraph(QStringLiteral("Сроки рассчитаны на %1.").arg(day(result.today)));
}

// Each answer in bold, the lines that detail it (each measure's credit under the total),
// then the steps that led to it. Answers that share their steps with the one before
// ("Осталось отбыть" after "Окончание срока") are not followed by the same steps again.
void answers(DocumentBuilder &builder, const CaseData &data, const CaseResult &result)
{
    builder.heading(QStringLiteral("Результаты"));
    QList<law::Step> pending;
    QList<law::Step> shown;
    const auto flush = [&] {
        if (!pending.isEmpty() && pending != shown)
            builder.html(law::stepsToHtml(pending), law::stepsToText(pending));
        shown = pending;
        pending.clear();
    };
    for (const CaseAnswer &a : caseAnswers(data, result)) {
        const QString line = a.question + QStringLiteral(": ") + a.answer;
        if (a.detail) {
            builder.paragraph(line);
            continue;
        }
        flush();
        builder.emphasis(line);
        pending = a.steps;
    }
    flush();
}

QString timelineText(const QList<TimelineMark> &marks)
{
    QStringList lines{QStringLiteral("Шкала времени:")};
    for (const TimelineMark &m : marks)
        lines << (m.isSpan() ? QStringLiteral("%1: %2 – %3").arg(m.title, day(m.from), day(m.to))
                             : QStringLiteral("%1: %2").arg(m.title, day(m.from)));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString caseDocumentTitle()
{
    return kTitle;
}

QString caseFileName(const CaseData &data)
{
    QStringList articles;
    for (const CaseCrime &c : data.crimes)
        if (!c.article.isEmpty() && !articles.contains(c.article))
            articles << c.article;
    return articles.isEmpty()
               ? kTitle
               : QStringLiteral("%1 (ст. %2)").arg(kTitle, articles.join(QStringLiteral(", ")));
}

QImage timelinePicture(const CaseTimeline &timeline)
{
    QFont font = DocumentBuilder::bodyFont();
    font.setPointSizeF(kTimelinePointSize);
    // Laid out and painted as on a 96 dpi screen, the painter scaled to the print's dots:
    // the timeline's lines and gaps keep their proportions to its text.
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(dotsPerMetre(kScreenDpi));
    probe.setDotsPerMeterY(dotsPerMetre(kScreenDpi));
    const qreal width = DocumentBuilder::LineWidth;
    const qreal height =
        CaseTimeline::heightFor(timeline.marks(), width, QFontMetricsF(font, &probe));
    const qreal scale = kPrintDpi / kScreenDpi;
    QImage picture(int(std::ceil(width * scale)), int(std::ceil(height * scale)),
                   QImage::Format_RGB32);
    picture.setDotsPerMeterX(dotsPerMetre(kScreenDpi));
    picture.setDotsPerMeterY(dotsPerMetre(kScreenDpi));
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        painter.setFont(font);
        timeline.paint(painter, QRectF(0, 0, width, height));
    }
    picture.setDotsPerMeterX(dotsPerMetre(kPrintDpi));
    picture.setDotsPerMeterY(dotsPerMetre(kPrintDpi));
    return picture;
}

PrintDocument caseDocument(const CaseData &data, const CaseResult &result,
                           const CaseDocumentList &crimes, const QList<CaseDocumentList> &lists,
                           const CaseTimeline &timeline)
{
    DocumentBuilder builder(kTitle, caseFileName(data));
    dayOfAnswers(builder, result);
    builder.heading(QStringLiteral("Лицо"));
    builder.fields({{QStringLiteral("Дата рождения"), day(data.birthDate)}});
    list(builder, crimes);
    builder.heading(QStringLiteral("Приговор"));
    builder.fields(verdictFields(data.verdict));
    for (const CaseDocumentList &l : lists)
        list(builder, l);
    if (!timeline.marks().isEmpty()) {
        builder.heading(QStringLiteral("Шкала времени"));
        builder.image(timelinePicture(timeline), timelineText(timeline.marks()));
    }
    answers(builder, data, result);
    return builder.take();
}

PrintDocument caseResultDocument(const CaseData &data, const CaseResult &result)
{
    DocumentBuilder builder(kTitle, caseFileName(data));
    dayOfAnswers(builder, result);
    answers(builder, data, result);
    return builder.take();
}
