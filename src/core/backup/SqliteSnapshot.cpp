/*
 * Moves whole SQLite databases between files through SQLite's online backup API. Every open goes
 * through Connection, which turns open and statement errors into UserError and closes its handle
 * on every path. Copy runs one backup from one connection's main database to another's, and IsBusy
 * sorts its result into lock contention or any other failure. Take copies a live file out to a new
 * single-file snapshot, Check inspects such a file before it is used, and CopyInto writes one back
 * over the live file.
 */
#include "core/backup/SqliteSnapshot.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include "core/common/UserError.h"
#include "core/db/SchemaInstaller.h"

namespace corvena {

namespace {

// One sqlite3 connection, closed on every path.
class Connection {
public:
    // sqlite3_open_v2 can hand back a handle even when it fails, so the message comes from that
    // handle when there is one and from the bare result code otherwise; the handle is closed here
    // because a constructor that throws never runs the destructor.
    Connection(const QString& file, int flags) {
        const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            const QString reason = db_ != nullptr ? QString::fromUtf8(sqlite3_errmsg(db_))
                                                  : QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_close(db_);
            db_ = nullptr;
            throw UserError(QStringLiteral("Cannot open the database %1: %2")
                                .arg(QDir::toNativeSeparators(file), reason));
        }
        // With extended codes on, results such as SQLITE_BUSY_SNAPSHOT (517) arrive instead of
        // plain SQLITE_BUSY (5), which is why IsBusy masks them.
        sqlite3_extended_result_codes(db_, 1);
    }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* Handle() const { return db_; }
    QString Error() const { return QString::fromUtf8(sqlite3_errmsg(db_)); }

    // The first column of every row of `sql`.
    QStringList Column(const char* sql) const {
        // The statement is finalized before the final code is checked, so an error after some rows
        // still frees it.
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
            throw UserError(Error());
        }
        QStringList values;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            values << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) {
            throw UserError(Error());
        }
        return values;
    }

private:
    sqlite3* db_ = nullptr;
};

// Keeps the low byte, the primary code: 517 & 0xff is 5, SQLITE_BUSY. Busy and locked both mean
// another connection holds the database.
bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Copies all of `from` into `to`; returns SQLite's result of the copy.
int Copy(const Connection& from, const Connection& to) {
    // When init fails, its error is recorded on the destination connection, so the code is read
    // from there.
    sqlite3_backup* backup = sqlite3_backup_init(to.Handle(), "main", from.Handle(), "main");
    if (backup == nullptr) {
        return sqlite3_errcode(to.Handle());
    }
    // A page count of -1 copies every page in one step, so a complete copy gives SQLITE_DONE;
    // finish still runs to free the backup and supplies the result then. A failed step, such as
    // SQLITE_BUSY, is reported instead of finish's code.
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    return stepped == SQLITE_DONE ? finished : stepped;
}

}  // namespace

void SqliteSnapshot::Take(const QString& liveFile, const QString& target, int busyTimeoutMs) {
    // Removing any old target makes the copy start from a new, empty file. The inner block closes
    // both connections before Take returns, so the snapshot is complete and released when the
    // caller archives it.
    QFile::remove(target);
    {
        const Connection live(liveFile, SQLITE_OPEN_READWRITE);
        // Lets the backup wait up to busyTimeoutMs for a lock held by other stations instead of
        // failing at once.
        sqlite3_busy_timeout(live.Handle(), busyTimeoutMs);
        const Connection copy(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        const int rc = Copy(live, copy);
        if (rc != SQLITE_OK) {
            const QString reason = IsBusy(rc) ? QStringLiteral("other stations are busy")
                                              : QString::fromUtf8(sqlite3_errstr(rc));
            throw UserError(QStringLiteral("Cannot take a copy of the database %1: %2")
                                .arg(QDir::toNativeSeparators(liveFile), reason));
        }
        // A single file: the archive must not need a log beside it.
        copy.Column("PRAGMA journal_mode=DELETE");
    }
}

int SqliteSnapshot::Check(const QString& file) {
    const Connection db(file, SQLITE_OPEN_READWRITE);
    const auto refused = [&](const QString& reason) {
        return UserError(QStringLiteral("The database in the archive is refused: %1").arg(reason));
    };
    QStringList result;
    try {
        // A file that is not SQLite at all fails here with SQLite's own message, which is passed
        // on as a refusal.
        result = db.Column("PRAGMA integrity_check");
    } catch (const UserError& error) {
        throw refused(error.Text());
    }
    // integrity_check returns the single row "ok" for a sound file and one row per problem
    // otherwise; the problems are joined into the message.
    if (result != QStringList{QStringLiteral("ok")}) {
        throw refused(QStringLiteral("it is damaged (%1).").arg(result.join(QStringLiteral("; "))));
    }
    const QStringList tables = db.Column("SELECT name FROM sqlite_master WHERE type='table'");
    // Each of these table names must be present exactly as spelled; one missing refuses the file.
    for (const char* needed : {"employees", "bill", "bill_data", "tabele", "menu"}) {
        if (!tables.contains(QString::fromLatin1(needed))) {
            throw refused(QStringLiteral("it is not a database of this program."));
        }
    }
    // A file without a schema_version table counts as version 1.
    int version = 1;
    if (tables.contains(QStringLiteral("schema_version"))) {
        const QStringList stored = db.Column("SELECT max(version) FROM schema_version");
        version = stored.isEmpty() ? 1 : stored.first().toInt();
    }
    // Only a version above the one this program installs is refused; older versions are returned
    // to the caller.
    if (version > SchemaInstaller::CurrentVersion()) {
        throw refused(QStringLiteral("it was written by a newer version of the program."));
    }
    return version;
}

void SqliteSnapshot::CopyInto(const QString& source, const QString& liveFile, int busyTimeoutMs) {
    // The source is opened read-only so the extracted copy is not touched, and the live file is
    // created when absent. The busy timeout sits on the live connection, whose write lock the
    // backup must get.
    const Connection from(source, SQLITE_OPEN_READONLY);
    const Connection live(liveFile, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_busy_timeout(live.Handle(), busyTimeoutMs);
    const int rc = Copy(from, live);
    if (IsBusy(rc)) {
        throw UserError(
            QStringLiteral("The database was not restored: other stations are busy with it. "
                           "Try again when they are idle."));
    }
    if (rc != SQLITE_OK) {
        throw UserError(QStringLiteral("The database was not restored: %1")
                            .arg(QString::fromUtf8(sqlite3_errstr(rc))));
    }
}

}  // namespace corvena
