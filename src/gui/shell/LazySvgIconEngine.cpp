#include "gui/shell/LazySvgIconEngine.h"

#include <QApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace corvena {

namespace {
quint64 DrawnKey(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return (static_cast<quint64>(static_cast<quint32>(size.width())) << 32) |
           (static_cast<quint64>(static_cast<quint16>(size.height())) << 16) |
           (static_cast<quint64>(mode) << 8) | static_cast<quint64>(state);
}
}  // namespace

QIcon LazySvgIconEngine::Icon(const QString& name) {
    return QIcon(new LazySvgIconEngine(QStringLiteral(":/ui/%1.svg").arg(name)));
}

LazySvgIconEngine::LazySvgIconEngine(const QString& fileName) : fileName_(fileName) {}

LazySvgIconEngine::~LazySvgIconEngine() = default;

QSvgRenderer& LazySvgIconEngine::Renderer() {
    if (renderer_ == nullptr) {
        renderer_ = std::make_unique<QSvgRenderer>(fileName_);
    }
    return *renderer_;
}

void LazySvgIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                              QIcon::State state) {
    QSize size = rect.size();
    if (painter->device() != nullptr) {
        size *= painter->device()->devicePixelRatio();
    }
    painter->drawPixmap(rect, pixmap(size, mode, state));
}

QSize LazySvgIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    const QPixmap drawn = pixmap(size, mode, state);
    return drawn.isNull() ? QSize() : drawn.size();
}

// Drawn as Qt's SVG engine draws: the picture's own proportions fitted into `size`, on a
// transparent premultiplied image; other modes than Normal come from the style.
QPixmap LazySvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    const quint64 key = DrawnKey(size, mode, state);
    if (const auto found = drawn_.constFind(key); found != drawn_.constEnd()) {
        return *found;
    }
    QSvgRenderer& renderer = Renderer();
    if (!renderer.isValid()) {
        return {};
    }
    QSize fitted = renderer.defaultSize();
    if (!fitted.isNull()) {
        fitted.scale(size, Qt::KeepAspectRatio);
    }
    if (fitted.isEmpty()) {
        return {};
    }
    QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
    image.fill(0x00000000);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    QPixmap drawn = QPixmap::fromImage(image);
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

QString LazySvgIconEngine::key() const {
    return QStringLiteral("LazySvgIconEngine");
}

QIconEngine* LazySvgIconEngine::clone() const {
    return new LazySvgIconEngine(fileName_);
}

}  // namespace corvena
