#pragma once

struct sqlite3;
class QSqlDatabase;

namespace corvena {

// What a station adds to its SQLite connection, on the handle of Qt's own driver (the
// Qt plugin links the system SQLite library that core links too): short busy waits, and
// upper() and lower() that know every letter, not only ASCII ("š" and "Š" match in
// filters).
namespace SqliteExtensions {
// The connection's sqlite3 handle; null when it is not an open SQLite connection.
sqlite3* Handle(const QSqlDatabase& db);
// Does nothing when the connection is not SQLite: SQLite's own waiting and functions stay
// in force.
void Install(const QSqlDatabase& db, const int* busyTimeoutMs);
}  // namespace SqliteExtensions

}  // namespace corvena
