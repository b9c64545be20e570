#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <memory>

#include "core/db/ConnectionConfig.h"
#include "core/db/NameList.h"
#include "core/db/SqlBinds.h"
#include "core/db/SqlDialect.h"
#include "core/db/SqliteStatements.h"

class QSqlQuery;

namespace corvena {

class LanguageLines;
class RecordSetModel;

// The station's data module: the connection, its transactions, the prepared-statement
// cache and the generic operations that every entity store is built from.
class Tbaze {
public:
    Tbaze(ConnectionConfig config, const LanguageLines& lines, QString connectionName = {});
    ~Tbaze();
    Tbaze(const Tbaze&) = delete;
    Tbaze& operator=(const Tbaze&) = delete;

    // Opens the connection, as Connect() does; the caller reports a failure and the
    // station goes on without a database.
    void DataModuleCreate();
    // Opens the connection and prepares the schema (a new database gets its delivered
    // contents). Raises DatabaseError, whose text names the database, when it cannot;
    // NotFoundError when there is no database file where one must already exist (a
    // folder named in network mode): nothing was created then.
    void Connect();
    // Finishes every statement, then closes the connection.
    void Disconnect();
    bool IsConnected() const;

    QSqlDatabase Database() const;
    const SqlDialect& Dialect() const { return dialect_; }
    const ConnectionConfig& Config() const { return config_; }
    const LanguageLines& Lines() const { return lines_; }
    QString LineText(int line) const;

    // Existence checks of the save and delete rules; names come from program constants.
    bool RecordExists(const QString& table, const QString& column, int value) const;
    bool ValueExists(const QString& table, const QString& column, const QString& text) const;
    bool ValueExistsElsewhere(const QString& table, const QString& column, int id,
                              const QString& idColumn, const QString& text) const;
    // Appends (name, id) of every row ordered by name; clears nothing.
    void FillNameList(NameList& list, const QString& table, const QString& idColumn,
                      const QString& nameColumn) const;
    // Adds the column over every row of an executed query and moves back to the first row.
    static double SumColumn(QSqlQuery& query, const QString& column);
    // Reloads a list and returns the row that now holds the key of `currentRow`, the first
    // row when that key is gone, -1 when the list is empty.
    static int RefreshKeepingPosition(RecordSetModel& model, int currentRow);
    // Records that the named data changed at this station (the change stamp).
    void TouchChangeStamp(const QString& name) const;

    // Transactions; nested calls join the outer transaction.
    void Begin() const;
    void Commit() const;
    void Rollback() const;
    bool InTransaction() const { return transactionDepth_ > 0; }

    // A prepared statement for `sql`, reused while the connection lasts; a statement
    // still in use by an enclosing operation gets a fresh twin. Used through ScratchQuery.
    std::shared_ptr<QSqlQuery> AcquireStatement(const QString& sql) const;

    // A statement run straight on the SQLite connection, reused while the connection lasts;
    // for the hot paths where Qt SQL's own work outweighs the statement. SQLite only.
    SqliteStatements::Statement NativeStatement(const char* sql) const;

    // Refuses identifiers that are not plain names, so that built SQL only ever holds
    // the program's own table and column names.
    static const QString& Identifier(const QString& name);

private:
    // `fresh`: a new SQLite file being built, neither journalled to disk nor synced.
    void Open(bool fresh = false);
    // Builds a missing SQLite database beside its place and links it there whole; where
    // the file system will not, the ordinary open creates it in place.
    void CreateSqliteFile() const;
    void ExecPlain(const QString& sql) const;
    void ExecControl(const QString& sql) const;

    ConnectionConfig config_;
    const LanguageLines& lines_;
    SqlDialect dialect_;
    QString connectionName_;
    mutable int transactionDepth_ = 0;
    mutable QHash<QString, std::shared_ptr<QSqlQuery>> statements_;
    mutable SqliteStatements native_;
};

}  // namespace corvena
