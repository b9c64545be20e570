#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QValueAxis>
#include <QtTest>
#include <cmath>

#include "gui/shell/FlatBarChart.h"
#include "support/GuardedTestMain.h"

using namespace corvena;

namespace {

// A bar's colour at `at` or a pixel either side (the view's frame may shift the picture).
bool Coloured(const QImage& shot, QPoint at) {
    for (const int dx : {-1, 0, 1}) {
        if (shot.pixelColor(at + QPoint(dx, 0)).hsvSaturation() > 60) {
            return true;
        }
    }
    return false;
}

}  // namespace

class TestFlatBarChart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Thousands of bars share each pixel column; the tallest of a column is the one seen.
    void narrowBarsShowTheTallestOfEachColumn() {
        QChartView view;
        view.resize(800, 500);
        view.show();
        QList<qreal> values(4000, 1.0);
        const int tall = 1234;
        values[tall] = 100;
        FlatBarChart::Show(&view, values, QStringList(4000, QStringLiteral("Ana Horvat 5.12")),
                           [](int) { return QStringLiteral("1.00"); });
        FlatBarsItem* bars = FlatBarChart::Bars(&view);
        QVERIFY(bars);
        QCOMPARE(bars->Count(), 4000);
        const QImage shot = view.grab().toImage();
        const QRectF bar = bars->BarRect(tall);
        // Drawn filling the pixel column its left edge falls in.
        const QPoint nearTop =
            view.mapFromScene(QPointF(std::floor(bar.left()) + 0.5, bar.top() + 3));
        QVERIFY(Coloured(shot, nearTop));
        // Beside the column, no bar rises that high.
        QVERIFY(!Coloured(shot, nearTop + QPoint(6, 0)));
    }

    // Bars below zero hang from the zero line, which stays where the bars above stand.
    void negativeValuesHangBelowZero() {
        QChartView view;
        view.resize(600, 400);
        view.show();
        FlatBarChart::Show(&view, {5.0, -5.0, 3.0}, {"a", "b", "c"}, {});
        FlatBarsItem* bars = FlatBarChart::Bars(&view);
        QApplication::sendPostedEvents();
        QVERIFY(bars->Low() < -5 && bars->High() > 5);
        QCOMPARE(bars->BarRect(1).top(), bars->BarRect(0).bottom());
        QCOMPARE(bars->BarRect(1).height(), bars->BarRect(0).height());
        QVERIFY(bars->BarRect(2).height() < bars->BarRect(0).height());
    }

    // An empty period still shows an axis, and no bar.
    void noRowsGiveAnEmptyChart() {
        QChartView view;
        view.resize(600, 400);
        view.show();
        FlatBarChart::Show(&view, {}, {}, {});
        FlatBarsItem* bars = FlatBarChart::Bars(&view);
        QCOMPARE(bars->Count(), 0);
        auto* axis = qobject_cast<QValueAxis*>(view.chart()->axes(Qt::Vertical).value(0));
        QVERIFY(axis);
        QCOMPARE(axis->min(), 0.0);
        QVERIFY(axis->max() > 0);
        QCOMPARE(bars->High(), axis->max());
    }
};

CORVENA_GUARDED_TEST_MAIN(TestFlatBarChart)
#include "tst_FlatBarChart.moc"
