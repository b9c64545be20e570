#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "BenchOrder.h"

namespace corvena {

// The least work of a save on SQLite: the sqlite3 C API on its own connection, statements
// prepared once. One read of the order's recipes and stock, the summed need checked per
// warehouse item, then in one write transaction the bill, one multi-row insert of its
// lines and one relative update per warehouse item in ascending key order.
class SqliteSave {
public:
    // `journalMode` and `synchronous` as the station's connection has them.
    SqliteSave(const std::string& file, const std::string& journalMode,
               const std::string& synchronous, int lines);
    ~SqliteSave();
    SqliteSave(const SqliteSave&) = delete;
    SqliteSave& operator=(const SqliteSave&) = delete;

    // The new bill's key; -1 on a shortage. Throws std::runtime_error on a database error.
    long long Save(const std::vector<BenchOrderLine>& lines, int table, int employee);

private:
    void Exec(const char* sql);
    sqlite3_stmt* Prepare(const std::string& sql);
    void Step(sqlite3_stmt* statement);

    sqlite3* db_ = nullptr;
    int lines_;
    sqlite3_stmt* read_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* bill_ = nullptr;
    sqlite3_stmt* billLines_ = nullptr;
    sqlite3_stmt* stock_ = nullptr;
};

}  // namespace corvena
