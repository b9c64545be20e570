/*
 * An icon engine that draws an SVG resource only when asked. pixmap first looks in its own cache,
 * then in the built-in frame bitmaps at a matching size. Only after that does it render the file,
 * through a renderer made on first need. Modes other than Normal are derived from that picture by
 * the style, and each result is cached under its size, mode and state. paint and actualSize both
 * go through pixmap, so measuring an icon also draws it once.
 */
#include "gui/shell/LazySvgIconEngine.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include "gui/shell/FrameBitmaps.h"

namespace corvena {

namespace {
// Packs the cache key: width in the top 32 bits, height's low 16 bits above the mode byte, and
// state in the lowest byte.
quint64 DrawnKey(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return (static_cast<quint64>(static_cast<quint32>(size.width())) << 32) |
           (static_cast<quint64>(static_cast<quint16>(size.height())) << 16) |
           (static_cast<quint64>(mode) << 8) | static_cast<quint64>(state);
}
}  // namespace

QIcon LazySvgIconEngine::Icon(const QString& name) {
    // The QIcon takes ownership of the new engine.
    return QIcon(new LazySvgIconEngine(QStringLiteral(":/ui/%1.svg").arg(name)));
}

LazySvgIconEngine::LazySvgIconEngine(const QString& fileName) : fileName_(fileName) {}

LazySvgIconEngine::~LazySvgIconEngine() = default;

// The renderer, and with it the parse of the file, is made on the first call and reused for every
// later size.
QSvgRenderer& LazySvgIconEngine::Renderer() {
    if (renderer_ == nullptr) {
        renderer_ = std::make_unique<QSvgRenderer>(fileName_);
    }
    return *renderer_;
}

void LazySvgIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                              QIcon::State state) {
    QSize size = rect.size();
    // Asked in device pixels, e.g. a 16x16 rect on a ratio-2 screen asks for 32x32, and drawPixmap
    // fits it back into rect.
    if (painter->device() != nullptr) {
        size *= painter->device()->devicePixelRatio();
    }
    painter->drawPixmap(rect, pixmap(size, mode, state));
}

QSize LazySvgIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    const QPixmap drawn = pixmap(size, mode, state);
    // A failed draw reports an empty size.
    return drawn.isNull() ? QSize() : drawn.size();
}

// Other modes than Normal come from the style, as with Qt's SVG engine.
QPixmap LazySvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    // A pixmap already drawn for this size, mode and state is returned without drawing.
    const quint64 key = DrawnKey(size, mode, state);
    if (const auto found = drawn_.constFind(key); found != drawn_.constEnd()) {
        return *found;
    }
    // A bitmap built into the program is used before rendering the SVG.
    QPixmap drawn = Prepared(size);
    if (drawn.isNull()) {
        drawn = Rendered(size);
    }
    // Nothing is cached on failure, so the next call tries again.
    if (drawn.isNull()) {
        return {};
    }
    // The style can only be asked while a widget application runs; otherwise the Normal picture is
    // kept for every mode.
    if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
        if (!generated.isNull()) {
            drawn = generated;
        }
    }
    drawn_.insert(key, drawn);
    return drawn;
}

// The build drew the frame buttons' icons at the size they are shown.
QPixmap LazySvgIconEngine::Prepared(const QSize& size) const {
    // Matched by the resource's base name, e.g. btn_close from :/ui/btn_close.svg, and by width
    // and height times the bitmap's scale.
    const QString name = QFileInfo(fileName_).completeBaseName();
    for (const FrameBitmap& bitmap : FrameBitmaps()) {
        if (bitmap.width * bitmap.scale == size.width() &&
            bitmap.height * bitmap.scale == size.height() && name == QLatin1String(bitmap.name)) {
            // The image reads the bitmap's pixel table in place, and fromImage makes the pixmap
            // from it.
            return QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(bitmap.pixels),
                                             bitmap.pixelWidth, bitmap.pixelHeight,
                                             QImage::Format_ARGB32_Premultiplied));
        }
    }
    return {};
}

// Drawn as Qt's SVG engine draws: the picture's own proportions fitted into `size`, on a
// transparent premultiplied image.
QPixmap LazySvgIconEngine::Rendered(const QSize& size) {
    QSvgRenderer& renderer = Renderer();
    if (!renderer.isValid()) {
        return {};
    }
    // Example: a 24x12 picture asked for 16x16 is drawn at 16x8; a picture with no size of its own
    // gives no pixmap.
    QSize fitted = renderer.defaultSize();
    if (!fitted.isNull()) {
        fitted.scale(size, Qt::KeepAspectRatio);
    }
    if (fitted.isEmpty()) {
        return {};
    }
    QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
    // Cleared to transparent, because a new QImage holds undefined pixels.
    image.fill(0x00000000);
    QPainter painter(&image);
    renderer.render(&painter);
    // The painter must end before the image is turned into a pixmap.
    painter.end();
    return QPixmap::fromImage(image);
}

QString LazySvgIconEngine::key() const {
    return QStringLiteral("LazySvgIconEngine");
}

// The copy starts with no renderer and no cached pixmaps, so it parses and draws again when used.
QIconEngine* LazySvgIconEngine::clone() const {
    return new LazySvgIconEngine(fileName_);
}

}  // namespace corvena
