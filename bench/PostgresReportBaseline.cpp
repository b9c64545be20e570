/*
 * Runs report statements on PostgreSQL through a libpq connection of its own. Prepare names each
 * statement "report" plus its index, asks the server how many parameters it takes and keeps that
 * count. Read runs the statement with the period's two bounds as text, passing only as many as it
 * declared, and flattens the result row by row into ReportCell values. Number columns are parsed
 * to doubles, other columns are kept as text, and nulls stay default cells.
 */
#include "PostgresReportBaseline.h"

#include <cstdlib>
#include <stdexcept>

namespace corvena {

namespace {

// The type ids of pg_type for the numbers a report returns.
bool IsNumber(Oid type) {
    switch (type) {
        case 20:    // int8
        case 21:    // int2
        case 23:    // int4
        case 700:   // float4
        case 701:   // float8
        case 1700:  // numeric
            return true;
        default:
            return false;
    }
}

}  // namespace

PostgresReportBaseline::PostgresReportBaseline(const std::string& conninfo, std::string from,
                                               std::string end)
    : conn_(PQconnectdb(conninfo.c_str())), from_(std::move(from)), end_(std::move(end)) {
    // The connection is freed here because the destructor does not run when a constructor throws.
    if (PQstatus(conn_) != CONNECTION_OK) {
        const std::string reason = PQerrorMessage(conn_);
        PQfinish(conn_);
        throw std::runtime_error(reason);
    }
}

PostgresReportBaseline::~PostgresReportBaseline() {
    PQfinish(conn_);
}

int PostgresReportBaseline::Prepare(const std::string& sql) {
    // The name follows the count of statements so far, so the first is "report0" and the returned
    // handle equals that index, which Read rebuilds the name from.
    const std::string name = "report" + std::to_string(parameters_.size());
    PGresult* prepared = PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr);
    const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
    PQclear(prepared);
    if (!ok) {
        throw std::runtime_error(PQerrorMessage(conn_));
    }
    // The server reports how many parameters the statement has, 0 for one without the period; Read
    // passes only that many of the two bounds.
    PGresult* described = PQdescribePrepared(conn_, name.c_str());
    parameters_.push_back(PQnparams(described));
    PQclear(described);
    return static_cast<int>(parameters_.size()) - 1;
}

int PostgresReportBaseline::Read(int statement, std::vector<ReportCell>& cells) {
    const std::string name = "report" + std::to_string(statement);
    const char* values[] = {from_.c_str(), end_.c_str()};
    // With a count of 1 only from_ is sent, and with 0 neither is.
    PGresult* result =
        PQexecPrepared(conn_, name.c_str(), parameters_.at(static_cast<size_t>(statement)), values,
                       nullptr, nullptr, 0);
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
        PQclear(result);
        throw std::runtime_error(PQerrorMessage(conn_));
    }
    cells.clear();
    const int rows = PQntuples(result);
    const int columns = PQnfields(result);
    // Each column's type is looked up once and reused for every row.
    std::vector<bool> number(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        number[static_cast<size_t>(c)] = IsNumber(PQftype(result, c));
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // A null leaves the cell at its defaults: not text, number 0.
            ReportCell& cell = cells.emplace_back();
            if (PQgetisnull(result, r, c) != 0) {
                continue;
            }
            const char* value = PQgetvalue(result, r, c);
            if (number[static_cast<size_t>(c)]) {
                cell.number = std::strtod(value, nullptr);
            } else {
                cell.isText = true;
                // The length from PQgetlength is used, so the text is copied exactly.
                cell.text.assign(value, static_cast<size_t>(PQgetlength(result, r, c)));
            }
        }
    }
    PQclear(result);
    return rows;
}

}  // namespace corvena
