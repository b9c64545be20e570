#include "gui/shell/FramePainter.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <memory>

namespace corvena {

namespace {
QSvgRenderer& Renderer(const QString& image) {
    static QHash<QString, std::shared_ptr<QSvgRenderer>> cache;
    auto found = cache.find(image);
    if (found == cache.end()) {
        found = cache.insert(
            image, std::make_shared<QSvgRenderer>(QStringLiteral(":/ui/%1.svg").arg(image)));
    }
    return *found.value();
}
}  // namespace

void FramePainter::Draw(QPainter& painter, const QString& image, const QRectF& target) {
    QSvgRenderer& renderer = Renderer(image);
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
    renderer.render(&painter, target);
}

void FramePainter::DrawStrip(QPainter& painter, const QString& left, const QString& middle,
                             const QString& right, const QRect& row) {
    const int leftWidth = SizeOf(left).width();
    const int rightWidth = SizeOf(right).width();
    Draw(painter, middle,
         QRectF(row.left() + leftWidth, row.top(), row.width() - leftWidth - rightWidth,
                row.height()));
    Draw(painter, left, QRectF(row.left(), row.top(), leftWidth, row.height()));
    Draw(painter, right, QRectF(row.right() + 1 - rightWidth, row.top(), rightWidth, row.height()));
}

QSize FramePainter::SizeOf(const QString& image) {
    return Renderer(image).defaultSize();
}

}  // namespace corvena
