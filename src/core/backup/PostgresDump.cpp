/*
 * Copies, checks and restores the PostgreSQL database by running pg_dump and pg_restore as child
 * processes. Run starts a tool with the password in PGPASSWORD and waits for it without limit. It
 * returns the tool's output and, on failure, its stderr with the password hidden. Check inspects
 * an archive's table list and schema version. Restore replays the archive in one transaction while
 * a second SQL connection watches for lock waits.
 */
#include "core/backup/PostgresDump.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "core/common/UserError.h"
#include "core/db/ConnectionConfig.h"
#include "core/db/SchemaInstaller.h"

namespace corvena {

namespace {

struct ToolResult {
    QByteArray out;
    QString error;
};

ToolResult Run(const QString& tool, const QStringList& arguments, const ConnectionConfig* config) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without a config or a password, the environment is passed on unchanged.
    if (config != nullptr && !config->Password().isEmpty()) {
        environment.insert(QStringLiteral("PGPASSWORD"), config->Password());
    }
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    if (!process.waitForStarted()) {
        throw UserError(QStringLiteral("Cannot start %1: %2").arg(tool, process.errorString()));
    }
    // Stdin is closed at once, so a tool that reads it sees end of input.
    process.closeWriteChannel();
    process.waitForFinished(-1);
    ToolResult result;
    result.out = process.readAllStandardOutput();
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // A crash or a nonzero exit sets error; stdout is returned either way.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        result.error = errors.isEmpty() ? QStringLiteral("%1 failed.").arg(tool) : errors;
        if (config != nullptr) {
            result.error = config->HidePassword(result.error);
        }
    }
    return result;
}

QString Target(const ConnectionConfig& config) {
    // The options pass through WithoutPassword before they go on the command line; Run supplies
    // the password through PGPASSWORD.
    return QStringLiteral("--dbname=") + ConnectionConfig::WithoutPassword(config.postgresOptions);
}

}  // namespace

void PostgresDump::Dump(const ConnectionConfig& config, const QString& target) {
    // Custom format with --compress=0 writes an uncompressed archive; --no-owner and --no-acl
    // leave out ownership and grants.
    const ToolResult result =
        Run(QStringLiteral("pg_dump"),
            {QStringLiteral("--format=custom"), QStringLiteral("--compress=0"),
             QStringLiteral("--no-owner"), QStringLiteral("--no-acl"),
             QStringLiteral("--file=") + target, Target(config)},
            &config);
    if (!result.error.isEmpty()) {
        throw UserError(QStringLiteral("Cannot copy the database: %1").arg(result.error));
    }
}

int PostgresDump::Check(const QString& file) {
    const auto refused = [](const QString& reason) {
        return UserError(QStringLiteral("The database in the archive is refused: %1").arg(reason));
    };
    const ToolResult list =
        Run(QStringLiteral("pg_restore"), {QStringLiteral("--list"), file}, nullptr);
    if (!list.error.isEmpty()) {
        throw refused(list.error);
    }
    const QString listing = QString::fromUtf8(list.out);
    // Each of these five tables must appear as a TABLE entry in the listing, or the archive is
    // refused.
    for (const char* table : {"employees", "bill", "bill_data", "tabele", "schema_version"}) {
        const QRegularExpression entry(QStringLiteral(" TABLE \\S+ %1 ").arg(table));
        if (!entry.match(listing).hasMatch()) {
            throw refused(QStringLiteral("it is not a database of this program."));
        }
    }
    // --file=- sends the restore script for schema_version to stdout instead of into a database.
    const ToolResult data =
        Run(QStringLiteral("pg_restore"),
            {QStringLiteral("--data-only"), QStringLiteral("--table=schema_version"),
             QStringLiteral("--file=-"), file},
            nullptr);
    if (!data.error.isEmpty()) {
        throw refused(data.error);
    }
    // COPY ... FROM stdin; then one line per row, ended by "\.".
    int version = 0;
    bool inCopy = false;
    for (const QByteArray& line : data.out.split('\n')) {
        if (line.startsWith("COPY ")) {
            inCopy = true;
        } else if (inCopy && line == "\\.") {
            inCopy = false;
        } else if (inCopy) {
            // The highest row wins; a row that is not a number reads as 0 and cannot raise it, and
            // with no rows version stays 0.
            version = std::max(version, line.trimmed().toInt());
        }
    }
    // An older or equal schema version is allowed and returned to the caller.
    if (version > SchemaInstaller::CurrentVersion()) {
        throw refused(QStringLiteral("it was written by a newer version of the program."));
    }
    return version;
}

void PostgresDump::Restore(const ConnectionConfig& config, const QString& file, int lockTimeoutMs) {
    // The dump sets lock_timeout to 0 for its session, so the wait for other stations'
    // locks is watched from a connection of its own and the restore cancelled when it
    // waits too long; the single transaction then leaves everything as it was.
    const QString application =
        QStringLiteral("corvena-restore-") + QUuid::createUuid().toString(QUuid::Id128);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!config.Password().isEmpty()) {
        environment.insert(QStringLiteral("PGPASSWORD"), config.Password());
    }
    // The random application name lets pg_stat_activity pick out this restore's session, since
    // PGAPPNAME sets it for pg_restore.
    environment.insert(QStringLiteral("PGAPPNAME"), application);
    process.setProcessEnvironment(environment);
    const QString watchName = application + QStringLiteral("-watch");
    bool cancelled = false;
    {
        // Each run gets its own connection name, and that connection is removed before the method
        // leaves on every path.
        QSqlDatabase watch = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), watchName);
        watch.setConnectOptions(config.postgresOptions);
        if (!watch.open()) {
            const QString reason = config.HidePassword(watch.lastError().text());
            // The handle is dropped before removeDatabase, which expects no live QSqlDatabase
            // copies of the connection.
            watch = QSqlDatabase();
            QSqlDatabase::removeDatabase(watchName);
            throw UserError(QStringLiteral("The database was not restored: %1").arg(reason));
        }
        process.start(
            QStringLiteral("pg_restore"),
            {QStringLiteral("--clean"), QStringLiteral("--if-exists"),
             QStringLiteral("--single-transaction"), QStringLiteral("--exit-on-error"),
             QStringLiteral("--no-owner"), QStringLiteral("--no-acl"), Target(config), file});
        if (!process.waitForStarted()) {
            watch.close();
            watch = QSqlDatabase();
            QSqlDatabase::removeDatabase(watchName);
            throw UserError(
                QStringLiteral("Cannot start pg_restore: %1").arg(process.errorString()));
        }
        process.closeWriteChannel();
        QElapsedTimer waiting;
        // Polls every 100 ms while pg_restore runs, asking for a backend of this application that
        // waits on a lock.
        while (process.state() != QProcess::NotRunning && !process.waitForFinished(100)) {
            QSqlQuery blocked(watch);
            blocked.prepare(
                QStringLiteral("SELECT pid FROM pg_stat_activity WHERE application_name = :app AND "
                               "wait_event_type = 'Lock'"));
            blocked.bindValue(QStringLiteral(":app"), application);
            if (!blocked.exec() || !blocked.next()) {
                // With no lock wait at this poll the timer resets, so only an unbroken wait
                // counts.
                waiting.invalidate();
                continue;
            }
            if (!waiting.isValid()) {
                waiting.start();
            } else if (waiting.elapsed() > lockTimeoutMs && !cancelled) {
                // Example: with lockTimeoutMs 5000, the cancel is sent at the first poll after the
                // lock wait has lasted over 5 s, and only once, since cancelled then stays true.
                QSqlQuery cancel(watch);
                cancel.prepare(QStringLiteral("SELECT pg_cancel_backend(:pid)"));
                cancel.bindValue(QStringLiteral(":pid"), blocked.value(0));
                // cancelled becomes true only if the cancel query ran; a failed query lets the
                // next poll try again.
                cancelled = cancel.exec();
            }
        }
        watch.close();
    }
    // The scope has ended, so watch is already destroyed when its connection is removed.
    QSqlDatabase::removeDatabase(watchName);
    // A cancel is reported ahead of pg_restore's own error output.
    if (cancelled) {
        throw UserError(
            QStringLiteral("The database was not restored: other stations are busy with it. "
                           "Try again when they are idle."));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        throw UserError(QStringLiteral("The database was not restored: %1")
                            .arg(config.HidePassword(
                                errors.isEmpty() ? QStringLiteral("pg_restore failed.") : errors)));
    }
}

}  // namespace corvena
