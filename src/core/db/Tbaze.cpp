/*
 * Owns one named Qt SQL connection to SQLite or PostgreSQL and the helpers the core runs its SQL
 * through. Connect opens it, first building a missing SQLite file through a second Tbaze on a
 * temporary file, and lets SchemaInstaller prepare the schema; Open applies the journal, busy and
 * time-zone settings of each engine. Queries go through ScratchQuery, the cached QSqlQuery objects
 * of AcquireStatement or the raw statements of NativeStatement, and Disconnect releases both
 * caches before closing. Begin, Commit and Rollback share one depth counter, so nested calls form
 * a single transaction.
 */
#include "core/db/Tbaze.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimeZone>
#include <QUuid>

#include <fcntl.h>
#include <unistd.h>

#include "core/common/NotFoundError.h"
#include "core/db/DatabaseError.h"
#include "core/db/RecordSetModel.h"
#include "core/db/SchemaInstaller.h"
#include "core/db/ScratchQuery.h"
#include "core/db/SqliteExtensions.h"
#include "core/db/TickCount.h"
#include "core/language/LanguageLines.h"

namespace corvena {

// An empty name gets a UUID-based one, so two Tbaze objects, such as the one CreateSqliteFile
// builds, never share a Qt connection.
Tbaze::Tbaze(ConnectionConfig config, const LanguageLines& lines, QString connectionName)
    : config_(std::move(config)),
      lines_(lines),
      dialect_(config_.engine),
      connectionName_(connectionName.isEmpty()
                          ? QStringLiteral("corvena-") + QUuid::createUuid().toString()
                          : std::move(connectionName)) {}

Tbaze::~Tbaze() {
    // Disconnect's own QSqlDatabase copy is gone before removeDatabase, which Qt expects when it
    // drops a connection.
    Disconnect();
    QSqlDatabase::removeDatabase(connectionName_);
}

void Tbaze::DataModuleCreate() {
    Connect();
}

void Tbaze::Connect() {
    // A missing file with createWhenMissing false raises NotFoundError naming the file and its
    // folder; with it true the file is built before opening.
    if (config_.engine == DatabaseEngine::Sqlite && !config_.createWhenMissing &&
        !QFileInfo::exists(config_.sqliteFile)) {
        throw NotFoundError(
            QStringLiteral("There is no database (%1) in the folder %2")
                .arg(QFileInfo(config_.sqliteFile).fileName(),
                     QDir::toNativeSeparators(QFileInfo(config_.sqliteFile).absolutePath())));
    }
    if (config_.engine == DatabaseEngine::Sqlite && !QFileInfo::exists(config_.sqliteFile)) {
        CreateSqliteFile();
    }
    try {
        Open();
        SchemaInstaller::Prepare(*this);
    } catch (const UserError& error) {
        Disconnect();
        // The engine's text alone does not say which database it could not open.
        throw DatabaseError(QStringLiteral("Cannot open the database %1: %2")
                                .arg(config_.Description(), config_.HidePassword(error.Text())));
    }
}

void Tbaze::CreateSqliteFile() const {
    // Made in place, the new schema would be journalled and synced four times over. Made
    // beside it without a journal on disk, synced once and then linked under its name, a
    // crash leaves either no database or a whole one; when another station linked its
    // own first, that one is kept.
    const QFileInfo target(config_.sqliteFile);
    // The temporary name is a sibling of the target with a random suffix, so it lies on the same
    // file system, which link needs.
    ConnectionConfig fresh = config_;
    fresh.sqliteFile =
        config_.sqliteFile + QStringLiteral(".new-") + QUuid::createUuid().toString(QUuid::Id128);
    const auto removeFresh = [&fresh] {
        for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"),
                                      QStringLiteral("-shm")}) {
            QFile::remove(fresh.sqliteFile + suffix);
        }
    };
    try {
        // building is destroyed at the end of the try block, closing its connection before the
        // file is synced and linked.
        Tbaze building(fresh, lines_);
        building.Open(true);
        SchemaInstaller::Prepare(building);
        // Journal mode WAL is recorded in the database file itself, so a local file comes into
        // place already in WAL mode.
        if (!config_.sharedFolder) {
            building.ExecPlain(QStringLiteral("PRAGMA journal_mode=WAL"));
        }
    } catch (const std::exception&) {
        // A failed build is discarded quietly; Connect goes on to Open the target path as it
        // stands.
        removeFresh();
        return;
    }
    const QByteArray from = QFile::encodeName(fresh.sqliteFile);
    const QByteArray to = QFile::encodeName(config_.sqliteFile);
    const int file = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = file >= 0 && ::fsync(file) == 0;
    if (file >= 0) {
        ::close(file);
    }
    // A link fails when the name is taken: another station made the database first.
    const bool linked = synced && ::link(from.constData(), to.constData()) == 0;
    // After a successful link the database also has the target's name, so removing the temporary
    // name leaves it in place.
    removeFresh();
    if (linked) {
        // Syncing the folder makes the new directory entry last through a crash, not only the
        // file's contents.
        const int folder = ::open(QFile::encodeName(target.absolutePath()).constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }
}

void Tbaze::Open(bool fresh) {
    QSqlDatabase db = QSqlDatabase::contains(connectionName_)
                          ? QSqlDatabase::database(connectionName_, false)
                          : QSqlDatabase::addDatabase(config_.engine == DatabaseEngine::Sqlite
                                                          ? QStringLiteral("QSQLITE")
                                                          : QStringLiteral("QPSQL"),
                                                      connectionName_);
    if (!db.isValid()) {
        throw DatabaseError(QStringLiteral("The database driver is not installed."));
    }
    if (config_.engine == DatabaseEngine::Sqlite) {
        db.setDatabaseName(config_.sqliteFile);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(config_.busyTimeoutMs));
    } else {
        db.setConnectOptions(config_.postgresOptions);
    }
    if (!db.open()) {
        const QSqlError error = db.lastError();
        throw DatabaseError(error.text().isEmpty() ? QStringLiteral("Cannot open the database.")
                                                   : error.text());
    }
    if (config_.engine == DatabaseEngine::Sqlite) {
        // SQLite keeps one busy handler per connection, so this replaces the waiting set by
        // QSQLITE_BUSY_TIMEOUT; the handler reads busyTimeoutMs through this pointer on every
        // wait, so it must live as long as the connection, which a member does.
        SqliteExtensions::Install(db, &config_.busyTimeoutMs);
        if (fresh) {
            // Nobody else sees this file until it is whole and synced.
            ExecPlain(QStringLiteral("PRAGMA synchronous=OFF"));
            ExecPlain(QStringLiteral("PRAGMA journal_mode=MEMORY"));
        } else {
            // A rollback journal works on a shared folder; WAL needs shared memory on one
            // host.
            ExecPlain(config_.sharedFolder ? QStringLiteral("PRAGMA journal_mode=DELETE")
                                           : QStringLiteral("PRAGMA journal_mode=WAL"));
        }
        // The file may not be a database at all; this read tells at once.
        ExecPlain(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } else {
        // Timestamps are stored without a zone: every station reads them in its own.
        const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
        if (!zone.isEmpty()) {
            // A zone id containing a quote would break the quoted literal, so UTC is set instead;
            // an empty id leaves the server's zone.
            ExecPlain(QStringLiteral("SET TIME ZONE '%1'")
                          .arg(zone.contains(QLatin1Char('\'')) ? QStringLiteral("UTC") : zone));
        }
    }
}

void Tbaze::Disconnect() {
    // Finalised first: SQLite does not close a connection with statements left open.
    native_.Clear();
    for (const auto& statement : std::as_const(statements_)) {
        statement->finish();
    }
    statements_.clear();
    // Closing the connection ends any open transaction, so the depth starts again from zero.
    transactionDepth_ = 0;
    if (QSqlDatabase::contains(connectionName_)) {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        db.close();
    }
}

bool Tbaze::IsConnected() const {
    return QSqlDatabase::contains(connectionName_) &&
           QSqlDatabase::database(connectionName_, false).isOpen();
}

QSqlDatabase Tbaze::Database() const {
    return QSqlDatabase::database(connectionName_, false);
}

QString Tbaze::LineText(int line) const {
    return lines_.Line(line);
}

void Tbaze::ExecPlain(const QString& sql) const {
    QSqlQuery query(Database());
    if (!query.exec(sql)) {
        throw DatabaseError(query.lastError());
    }
}

void Tbaze::ExecControl(const QString& sql) const {
    // SQLite prepares transaction control like any statement, so it is prepared once;
    // PostgreSQL cannot prepare it.
    if (dialect_.IsSqlite()) {
        // SqliteStatements copies the text into its std::string key, so the temporary QByteArray
        // may end after the call.
        NativeStatement(sql.toUtf8().constData()).Run();
    } else {
        ExecPlain(sql);
    }
}

// Table and column names cannot be bound as parameters, so each name spliced into SQL here must be
// a plain identifier: "grupe" and "group_id" pass, "a b" and "1x" raise DatabaseError.
const QString& Tbaze::Identifier(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch()) {
        throw DatabaseError(QStringLiteral("Not a table or column name: %1").arg(name));
    }
    return name;
}

bool Tbaze::RecordExists(const QString& table, const QString& column, int value) const {
    ScratchQuery q(*this, QStringLiteral("SELECT 1 FROM %1 WHERE %2=:value")
                              .arg(Identifier(table), Identifier(column)));
    return q.Bind(QStringLiteral(":value"), value).Any();
}

bool Tbaze::ValueExists(const QString& table, const QString& column, const QString& text) const {
    // The text is trimmed and upper-cased and the column goes through the dialect's FoldedName, so
    // " pivo " is looked up as "PIVO".
    ScratchQuery q(*this, QStringLiteral("SELECT 1 FROM %1 WHERE %2=:value")
                              .arg(Identifier(table), dialect_.FoldedName(Identifier(column))));
    return q.Bind(QStringLiteral(":value"), text.trimmed().toUpper()).Any();
}

bool Tbaze::ValueExistsElsewhere(const QString& table, const QString& column, int id,
                                 const QString& idColumn, const QString& text) const {
    // The same look-up as ValueExists, but the row whose idColumn equals id is left out, so a row
    // may keep its own name while it is edited.
    ScratchQuery q(*this, QStringLiteral("SELECT 1 FROM %1 WHERE %2=:value AND %3<>:columnValue")
                              .arg(Identifier(table), dialect_.FoldedName(Identifier(column)),
                                   Identifier(idColumn)));
    q.Bind(QStringLiteral(":value"), text.trimmed().toUpper());
    return q.Bind(QStringLiteral(":columnValue"), id).Any();
}

void Tbaze::FillNameList(NameList& list, const QString& table, const QString& idColumn,
                         const QString& nameColumn) const {
    ScratchQuery q(*this,
                   QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2")
                       .arg(Identifier(idColumn), Identifier(nameColumn), Identifier(table)));
    // Rows are appended to whatever the list already holds, in name order, each as its name with
    // the id column read as an int.
    q.Exec();
    while (q.Next()) {
        list.append(NameId{q.Value(1).toString(), q.Value(0).toInt()});
    }
}

// Adds up every row from the first, then goes back to the first row, so the query must not be
// forward-only; an inactive or empty query gives 0, and a column missing from the record gives
// index -1, whose values read as 0. Example: amounts 2.5 and 3 give 5.5.
double Tbaze::SumColumn(QSqlQuery& query, const QString& column) {
    double sum = 0.0;
    if (!query.isActive() || !query.first()) {
        return sum;
    }
    const int index = query.record().indexOf(column);
    do {
        sum += query.value(index).toDouble();
    } while (query.next());
    query.first();
    return sum;
}

int Tbaze::RefreshKeepingPosition(RecordSetModel& model, int currentRow) {
    // The key is read before the reload; afterwards the row with that key is found again, falling
    // back to row 0 when it is gone or had no key, and -1 when the reload is empty.
    const QVariant key = model.KeyAt(currentRow);
    model.Reload();
    if (model.rowCount() == 0) {
        return -1;
    }
    const int row = key.isValid() ? model.RowOfKey(key) : -1;
    return row >= 0 ? row : 0;
}

void Tbaze::TouchChangeStamp(const QString& name) const {
    // Stations compare stamps for equality only, so a new stamp must differ from the
    // stored one even when two changes fall into the same millisecond.
    const int tick = TickCount::Now();
    // Example: stored 1000 with tick 1000 writes 1001; stored 999 with tick 1000 writes 1000. At
    // INT_MAX the bumped value wraps to INT_MIN without signed overflow.
    ScratchQuery q(*this, QStringLiteral("UPDATE tabele SET milisecond = CASE WHEN milisecond = "
                                         "CAST(:m1 AS INTEGER) THEN CAST(:m2 AS INTEGER) ELSE "
                                         "CAST(:m3 AS INTEGER) END WHERE ime=:ime"));
    q.Bind(QStringLiteral(":m1"), tick);
    q.Bind(QStringLiteral(":m2"), tick == INT_MAX ? INT_MIN : tick + 1);
    q.Bind(QStringLiteral(":m3"), tick);
    q.Bind(QStringLiteral(":ime"), name.toUpper()).Exec();
}

void Tbaze::Begin() const {
    // Only the outermost Begin sends BeginWrite; a failure there resets the depth so the next
    // Begin tries again.
    if (transactionDepth_++ == 0) {
        try {
            ExecControl(dialect_.BeginWrite());
        } catch (...) {
            transactionDepth_ = 0;
            throw;
        }
    }
}

void Tbaze::Commit() const {
    if (transactionDepth_ == 0) {
        // An inner part of this transaction failed and rolled everything back.
        throw DatabaseError(QStringLiteral("The transaction was rolled back."));
    }
    // Inner Commits only count down and the outermost one commits; if COMMIT fails the depth is
    // already 0, so the counter agrees with the rollback.
    if (--transactionDepth_ == 0) {
        try {
            ExecControl(QStringLiteral("COMMIT"));
        } catch (...) {
            // A failed commit leaves the transaction open on some engines.
            QSqlQuery(Database()).exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    }
}

void Tbaze::Rollback() const {
    if (transactionDepth_ == 0) {
        return;
    }
    // Any level rolls back the whole transaction and zeroes the depth, which is why a later Commit
    // from an enclosing level raises.
    transactionDepth_ = 0;
    QSqlQuery(Database()).exec(QStringLiteral("ROLLBACK"));
}

SqliteStatements::Statement Tbaze::NativeStatement(const char* sql) const {
    // Attached on first use and again after Disconnect cleared it, so the first native statement
    // after a reconnect uses the new handle.
    if (!native_.Attached()) {
        native_.Attach(Database());
    }
    return native_.Acquire(sql);
}

std::shared_ptr<QSqlQuery> Tbaze::AcquireStatement(const QString& sql) const {
    const auto found = statements_.constFind(sql);
    // A use count of 1 means only the map holds the query, so it is free; otherwise a fresh query
    // is prepared for this use, not cached, and freed with its last shared_ptr.
    if (found != statements_.cend() && found.value().use_count() == 1) {
        return found.value();
    }
    auto statement = std::make_shared<QSqlQuery>(Database());
    statement->setForwardOnly(true);
    if (!statement->prepare(sql)) {
        throw DatabaseError(statement->lastError());
    }
    if (found == statements_.cend()) {
        statements_.insert(sql, statement);
    }
    return statement;
}

}  // namespace corvena
