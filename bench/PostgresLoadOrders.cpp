/*
 * Lists one table's orders on PostgreSQL through a libpq connection of its own. The constructor
 * connects and prepares the given statement once under the name "orders". Load runs it with the
 * table number as its one text parameter and turns every row into a BenchOrderRow. A failed
 * connect, prepare or query throws with the connection's error message.
 */
#include "PostgresLoadOrders.h"

#include <cstdlib>
#include <stdexcept>

namespace corvena {

PostgresLoadOrders::PostgresLoadOrders(const std::string& conninfo, const std::string& sql)
    : conn_(PQconnectdb(conninfo.c_str())) {
    if (PQstatus(conn_) != CONNECTION_OK) {
        throw std::runtime_error(PQerrorMessage(conn_));
    }
    PGresult* prepared = PQprepare(conn_, "orders", sql.c_str(), 0, nullptr);
    const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
    PQclear(prepared);
    if (!ok) {
        throw std::runtime_error(PQerrorMessage(conn_));
    }
}

PostgresLoadOrders::~PostgresLoadOrders() {
    PQfinish(conn_);
}

// `rows` is cleared first, so it is left empty when the query fails.
void PostgresLoadOrders::Load(int table, std::vector<BenchOrderRow>& rows) {
    rows.clear();
    const std::string id = std::to_string(table);
    const char* values[] = {id.c_str()};
    PGresult* result = PQexecPrepared(conn_, "orders", 1, values, nullptr, nullptr, 0);
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
        PQclear(result);
        throw std::runtime_error(PQerrorMessage(conn_));
    }
    for (int r = 0; r < PQntuples(result); ++r) {
        // BenchOrderRow is filled from columns 1, 3, 2, 4 and 0 in that order, so the statement
        // must return at least five columns in that layout. A null reads as empty text and
        // converts to 0.
        rows.push_back(BenchOrderRow{std::atoll(PQgetvalue(result, r, 1)),
                                     std::atoi(PQgetvalue(result, r, 3)),
                                     std::strtod(PQgetvalue(result, r, 2), nullptr),
                                     PQgetvalue(result, r, 4), PQgetvalue(result, r, 0)});
    }
    PQclear(result);
}

}  // namespace corvena
