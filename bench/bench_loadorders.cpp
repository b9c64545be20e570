// bench_loadorders: listing one table's orders in a long history, with the query plans,
// against the least work that reads the same rows: the station's statement prepared once
// on the sqlite3 C API or libpq, rows into plain values.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchDatabase.h"
#include "BenchLines.h"
#include "LatencyStats.h"
#include "PostgresLoadOrders.h"
#include "SqliteLoadOrders.h"
#include "core/bar/PaymentStore.h"
#include "core/bar/TSpisakTuraZaStoModel.h"
#include "core/db/ScratchQuery.h"
#include "core/db/Tbaze.h"

using namespace corvena;

namespace {

// Prints the plan the engine picks for one table's orders listing. The table id is written into
// the statement text, and the same text comes from PaymentStore::LoadOrdersSql as the timed loop
// uses. When EXPLAIN fails, the engine's error is printed in place of the plan and the benchmark
// carries on.
void PrintPlan(const Tbaze& baze, bool showAll, int table) {
    // Only an integer id goes into the text, as the plan statement cannot be prepared.
    const QString sql = PaymentStore::LoadOrdersSql(showAll).replace(QStringLiteral(":f_table_id"),
                                                                     QString::number(table));
    QSqlQuery q(baze.Database());
    // On PostgreSQL, ANALYZE also runs the statement, so the plan shows actual rows and times;
    // COSTS OFF leaves out the planner's estimates.
    const QString explain = baze.Dialect().IsSqlite()
                                ? QStringLiteral("EXPLAIN QUERY PLAN ")
                                : QStringLiteral("EXPLAIN (ANALYZE, COSTS OFF) ");
    if (!q.exec(explain + sql)) {
        std::printf("  plan: %s\n", qPrintable(q.lastError().text()));
        return;
    }
    std::printf("  plan (%s):\n", showAll ? "all orders" : "unpaid only");
    while (q.next()) {
        // SQLite's EXPLAIN QUERY PLAN returns the columns id, parent, notused and detail, so the
        // text is column 3. PostgreSQL returns one text column per plan line.
        std::printf("    %s\n", qPrintable(q.value(baze.Dialect().IsSqlite() ? 3 : 0).toString()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const BenchDatabase database =
        BenchDatabase::FromArguments(args,
                                     "bench_loadorders --sqlite FILE | --postgres \"CONNINFO\" "
                                     "[--iterations N]");
    const int iterations =
        BenchDatabase::Value(args, QStringLiteral("--iterations"), QStringLiteral("4000")).toInt();
    BenchLines texts;
    auto baze = database.Open(texts);
    const qint64 bills =
        ScratchQuery(*baze, QStringLiteral("SELECT count(*) FROM bill")).Scalar().toLongLong();
    // The table count is also the modulus that picks each round's table below, so it has to be
    // known before the loop.
    const int tables =
        ScratchQuery(*baze, QStringLiteral("SELECT count(*) FROM stolovi")).Scalar().toInt();
    // With zero tables the round-robin below would divide by zero, so the run stops here with exit
    // code 2.
    if (tables == 0) {
        std::fprintf(stderr, "the database has no tables: fill it with corvena-history first\n");
        return 2;
    }
    std::printf("%s: %lld bills over %d tables\n", qPrintable(database.EngineName()),
                static_cast<long long>(bills), tables);
    // Printed only as context for the two listings: bills with stanje 0, and how many of those
    // also have payed 0.
    const qint64 open =
        ScratchQuery(*baze, QStringLiteral("SELECT count(*) FROM bill WHERE stanje = 0"))
            .Scalar()
            .toLongLong();
    const qint64 unpaid = ScratchQuery(*baze, QStringLiteral("SELECT count(*) FROM bill WHERE "
                                                             "stanje = 0 AND payed = 0"))
                              .Scalar()
                              .toLongLong();
    std::printf("  %lld bills not cleared, %lld of them unpaid\n", static_cast<long long>(open),
                static_cast<long long>(unpaid));
    // Each listing, unpaid only and then all orders, gets its own plan, its own prepared baseline
    // and its own figures. The plan is always printed for table 1.
    for (const bool showAll : {false, true}) {
        PrintPlan(*baze, showAll, 1);
        std::unique_ptr<SqliteLoadOrders> sqliteLoad;
        std::unique_ptr<PostgresLoadOrders> postgresLoad;
        if (baze->Dialect().IsSqlite()) {
            sqliteLoad = std::make_unique<SqliteLoadOrders>(
                database.Config().sqliteFile.toStdString(),
                PaymentStore::LoadOrdersSql(showAll).toStdString());
        } else {
            // libpq takes positional parameters, so the named :f_table_id becomes $1. The SQLite
            // baseline gets the text unchanged, since sqlite3 accepts :name parameters.
            postgresLoad = std::make_unique<PostgresLoadOrders>(
                database.Config().postgresOptions.toStdString(),
                PaymentStore::LoadOrdersSql(showAll)
                    .replace(QStringLiteral(":f_table_id"), QStringLiteral("$1"))
                    .toStdString());
        }
        // Declared once per listing, so every round refills the same model and vector.
        TSpisakTuraZaStoModel list;
        std::vector<BenchOrderRow> rows;
        LatencyStats stats;
        LatencyStats baseline;
        qint64 listed = 0;
        qint64 baselineListed = 0;
        // Interleaved: each table is listed by both in turn, after one warm-up round.
        for (int i = -tables; i < iterations; ++i) {
            // With 20 tables, i runs from -20: i = -20 gives table 1 and i = -1 gives table 20, so
            // each table is read once untimed. Then i = 0 starts again at table 1.
            const int table = 1 + (i + tables) % tables;
            QElapsedTimer timer;
            timer.start();
            list.LoadOrders(table, showAll, *baze);
            // Kept in whole microseconds, the unit fed to LatencyStats.
            const qint64 core = timer.nsecsElapsed() / 1000;
            timer.restart();
            if (sqliteLoad) {
                sqliteLoad->Load(table, rows);
            } else {
                postgresLoad->Load(table, rows);
            }
            const qint64 least = timer.nsecsElapsed() / 1000;
            if (i >= 0) {
                stats.Add(core);
                baseline.Add(least);
                // The model holds two rows beyond the orders themselves, so 2 is taken off before
                // comparing with the plain rows.
                listed += list.RowCount() - 2;
                baselineListed += static_cast<qint64>(rows.size());
            }
        }
        // The figures are printed only when both ways listed the same number of orders over all
        // timed rounds; otherwise the run ends with exit code 3.
        if (listed != baselineListed) {
            std::fprintf(stderr, "the baseline listed %lld orders, LoadOrders %lld\n",
                         static_cast<long long>(baselineListed), static_cast<long long>(listed));
            return 3;
        }
        // Orders per timed round: the warm-up rounds are not in `listed`.
        std::printf("  %s (%.1f orders listed on average):\n",
                    showAll ? "all orders" : "unpaid only",
                    static_cast<double>(listed) / iterations);
        std::printf("    LoadOrders                    p50 %.3f ms  p99 %.3f ms\n",
                    stats.PercentileMs(50), stats.PercentileMs(99));
        std::printf("    least work (%s) p50 %.3f ms  p99 %.3f ms\n",
                    sqliteLoad ? "sqlite3 C API" : "libpq        ", baseline.PercentileMs(50),
                    baseline.PercentileMs(99));
        // These ratios divide the two series' percentiles; they are not percentiles of per-round
        // ratios.
        std::printf("    LoadOrders / least work: p50 %.2f, p99 %.2f\n",
                    stats.PercentileMs(50) / baseline.PercentileMs(50),
                    stats.PercentileMs(99) / baseline.PercentileMs(99));
    }
    return 0;
}
