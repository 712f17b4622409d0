// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "case/casecalc.h"

#include <QDate>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

class QFontMetricsF;
class QPainter;

// One thing the timeline shows: a day (a crime, the verdict, the end of a term) or a
// span of days (a measure, the term itself), with its label.
struct TimelineMark {
    enum class Role {
        Crime,
        Measure,
        Evasion,
        Verdict,
        Term,
        Probation,
        Parole,
        End,
        Record,
        Limitation,
        Today,
    };
    Role role = Role::Crime;
    QDate from;
    QDate to;      // equal to `from` for a day
    QString title; // "Приговор"
    bool isSpan() const { return to > from; }
    bool operator==(const TimelineMark &) const = default;
};

// The marks of one case: its crimes, the measures and the evasions, the verdict, the
// term or the probation, the parole day, the end, the day the record is gone, the days
// limitation runs out, and today.
QList<TimelineMark> timelineMarks(const CaseData &data, const CaseResult &result);

// Where the label of each mark goes when the marks are drawn into `rect`, in the order of
// the marks: no two of them meet, and none leaves the rect's width.
QList<QRectF> timelineLabelRects(const QList<TimelineMark> &marks, const QRectF &rect,
                                 const QFontMetricsF &fm);

// The case on one horizontal axis of years, drawn by the program: spans as bars in rows
// above the axis, days as marks on it with their labels below, no two labels on top of
// each other, everything scaled to the width. Black on white with colour for the kinds,
// so that it reads the same on paper.
class CaseTimeline : public QWidget {
    Q_OBJECT
public:
    explicit CaseTimeline(QWidget *parent = nullptr);

    void setMarks(const QList<TimelineMark> &marks);
    const QList<TimelineMark> &marks() const { return m_marks; }

    // Paints the marks into `rect` with the painter's font: the widget's own painting,
    // and what a printout draws into a PDF or an image.
    void paint(QPainter &painter, const QRectF &rect) const;
    // The height the marks need at `width` with that font.
    static qreal heightFor(const QList<TimelineMark> &marks, qreal width, const QFontMetricsF &fm);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitHeight();

    QList<TimelineMark> m_marks;
};
