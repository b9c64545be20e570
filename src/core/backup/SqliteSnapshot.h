#pragma once

#include <QString>

namespace corvena {

// SQLite files moved whole through SQLite's online backup API, each on a connection of
// its own: never a copy of a file in use, never a file swapped under an open connection.
namespace SqliteSnapshot {

// Copies the database `liveFile` into the new file `target` as one consistent state
// (with WAL, commits still in the log are in it; writers go on meanwhile). The copy is a
// single file in rollback-journal mode. Raises UserError.
void Take(const QString& liveFile, const QString& target, int busyTimeoutMs);

// Checks that `file` is a sound database of this program not newer than it: it opens,
// passes PRAGMA integrity_check and holds the program's tables. Returns its schema version.
int Check(const QString& file);

// Replaces the contents of the database `liveFile` with those of `source` in one write
// transaction. When the write lock is not had within `busyTimeoutMs`, nothing changes and
// UserError says that other stations are busy.
void CopyInto(const QString& source, const QString& liveFile, int busyTimeoutMs);

}  // namespace SqliteSnapshot

}  // namespace corvena
