/*
 * Buffers rows in pending_ and writes them as multi-row INSERT statements. Add sends a batch
 * whenever rowsPerStatement_ rows are waiting, reusing one statement prepared on first need, and
 * Flush sends the remainder with a statement sized to it. Prepare builds and prepares the SQL, Run
 * binds the buffered values by running position and executes, and rows_ counts what was written.
 * After the last Add a Flush is needed, or up to rowsPerStatement_ - 1 rows stay unwritten.
 */
#include "BulkInsert.h"

#include <QSqlError>

#include "core/db/DatabaseError.h"
#include "core/db/Tbaze.h"

namespace corvena {

BulkInsert::BulkInsert(const Tbaze& baze, const QString& table, const QStringList& columns,
                       int rowsPerStatement)
    : baze_(baze), table_(table), columns_(columns), rowsPerStatement_(rowsPerStatement) {
    pending_.reserve(rowsPerStatement_);
}

BulkInsert::~BulkInsert() = default;

std::unique_ptr<QSqlQuery> BulkInsert::Prepare(int rowCount) const {
    QStringList rows;
    // Placeholders are numbered across all rows, so two columns and three rows give :p0 through
    // :p5, the same order in which Run binds by position.
    int holder = 0;
    for (int r = 0; r < rowCount; ++r) {
        QStringList values;
        for (qsizetype c = 0; c < columns_.size(); ++c) {
            values << QStringLiteral(":p%1").arg(holder++);
        }
        rows << QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    QStringList names;
    for (const QString& column : columns_) {
        names << Tbaze::Identifier(column);
    }
    auto query = std::make_unique<QSqlQuery>(baze_.Database());
    if (!query->prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                            .arg(Tbaze::Identifier(table_), names.join(QLatin1Char(',')),
                                 rows.join(QLatin1Char(','))))) {
        // A prepare failure, like an exec failure in Run, surfaces as DatabaseError carrying the
        // driver's error.
        throw DatabaseError(query->lastError());
    }
    return query;
}

void BulkInsert::Run(QSqlQuery& query, int rowCount) {
    int position = 0;
    for (int r = 0; r < rowCount; ++r) {
        for (const QVariant& value : std::as_const(pending_.at(r))) {
            // As ScratchQuery does: a text never set is empty, not NULL.
            const bool nullText =
                value.metaType().id() == QMetaType::QString && value.toString().isNull();
            query.bindValue(position++, nullText ? QVariant(QStringLiteral("")) : value);
        }
    }
    if (!query.exec()) {
        throw DatabaseError(query.lastError());
    }
    // rows_ grows only after a successful exec, so a thrown error leaves the count at the rows
    // already written.
    rows_ += rowCount;
}

void BulkInsert::Add(const QVariantList& row) {
    pending_.append(row);
    // The full-size statement is prepared once and kept in full_; every later full batch only
    // rebinds it.
    if (pending_.size() == rowsPerStatement_) {
        if (!full_) {
            full_ = Prepare(rowsPerStatement_);
        }
        Run(*full_, rowsPerStatement_);
        pending_.clear();
    }
}

void BulkInsert::Flush() {
    if (pending_.isEmpty()) {
        return;
    }
    // The remainder needs its own statement because the placeholder count depends on the row
    // count.
    const auto rest = Prepare(static_cast<int>(pending_.size()));
    Run(*rest, static_cast<int>(pending_.size()));
    pending_.clear();
}

}  // namespace corvena
