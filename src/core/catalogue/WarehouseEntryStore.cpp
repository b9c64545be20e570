/*
 * Records goods that arrive in the warehouse and reports stock. SaveEntry and DeleteEntry each
 * change a mag_enter row and the item's mag_count together in one transaction, so the stock moves
 * with its entry, and each stock change writes a fresh random row stamp. The Load methods build
 * SQL for the stock status, the plain stock list and the entries over a span of days. They leave
 * the engine-specific pieces (a rounded ratio, the day of a timestamp) to the SqlDialect.
 */
#include "core/catalogue/WarehouseEntryStore.h"

#include <cmath>

#include "core/catalogue/CatalogueLines.h"
#include "core/common/DayBounds.h"
#include "core/common/RowStamp.h"
#include "core/common/UserError.h"
#include "core/db/ChangeStamps.h"
#include "core/db/EChangedException.h"
#include "core/db/RecordSetModel.h"
#include "core/db/RecordWriter.h"
#include "core/db/ScratchQuery.h"
#include "core/db/SqlValue.h"
#include "core/db/Tbaze.h"
#include "core/db/TransactionGuard.h"

namespace corvena {

namespace {

// Raises or lowers the stock; false when the item is gone.
bool ChangeStock(const Tbaze& baze, int magId, double by) {
    // The increment is done in SQL rather than by writing back a value read earlier, so changes
    // from two stations do not overwrite each other.
    ScratchQuery q(baze, QStringLiteral("UPDATE mag SET mag_count = mag_count + :mc, "
                                        "random=:random WHERE mag_id=:mag_id"));
    q.Bind(QStringLiteral(":mc"), by)
        .Bind(QStringLiteral(":random"), RandomRowStamp())
        .Bind(QStringLiteral(":mag_id"), magId)
        .Exec();
    // No affected row means that no mag row has that id.
    return q.RowsAffected() > 0;
}

QDateTime StartOf(const QDate& day) {
    return DayStart(QDateTime(day, QTime(0, 0)));
}

}  // namespace

int WarehouseEntryStore::SaveEntry(int magId, double quantity, double amount,
                                   const QDateTime& now) const {
    // Quantity must be above 0 and amount at least 0, both finite; for example, a quantity of 0 or
    // an amount of -1 is refused with the not-a-number line.
    if (!std::isfinite(quantity) || quantity <= 0 || !std::isfinite(amount) || amount < 0) {
        throw UserError(baze_.LineText(CatalogueLines::kNotANumber), CatalogueLines::kNotANumber);
    }
    TransactionGuard transaction(baze_);
    // The entry, dated AtNine(now) rather than now, is inserted before the stock changes. If the
    // item is gone, the throw below leaves the transaction uncommitted.
    const int id = RecordWriter(baze_).Insert(
        QStringLiteral("mag_enter"), QStringLiteral("id"),
        {{QStringLiteral("f_mag_id"), magId},
         {QStringLiteral("col"), quantity},
         {QStringLiteral("date_enter"), SqlValue::FromDateTime(AtNine(now))},
         {QStringLiteral("amount"), amount}});
    if (!ChangeStock(baze_, magId, quantity)) {
        throw UserError(baze_.LineText(EChangedException::kDeletedLine),
                        EChangedException::kDeletedLine);
    }
    transaction.Commit();
    return id;
}

bool WarehouseEntryStore::DeleteEntry(int entryId) const {
    TransactionGuard transaction(baze_);
    // RETURNING gives back the deleted row's item and quantity in the same statement, so the stock
    // is undone by exactly what this delete removed.
    ScratchQuery q(baze_,
                   QStringLiteral("DELETE FROM mag_enter WHERE id=:id RETURNING f_mag_id, "
                                  "col"),
                   {{QStringLiteral(":id"), entryId}});
    q.Exec();
    if (!q.Next()) {
        return false;  // another station deleted it: its stock change is done already
    }
    const int magId = q.Value(0).toInt();
    const double quantity = q.Value(1).toDouble();
    // finish() releases the query's result set before the next statement runs on the same
    // connection.
    q.Query().finish();
    // The entry's quantity comes back off the stock: deleting an entry of 5 lowers mag_count by 5.
    ChangeStock(baze_, magId, -quantity);
    transaction.Commit();
    return true;
}

void WarehouseEntryStore::LoadStockStatus(RecordSetModel& model, const StockFilter& filter) const {
    // The LEFT JOIN keeps the items that have no entries since the day, with NULL averageCost and
    // totalAmount. Example: entries of 20 for amount 10 and 20 for amount 50 give 60/40 = 1.5
    // before the dialect rounds it.
    const SqlDialect& dialect = baze_.Dialect();
    // Each item's average once, from the entries since the day (index on f_mag_id,
    // date_enter).
    QString sql =
        QStringLiteral(
            "SELECT m.mag_id AS maf_id, m.mag_name AS mag_name, m.mag_count AS mag_count, "
            "a.averageCost AS averageCost, a.averageCost * m.mag_count AS totalAmount "
            "FROM mag m LEFT JOIN (SELECT e.f_mag_id, %1 AS averageCost FROM mag_enter e "
            "WHERE e.date_enter >= :de GROUP BY e.f_mag_id) a ON a.f_mag_id = m.mag_id")
            .arg(dialect.RoundedRatio(QStringLiteral("SUM(e.amount)"),
                                      QStringLiteral("SUM(e.col)")));
    // :de is always bound, because the subquery uses it even when no WHERE is added.
    SqlBinds binds{{QStringLiteral(":de"), SqlValue::FromDateTime(StartOf(filter.averageFrom))}};
    QStringList conditions;
    // The conditions are joined with AND; with none of them, no WHERE is added at all.
    if (filter.itemId != NO_ID) {
        conditions << QStringLiteral("m.mag_id = :item");
        binds.append({QStringLiteral(":item"), filter.itemId});
    }
    if (filter.lowStock) {
        conditions << QStringLiteral("m.mag_count < :mc");
        binds.append({QStringLiteral(":mc"), filter.limit});
    }
    if (!conditions.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
    // byCount puts the lowest stock first, with ties sorted by name.
    sql += filter.byCount ? QStringLiteral(" ORDER BY m.mag_count ASC, m.mag_name")
                          : QStringLiteral(" ORDER BY m.mag_name");
    // The key is maf_id, the alias given to m.mag_id in the select.
    model.Load(baze_, sql, binds, QStringLiteral("maf_id"));
}

void WarehouseEntryStore::LoadStockList(RecordSetModel& model) const {
    model.Load(baze_,
               QStringLiteral("SELECT mag_id, mag_name, mag_count FROM mag ORDER BY mag_name"), {},
               QStringLiteral("mag_id"));
}

void WarehouseEntryStore::LoadEntries(RecordSetModel& model, const QDate& from, const QDate& to,
                                      bool summary) const {
    // The dialect's day expression for date_enter is both the date shown and, in the summary, a
    // grouping and ordering key.
    const QString day = baze_.Dialect().DayOf(QStringLiteral("e.date_enter"));
    // The span runs from the start of `from` to DayEnd of `to`, and BETWEEN includes both ends.
    const SqlBinds binds{
        {QStringLiteral(":od"), SqlValue::FromDateTime(StartOf(from))},
        {QStringLiteral(":do"), SqlValue::FromDateTime(DayEnd(QDateTime(to, QTime(0, 0))))}};
    const QString where = QStringLiteral(
        " FROM mag m, mag_enter e WHERE m.mag_id = e.f_mag_id "
        "AND e.date_enter BETWEEN :od AND :do ");
    if (summary) {
        // Summary mode gives one row per item and day, with quantities and amounts summed, keyed
        // by f_mag_id.
        model.Load(baze_,
                   QStringLiteral("SELECT e.f_mag_id AS f_mag_id, m.mag_name AS mag_name, "
                                  "SUM(e.col) AS col, SUM(e.amount) AS amount, %1 AS date_enter")
                           .arg(day) +
                       where +
                       QStringLiteral("GROUP BY e.f_mag_id, m.mag_name, %1 ORDER BY m.mag_name, %1")
                           .arg(day),
                   binds, QStringLiteral("f_mag_id"));
        return;
    }
    // Detail rows are keyed by entry id and ordered by item, then time, then id for entries made
    // at the same moment.
    model.Load(baze_,
               QStringLiteral("SELECT e.id AS id, e.f_mag_id AS f_mag_id, m.mag_name AS mag_name, "
                              "e.col AS col, e.amount AS amount, %1 AS date_enter")
                       .arg(day) +
                   where + QStringLiteral("ORDER BY m.mag_name, e.date_enter, e.id"),
               binds, QStringLiteral("id"));
}

}  // namespace corvena
