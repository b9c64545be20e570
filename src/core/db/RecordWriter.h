#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace corvena {

class Tbaze;

// The column values of one row to write, by column name.
using ColumnValues = QList<QPair<QString, QVariant>>;

// The save and delete rules every entity store follows: uniqueness, references, insert
// with the key the insert created, update guarded by the row stamp.
class RecordWriter {
public:
    explicit RecordWriter(const Tbaze& baze) : baze_(baze) {}

    // Refuses with language line `line` when `text` is taken: by any row for a new record
    // (id NO_ID), by another row otherwise. Letter case and outer blanks do not count.
    void RequireUnique(const QString& table, const QString& column, const QString& text, int id,
                       const QString& idColumn, int line) const;
    // Refuses with language line `line` while a row of `table` names `id` in `column`.
    void RefuseIfReferenced(const QString& table, const QString& column, int id, int line) const;

    // Inserts the row and returns the key this insert created.
    int Insert(const QString& table, const QString& keyColumn, const ColumnValues& values) const;
    // Updates the row if its stamp is still `rememberedStamp`, writing a fresh stamp.
    // Raises EChangedException with line 254 when the row is gone, 255 when it changed.
    void UpdateStamped(const QString& table, const QString& keyColumn, int id, int rememberedStamp,
                       const ColumnValues& values) const;
    // Updates the row without a stamp check; returns the number of rows written.
    int Update(const QString& table, const QString& keyColumn, int id,
               const ColumnValues& values) const;
    // Deletes the rows whose `column` is `id`; returns how many.
    int DeleteWhere(const QString& table, const QString& column, int id) const;

private:
    const Tbaze& baze_;
};

}  // namespace corvena
