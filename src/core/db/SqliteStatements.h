#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;
class QSqlDatabase;

namespace corvena {

// Statements run straight on the SQLite connection under Qt SQL, for the few hot paths
// where Qt's own work at every exec (binds through QVariant, a result record rebuilt)
// costs more than the statement. Prepared once per connection; Clear() finalises them
// and must run before the connection closes.
class SqliteStatements {
public:
    // One use of a cached statement; reset when the use ends, so that no statement keeps
    // a read open. Steps raise DatabaseError with the engine's message.
    class Statement {
    public:
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        // Parameters count from 1.
        Statement& Bind(int index, int value);
        Statement& Bind(int index, double value);
        Statement& Bind(int index, const QByteArray& utf8);
        // Steps once: true when a row is there, false when the statement is done.
        bool Next();
        // Steps to the end.
        void Run();
        // Makes the statement ready to run again; the binds stay.
        void Reset();
        // Columns of the current row, counted from 0.
        bool IsNull(int column) const;
        int Int(int column) const;
        double Double(int column) const;
        QString Text(int column) const;

    private:
        friend class SqliteStatements;
        Statement(sqlite3* db, sqlite3_stmt* stmt, bool* inUse);
        [[noreturn]] void Fail() const;

        sqlite3* db_;
        sqlite3_stmt* stmt_;
        bool* inUse_;  // null for a twin that is finalised after its use
    };

    SqliteStatements() = default;
    ~SqliteStatements();
    SqliteStatements(const SqliteStatements&) = delete;
    SqliteStatements& operator=(const SqliteStatements&) = delete;

    // Takes the connection of `db`; raises DatabaseError when its driver is not SQLite.
    void Attach(const QSqlDatabase& db);
    bool Attached() const { return db_ != nullptr; }
    // The statement for `sql` on the attached connection; a statement still in use by an
    // enclosing operation gets a fresh twin. Raises DatabaseError when it does not prepare.
    Statement Acquire(const char* sql);
    // Finalises every statement and forgets the connection.
    void Clear();

private:
    struct Entry {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
    };

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, Entry> cache_;
};

}  // namespace corvena
