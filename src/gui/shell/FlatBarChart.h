#pragma once

#include <QList>
#include <QStringList>

#include "gui/shell/FlatBarsItem.h"

class QChartView;

namespace corvena {

// The station's bar charts: one bar per value, a colour each, the value above and the
// label below, bars 0.15 of their slot, a value axis, no legend, no title, no animation.
namespace FlatBarChart {

// Shows the bars on a new chart in `view` and frees the chart shown before.
void Show(QChartView* view, QList<qreal> values, QStringList labels,
          FlatBarsItem::MarkText markText);

// The bars `view` shows, or null before the first Show.
FlatBarsItem* Bars(const QChartView* view);

}  // namespace FlatBarChart

}  // namespace corvena
