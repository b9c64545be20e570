#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsObject>
#include <QList>
#include <QStringList>
#include <functional>

class QChart;

namespace corvena {

// The bars of a chart, drawn in one pass over the chart's plot area: one bar per value,
// each in a colour of its own, with the value above it and its label below. Qt's own bar
// series makes a scene item per bar and keeps category labels unique, so a month bill by
// bill (tens of thousands of bars, many with the same label) was slow and lost bars.
class FlatBarsItem : public QGraphicsObject {
    Q_OBJECT

public:
    // Text shown above a bar, asked only for the bars that have room for it.
    using MarkText = std::function<QString(int bar)>;

    FlatBarsItem(QChart* chart, QList<qreal> values, QStringList labels, MarkText markText);

    int Count() const { return static_cast<int>(values_.size()); }
    qreal Value(int bar) const { return values_.at(bar); }
    QString Label(int bar) const { return labels_.value(bar); }
    static QColor ColorOf(int bar);
    // The vertical range the bars are drawn against (the value axis shows the same).
    qreal Low() const { return low_; }
    qreal High() const { return high_; }
    void SetRange(qreal low, qreal high);
    // Marks and labels are written like the value axis's labels.
    void SetTextStyle(const QFont& font, const QColor& colour);
    // Where bar `bar` is drawn, in the chart's coordinates.
    QRectF BarRect(int bar) const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void PaintBars(QPainter* painter) const;
    void PaintMarks(QPainter* painter) const;
    void PaintLabels(QPainter* painter) const;
    qreal Slot() const;
    qreal YOf(qreal value) const;

    QChart* chart_;
    QList<qreal> values_;
    QStringList labels_;
    MarkText markText_;
    QFont font_;
    QColor textColour_;
    qreal low_ = 0;
    qreal high_ = 1;
};

}  // namespace corvena
