#pragma once

class QSqlDatabase;

namespace corvena {

// What a station adds to its SQLite connection, through the SQLite library the Qt driver
// already loaded (no development files needed to build): short busy waits, and upper()
// and lower() that know every letter, not only ASCII ("š" and "Š" match in filters).
namespace SqliteExtensions {
// Does nothing when the connection is not SQLite or the library cannot be reached:
// SQLite's own waiting and functions stay in force.
void Install(const QSqlDatabase& db, const int* busyTimeoutMs);
}  // namespace SqliteExtensions

}  // namespace corvena
