/*
 * Lists one table's orders from a SQLite file opened read-only. The constructor opens the file and
 * prepares the statement once as persistent. Load binds the table number to the first parameter,
 * steps every row into a BenchOrderRow, and resets the statement for the next call. Failures to
 * open, prepare or step throw with SQLite's message.
 */
#include "SqliteLoadOrders.h"

#include <stdexcept>

namespace corvena {

namespace {

// A null column gives an empty string. The byte count is read after the text, so it measures that
// text.
std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    return text != nullptr
               ? std::string(reinterpret_cast<const char*>(text),
                             static_cast<size_t>(sqlite3_column_bytes(statement, column)))
               : std::string();
}

}  // namespace

SqliteLoadOrders::SqliteLoadOrders(const std::string& file, const std::string& sql) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) !=
            SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db_));
    }
}

SqliteLoadOrders::~SqliteLoadOrders() {
    sqlite3_finalize(statement_);
    sqlite3_close(db_);
}

void SqliteLoadOrders::Load(int table, std::vector<BenchOrderRow>& rows) {
    rows.clear();
    // A binding lasts across resets, so each call replaces the previous table number.
    sqlite3_bind_int(statement_, 1, table);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement_)) == SQLITE_ROW) {
        // Columns 1, 3, 2, 4 and 0 fill BenchOrderRow in that order, the same layout the
        // PostgreSQL loader reads.
        rows.push_back(BenchOrderRow{
            sqlite3_column_int64(statement_, 1), sqlite3_column_int(statement_, 3),
            sqlite3_column_double(statement_, 2), Text(statement_, 4), Text(statement_, 0)});
    }
    // The reset comes before the error check, so the statement can be reused even after a failed
    // step.
    sqlite3_reset(statement_);
    if (rc != SQLITE_DONE) {
        throw std::runtime_error(sqlite3_errmsg(db_));
    }
}

}  // namespace corvena
