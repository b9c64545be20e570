/*
 * Builds a new chart for a set of bars and installs it in a chart view. It fits a left value axis
 * to the values with some headroom and rounds it with applyNiceNumbers. It then gives the bars to
 * a FlatBarsItem, which paints against that axis range and follows later changes to it. Bars finds
 * the item again among the chart's children.
 */
#include "gui/shell/FlatBarChart.h"

#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QValueAxis>
#include <algorithm>
#include <utility>

namespace corvena::FlatBarChart {

namespace {
// Room above the tallest bar for its value.
constexpr qreal kHeadroom = 0.1;
// Space between the bottom of the plot area and the bar labels, added to the chart's bottom
// margin.
constexpr qreal kLabelGap = 6.0;
}  // namespace

void Show(QChartView* view, QList<qreal> values, QStringList labels,
          FlatBarsItem::MarkText markText) {
    // Both ends start at 0, so the axis always includes zero. For example, values {3, 5} give low
    // 0 and high 5.
    qreal low = 0;
    qreal high = 0;
    for (const qreal v : values) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    if (high == low) {
        high = 1;  // no rows, or all zero: an axis from 0 to 1
    }
    const qreal span = high - low;
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setTitle(QString());
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* axisY = new QValueAxis;
    chart->addAxis(axisY, Qt::AlignLeft);
    // Example: values {-2, 8} give a span of 10 and a range of -3 to 9. Values {3, 5} give 0 to
    // 5.5. The range is rounded after that.
    axisY->setRange(low < 0 ? low - span * kHeadroom : 0, high + span * kHeadroom);
    axisY->applyNiceNumbers();

    auto* bars = new FlatBarsItem(chart, std::move(values), std::move(labels), std::move(markText));
    bars->SetTextStyle(axisY->labelsFont(), axisY->labelsBrush().color());
    // The item takes the range only after it has been rounded. The connection keeps the item
    // matched if the axis range changes later.
    bars->SetRange(axisY->min(), axisY->max());
    QObject::connect(axisY, &QValueAxis::rangeChanged, bars, &FlatBarsItem::SetRange);
    // The labels go below the plot area, in room the chart keeps free for them.
    QMargins margins = chart->margins();
    margins.setBottom(margins.bottom() +
                      static_cast<int>(QFontMetricsF(axisY->labelsFont()).height() + kLabelGap));
    chart->setMargins(margins);

    // The new chart is set before the old one is deleted, so the view never holds a freed chart.
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

FlatBarsItem* Bars(const QChartView* view) {
    // Returns the first FlatBarsItem child of the chart, or null if the chart has none.
    for (QGraphicsItem* item : view->chart()->childItems()) {
        if (auto* bars = dynamic_cast<FlatBarsItem*>(item)) {
            return bars;
        }
    }
    return nullptr;
}

}  // namespace corvena::FlatBarChart
