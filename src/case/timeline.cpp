// SPDX-License-Identifier: GPL-3.0-or-later
#include "case/timeline.h"

#include "law/days.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kMargin = 8;
constexpr qreal kGap = 6;

QColor colour(TimelineMark::Role role)
{
    using R = TimelineMark::Role;
    switch (role) {
    case R::Crime: return QColor(0xc0, 0x39, 0x2b);
    case R::Measure: return QColor(0xb9, 0x77, 0x0e);
    case R::Evasion: return QColor(0x7f, 0x8c, 0x8d);
    case R::Verdict: return QColor(0x2f, 0x4a, 0x66);
    case R::Term: return QColor(0x2e, 0x86, 0xc1);
    case R::Probation: return QColor(0x17, 0xa5, 0x89);
    case R::Parole: return QColor(0x2e, 0x8b, 0x3e);
    case R::End: return QColor(0x1a, 0x52, 0x76);
    case R::Record: return QColor(0x7d, 0x3c, 0x98);
    case R::Limitation: return QColor(0x56, 0x65, 0x73);
    case R::Today: return QColor(0x00, 0x00, 0x00);
    }
    return Qt::black;
}

QString spanText(const TimelineMark &m)
{
    return QStringLiteral("%1: %2 – %3").arg(m.title, law::dayText(m.from), law::dayText(m.to));
}

struct SpanPlace {
    int mark;
    int lane;
    QRectF bar;
    QRectF label;
};

struct DayPlace {
    int mark;
    qreal x;
    QRectF label;
};

// Where everything goes in `rect`: worked out once, for painting and for the height.
struct Layout {
    QDate first;
    QDate last;
    qreal left = 0;
    qreal right = 0;
    qreal laneHeight = 0;
    int lanes = 0;
    qreal axisY = 0;
    qreal tickHeight = 0;
    qreal labelHeight = 0;
    int levels = 0;
    QList<SpanPlace> spans;
    QList<DayPlace> days;
    qreal height = 0;

    qreal x(const QDate &d) const
    {
        const qreal total = qMax<qint64>(1, first.daysTo(last));
        return left + (right - left) * qreal(first.daysTo(d)) / total;
    }
};

bool fits(const QList<QRectF> &taken, const QRectF &r)
{
    const QRectF wide = r.adjusted(-kGap, 0, kGap, 0);
    return std::none_of(taken.begin(), taken.end(), [&](const QRectF &t) {
        return t.left() < wide.right() && wide.left() < t.right();
    });
}

Layout layOut(const QList<TimelineMark> &marks, const QRectF &rect, const QFontMetricsF &fm)
{
    Layout l;
    for (const TimelineMark &m : marks) {
        if (!m.from.isValid())
            continue;
        const QDate to = m.to.isValid() ? m.to : m.from;
        if (!l.first.isValid() || m.from < l.first)
            l.first = m.from;
        if (!l.last.isValid() || to > l.last)
            l.last = to;
    }
    if (!l.first.isValid())
        return l;
    const qint64 span = l.first.daysTo(l.last);
    const qint64 pad = std::max<qint64>(60, span / 25);
    l.first = l.first.addDays(-pad);
    l.last = l.last.addDays(pad);
    l.left = rect.left() + kMargin;
    l.right = rect.right() - kMargin;
    l.laneHeight = fm.height() + 6;
    l.tickHeight = fm.height() + 4;
    l.labelHeight = 2 * fm.height() + 4;

    // Spans in rows: each takes the first row where neither its bar nor its label meets
    // another's.
    QList<QList<QRectF>> lanes;
    QList<int> order;
    for (int i = 0; i < marks.size(); ++i)
        if (marks[i].from.isValid() && marks[i].isSpan())
            order.append(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return marks[a].from < marks[b].from; });
    for (int i : order) {
        const TimelineMark &m = marks[i];
        const qreal x0 = l.x(m.from);
        const qreal x1 = std::max(l.x(m.to.addDays(1)), x0 + 3);
        // A label wider than the whole timeline is cut short where it is drawn.
        const qreal w = std::min(fm.horizontalAdvance(spanText(m)) + 6, rect.width());
        QRectF label(0, 0, w, l.laneHeight);
        if (w + 6 <= x1 - x0)
            label.moveLeft(x0 + (x1 - x0 - w) / 2);
        else if (x1 + 4 + w <= rect.right())
            label.moveLeft(x1 + 4);
        else
            label.moveLeft(std::max(rect.left(), x0 - 4 - w));
        if (label.right() > rect.right())
            label.moveRight(rect.right());
        const QRectF extent = QRectF(QPointF(std::min(x0, label.left()), 0),
                                     QPointF(std::max(x1, label.right()), 1));
        int lane = 0;
        while (lane < lanes.size() && !fits(lanes[lane], extent))
            ++lane;
        if (lane == lanes.size())
            lanes.append(QList<QRectF>());
        lanes[lane].append(extent);
        l.spans.append({i, lane, QRectF(x0, 0, x1 - x0, l.laneHeight), label});
    }
    l.lanes = int(lanes.size());
    const qreal top = rect.top() + kMargin;
    for (SpanPlace &s : l.spans) {
        const qreal y = top + s.lane * (l.laneHeight + 4);
        s.bar.moveTop(y);
        s.label.moveTop(y);
    }
    l.axisY = top + l.lanes * (l.laneHeight + 4) + (l.lanes ? kGap : 0) + 6;

    // Days on the axis, their labels below it, each in the first level where it meets
    // no other label.
    QList<int> days;
    for (int i = 0; i < marks.size(); ++i)
        if (marks[i].from.isValid() && !marks[i].isSpan())
            days.append(i);
    std::stable_sort(days.begin(), days.end(),
                     [&](int a, int b) { return marks[a].from < marks[b].from; });
    QList<QList<QRectF>> levels;
    const qreal labelsTop = l.axisY + l.tickHeight + 4;
    for (int i : days) {
        const TimelineMark &m = marks[i];
        const qreal x = l.x(m.from);
        const qreal w = std::min(rect.width(), std::max(fm.horizontalAdvance(m.title),
                                                        fm.horizontalAdvance(law::dayText(m.from))) +
                                               6);
        QRectF label(x - w / 2, 0, w, l.labelHeight);
        if (label.left() < rect.left())
            label.moveLeft(rect.left());
        if (label.right() > rect.right())
            label.moveRight(rect.right());
        int level = 0;
        while (level < levels.size() && !fits(levels[level], label))
            ++level;
        if (level == levels.size())
            levels.append(QList<QRectF>());
        levels[level].append(label);
        label.moveTop(labelsTop + level * (l.labelHeight + 4));
        l.days.append({i, x, label});
    }
    l.levels = int(levels.size());
    l.height = (labelsTop - rect.top()) + l.levels * (l.labelHeight + 4) + kMargin;
    return l;
}

// Years on the axis, as many as fit: every year, or every 2nd, 5th, 10th.
void paintYears(QPainter &p, const Layout &l, const QRectF &rect, const QFontMetricsF &fm)
{
    const qreal perYear = (l.right - l.left) * 365.25 / qMax<qint64>(1, l.first.daysTo(l.last));
    const qreal need = fm.horizontalAdvance(QStringLiteral("0000")) + 10;
    int step = 1;
    for (int s : {1, 2, 5, 10, 20, 50})
        if (perYear * s >= need) {
            step = s;
            break;
        }
    const int firstYear = l.first.year() + 1;
    for (int y = firstYear; y <= l.last.year(); ++y) {
        if (y % step != 0)
            continue;
        const qreal x = l.x(QDate(y, 1, 1));
        p.setPen(QPen(QColor(0xdd, 0xdd, 0xdd), 1));
        p.drawLine(QPointF(x, rect.top() + kMargin), QPointF(x, l.axisY));
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(x, l.axisY - 4), QPointF(x, l.axisY + 4));
        // A year too near the right end keeps its tick without its number, which would be
        // cut off at the edge.
        const QString year = QString::number(y);
        if (x + 2 + fm.horizontalAdvance(year) <= rect.right())
            p.drawText(QRectF(x + 2, l.axisY + 2, need, l.tickHeight), Qt::AlignLeft | Qt::AlignTop,
                       year);
    }
}

} // namespace

QList<TimelineMark> timelineMarks(const CaseData &data, const CaseResult &r)
{
    using R = TimelineMark::Role;
    QList<TimelineMark> out;
    const auto day = [&](R role, const QDate &d, const QString &title) {
        if (d.isValid())
            out.append({role, d, d, title});
    };
    const auto span = [&](R role, const QDate &from, const QDate &to, const QString &title) {
        if (from.isValid() && to.isValid() && to >= from)
            out.append({role, from, to, title});
    };
    const bool several = data.crimes.size() > 1;
    for (const CaseCrime &c : data.crimes)
        day(R::Crime, c.committed,
            several ? QStringLiteral("Преступление, ст. %1").arg(c.article)
                    : QStringLiteral("Преступление"));
    for (const CaseMeasure &m : data.measures) {
        QString title = measureKindText(m.kind);
        title[0] = title[0].toUpper();
        span(R::Measure, m.from, m.to, title);
    }
    for (const CaseEvasion &e : data.evasions)
        span(R::Evasion, e.from, e.to, QStringLiteral("Уклонение ") + evasionKindText(e.kind));
    const CaseVerdict &v = data.verdict;
    day(R::Verdict, v.pronounced, QStringLiteral("Приговор"));
    day(R::Verdict, v.inForce, QStringLiteral("Вступил в силу"));
    if (r.sentence.value) {
        span(R::Term, r.sentence.value->start, r.sentence.value->lastDay,
             QStringLiteral("Срок наказания"));
        day(R::End, r.sentence.value->lastDay, QStringLiteral("Конец срока"));
    }
    if (r.probationEnd.value)
        span(R::Probation, v.pronounced.isValid() ? v.pronounced : v.inForce, *r.probationEnd.value,
             QStringLiteral("Испытательный срок"));
    if (r.parole.value && r.parole.value->beforeEnd)
        day(R::Parole, r.parole.value->from, QStringLiteral("УДО возможно"));
    if (r.record.value)
        day(R::Record, r.record.value->expunged, QStringLiteral("Судимость погашена"));
    for (qsizetype i = 0; i < r.crimes.size() && i < data.crimes.size(); ++i) {
        const auto &l = r.crimes[i].liability.value;
        if (l && l->kind == law::Limitation::Kind::Runs)
            day(R::Limitation, l->over,
                several ? QStringLiteral("Давность, ст. %1").arg(data.crimes[i].article)
                        : QStringLiteral("Давность привлечения"));
    }
    if (r.execution.value && r.execution.value->kind == law::Limitation::Kind::Runs)
        day(R::Limitation, r.execution.value->over, QStringLiteral("Давность исполнения"));
    if (!out.isEmpty())
        day(R::Today, r.today, QStringLiteral("Сегодня"));
    return out;
}

QList<QRectF> timelineLabelRects(const QList<TimelineMark> &marks, const QRectF &rect,
                                 const QFontMetricsF &fm)
{
    const Layout l = layOut(marks, rect, fm);
    QList<QRectF> out(marks.size());
    for (const SpanPlace &s : l.spans)
        out[s.mark] = s.label;
    for (const DayPlace &d : l.days)
        out[d.mark] = d.label;
    return out;
}

CaseTimeline::CaseTimeline(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAutoFillBackground(false);
}

void CaseTimeline::setMarks(const QList<TimelineMark> &marks)
{
    if (marks == m_marks)
        return;
    m_marks = marks;
    fitHeight();
    update();
}

qreal CaseTimeline::heightFor(const QList<TimelineMark> &marks, qreal width,
                              const QFontMetricsF &fm)
{
    const Layout l = layOut(marks, QRectF(0, 0, width, 10000), fm);
    return l.first.isValid() ? l.height : 3 * fm.height();
}

void CaseTimeline::fitHeight()
{
    const int h = int(std::ceil(heightFor(m_marks, qMax(200, width()), QFontMetricsF(font()))));
    if (h != height() || minimumHeight() != h) {
        setFixedHeight(h);
        updateGeometry();
    }
}

QSize CaseTimeline::sizeHint() const
{
    return QSize(600, int(std::ceil(heightFor(m_marks, qMax(200, width()), QFontMetricsF(font())))));
}

QSize CaseTimeline::minimumSizeHint() const
{
    return QSize(200, sizeHint().height());
}

void CaseTimeline::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitHeight();
}

void CaseTimeline::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, rect());
}

void CaseTimeline::paint(QPainter &p, const QRectF &rect) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect, Qt::white);
    const QFontMetricsF fm(p.font());
    const Layout l = layOut(m_marks, rect, fm);
    if (!l.first.isValid()) {
        p.setPen(Qt::darkGray);
        p.drawText(rect, Qt::AlignCenter,
                   QStringLiteral("Шкала появится, когда в деле будут даты"));
        p.restore();
        return;
    }
    paintYears(p, l, rect, fm);

    for (const SpanPlace &s : l.spans) {
        const TimelineMark &m = m_marks[s.mark];
        const QColor c = colour(m.role);
        p.setPen(QPen(c.darker(130), 1));
        QColor fill = c;
        fill.setAlpha(m.role == TimelineMark::Role::Evasion ? 60 : 90);
        p.setBrush(fill);
        p.drawRoundedRect(s.bar, 3, 3);
        p.setPen(Qt::black);
        p.drawText(s.label, Qt::AlignCenter,
                   fm.elidedText(spanText(m), Qt::ElideRight, s.label.width() - 4));
    }

    // Today across the rows, dashed, behind the marks of the axis.
    for (const TimelineMark &m : m_marks)
        if (m.role == TimelineMark::Role::Today) {
            const qreal x = l.x(m.from);
            p.setPen(QPen(Qt::black, 1, Qt::DashLine));
            p.drawLine(QPointF(x, rect.top() + kMargin), QPointF(x, l.axisY));
        }

    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(QPointF(l.left, l.axisY), QPointF(l.right, l.axisY));

    for (const DayPlace &d : l.days) {
        const TimelineMark &m = m_marks[d.mark];
        const QColor c = colour(m.role);
        p.setPen(QPen(QColor(0x99, 0x99, 0x99), 1));
        p.drawLine(QPointF(d.x, l.axisY), QPointF(d.x, d.label.top()));
        p.setPen(QPen(c.darker(140), 1));
        p.setBrush(c);
        p.drawEllipse(QPointF(d.x, l.axisY), 4.5, 4.5);
        // The kind in its colour, the date in black: both read in print.
        const QRectF titleRect(d.label.left(), d.label.top() + 2, d.label.width(), fm.height());
        const QRectF dateRect(d.label.left(), d.label.top() + 2 + fm.height(), d.label.width(),
                              fm.height());
        p.setPen(c.darker(150));
        p.drawText(titleRect, Qt::AlignCenter,
                   fm.elidedText(m.title, Qt::ElideRight, d.label.width() - 2));
        p.setPen(Qt::black);
        p.drawText(dateRect, Qt::AlignCenter, law::dayText(m.from));
    }
    p.restore();
}
