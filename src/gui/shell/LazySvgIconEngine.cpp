#include "gui/shell/LazySvgIconEngine.h"

#include <QPaintDevice>
#include <QPainter>

namespace corvena {

QIcon LazySvgIconEngine::Icon(const QString& name) {
    return QIcon(new LazySvgIconEngine(QStringLiteral(":/ui/%1.svg").arg(name)));
}

LazySvgIconEngine::LazySvgIconEngine(const QString& fileName) : fileName_(fileName) {}

QIcon& LazySvgIconEngine::Real() {
    if (!made_) {
        real_ = QIcon(fileName_);
        made_ = true;
    }
    return real_;
}

// The outer QIcon has already turned logical sizes into device pixels, so the file's icon
// is asked at a device pixel ratio of 1, which hands the size to its engine unchanged.
void LazySvgIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                              QIcon::State state) {
    QSize size = rect.size();
    if (painter->device() != nullptr) {
        size *= painter->device()->devicePixelRatio();
    }
    painter->drawPixmap(rect, Real().pixmap(size, 1.0, mode, state));
}

QSize LazySvgIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    const QPixmap pixmap = Real().pixmap(size, 1.0, mode, state);
    return pixmap.isNull() ? QSize() : pixmap.size();
}

QPixmap LazySvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return Real().pixmap(size, 1.0, mode, state);
}

void LazySvgIconEngine::addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) {
    Real().addPixmap(pixmap, mode, state);
}

void LazySvgIconEngine::addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                                QIcon::State state) {
    Real().addFile(fileName, size, mode, state);
}

QString LazySvgIconEngine::key() const {
    return QStringLiteral("LazySvgIconEngine");
}

QIconEngine* LazySvgIconEngine::clone() const {
    auto* copy = new LazySvgIconEngine(fileName_);
    copy->real_ = real_;
    copy->made_ = made_;
    return copy;
}

QList<QSize> LazySvgIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return Real().availableSizes(mode, state);
}

}  // namespace corvena
