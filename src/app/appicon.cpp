// SPDX-License-Identifier: GPL-3.0-or-later
#include "appicon.h"

#include "platform/widgets/drawnicon.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>

void paintProgramIcon(QPainter &p, int size)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    const qreal s = size;
    // Pages showing at the fore-edge, then the cover over them.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf4, 0xf1, 0xe6));
    p.drawRoundedRect(QRectF(s * 0.22, s * 0.10, s * 0.68, s * 0.84), s * 0.05, s * 0.05);
    p.setBrush(QColor(0x8b, 0x1a, 0x1a));
    p.drawRoundedRect(QRectF(s * 0.10, s * 0.06, s * 0.72, s * 0.84), s * 0.06, s * 0.06);
    p.setBrush(QColor(0x5e, 0x10, 0x10));
    p.drawRect(QRectF(s * 0.10, s * 0.06, s * 0.12, s * 0.84));

    const QColor gold(0xe6, 0xc2, 0x5a);
    if (size >= 32) {
        // The title as outlines rather than text, so that a drawing saved as a vector
        // image looks the same where the font is missing.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(qRound(s * 0.28));
        QPainterPath title;
        title.addText(0, 0, font, QStringLiteral("УК"));
        const QRectF box(s * 0.22, s * 0.22, s * 0.60, s * 0.40);
        title.translate(box.center() - title.boundingRect().center());
        p.fillPath(title, gold);
    }
    // A hairline at the sizes a window asks for, thicker only where it would vanish.
    p.setPen(QPen(gold, qMax(1.0, s / 64)));
    p.drawLine(QPointF(s * 0.32, s * 0.72), QPointF(s * 0.72, s * 0.72));
    p.restore();
}

QPixmap programIconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    paintProgramIcon(p, size);
    return pixmap;
}

QIcon programIcon()
{
    return drawnIcon(paintProgramIcon);
}
