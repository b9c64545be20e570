#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace corvena {

// The station's bar charts (takings, stock), painted whole in one pass: a value axis
// with round steps, one bar per value in a colour of its own, the value above a bar and
// its label below where there is room; no legend, no title, no animation. Bar series of
// chart libraries make an item per bar and keep each category label once, so a month
// bill by bill (tens of thousands of bars, many with the same label) was slow and lost
// bars.
class BarChartView : public QWidget {
    Q_OBJECT

public:
    // Text shown above a bar, asked only for the bars that have room for it.
    using MarkText = std::function<QString(int bar)>;

    explicit BarChartView(QWidget* parent = nullptr);

    // Shows these bars instead of the ones before, on a value axis fitted to them.
    void SetBars(QList<qreal> values, QStringList labels, MarkText markText);

    int Count() const { return static_cast<int>(values_.size()); }
    qreal Value(int bar) const { return values_.at(bar); }
    QString Label(int bar) const { return labels_.value(bar); }
    static QColor ColorOf(int bar);
    // The value axis: its ends and the texts of its ticks, from the lowest up.
    qreal Low() const { return low_; }
    qreal High() const { return high_; }
    QStringList TickLabels() const { return tickLabels_; }
    // Where the bars stand and where bar `bar` is drawn, in the widget's coordinates.
    QRectF PlotArea() const { return plot_; }
    QRectF BarRect(int bar) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FitAxis();
    void Relayout();
    void PaintFrame(QPainter& painter) const;
    void PaintAxis(QPainter& painter) const;
    void PaintBars(QPainter& painter) const;
    void PaintMarks(QPainter& painter) const;
    void PaintLabels(QPainter& painter) const;
    qreal Slot() const;
    qreal CentreOf(int bar) const;
    qreal YOf(qreal value) const;

    QList<qreal> values_;
    QStringList labels_;
    MarkText markText_;
    // The axis runs from lowTick_ * step_ to (lowTick_ + tickCount_ - 1) * step_.
    qreal step_ = 0.2;
    int lowTick_ = 0;
    int tickCount_ = 6;
    qreal low_ = 0;
    qreal high_ = 1;
    QStringList tickLabels_;
    qreal tickLabelWidth_ = 0;
    QRectF plot_;
};

}  // namespace corvena
