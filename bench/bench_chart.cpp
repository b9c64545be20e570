// bench_chart: the takings chart of a month bill by bill, from the values to a painted
// window, offscreen. With "--sqlite FILE" or "--postgres CONNINFO" (a corvena-history) the
// values are the busiest month's bills read through the report store as the takings
// screen reads them; otherwise BARS made-up values. Baseline: the same bars filled by hand
// with QPainter::fillRect into an image of the window's size, only the tallest of each
// pixel column where they are narrower (the least work that shows them, without axis or
// texts).
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchDatabase.h"
#include "BenchLines.h"
#include "core/db/RecordSetModel.h"
#include "core/db/Tbaze.h"
#include "core/reports/ReportPeriod.h"
#include "core/reports/ReportsStore.h"
#include "core/reports/TakingsFilter.h"
#include "gui/shell/BarChartView.h"

using namespace corvena;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

struct Bars {
    QList<qreal> values;
    QStringList labels;
};

Bars MadeUp(int count) {
    QRandomGenerator rng(1);
    Bars bars;
    for (int i = 0; i < count; ++i) {
        bars.values << 1 + rng.bounded(20000) / 100.0;
        bars.labels << QStringLiteral("Ana Horvat %1.7").arg(i % 28 + 1);
    }
    return bars;
}

// The month's takings bill by bill, read and turned into bars as the screen does.
Bars ReadMonth(const Tbaze& baze, const ReportPeriod& period) {
    TakingsFilter filter;
    filter.perBill = true;
    filter.withTime = true;
    RecordSetModel list;
    ReportsStore(baze).LoadTakings(list, filter, period);
    const int suma = list.ColumnOf(QStringLiteral("suma"));
    const int labela = list.ColumnOf(QStringLiteral("labela"));
    Bars bars;
    for (int r = 0; r < list.rowCount(); ++r) {
        bars.values << list.Value(r, suma).toDouble();
        bars.labels << list.Value(r, labela).toString();
    }
    return bars;
}

double Median(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs =
        BenchDatabase::Value(args, QStringLiteral("--runs"), QStringLiteral("5")).toInt();
    BenchDatabase database;
    QString error;
    const bool history = database.Parse(args, &error);
    BenchLines texts;
    std::unique_ptr<Tbaze> baze = history ? database.Open(texts) : nullptr;
    const ReportPeriod month = history ? BenchDatabase::BusiestMonth(*baze) : ReportPeriod({}, {});
    const int madeUp =
        BenchDatabase::Value(args, QStringLiteral("--bars"), QStringLiteral("28000")).toInt();

    BarChartView view;
    view.resize(kWidth, kHeight);
    view.show();
    std::vector<double> readMs;
    std::vector<double> chartMs;
    std::vector<double> handMs;
    int count = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        const Bars bars = history ? ReadMonth(*baze, month) : MadeUp(madeUp);
        readMs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        count = static_cast<int>(bars.values.size());

        t.start();
        const QList<qreal> values = bars.values;
        view.SetBars(values, bars.labels,
                     [values](int bar) { return QString::number(values.at(bar), 'f', 2); });
        // Handles what the change posted without painting: the grab paints it once.
        QApplication::sendPostedEvents();
        const QPixmap shot = view.grab();
        chartMs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        if (r == 0 && args.contains(QStringLiteral("--png"))) {
            shot.save(BenchDatabase::Value(args, QStringLiteral("--png")));
        }

        t.start();
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        // The tallest bar of each pixel column, or each bar when they are wider.
        const double top = *std::max_element(values.begin(), values.end());
        const double slot = static_cast<double>(kWidth) / count;
        std::vector<int> tallest(kWidth, -1);
        for (int i = 0; i < count; ++i) {
            int& at = tallest[std::min(kWidth - 1, static_cast<int>(i * slot))];
            at = at < 0 || values[i] > values[at] ? i : at;
        }
        for (int i = 0; i < count; ++i) {
            const int column = static_cast<int>(i * slot);
            if (slot < 1 && tallest[std::min(kWidth - 1, column)] != i) {
                continue;
            }
            const double h = values[i] / top * (kHeight - 40);
            p.fillRect(QRectF(slot < 1 ? column : i * slot, kHeight - 20 - h,
                              std::max(slot * 0.15, 1.0), h),
                       QColor::fromHsv(i * 37 % 360, 200, 220));
        }
        p.end();
        handMs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::printf("%d bars (%s), %d runs, medians:\n", count,
                history ? "the busiest month bill by bill" : "made up", runs);
    std::printf("  rows read and turned into bars: %.1f ms\n", Median(readMs));
    std::printf("  chart built and painted:        %.1f ms\n", Median(chartMs));
    std::printf("  bars filled by hand (baseline): %.1f ms\n", Median(handMs));
    return 0;
}
