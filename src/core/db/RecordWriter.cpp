/*
 * Builds insert, update and delete statements from a table name, a key column and column values,
 * binds the values as :v0, :v1... in ColumnValues order and runs them through ScratchQuery on one
 * Tbaze. RequireUnique and RefuseIfReferenced throw UserError with the text of the given language
 * line. UpdateStamped writes only when the row's random stamp is still the one remembered at load
 * time, and otherwise tells a deleted row from a changed one.
 */
#include "core/db/RecordWriter.h"

#include <QStringList>

#include "core/common/NoId.h"
#include "core/common/RowStamp.h"
#include "core/db/EChangedException.h"
#include "core/db/ScratchQuery.h"
#include "core/db/Tbaze.h"

namespace corvena {

namespace {

// Example: values {("name", x), ("price", 2)} give "name=:v0, price=:v1", each name written by
// Tbaze::Identifier.
QString SetList(const ColumnValues& values) {
    QStringList parts;
    for (int i = 0; i < values.size(); ++i) {
        parts << QStringLiteral("%1=:v%2").arg(Tbaze::Identifier(values.at(i).first)).arg(i);
    }
    return parts.join(QStringLiteral(", "));
}

// Placeholder numbers follow the value's index, matching SetList and the Insert column list.
void BindValues(ScratchQuery& q, const ColumnValues& values) {
    for (int i = 0; i < values.size(); ++i) {
        q.Bind(QStringLiteral(":v%1").arg(i), values.at(i).second);
    }
}

}  // namespace

void RecordWriter::RequireUnique(const QString& table, const QString& column, const QString& text,
                                 int id, const QString& idColumn, int line) const {
    // A new record (NO_ID) is checked against every row; an existing one excludes its own row,
    // found by idColumn.
    const bool taken = id == NO_ID ? baze_.ValueExists(table, column, text)
                                   : baze_.ValueExistsElsewhere(table, column, id, idColumn, text);
    if (taken) {
        throw UserError(baze_.LineText(line), line);
    }
}

void RecordWriter::RefuseIfReferenced(const QString& table, const QString& column, int id,
                                      int line) const {
    if (baze_.RecordExists(table, column, id)) {
        throw UserError(baze_.LineText(line), line);
    }
}

int RecordWriter::Insert(const QString& table, const QString& keyColumn,
                         const ColumnValues& values) const {
    QStringList columns;
    QStringList holders;
    for (int i = 0; i < values.size(); ++i) {
        columns << Tbaze::Identifier(values.at(i).first);
        holders << QStringLiteral(":v%1").arg(i);
    }
    // RETURNING hands back the key this insert made, with no separate read that could see another
    // station's insert.
    ScratchQuery q(baze_,
                   QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                       .arg(Tbaze::Identifier(table), columns.join(QStringLiteral(", ")),
                            holders.join(QStringLiteral(", ")), Tbaze::Identifier(keyColumn)));
    BindValues(q, values);
    return q.Scalar().toInt();
}

void RecordWriter::UpdateStamped(const QString& table, const QString& keyColumn, int id,
                                 int rememberedStamp, const ColumnValues& values) const {
    ColumnValues stamped = values;
    // The fresh stamp goes last, so the write changes the stamp and every other station's
    // remembered stamp no longer matches.
    stamped.append({QStringLiteral("random"), RandomRowStamp()});
    int written = 0;
    {
        // Both the key and the remembered stamp must match: a row changed since it was loaded is
        // not written.
        ScratchQuery q(baze_, QStringLiteral("UPDATE %1 SET %2 WHERE %3=:id AND random=:stamp")
                                  .arg(Tbaze::Identifier(table), SetList(stamped),
                                       Tbaze::Identifier(keyColumn)));
        BindValues(q, stamped);
        q.Bind(QStringLiteral(":id"), id).Bind(QStringLiteral(":stamp"), rememberedStamp).Exec();
        // The scope finishes the update before the check below runs.
        written = q.RowsAffected();
    }
    if (written > 0) {
        return;
    }
    // No row written: a row still under this key means another station changed it, none means it
    // was deleted.
    ScratchQuery check(baze_, QStringLiteral("SELECT 1 FROM %1 WHERE %2=:id")
                                  .arg(Tbaze::Identifier(table), Tbaze::Identifier(keyColumn)));
    const int line = check.Bind(QStringLiteral(":id"), id).Any() ? EChangedException::kChangedLine
                                                                 : EChangedException::kDeletedLine;
    throw EChangedException(baze_.LineText(line), line);
}

int RecordWriter::Update(const QString& table, const QString& keyColumn, int id,
                         const ColumnValues& values) const {
    ScratchQuery q(
        baze_, QStringLiteral("UPDATE %1 SET %2 WHERE %3=:id")
                   .arg(Tbaze::Identifier(table), SetList(values), Tbaze::Identifier(keyColumn)));
    BindValues(q, values);
    q.Bind(QStringLiteral(":id"), id).Exec();
    // A key with no row writes 0 rows and raises nothing.
    return q.RowsAffected();
}

int RecordWriter::DeleteWhere(const QString& table, const QString& column, int id) const {
    ScratchQuery q(baze_, QStringLiteral("DELETE FROM %1 WHERE %2=:id")
                              .arg(Tbaze::Identifier(table), Tbaze::Identifier(column)));
    q.Bind(QStringLiteral(":id"), id).Exec();
    return q.RowsAffected();
}

}  // namespace corvena
