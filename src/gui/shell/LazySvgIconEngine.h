#pragma once

#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QString>
#include <memory>

class QSvgRenderer;

namespace corvena {

// An icon from one of the project's SVG resources that reads and parses the file only
// when it is first drawn or measured, once, and keeps each size it drew. Qt's own SVG
// engine is a plugin that is looked up and loaded at the first SVG icon, parses the
// file as soon as the QIcon is made and again for every new size; most icons (hidden
// rows, screens not opened yet) are never drawn at start.
class LazySvgIconEngine : public QIconEngine {
public:
    // The icon of `:/ui/<name>.svg`.
    static QIcon Icon(const QString& name);

    explicit LazySvgIconEngine(const QString& fileName);
    ~LazySvgIconEngine() override;

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;

private:
    QSvgRenderer& Renderer();
    QPixmap Prepared(const QSize& size) const;
    QPixmap Rendered(const QSize& size);

    QString fileName_;
    std::unique_ptr<QSvgRenderer> renderer_;
    QHash<quint64, QPixmap> drawn_;
};

}  // namespace corvena
