#include "core/bar/PaymentStore.h"

#include <QMap>
#include <algorithm>

#include "core/common/RowStamp.h"
#include "core/common/TextFormat.h"
#include "core/common/UserError.h"
#include "core/db/ChangeStamps.h"
#include "core/db/EChangedException.h"
#include "core/db/ScratchQuery.h"
#include "core/db/SqlValue.h"
#include "core/db/Tbaze.h"
#include "core/db/TransactionGuard.h"

namespace corvena {

QString PaymentStore::LoadOrdersSql(bool showAll) {
    // The shape matches the index bill_table_open: table, state and paid flag by
    // equality, then the date. The stamp comes as text on both engines: its local time
    // is read from it without a time-zone look-up per row.
    return showAll
               ? QStringLiteral(
                     "SELECT CAST(b.date_enter AS TEXT), b.bill_id, b.suma, b.payed, e.username "
                     "FROM bill b, employees e WHERE e.id = b.f_emp_id "
                     "AND b.f_table_id = :f_table_id AND b.stanje = 0 "
                     "ORDER BY b.date_enter DESC")
               : QStringLiteral(
                     "SELECT CAST(b.date_enter AS TEXT), b.bill_id, b.suma, b.payed, e.username "
                     "FROM bill b, employees e WHERE e.id = b.f_emp_id "
                     "AND b.f_table_id = :f_table_id AND b.stanje = 0 "
                     "AND b.payed = 0 ORDER BY b.date_enter DESC");
}

QList<OrderListRow> PaymentStore::LoadOrders(int tableId, bool showAll) const {
    // One statement reads a consistent picture on both engines; no write lock is taken
    // for a list.
    ScratchQuery q(baze_, LoadOrdersSql(showAll));
    q.Bind(QStringLiteral(":f_table_id"), tableId).Exec();
    QList<OrderListRow> rows;
    while (q.Next()) {
        rows.append(OrderListRow{q.Value(1).toInt(), q.Value(3).toInt(),
                                 Money::FromDouble(q.Value(2).toDouble()), q.Value(4).toString(),
                                 SqlValue::ToTimeOfDay(q.Value(0))});
    }
    return rows;
}

bool PaymentStore::PayBill(int billId, int employeeId) const {
    // One conditional update: two stations collecting the same order cannot both
    // write, and the paid check cannot go stale between a read and the write.
    int written = 0;
    {
        ScratchQuery q(
            baze_, QStringLiteral("UPDATE bill SET f_emp_id = :emp, payed = 1, random = :random "
                                  "WHERE bill_id = :billId AND payed <> 1"));
        q.Bind(QStringLiteral(":emp"), employeeId);
        q.Bind(QStringLiteral(":random"), RandomRowStamp());
        q.Bind(QStringLiteral(":billId"), billId).Exec();
        written = q.RowsAffected();
    }
    if (written > 0) {
        return true;
    }
    ScratchQuery exists(baze_, QStringLiteral("SELECT 1 FROM bill WHERE bill_id = :billId"));
    if (!exists.Bind(QStringLiteral(":billId"), billId).Any()) {
        throw EChangedException(baze_.LineText(EChangedException::kDeletedLine),
                                EChangedException::kDeletedLine);
    }
    return false;
}

QList<int> PaymentStore::PayBills(const QList<int>& billIds, int employeeId) const {
    // Rows are locked in ascending key order, as the grand total locks them: two stations
    // collecting one table's orders then queue instead of deadlocking.
    QList<int> ascending = billIds;
    std::sort(ascending.begin(), ascending.end());
    TransactionGuard transaction(baze_);
    QList<int> paid;
    for (const int id : std::as_const(ascending)) {
        if (PayBill(id, employeeId)) {
            paid.append(id);
        }
    }
    transaction.Commit();
    return paid;
}

int PaymentStore::ClearPaid(int tableId) const {
    ScratchQuery q(
        baze_,
        QStringLiteral(
            "UPDATE bill SET stanje = 1 WHERE payed = 1 AND f_table_id = :tableId AND stanje = 0"));
    q.Bind(QStringLiteral(":tableId"), tableId).Exec();
    return q.RowsAffected();
}

bool PaymentStore::HasUnpaidLines(int tableId) const {
    ScratchQuery q(
        baze_,
        QStringLiteral("SELECT 1 FROM bill b, bill_data d, menu m WHERE b.bill_id = d.f_bill_id "
                       "AND b.f_table_id = :tableId AND b.stanje = 0 AND b.payed = 0 "
                       "AND m.menu_id = d.f_menu_id LIMIT 1"));
    return q.Bind(QStringLiteral(":tableId"), tableId).Any();
}

GrandTotal PaymentStore::CollectWithGrandTotal(int tableId, int employeeId) const {
    TransactionGuard transaction(baze_);
    GrandTotal total;
    if (!baze_.Dialect().IsSqlite()) {
        // The update below locks rows in whatever order its plan reads them; taking them
        // first in ascending key order, as PayBills does, keeps two stations from
        // deadlocking. SQLite locks the whole database and knows no row locks.
        ScratchQuery lock(baze_, QStringLiteral("SELECT bill_id FROM bill WHERE f_table_id = "
                                                ":f_table_id AND stanje = 0 AND payed = 0 "
                                                "ORDER BY bill_id FOR UPDATE"));
        lock.Bind(QStringLiteral(":f_table_id"), tableId).Exec();
    }
    {
        // Marking first and reading what was marked keeps the paid set and the summed
        // set the same, whatever another station saves meanwhile. An unpaid bill is
        // never cleared, so "stanje = 0" only lets the index bill_table_open serve.
        ScratchQuery mark(
            baze_,
            QStringLiteral(
                "UPDATE bill SET payed = 1, random = :random, printCounter = printCounter + 1, "
                "f_emp_id = :emp_id WHERE f_table_id = :f_table_id AND stanje = 0 AND payed = 0 "
                "RETURNING bill_id, suma"));
        mark.Bind(QStringLiteral(":random"), RandomRowStamp());
        mark.Bind(QStringLiteral(":emp_id"), employeeId);
        mark.Bind(QStringLiteral(":f_table_id"), tableId).Exec();
        while (mark.Next()) {
            total.billIds.append(mark.Value(0).toInt());
            total.collected += Money::FromDouble(mark.Value(1).toDouble());
        }
    }
    std::sort(total.billIds.begin(), total.billIds.end());

    // One line per menu item and price with the exact summed quantity and the sum of
    // what each bill line was charged, so that the bill adds up to what was collected.
    struct Key {
        int menuId;
        double price;
        bool operator<(const Key& o) const {
            return menuId != o.menuId ? menuId < o.menuId : price < o.price;
        }
    };
    QMap<Key, ChargedLine> sums;
    {
        ScratchQuery lines(
            baze_, QStringLiteral(
                       "SELECT d.f_menu_id, d.col, d.price, m.menu_name FROM bill_data d, menu m "
                       "WHERE m.menu_id = d.f_menu_id AND d.f_bill_id = :billId ORDER BY d.id"));
        for (const int id : std::as_const(total.billIds)) {
            lines.Bind(QStringLiteral(":billId"), id).Exec();
            while (lines.Next()) {
                const double quantity = lines.Value(1).toDouble();
                const Key key{lines.Value(0).toInt(), lines.Value(2).toDouble()};
                ChargedLine& sum = sums[key];
                sum.line.menuId = key.menuId;
                sum.line.price = key.price;
                sum.line.name = lines.Value(3).toString();
                // Fifteen digits, as the grid shows a quantity: 0.1 + 0.2 is 0.3.
                sum.line.quantity = SettledNumber(sum.line.quantity + quantity);
                sum.amount += Money::LineAmount(quantity, key.price);
            }
        }
    }
    if (sums.isEmpty()) {
        throw UserError(baze_.LineText(kNothingToCollectLine), kNothingToCollectLine);
    }
    total.lines = sums.values();
    baze_.TouchChangeStamp(ChangeStamps::kBills);
    transaction.Commit();
    return total;
}

}  // namespace corvena
