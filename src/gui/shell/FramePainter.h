#pragma once

#include <QRect>
#include <QString>

class QPainter;

namespace corvena {

// Draws the project's frame images (SVG resources under :/ui) with caps and a
// stretched middle, as window frames and strips are made of.
namespace FramePainter {

void Draw(QPainter& painter, const QString& image, const QRectF& target);
// left cap, stretched middle, right cap across `row`; the caps keep their own width.
void DrawStrip(QPainter& painter, const QString& left, const QString& middle, const QString& right,
               const QRect& row);
// The natural size of an image.
QSize SizeOf(const QString& image);

}  // namespace FramePainter

}  // namespace corvena
