#pragma once

#include <QString>

#include "core/db/DatabaseEngine.h"

namespace corvena {

struct ProgramFolders;
struct StartupSettings;

// Which database a station opens and how.
struct ConnectionConfig {
    DatabaseEngine engine = DatabaseEngine::Sqlite;
    QString sqliteFile;        // SQLite: the database file
    bool sharedFolder = true;  // SQLite: the file may lie on a shared folder
    QString postgresOptions;   // PostgreSQL: a libpq connection description
    int busyTimeoutMs = 30000;
    // SQLite: a missing file is created with the delivered contents. Off for a folder
    // named in network mode: a share that is not mounted must not get a new database.
    bool createWhenMissing = true;

    static constexpr const char* kDatabaseFile = "cafedb.sqlite";
    static constexpr const char* kConnectFile = "connectString.vl";

    // "connectString.vl" in the database folder selects PostgreSQL (its password comes
    // from the description itself or the user's pgpass file); otherwise the SQLite file
    // lies in `databaseFolder` in network mode and in the database folder otherwise.
    static ConnectionConfig ForStation(const ProgramFolders& folders,
                                       const StartupSettings& settings);
    static ConnectionConfig Sqlite(const QString& file, bool sharedFolder = false);
    static ConnectionConfig Postgres(const QString& options);

    // What messages name: the SQLite file, or the PostgreSQL description without its
    // password.
    QString Description() const;
    // `text` with every password of the PostgreSQL description masked.
    QString HidePassword(const QString& text) const;
    // A libpq description (key=value pairs or a URI) with every password left out.
    static QString WithoutPassword(const QString& options);
    // The password the description itself holds (unquoted), empty when it holds none;
    // for tools that take it from their environment, never from a command line.
    QString Password() const;

    // The description's lines, without blank and '#' comment lines, joined by blanks.
    static QString ReadConnectFile(const QString& path);
};

}  // namespace corvena
