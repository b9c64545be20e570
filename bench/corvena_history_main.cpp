// corvena-history: fills a new database with a restaurant's history (demo data, and the
// data of the benchmarks).
#include <QCoreApplication>
#include <cstdio>

#include "BenchDatabase.h"
#include "BenchLines.h"
#include "HistoryGenerator.h"
#include "core/common/UserError.h"
#include "core/db/Tbaze.h"

using namespace corvena;

// Parses the arguments, fills the database through HistoryGenerator and prints the counts and the
// row rate. Bad arguments or --help return 1 after the usage text; a UserError returns 2.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    BenchDatabase database;
    QString error;
    if (args.contains(QStringLiteral("--help")) || !database.Parse(args, &error)) {
        std::fprintf(stderr,
                     "usage: corvena-history --sqlite FILE | --postgres \"CONNINFO\" "
                     "[--bills N] [--seed S] [--end YYYY-MM-DD] [--open-per-mille N] "
                     "[--warehouse-entries N]\n%s\n",
                     qPrintable(error));
        return 1;
    }
    HistoryGenerator::Options options;
    options.bills =
        BenchDatabase::Value(args, QStringLiteral("--bills"), QStringLiteral("2000")).toInt();
    options.seed =
        BenchDatabase::Value(args, QStringLiteral("--seed"), QStringLiteral("1")).toUInt();
    // --end has no default, so when it is absent an invalid QDate is passed to the generator as
    // is.
    options.endDate =
        QDate::fromString(BenchDatabase::Value(args, QStringLiteral("--end")), Qt::ISODate);
    options.warehouseEntries =
        BenchDatabase::Value(args, QStringLiteral("--warehouse-entries"), QStringLiteral("0"))
            .toInt();
    // The share of open bills is given in thousandths.
    options.openPerMille =
        BenchDatabase::Value(args, QStringLiteral("--open-per-mille"), QStringLiteral("0")).toInt();
    BenchLines lines;
    auto baze = database.Open(lines);
    try {
        const HistoryGenerator::Report report = HistoryGenerator(*baze, options).Generate();
        // Clamped to 1 ms so the rate never divides by zero: a run of 0 ms counts as 0.001 s.
        const double seconds = std::max<qint64>(1, report.milliseconds) / 1000.0;
        std::printf("%s: %lld bills, %lld bill lines, %lld rows in %.1f s (%.0f rows/s)\n",
                    qPrintable(database.EngineName()), static_cast<long long>(report.bills),
                    static_cast<long long>(report.billLines), static_cast<long long>(report.rows),
                    seconds, report.rows / seconds);
    } catch (const UserError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Text()));
        return 2;
    }
    return 0;
}
