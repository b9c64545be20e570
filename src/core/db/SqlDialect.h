#pragma once

#include <QString>

#include "core/db/DatabaseEngine.h"

namespace corvena {

// The few pieces of SQL that differ between the engines. Everything else is written
// once in SQL both engines run.
class SqlDialect {
public:
    explicit SqlDialect(DatabaseEngine engine) : engine_(engine) {}

    DatabaseEngine Engine() const { return engine_; }
    bool IsSqlite() const { return engine_ == DatabaseEngine::Sqlite; }

    // A name column as compared with an upper-cased text: SQLite's NOCASE knows only
    // ASCII letters, so the column is upper-cased by the station's own upper(); CITEXT
    // compares every letter without case already.
    QString FoldedName(const QString& column) const;
    // Text concatenation of two or more expressions.
    QString Concat(const QStringList& parts) const;
    // Starts a transaction that writes: SQLite takes the write lock at once, so that a
    // station waits for the lock (busy time-out) instead of failing on an upgrade.
    QString BeginWrite() const;
    // The calendar day of a date-time column, comparable and groupable on both engines.
    QString DayOf(const QString& column) const;
    // numerator / denominator rounded to two decimals as a floating value; null when the
    // denominator is 0 (imported entries may add up to nothing).
    QString RoundedRatio(const QString& numerator, const QString& denominator) const;
    // Replaces the schema tokens ({KEY}, {NAME}, {TEXT}, {REAL}, {STAMP}); a line that
    // starts with {POSTGRES} is a statement for PostgreSQL only.
    QString SchemaText(QString text) const;

private:
    DatabaseEngine engine_;
};

}  // namespace corvena
