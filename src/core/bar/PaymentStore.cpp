#include "PaymentStore.h"

#include <QMap>
#include <algorithm>
#include <cmath>

#include "app/RowStamp.h"
#include "app/UserError.h"
#include "db/EChangedException.h"
#include "db/ScratchQuery.h"
#include "db/SqlValue.h"
#include "db/Tbaze.h"
#include "db/TransactionGuard.h"

namespace corvena {

QString PaymentStore::LoadOrdersSql(bool showAll) {
    // The shape matches the index bill_table_open: table, state and paid flag by
    // equality, then the date.
    return showAll ? QStringLiteral(
                         "SELECT b.date_enter, b.bill_id, b.suma, b.payed, e.username "
                         "FROM bill b, employees e WHERE e.id = b.f_emp_id "
                         "AND b.f_table_id = :f_table_id AND b.stanje = 0 "
                         "ORDER BY b.date_enter DESC")
                   : QStringLiteral(
                         "SELECT b.date_enter, b.bill_id, b.suma, b.payed, e.username "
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
        rows.append(OrderListRow{q.Value(1).toInt(), q.Value(3).toInt(), q.Value(2).toDouble(),
                                 q.Value(4).toString(), SqlValue::ToDateTime(q.Value(0))});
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
    TransactionGuard transaction(baze_);
    QList<int> paid;
    for (const int id : billIds) {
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

double PaymentStore::RoundHalfEven(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction < 0.5) {
        return lower;
    }
    if (fraction > 0.5) {
        return lower + 1.0;
    }
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

GrandTotal PaymentStore::CollectWithGrandTotal(int tableId, int employeeId) const {
    TransactionGuard transaction(baze_);
    GrandTotal total;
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
            total.collectedSum += mark.Value(1).toDouble();
        }
    }
    std::sort(total.billIds.begin(), total.billIds.end());

    // Summed per menu item and price, as a GROUP BY over these bills would.
    struct Key {
        int menuId;
        double price;
        bool operator<(const Key& o) const {
            return menuId != o.menuId ? menuId < o.menuId : price < o.price;
        }
    };
    QMap<Key, OrderLine> sums;
    {
        ScratchQuery lines(
            baze_, QStringLiteral(
                       "SELECT d.f_menu_id, d.col, d.price, m.menu_name FROM bill_data d, menu m "
                       "WHERE m.menu_id = d.f_menu_id AND d.f_bill_id = :billId ORDER BY d.id"));
        for (const int id : std::as_const(total.billIds)) {
            lines.Bind(QStringLiteral(":billId"), id).Exec();
            while (lines.Next()) {
                const Key key{lines.Value(0).toInt(), lines.Value(2).toDouble()};
                OrderLine& line = sums[key];
                line.menuId = key.menuId;
                line.price = key.price;
                line.name = lines.Value(3).toString();
                line.quantity += lines.Value(1).toDouble();
            }
        }
    }
    if (sums.isEmpty()) {
        throw UserError(baze_.LineText(kNothingToCollectLine), kNothingToCollectLine);
    }
    for (OrderLine line : std::as_const(sums)) {
        line.price = RoundHalfEven(line.price);
        line.quantity = RoundHalfEven(line.quantity);
        total.lines.append(line);
    }
    baze_.TouchChangeStamp(QStringLiteral("BILL"));
    transaction.Commit();
    return total;
}

}  // namespace corvena
