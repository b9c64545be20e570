// bench_chart: the takings chart of a busy month bill by bill (about 28,000 bars), from
// the values to a painted window, offscreen. Baseline: the same bars filled by hand with
// QPainter::fillRect into an image of the same size (the least work that shows them).
#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "gui/shell/FlatBarChart.h"

using namespace corvena;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int bars = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 28000;
    const int runs = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 5;
    QRandomGenerator rng(1);
    QList<qreal> values;
    QStringList labels;
    for (int i = 0; i < bars; ++i) {
        values << 1 + rng.bounded(20000) / 100.0;
        labels << QStringLiteral("Ana Horvat %1.%2 %3").arg(i % 28 + 1).arg(7).arg(i);
    }
    QChartView view;
    view.resize(1280, 800);
    view.show();
    std::vector<double> chartMs;
    std::vector<double> handMs;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        FlatBarChart::Show(&view, values, labels,
                           [&values](int bar) { return QString::number(values.at(bar), 'f', 2); });
        QApplication::processEvents();
        const QPixmap shot = view.grab();
        if (r == 0 && qEnvironmentVariableIsSet("BENCH_CHART_PNG")) {
            shot.save(qEnvironmentVariable("BENCH_CHART_PNG"));
        }
        QApplication::processEvents();
        chartMs.push_back(t.nsecsElapsed() / 1e6);

        t.start();
        QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        const double top = *std::max_element(values.begin(), values.end());
        const double slot = 1280.0 / bars;
        for (int i = 0; i < bars; ++i) {
            const double h = values[i] / top * 760;
            p.fillRect(QRectF(i * slot, 780 - h, slot * 0.15, h),
                       QColor::fromHsv(i * 37 % 360, 200, 220));
        }
        p.end();
        handMs.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(chartMs.begin(), chartMs.end());
    std::sort(handMs.begin(), handMs.end());
    std::printf("%d bars: chart built and painted, median of %d: %.1f ms (min %.1f, max %.1f)\n",
                bars, runs, chartMs[chartMs.size() / 2], chartMs.front(), chartMs.back());
    std::printf("%d bars: filled by hand into an image, median: %.1f ms\n", bars,
                handMs[handMs.size() / 2]);
    return 0;
}
