/*
 * Turns a tool's command line into a database connection. Parse, or FromArguments wrapping it,
 * stores exactly one of --sqlite or --postgres as a ConnectionConfig in config_, and Open later
 * builds and connects a Tbaze from that config. Command-line errors end the process with exit code
 * 1 and connection errors with exit code 2, so callers get either a usable value or no return at
 * all. BusiestMonth is a separate helper that asks an already connected database which calendar
 * month holds the most bills.
 */
#include "BenchDatabase.h"

#include <cstdio>
#include <cstdlib>

#include "core/common/UserError.h"
#include "core/db/ScratchQuery.h"
#include "core/db/Tbaze.h"
#include "core/reports/ReportPeriod.h"

namespace corvena {

QString BenchDatabase::Value(const QStringList& arguments, const QString& option,
                             const QString& fallback) {
    // Only the first occurrence of the option counts. An option given as the last argument has no
    // value after it, so {"--sqlite"} yields the fallback.
    const qsizetype at = arguments.indexOf(option);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : fallback;
}

bool BenchDatabase::Parse(const QStringList& arguments, QString* error) {
    const QString file = Value(arguments, QStringLiteral("--sqlite"));
    const QString conninfo = Value(arguments, QStringLiteral("--postgres"));
    // Equal emptiness means both options were given or neither was; exactly one must be present to
    // pass.
    if (file.isEmpty() == conninfo.isEmpty()) {
        *error = QStringLiteral("name one database: --sqlite FILE or --postgres \"CONNINFO\"");
        return false;
    }
    // A local file: the station's own journal (WAL) and SQLite's default durability.
    config_ = file.isEmpty()
                  ? ConnectionConfig::Postgres(conninfo)
                  : ConnectionConfig::Sqlite(file, arguments.contains(QStringLiteral("--shared")));
    return true;
}

BenchDatabase BenchDatabase::FromArguments(const QStringList& arguments, const char* usage) {
    BenchDatabase database;
    QString error;
    if (!database.Parse(arguments, &error)) {
        std::fprintf(stderr, "usage: %s\n%s\n", usage, qPrintable(error));
        std::exit(1);
    }
    return database;
}

ReportPeriod BenchDatabase::BusiestMonth(const Tbaze& baze) {
    // Bills are grouped by the first seven characters of their entry date as text, the YYYY-MM
    // prefix, and the group with the highest count wins.
    const QString month =
        ScratchQuery(baze, QStringLiteral("SELECT substr(CAST(date_enter AS TEXT), 1, 7) AS m "
                                          "FROM bill GROUP BY m ORDER BY count(*) DESC LIMIT 1"))
            .Scalar()
            .toString();
    // Appending "-01" turns the month into an ISO date. The period runs from that day's midnight
    // to 23:59:59 on the month's last day, found by stepping one month ahead and one day back.
    const QDate first = QDate::fromString(month + QStringLiteral("-01"), Qt::ISODate);
    return {QDateTime(first, QTime(0, 0)),
            QDateTime(first.addMonths(1).addDays(-1), QTime(23, 59, 59))};
}

QString BenchDatabase::EngineName() const {
    return config_.engine == DatabaseEngine::Sqlite ? QStringLiteral("sqlite")
                                                    : QStringLiteral("postgres");
}

std::unique_ptr<Tbaze> BenchDatabase::Open(const LanguageLines& lines) const {
    auto baze = std::make_unique<Tbaze>(config_, lines);
    try {
        // Connect reports failure as UserError, which is turned into a message and exit code 2
        // here instead of propagating to the benchmark.
        baze->Connect();
    } catch (const UserError& error) {
        std::fprintf(stderr, "cannot open the database: %s\n", qPrintable(error.Text()));
        std::exit(2);
    }
    return baze;
}

}  // namespace corvena
