#pragma once

#include <libpq-fe.h>

#include <string>
#include <vector>

#include "BenchOrderRow.h"

namespace corvena {

// The least work of listing a table's orders on PostgreSQL: libpq on its own connection,
// the station's statement prepared once (one round trip a load), rows into plain values.
class PostgresLoadOrders {
public:
    // `sql` with its one parameter written as $1.
    PostgresLoadOrders(const std::string& conninfo, const std::string& sql);
    ~PostgresLoadOrders();
    PostgresLoadOrders(const PostgresLoadOrders&) = delete;
    PostgresLoadOrders& operator=(const PostgresLoadOrders&) = delete;

    void Load(int table, std::vector<BenchOrderRow>& rows);

private:
    PGconn* conn_ = nullptr;
};

}  // namespace corvena
