#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QString>

namespace corvena {

// An icon from one of the project's SVG resources that reads and parses the file only
// when it is first drawn or measured: Qt's SVG engine parses it as soon as the QIcon is
// made, and most icons (hidden rows, screens not opened yet) are never drawn at start.
class LazySvgIconEngine : public QIconEngine {
public:
    // The icon of `:/ui/<name>.svg`.
    static QIcon Icon(const QString& name);

    explicit LazySvgIconEngine(const QString& fileName);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override;
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                 QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;

private:
    QIcon& Real();

    QString fileName_;
    QIcon real_;
    bool made_ = false;
};

}  // namespace corvena
