/*
 * Paints the borderless window's frame from named images and gives the window its rounded outline.
 */
#include "gui/main/MainFrame.h"

#include <QPainter>
#include <QPainterPath>

#include "gui/shell/FramePainter.h"

namespace corvena {

void MainFrame::Paint(QPainter& painter, QSize size) {
    // With NOFRAME set in the environment, nothing is painted.
    if (qEnvironmentVariableIsSet("NOFRAME"))
        return;
    const int w = size.width();
    const int h = size.height();
    FramePainter::DrawStrip(painter, QStringLiteral("header_left"), QStringLiteral("header_middle"),
                            QStringLiteral("header_right"), QRect(0, 0, w, kHeaderHeight));
    FramePainter::DrawStrip(painter, QStringLiteral("title_left"), QStringLiteral("title_middle"),
                            QStringLiteral("title_right"), QRect(0, kTitleTop, w, kTitleHeight));
    // The title strip starts at 52, one pixel inside the 53-high header, so the sides start at 78.
    // For an 800 by 600 window the left border is (0, 78, 9, 513) and the bottom one is (9, 591,
    // 782, 9).
    const int sideTop = kTitleTop + kTitleHeight;
    FramePainter::Draw(painter, QStringLiteral("border_left"),
                       QRectF(0, sideTop, kBorder, h - sideTop - kBorder));
    FramePainter::Draw(painter, QStringLiteral("border_right"),
                       QRectF(w - kBorder, sideTop, kBorder, h - sideTop - kBorder));
    FramePainter::Draw(painter, QStringLiteral("border_bottom"),
                       QRectF(kBorder, h - kBorder, w - 2 * kBorder, kBorder));
    FramePainter::Draw(painter, QStringLiteral("corner_bottom_left"),
                       QRectF(0, h - kBorder, kBorder, kBorder));
    FramePainter::Draw(painter, QStringLiteral("corner_bottom_right"),
                       QRectF(w - kBorder, h - kBorder, kBorder, kBorder));
}

QRegion MainFrame::Shape(QSize size) {
    QPainterPath top;
    top.addRoundedRect(QRectF(0, 0, size.width(), 200), 29.5, 29.5);
    // The lower rectangle starts at 100, inside the upper 200-high one. Their union therefore
    // keeps the 29.5 radius only on the top corners and 4.5 at the bottom.
    QPainterPath rest;
    rest.addRoundedRect(QRectF(0, 100, size.width(), size.height() - 100), 4.5, 4.5);
    return QRegion(top.united(rest).toFillPolygon().toPolygon());
}

}  // namespace corvena
