#include "gui/shell/FlatBarChart.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QValueAxis>

namespace corvena::FlatBarChart {

namespace {
constexpr qreal kBarWidth = 0.15;
}

void Show(QChartView* view, QAbstractBarSeries* series, const QStringList& categories) {
    series->setBarWidth(kBarWidth);
    series->setLabelsVisible(true);
    auto* chart = new QChart;
    chart->addSeries(series);
    auto* axisX = new QBarCategoryAxis;
    axisX->append(categories);
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
    auto* axisY = new QValueAxis;
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);
    chart->legend()->hide();
    chart->setTitle(QString());
    chart->setAnimationOptions(QChart::NoAnimation);
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

}  // namespace corvena::FlatBarChart
