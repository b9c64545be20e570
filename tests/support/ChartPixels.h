#pragma once

#include <QImage>

#include "gui/shell/BarChartView.h"

namespace corvena::test {

// The bars a user sees on `view`: runs of coloured pixels along a line just above the
// foot of the plot area, where every bar taller than a few pixels crosses.
inline int PaintedBars(BarChartView* view) {
    const QImage shot = view->grab().toImage();
    const QRectF plot = view->PlotArea();
    const qreal ratio = shot.devicePixelRatio();
    const int y = static_cast<int>((plot.bottom() - 3) * ratio);
    int bars = 0;
    bool inBar = false;
    for (int x = static_cast<int>((plot.left() + 2) * ratio); x < (plot.right() - 2) * ratio; ++x) {
        const QColor pixel = shot.pixelColor(x, y);
        const bool coloured = pixel.hsvSaturation() > 60;
        bars += coloured && !inBar ? 1 : 0;
        inBar = coloured;
    }
    return bars;
}

// Whether anything is written in `rows` of `view` between `from` and `to` (x): text is
// dark, the card, the grid and the bars are not.
inline bool Written(BarChartView* view, int fromRow, int toRow, qreal from, qreal to) {
    const QImage shot = view->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    for (int y = static_cast<int>(fromRow * ratio); y <= toRow * ratio; ++y) {
        for (int x = static_cast<int>(from * ratio); x <= to * ratio; ++x) {
            if (y >= 0 && y < shot.height() && x >= 0 && x < shot.width() &&
                shot.pixelColor(x, y).lightness() < 128) {
                return true;
            }
        }
    }
    return false;
}

// No title or legend: nothing is written above the plot area, over its whole width.
inline bool BlankAbovePlot(BarChartView* view) {
    const QRectF plot = view->PlotArea();
    return !Written(view, 0, static_cast<int>(plot.top()) - 1, plot.left() + 1, plot.right());
}

}  // namespace corvena::test
