#pragma once

#include <QStringList>

class QAbstractBarSeries;
class QChartView;

namespace corvena {

// The station's bar charts: bars 0.15 of their slot with value labels, category labels
// below, no legend, no title, no animation.
namespace FlatBarChart {

// Puts `series` (taken over) on a new chart in `view` and frees the chart shown before.
void Show(QChartView* view, QAbstractBarSeries* series, const QStringList& categories);

}  // namespace FlatBarChart

}  // namespace corvena
