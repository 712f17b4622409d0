// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawnicon.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace {

class DrawnIconEngine : public QIconEngine {
public:
    explicit DrawnIconEngine(IconPainter paint)
        : m_paint(std::move(paint))
    {
    }

    QIconEngine *clone() const override { return new DrawnIconEngine(*this); }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const int side = qMax(1, qMin(size.width(), size.height()));
        const quint64 key = (quint64(side) << 8) | quint64(mode);
        auto it = m_drawn.constFind(key);
        if (it == m_drawn.cend()) {
            QPixmap pixmap(side, side);
            pixmap.fill(Qt::transparent);
            {
                QPainter p(&pixmap);
                m_paint(p, side);
            }
            if (mode == QIcon::Disabled) {
                QImage grey = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
                for (int y = 0; y < grey.height(); ++y) {
                    auto *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
                    for (int x = 0; x < grey.width(); ++x) {
                        const int g = qGray(line[x]);
                        line[x] = qRgba(g, g, g, qAlpha(line[x]) / 2);
                    }
                }
                pixmap = QPixmap::fromImage(grey);
            }
            it = m_drawn.insert(key, pixmap);
        }
        return *it;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}};
    }

private:
    IconPainter m_paint;
    QHash<quint64, QPixmap> m_drawn;
};

} // namespace

QIcon drawnIcon(IconPainter paint)
{
    return QIcon(new DrawnIconEngine(std::move(paint)));
}
