// SPDX-License-Identifier: GPL-3.0-or-later
#include "sectionicons.h"

#include "app/appicon.h"
#include "platform/widgets/drawnicon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kInk(0x2f, 0x4a, 0x66);
const QColor kPaper(0xf7, 0xf6, 0xf0);
const QColor kGreen(0x2e, 0x8b, 0x3e);
const QColor kRed(0xc0, 0x39, 0x2b);
const QColor kAmber(0xe8, 0xa3, 0x17);

QPen ink(qreal s, const QColor &colour = kInk)
{
    QPen pen(colour, qMax(1.0, s / 16));
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// A card with a person on it.
void paintProfile(QPainter &p, qreal s)
{
    p.setPen(ink(s));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(s * 0.06, s * 0.18, s * 0.88, s * 0.64), s * 0.08, s * 0.08);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(s * 0.32, s * 0.40), s * 0.10, s * 0.10);
    QPainterPath shoulders;
    shoulders.moveTo(s * 0.14, s * 0.72);
    shoulders.cubicTo(s * 0.16, s * 0.50, s * 0.48, s * 0.50, s * 0.50, s * 0.72);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    p.setPen(ink(s));
    for (qreal y : {0.36, 0.50, 0.64})
        p.drawLine(QPointF(s * 0.60, s * y), QPointF(s * 0.84, s * y));
}

// A calendar page with a tick: release before the term is out.
void paintParole(QPainter &p, qreal s)
{
    p.setPen(ink(s));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(s * 0.10, s * 0.14, s * 0.80, s * 0.76), s * 0.08, s * 0.08);
    p.setBrush(kInk);
    p.drawRect(QRectF(s * 0.10, s * 0.14, s * 0.80, s * 0.18));
    p.setPen(ink(s * 2, kGreen));
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(s * 0.28, s * 0.60);
    tick.lineTo(s * 0.44, s * 0.76);
    tick.lineTo(s * 0.74, s * 0.44);
    p.drawPath(tick);
}

// An hourglass.
void paintLimitation(QPainter &p, qreal s)
{
    p.setPen(ink(s));
    p.setBrush(kPaper);
    QPainterPath glass;
    glass.moveTo(s * 0.26, s * 0.14);
    glass.lineTo(s * 0.74, s * 0.14);
    glass.cubicTo(s * 0.74, s * 0.40, s * 0.54, s * 0.44, s * 0.54, s * 0.50);
    glass.cubicTo(s * 0.54, s * 0.56, s * 0.74, s * 0.60, s * 0.74, s * 0.86);
    glass.lineTo(s * 0.26, s * 0.86);
    glass.cubicTo(s * 0.26, s * 0.60, s * 0.46, s * 0.56, s * 0.46, s * 0.50);
    glass.cubicTo(s * 0.46, s * 0.44, s * 0.26, s * 0.40, s * 0.26, s * 0.14);
    p.drawPath(glass);
    p.setPen(Qt::NoPen);
    p.setBrush(kAmber);
    QPainterPath sand;
    sand.moveTo(s * 0.32, s * 0.82);
    sand.quadTo(s * 0.50, s * 0.60, s * 0.68, s * 0.82);
    sand.closeSubpath();
    p.drawPath(sand);
    p.setPen(ink(s * 1.5));
    p.drawLine(QPointF(s * 0.18, s * 0.12), QPointF(s * 0.82, s * 0.12));
    p.drawLine(QPointF(s * 0.18, s * 0.88), QPointF(s * 0.82, s * 0.88));
}

// Two arrows chasing each other: the crime comes again.
void paintRecidivism(QPainter &p, qreal s)
{
    p.setPen(ink(s * 2, kRed));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(s * 0.18, s * 0.18, s * 0.64, s * 0.64);
    p.drawArc(ring, 30 * 16, 130 * 16);
    p.drawArc(ring, 210 * 16, 130 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    auto head = [&](QPointF tip, QPointF back1, QPointF back2) {
        p.drawPolygon(QPolygonF{tip * s, back1 * s, back2 * s});
    };
    head({0.12, 0.46}, {0.02, 0.30}, {0.28, 0.32});
    head({0.88, 0.54}, {0.98, 0.70}, {0.72, 0.68});
}

// A sheet of a record with a round seal that closes it.
void paintRecordExpiry(QPainter &p, qreal s)
{
    p.setPen(ink(s));
    p.setBrush(kPaper);
    QPainterPath sheet;
    sheet.moveTo(s * 0.18, s * 0.08);
    sheet.lineTo(s * 0.62, s * 0.08);
    sheet.lineTo(s * 0.82, s * 0.28);
    sheet.lineTo(s * 0.82, s * 0.92);
    sheet.lineTo(s * 0.18, s * 0.92);
    sheet.closeSubpath();
    p.drawPath(sheet);
    for (qreal y : {0.30, 0.42, 0.54})
        p.drawLine(QPointF(s * 0.28, s * y), QPointF(s * 0.56, s * y));
    p.setPen(ink(s * 1.5, kGreen));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(s * 0.62, s * 0.72), s * 0.15, s * 0.15);
    p.drawLine(QPointF(s * 0.54, s * 0.72), QPointF(s * 0.70, s * 0.72));
}

// A case folder with a line of dates across it: one case, its days in order.
void paintCase(QPainter &p, qreal s)
{
    p.setPen(ink(s));
    p.setBrush(kPaper);
    QPainterPath folder;
    folder.moveTo(s * 0.08, s * 0.24);
    folder.lineTo(s * 0.38, s * 0.24);
    folder.lineTo(s * 0.46, s * 0.32);
    folder.lineTo(s * 0.92, s * 0.32);
    folder.lineTo(s * 0.92, s * 0.84);
    folder.lineTo(s * 0.08, s * 0.84);
    folder.closeSubpath();
    p.drawPath(folder);
    p.setPen(ink(s * 1.5));
    p.drawLine(QPointF(s * 0.16, s * 0.60), QPointF(s * 0.84, s * 0.60));
    p.setPen(Qt::NoPen);
    const QColor marks[] = {kRed, kAmber, kGreen};
    const qreal xs[] = {0.24, 0.50, 0.76};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(marks[i]);
        p.drawEllipse(QPointF(s * xs[i], s * 0.60), s * 0.075, s * 0.075);
    }
}

} // namespace

QIcon sectionIcon(int section)
{
    using Painter = void (*)(QPainter &, qreal);
    static const Painter painters[] = {nullptr,         paintProfile,    paintParole,
                                       paintLimitation, paintRecidivism, paintRecordExpiry,
                                       paintCase};
    if (section == 0)
        return programIcon();
    if (section < 0 || section >= int(std::size(painters)))
        return QIcon();
    const Painter paint = painters[section];
    return drawnIcon([paint](QPainter &p, int size) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        paint(p, size);
        p.restore();
    });
}
