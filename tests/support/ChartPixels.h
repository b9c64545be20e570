#pragma once

#include <QChart>
#include <QChartView>
#include <QImage>

namespace corvena::test {

// The bars a user sees on `view`: runs of coloured pixels along a line just above the
// foot of the plot area, where every bar taller than a few pixels crosses.
inline int PaintedBars(QChartView* view) {
    const QImage shot = view->grab().toImage();
    const QRectF plot = view->chart()->plotArea();
    const QPoint left = view->mapFromScene(QPointF(plot.left() + 2, plot.bottom() - 3));
    const QPoint right = view->mapFromScene(QPointF(plot.right() - 2, plot.bottom() - 3));
    const qreal ratio = shot.devicePixelRatio();
    const int y = static_cast<int>(left.y() * ratio);
    int bars = 0;
    bool inBar = false;
    for (int x = static_cast<int>(left.x() * ratio); x < right.x() * ratio; ++x) {
        const QColor pixel = shot.pixelColor(x, y);
        const bool coloured = pixel.hsvSaturation() > 60;
        bars += coloured && !inBar ? 1 : 0;
        inBar = coloured;
    }
    return bars;
}

}  // namespace corvena::test
