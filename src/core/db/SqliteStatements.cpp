/*
 * Wraps raw sqlite3 prepared statements in a per-connection cache keyed by SQL text. Acquire lends
 * out the cached sqlite3_stmt inside a Statement that points at its Entry's inUse flag, and the
 * Statement's destructor resets it and drops the flag, so the next Acquire of the same text reuses
 * it. When the cached statement is already lent out, a twin is prepared and finalised by its own
 * Statement. Attach must come before Acquire, and Clear finalises everything, so no Statement may
 * outlive it.
 */
#include "core/db/SqliteStatements.h"

#include <sqlite3.h>
#include <QSqlDatabase>

#include "core/db/DatabaseError.h"
#include "core/db/SqliteExtensions.h"

namespace corvena {

namespace {

QString Message(sqlite3* db) {
    return QString::fromUtf8(sqlite3_errmsg(db));
}

}  // namespace

SqliteStatements::Statement::Statement(sqlite3* db, sqlite3_stmt* stmt, bool* inUse)
    : db_(db), stmt_(stmt), inUse_(inUse) {}

// A cached statement is reset instead of finalised, so it stays prepared; clearing the binds keeps
// values of one use out of the next, which may bind fewer parameters.
SqliteStatements::Statement::~Statement() {
    if (inUse_ != nullptr) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        *inUse_ = false;
    } else {
        sqlite3_finalize(stmt_);
    }
}

void SqliteStatements::Statement::Fail() const {
    throw DatabaseError(Message(db_));
}

SqliteStatements::Statement& SqliteStatements::Statement::Bind(int index, int value) {
    if (sqlite3_bind_int(stmt_, index, value) != SQLITE_OK) {
        Fail();
    }
    return *this;
}

SqliteStatements::Statement& SqliteStatements::Statement::Bind(int index, double value) {
    if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) {
        Fail();
    }
    return *this;
}

SqliteStatements::Statement& SqliteStatements::Statement::Bind(int index, const QByteArray& utf8) {
    if (sqlite3_bind_text(stmt_, index, utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        Fail();
    }
    return *this;
}

// Only SQLITE_ROW and SQLITE_DONE count as results; anything else, such as SQLITE_BUSY once the
// busy handler gives up, raises through Fail.
bool SqliteStatements::Statement::Next() {
    const int result = sqlite3_step(stmt_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    Fail();
}

void SqliteStatements::Statement::Run() {
    while (Next()) {
    }
}

void SqliteStatements::Statement::Reset() {
    sqlite3_reset(stmt_);
}

bool SqliteStatements::Statement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

int SqliteStatements::Statement::Int(int column) const {
    return sqlite3_column_int(stmt_, column);
}

double SqliteStatements::Statement::Double(int column) const {
    return sqlite3_column_double(stmt_, column);
}

// A NULL column gives a null text pointer and so a null QString; the byte count is read after the
// text call, so it measures the UTF-8 form.
QString SqliteStatements::Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text == nullptr ? QString()
                           : QString::fromUtf8(text, sqlite3_column_bytes(stmt_, column));
}

SqliteStatements::~SqliteStatements() {
    Clear();
}

void SqliteStatements::Clear() {
    for (auto& [sql, entry] : cache_) {
        sqlite3_finalize(entry.stmt);
    }
    cache_.clear();
    db_ = nullptr;
}

void SqliteStatements::Attach(const QSqlDatabase& db) {
    Clear();
    db_ = SqliteExtensions::Handle(db);
    if (db_ == nullptr) {
        throw DatabaseError(QStringLiteral("The database is not an open SQLite connection."));
    }
}

SqliteStatements::Statement SqliteStatements::Acquire(const char* sql) {
    sqlite3* connection = db_;
    if (connection == nullptr) {
        throw DatabaseError(QStringLiteral("The database is not open."));
    }
    // The reference stays valid across later inserts because unordered_map nodes do not move, and
    // the Statement keeps a pointer to this entry's flag.
    Entry& entry = cache_[sql];
    if (entry.stmt != nullptr && !entry.inUse) {
        entry.inUse = true;
        return Statement(connection, entry.stmt, &entry.inUse);
    }
    // True only for a new, empty entry, whose statement is prepared persistent and kept; a twin
    // for an entry in use is prepared without that flag and owned by its Statement alone (null
    // inUse).
    const bool cached = entry.stmt == nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(connection, sql, -1, cached ? SQLITE_PREPARE_PERSISTENT : 0, &stmt,
                           nullptr) != SQLITE_OK) {
        const QString message = Message(connection);
        sqlite3_finalize(stmt);
        // Removes the empty entry that cache_[sql] just inserted, so a text that fails to prepare
        // leaves nothing behind.
        if (cached) {
            cache_.erase(sql);
        }
        throw DatabaseError(message);
    }
    if (!cached) {
        return Statement(connection, stmt, nullptr);
    }
    entry.stmt = stmt;
    entry.inUse = true;
    return Statement(connection, stmt, &entry.inUse);
}

}  // namespace corvena
