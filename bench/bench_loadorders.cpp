// bench_loadorders: listing one table's orders in a long history, with the query plans.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

#include "BenchDatabase.h"
#include "BenchLines.h"
#include "LatencyStats.h"
#include "core/bar/PaymentStore.h"
#include "core/bar/TSpisakTuraZaStoModel.h"
#include "core/db/ScratchQuery.h"
#include "core/db/Tbaze.h"

using namespace corvena;

namespace {

void PrintPlan(const Tbaze& baze, bool showAll, int table) {
    // Only an integer id goes into the text, as the plan statement cannot be prepared.
    const QString sql = PaymentStore::LoadOrdersSql(showAll).replace(QStringLiteral(":f_table_id"),
                                                                     QString::number(table));
    QSqlQuery q(baze.Database());
    const QString explain = baze.Dialect().IsSqlite()
                                ? QStringLiteral("EXPLAIN QUERY PLAN ")
                                : QStringLiteral("EXPLAIN (ANALYZE, COSTS OFF) ");
    if (!q.exec(explain + sql)) {
        std::printf("  plan: %s\n", qPrintable(q.lastError().text()));
        return;
    }
    std::printf("  plan (%s):\n", showAll ? "all orders" : "unpaid only");
    while (q.next()) {
        std::printf("    %s\n", qPrintable(q.value(baze.Dialect().IsSqlite() ? 3 : 0).toString()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    BenchDatabase database;
    QString error;
    if (!database.Parse(args, &error)) {
        std::fprintf(stderr,
                     "usage: bench_loadorders --sqlite FILE | --postgres \"CONNINFO\" "
                     "[--iterations N]\n%s\n",
                     qPrintable(error));
        return 1;
    }
    const int iterations =
        BenchDatabase::Value(args, QStringLiteral("--iterations"), QStringLiteral("4000")).toInt();
    BenchLines texts;
    auto baze = database.Open(texts);
    const qint64 bills =
        ScratchQuery(*baze, QStringLiteral("SELECT count(*) FROM bill")).Scalar().toLongLong();
    const int tables =
        ScratchQuery(*baze, QStringLiteral("SELECT count(*) FROM stolovi")).Scalar().toInt();
    if (tables == 0) {
        std::fprintf(stderr, "the database has no tables: fill it with corvena-history first\n");
        return 2;
    }
    std::printf("%s: %lld bills over %d tables\n", qPrintable(database.EngineName()),
                static_cast<long long>(bills), tables);
    for (const bool showAll : {false, true}) {
        PrintPlan(*baze, showAll, 1);
        TSpisakTuraZaStoModel list;
        LatencyStats stats;
        qint64 listed = 0;
        for (int i = -tables; i < iterations; ++i) {  // one warm-up round over the tables
            const int table = 1 + (i + tables) % tables;
            QElapsedTimer timer;
            timer.start();
            list.LoadOrders(table, showAll, *baze);
            if (i >= 0) {
                stats.Add(timer.nsecsElapsed() / 1000);
                listed += list.RowCount() - 2;
            }
        }
        std::printf("  LoadOrders %s: p50 %.3f ms  p99 %.3f ms  (%.1f orders listed on average)\n",
                    showAll ? "all orders " : "unpaid only", stats.PercentileMs(50),
                    stats.PercentileMs(99), static_cast<double>(listed) / iterations);
    }
    return 0;
}
