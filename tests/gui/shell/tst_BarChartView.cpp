#include <QApplication>
#include <QtTest>
#include <cmath>

#include "gui/shell/BarChartView.h"
#include "support/ChartPixels.h"
#include "support/GuardedTestMain.h"

using namespace corvena;

namespace {

// A bar's colour at `at` or a pixel either side.
bool Coloured(const QImage& shot, QPoint at) {
    for (const int dx : {-1, 0, 1}) {
        if (shot.pixelColor(at + QPoint(dx, 0)).hsvSaturation() > 60) {
            return true;
        }
    }
    return false;
}

}  // namespace

class TestBarChartView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Thousands of bars share each pixel column; the tallest of a column is the one seen.
    void narrowBarsShowTheTallestOfEachColumn() {
        BarChartView view;
        view.resize(800, 500);
        view.show();
        QList<qreal> values(4000, 1.0);
        const int tall = 1234;
        values[tall] = 100;
        view.SetBars(values, QStringList(4000, QStringLiteral("Ana Horvat 5.12")),
                     [](int) { return QStringLiteral("1.00"); });
        QCOMPARE(view.Count(), 4000);
        const QImage shot = view.grab().toImage();
        const QRectF bar = view.BarRect(tall);
        // Drawn filling the pixel column its left edge falls in.
        const QPoint nearTop(static_cast<int>(std::floor(bar.left())),
                             static_cast<int>(bar.top() + 3));
        QVERIFY(Coloured(shot, nearTop));
        // Beside the column, no bar rises that high.
        QVERIFY(!Coloured(shot, nearTop + QPoint(6, 0)));
    }

    // Bars below zero hang from the zero line, which stays where the bars above stand.
    void negativeValuesHangBelowZero() {
        BarChartView view;
        view.resize(600, 400);
        view.show();
        view.SetBars({5.0, -5.0, 3.0}, {"a", "b", "c"}, {});
        QVERIFY(view.Low() < -5 && view.High() > 5);
        QCOMPARE(view.BarRect(1).top(), view.BarRect(0).bottom());
        QCOMPARE(view.BarRect(1).height(), view.BarRect(0).height());
        QVERIFY(view.BarRect(2).height() < view.BarRect(0).height());
    }

    // An empty period still shows its axis beside the plot, each text on its tick, and
    // no bar.
    void noRowsGiveAnEmptyChart() {
        BarChartView view;
        view.resize(600, 400);
        view.show();
        view.SetBars({}, {}, {});
        QCOMPARE(view.Count(), 0);
        QCOMPARE(view.Low(), 0.0);
        QCOMPARE(view.High(), 1.0);
        QCOMPARE(test::PaintedBars(&view), 0);
        QVERIFY(test::BlankAbovePlot(&view));
        const QRectF plot = view.PlotArea();
        const int ticks = static_cast<int>(view.TickLabels().size());
        const qreal spacing = plot.height() / (ticks - 1);
        QVERIFY(spacing > 20);
        for (int k = 0; k < ticks; ++k) {
            const int y = static_cast<int>(plot.bottom() - k * spacing);
            QVERIFY2(test::Written(&view, y - 3, y + 3, 0, plot.left() - 1),
                     QByteArray::number(k).constData());
            if (k > 0) {
                // Halfway between two ticks there is no text.
                const int between = static_cast<int>(y + spacing / 2);
                QVERIFY(!test::Written(&view, between - 2, between + 2, 0, plot.left() - 1));
            }
        }
    }

    // The value axis runs between round numbers, 1, 2 or 5 times a power of ten apart,
    // with room above the tallest bar and below the lowest one.
    void valueAxisHasRoundSteps_data() {
        QTest::addColumn<QList<qreal>>("values");
        QTest::addColumn<qreal>("low");
        QTest::addColumn<qreal>("high");
        QTest::addColumn<QStringList>("ticks");
        QTest::newRow("up to 7") << QList<qreal>{3, 7} << 0.0 << 8.0
                                 << QStringList{"0", "2", "4", "6", "8"};
        QTest::newRow("up to 1234")
            << QList<qreal>{1234, 10} << 0.0 << 1500.0 << QStringList{"0", "500", "1000", "1500"};
        QTest::newRow("up to 100: headroom")
            << QList<qreal>{100} << 0.0 << 150.0 << QStringList{"0", "50", "100", "150"};
        QTest::newRow("stock") << QList<qreal>{40, 12} << 0.0 << 50.0
                               << QStringList{"0", "10", "20", "30", "40", "50"};
        QTest::newRow("fractions") << QList<qreal>{0.3, 0.05} << 0.0 << 0.4
                                   << QStringList{"0.0", "0.1", "0.2", "0.3", "0.4"};
        QTest::newRow("below zero")
            << QList<qreal>{5, -5, 3} << -10.0 << 10.0 << QStringList{"-10", "-5", "0", "5", "10"};
        QTest::newRow("all below zero")
            << QList<qreal>{-3, -1} << -4.0 << 1.0 << QStringList{"-4", "-3", "-2", "-1", "0", "1"};
        QTest::newRow("all zero") << QList<qreal>{0, 0} << 0.0 << 1.0
                                  << QStringList{"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"};
        QTest::newRow("no bars") << QList<qreal>{} << 0.0 << 1.0
                                 << QStringList{"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"};
    }

    void valueAxisHasRoundSteps() {
        QFETCH(QList<qreal>, values);
        QFETCH(qreal, low);
        QFETCH(qreal, high);
        QFETCH(QStringList, ticks);
        BarChartView view;
        view.SetBars(values, QStringList(values.size(), QStringLiteral("x")), {});
        QCOMPARE(view.Low(), low);
        QCOMPARE(view.High(), high);
        QCOMPARE(view.TickLabels(), ticks);
        // Every bar stays inside the plot area.
        view.resize(400, 300);
        for (int i = 0; i < view.Count(); ++i) {
            QVERIFY(view.BarRect(i).top() > view.PlotArea().top());
            QVERIFY(view.BarRect(i).bottom() <= view.PlotArea().bottom());
        }
    }
};

CORVENA_GUARDED_TEST_MAIN(TestBarChartView)
#include "tst_BarChartView.moc"
