#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "BenchOrderRow.h"

namespace corvena {

// The least work of listing a table's orders on SQLite: the sqlite3 C API on its own
// connection, the station's statement prepared once, rows into plain values.
class SqliteLoadOrders {
public:
    SqliteLoadOrders(const std::string& file, const std::string& sql);
    ~SqliteLoadOrders();
    SqliteLoadOrders(const SqliteLoadOrders&) = delete;
    SqliteLoadOrders& operator=(const SqliteLoadOrders&) = delete;

    void Load(int table, std::vector<BenchOrderRow>& rows);

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace corvena
