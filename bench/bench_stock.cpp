// bench_stock: the stock status list (every item with its average cost since a day a year
// back) against a baseline that computes each item's average once in one hand-written
// statement over (f_mag_id, date_enter), rows read into plain values.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "BenchDatabase.h"
#include "BenchLines.h"
#include "LatencyStats.h"
#include "core/catalogue/StockFilter.h"
#include "core/catalogue/WarehouseEntryStore.h"
#include "core/db/RecordSetModel.h"
#include "core/db/ScratchQuery.h"
#include "core/db/SqlValue.h"
#include "core/db/Tbaze.h"

using namespace corvena;

// Each iteration times LoadStockStatus and then the hand-written statement back to back. One
// checksum compares the two results before anything is printed. Exit code 2 means the statement
// did not prepare; exit code 3 means the results differ.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const BenchDatabase database =
        BenchDatabase::FromArguments(args,
                                     "bench_stock --sqlite FILE | --postgres \"CONNINFO\" "
                                     "[--iterations N]\n(fill it first: corvena-history ... "
                                     "--warehouse-entries 50000)");
    const int iterations =
        BenchDatabase::Value(args, QStringLiteral("--iterations"), QStringLiteral("300")).toInt();
    BenchLines texts;
    auto baze = database.Open(texts);
    const qint64 entries =
        ScratchQuery(*baze, QStringLiteral("SELECT count(*) FROM mag_enter")).Scalar().toLongLong();
    // The average window starts at midnight, one calendar year before the date of the newest
    // entry.
    const QDateTime last = SqlValue::ToDateTime(
        ScratchQuery(*baze, QStringLiteral("SELECT max(date_enter) FROM mag_enter")).Scalar());
    StockFilter filter;
    filter.averageFrom = last.date().addYears(-1);
    const QDateTime from(filter.averageFrom, QTime(0, 0));
    std::printf("%s: %lld entries, average since %s\n", qPrintable(database.EngineName()),
                static_cast<long long>(entries),
                qPrintable(filter.averageFrom.toString(Qt::ISODate)));

    // The dialect supplies a rounded sum(amount)/sum(col) expression, which is each item's average
    // cost per unit.
    const QString ratio =
        baze->Dialect().RoundedRatio(QStringLiteral("sum(amount)"), QStringLiteral("sum(col)"));
    QSqlQuery raw(baze->Database());
    raw.setForwardOnly(true);
    // The LEFT JOIN keeps items with no entries in the window; their c is null.
    if (!raw.prepare(QStringLiteral("SELECT m.mag_id, m.mag_name, m.mag_count, a.c, a.c * "
                                    "m.mag_count FROM mag m LEFT JOIN (SELECT f_mag_id, %1 AS c "
                                    "FROM mag_enter WHERE date_enter >= ? GROUP BY f_mag_id) a "
                                    "ON a.f_mag_id = m.mag_id ORDER BY m.mag_name")
                         .arg(ratio))) {
        std::fprintf(stderr, "%s\n", qPrintable(raw.lastError().text()));
        return 2;
    }
    WarehouseEntryStore store(*baze);
    RecordSetModel model;
    LatencyStats stats;
    LatencyStats baseline;
    double checkCore = 0;
    double checkRaw = 0;
    // Starting at -5 gives five warm-up iterations that are not recorded.
    for (int i = -5; i < iterations; ++i) {
        QElapsedTimer timer;
        timer.start();
        store.LoadStockStatus(model, filter);
        const qint64 core = timer.nsecsElapsed() / 1000;
        timer.restart();
        raw.bindValue(0, SqlValue::FromDateTime(from));
        raw.exec();
        double sum = 0;
        while (raw.next()) {
            // Columns 1 and 4 are read and discarded so that the baseline touches every column, as
            // the model does.
            sum += raw.value(3).toDouble() + raw.value(2).toDouble();
            (void)raw.value(1).toString();
            (void)raw.value(4).toDouble();
        }
        raw.finish();
        const qint64 least = timer.nsecsElapsed() / 1000;
        if (i >= 0) {
            stats.Add(core);
            baseline.Add(least);
        }
        // The checksum is taken only on the first measured iteration, summing average cost plus
        // count for every row on both sides.
        if (i == 0) {
            checkRaw = sum;
            for (int r = 0; r < model.rowCount(); ++r) {
                checkCore += model.Value(r, QStringLiteral("averageCost")).toDouble() +
                             model.Value(r, QStringLiteral("mag_count")).toDouble();
            }
        }
    }
    // The tolerance is relative, 1e-6 of the raw sum but never under 1e-6. For example, a sum of
    // 5000 allows a difference of 0.005.
    if (std::abs(checkCore - checkRaw) > 1e-6 * std::max(1.0, std::abs(checkRaw))) {
        std::fprintf(stderr, "the baseline differs: %f against %f\n", checkRaw, checkCore);
        return 3;
    }
    std::printf("  RefreshStockStatus (%d items) p50 %.3f ms  p99 %.3f ms\n", model.rowCount(),
                stats.PercentileMs(50), stats.PercentileMs(99));
    std::printf("  one hand-written statement p50 %.3f ms  p99 %.3f ms\n",
                baseline.PercentileMs(50), baseline.PercentileMs(99));
    std::printf("  ratio: p50 %.2f, p99 %.2f\n", stats.PercentileMs(50) / baseline.PercentileMs(50),
                stats.PercentileMs(99) / baseline.PercentileMs(99));
    return 0;
}
