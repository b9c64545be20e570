/*
 * Brings a database's schema up to the number of step scripts compiled in under :/schema. The
 * scripts sorted by name are the steps, their count is the current version, and a stored version N
 * means the first N have run. Prepare checks cheaply first; only when steps are missing does it
 * open a transaction, take the PostgreSQL lock, read the version again, run the missing steps,
 * insert the delivered contents into a new database and store the new version as the single
 * schema_version row.
 */
#include "core/db/SchemaInstaller.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include "core/db/DatabaseError.h"
#include "core/db/DeliveredContents.h"
#include "core/db/ScratchQuery.h"
#include "core/db/Tbaze.h"
#include "core/db/TransactionGuard.h"

namespace corvena {

namespace {

// Name order is step order, so step file names must sort as text in the order they apply.
QStringList StepFiles() {
    QStringList files = QDir(QStringLiteral(":/schema"))
                            .entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (QString& f : files) {
        f.prepend(QStringLiteral(":/schema/"));
    }
    return files;
}

// Whole-line "--" comments are dropped and the text is split at every ';', so step scripts keep
// ';' only as a statement end and comments on lines of their own.
QStringList Statements(const QString& script) {
    QStringList lines;
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        if (!line.trimmed().startsWith(QStringLiteral("--"))) {
            lines << line;
        }
    }
    QStringList statements;
    for (const QString& s : lines.join(QLatin1Char('\n')).split(QLatin1Char(';'))) {
        if (!s.trimmed().isEmpty()) {
            statements << s.trimmed();
        }
    }
    return statements;
}

void RunStep(const Tbaze& baze, const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        throw DatabaseError(QStringLiteral("Missing schema step %1").arg(file));
    }
    // Engine tokens are replaced before splitting, so {POSTGRES} lines are removed or kept first.
    const QString script = baze.Dialect().SchemaText(QString::fromUtf8(f.readAll()));
    for (const QString& statement : Statements(script)) {
        // Each statement fails with the engine's own message as a DatabaseError.
        QSqlQuery q(baze.Database());
        if (!q.exec(statement)) {
            throw DatabaseError(q.lastError());
        }
    }
}

bool HasTable(const Tbaze& baze, const QString& table) {
    const QString sql =
        baze.Dialect().IsSqlite()
            ? QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=:t")
            : QStringLiteral(
                  "SELECT 1 FROM information_schema.tables WHERE "
                  "table_schema=current_schema() AND table_name=:t");
    ScratchQuery q(baze, sql);
    return q.Bind(QStringLiteral(":t"), table).Any();
}

void LockSchema(const Tbaze& baze) {
    // Two stations starting on one new database: the second waits, then finds it made.
    if (!baze.Dialect().IsSqlite()) {
        ScratchQuery(baze, QStringLiteral("SELECT pg_advisory_xact_lock(727274)")).Exec();
    }
}

}  // namespace

int SchemaInstaller::CurrentVersion() {
    return static_cast<int>(StepFiles().size());
}

int SchemaInstaller::StoredVersion(const Tbaze& baze) {
    if (!HasTable(baze, QStringLiteral("schema_version"))) {
        // Without schema_version, an employees table counts as the first step already run; neither
        // table means an empty database.
        return HasTable(baze, QStringLiteral("employees")) ? 1 : 0;
    }
    return ScratchQuery(baze, QStringLiteral("SELECT max(version) FROM schema_version"))
        .Scalar()
        .toInt();
}

void SchemaInstaller::Prepare(const Tbaze& baze) {
    const QStringList steps = StepFiles();
    // Example: five step files and a stored 5 return here; a stored 3 goes on to run the last two.
    if (StoredVersion(baze) >= steps.size()) {
        return;  // the common case: one cheap read
    }
    TransactionGuard transaction(baze);
    LockSchema(baze);
    // Read again under the lock: another station may have finished the steps while this one
    // waited.
    const int stored = StoredVersion(baze);
    // The citext extension is needed before the first step on PostgreSQL.
    if (stored == 0 && !baze.Dialect().IsSqlite()) {
        QSqlQuery q(baze.Database());
        if (!q.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"))) {
            throw DatabaseError(q.lastError());
        }
    }
    // Example: stored 2 of 5 runs the files at indexes 2, 3 and 4.
    for (int step = stored; step < steps.size(); ++step) {
        RunStep(baze, steps.at(step));
    }
    if (stored == 0) {
        DeliveredContents::Insert(baze);
    }
    ScratchQuery(baze, QStringLiteral("DELETE FROM schema_version")).Exec();
    ScratchQuery(baze, QStringLiteral("INSERT INTO schema_version (version) VALUES (:v)"))
        .Bind(QStringLiteral(":v"), static_cast<int>(steps.size()))
        .Exec();
    transaction.Commit();
}

}  // namespace corvena
