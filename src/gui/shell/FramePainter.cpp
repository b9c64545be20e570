/*
 * Draws named frame images. When blitting a prebuilt bitmap from FrameBitmaps would give exactly
 * what the SVG draws at that place and scale, the bitmap is used. Otherwise the SVG resource is
 * rendered into the target rectangle. SVG renderers are built once per name and cached for the
 * life of the program. SizeOf prefers the size of the 1x bitmap. DrawStrip places the two caps at
 * their own widths and stretches the middle between them.
 */
#include "gui/shell/FramePainter.h"

#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <memory>

#include "gui/shell/FrameBitmaps.h"

namespace corvena {

namespace {
QSvgRenderer& Renderer(const QString& image) {
    // The cache is static and never freed. A name with no resource still gets a renderer that is
    // cached.
    static QHash<QString, std::shared_ptr<QSvgRenderer>> cache;
    auto found = cache.find(image);
    if (found == cache.end()) {
        found = cache.insert(
            image, std::make_shared<QSvgRenderer>(QStringLiteral(":/ui/%1.svg").arg(image)));
    }
    return *found.value();
}

const FrameBitmap* Bitmap(const QString& image, int scale) {
    // This is a linear search that needs both the scale and the name to match.
    for (const FrameBitmap& bitmap : FrameBitmaps()) {
        if (bitmap.scale == scale && image == QLatin1String(bitmap.name)) {
            return &bitmap;
        }
    }
    return nullptr;
}

bool Whole(qreal value) {
    // Exact comparison: 3.0 counts as whole, 3.5 does not.
    return value == std::round(value);
}

// The piece drawn by the build when blitting it gives exactly what the SVG would draw
// here: one or two device pixels per pixel, whole-pixel places, and any stretch only
// along rows or columns of one colour.
const FrameBitmap* Blittable(const QPainter& painter, const QString& image, const QRectF& target) {
    // A paint device with any other ratio, such as 1.5, or a scaling or rotating transform, falls
    // back to the SVG.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatio() : 1.0;
    const QTransform& transform = painter.transform();
    if ((ratio != 1.0 && ratio != 2.0) || transform.type() > QTransform::TxTranslate ||
        !Whole(transform.dx()) || !Whole(transform.dy()) || !Whole(target.x()) ||
        !Whole(target.y()) || !Whole(target.width()) || !Whole(target.height())) {
        return nullptr;
    }
    const FrameBitmap* bitmap = Bitmap(image, static_cast<int>(ratio));
    // Stretching needs plain rows or columns. For example, a bitmap 10 wide drawn 40 wide is
    // blitted only if rowsPlain is set.
    if (bitmap == nullptr || (target.width() != bitmap->width && !bitmap->rowsPlain) ||
        (target.height() != bitmap->height && !bitmap->columnsPlain)) {
        return nullptr;
    }
    return bitmap;
}
}  // namespace

void FramePainter::Draw(QPainter& painter, const QString& image, const QRectF& target) {
    if (const FrameBitmap* bitmap = Blittable(painter, image, target)) {
        QImage pixels(reinterpret_cast<const uchar*>(bitmap->pixels), bitmap->pixelWidth,
                      bitmap->pixelHeight, QImage::Format_ARGB32_Premultiplied);
        // With the ratio set to the scale, a 2x bitmap whose pixels are twice its width covers the
        // target in logical pixels.
        pixels.setDevicePixelRatio(bitmap->scale);
        painter.drawImage(target, pixels);
        return;
    }
    QSvgRenderer& renderer = Renderer(image);
    // Ignoring the aspect ratio lets the SVG fill the target, the same way the bitmap path
    // stretches.
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
    renderer.render(&painter, target);
}

void FramePainter::DrawStrip(QPainter& painter, const QString& left, const QString& middle,
                             const QString& right, const QRect& row) {
    const int leftWidth = SizeOf(left).width();
    const int rightWidth = SizeOf(right).width();
    // The middle is drawn first and the caps over it. Example: a row at x 0 that is 100 wide, with
    // caps 8 and 12 wide, gets a middle from 8 that is 80 wide and a right cap at 88.
    Draw(painter, middle,
         QRectF(row.left() + leftWidth, row.top(), row.width() - leftWidth - rightWidth,
                row.height()));
    Draw(painter, left, QRectF(row.left(), row.top(), leftWidth, row.height()));
    Draw(painter, right, QRectF(row.right() + 1 - rightWidth, row.top(), rightWidth, row.height()));
}

QSize FramePainter::SizeOf(const QString& image) {
    // Uses the 1x bitmap's size if there is one, otherwise the SVG's default size.
    if (const FrameBitmap* bitmap = Bitmap(image, 1)) {
        return {bitmap->width, bitmap->height};
    }
    return Renderer(image).defaultSize();
}

}  // namespace corvena
