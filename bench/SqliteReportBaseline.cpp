/*
 * Runs report statements on a SQLite file opened read-only. Prepare compiles each statement once,
 * binds the period's bounds to its first two parameters straight away and keeps the statement.
 * Read steps it, flattens every row's cells into ReportCell values, and resets it so the same
 * statement and bindings serve the next call. The destructor finalizes every kept statement before
 * closing the database.
 */
#include "SqliteReportBaseline.h"

#include <stdexcept>

namespace corvena {

SqliteReportBaseline::SqliteReportBaseline(const std::string& file, std::string from,
                                           std::string end)
    : from_(std::move(from)), end_(std::move(end)) {
    // The message is copied before closing, because closing frees the handle that holds it.
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const std::string reason = sqlite3_errmsg(db_);
        sqlite3_close(db_);
        throw std::runtime_error(reason);
    }
}

SqliteReportBaseline::~SqliteReportBaseline() {
    for (sqlite3_stmt* statement : statements_) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(db_);
}

int SqliteReportBaseline::Prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db_));
    }
    // A statement without the period (the fixed salaries) ignores it.
    const int parameters = sqlite3_bind_parameter_count(statement);
    if (parameters >= 1) {
        // With SQLITE_STATIC, SQLite keeps pointers into from_ and end_, so those strings must
        // stay unchanged while the statement lives. Bindings survive sqlite3_reset, so binding
        // once here is enough.
        sqlite3_bind_text(statement, 1, from_.c_str(), static_cast<int>(from_.size()),
                          SQLITE_STATIC);
    }
    if (parameters >= 2) {
        sqlite3_bind_text(statement, 2, end_.c_str(), static_cast<int>(end_.size()), SQLITE_STATIC);
    }
    statements_.push_back(statement);
    return static_cast<int>(statements_.size()) - 1;
}

int SqliteReportBaseline::Read(int statement, std::vector<ReportCell>& cells) {
    sqlite3_stmt* s = statements_.at(static_cast<size_t>(statement));
    cells.clear();
    const int columns = sqlite3_column_count(s);
    int rows = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            ReportCell& cell = cells.emplace_back();
            // The type is checked per cell because SQLite values carry their own type. Integers
            // and reals both become doubles.
            switch (sqlite3_column_type(s, c)) {
                case SQLITE_TEXT:
                    cell.isText = true;
                    cell.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                                     static_cast<size_t>(sqlite3_column_bytes(s, c)));
                    break;
                case SQLITE_NULL:
                    // A null leaves the cell at its defaults: not text, number 0.
                    break;
                default:
                    cell.number = sqlite3_column_double(s, c);
                    break;
            }
        }
        ++rows;
    }
    // Resetting instead of finalizing keeps the statement and its bindings for the next Read.
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) {
        throw std::runtime_error(sqlite3_errmsg(db_));
    }
    return rows;
}

}  // namespace corvena
