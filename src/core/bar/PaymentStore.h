#pragma once

#include <QList>

#include "core/bar/GrandTotal.h"
#include "core/bar/OrderListRow.h"

namespace corvena {

class Tbaze;

// The database side of a table's order list: listing, collecting, clearing.
class PaymentStore {
public:
    static constexpr int kNothingToCollectLine = 217;

    explicit PaymentStore(const Tbaze& baze) : baze_(baze) {}

    // The table's orders not yet cleared, newest first; only unpaid ones unless
    // `showAll`. Orders whose employee is gone are not listed.
    QList<OrderListRow> LoadOrders(int tableId, bool showAll) const;

    // Marks the bill paid by `employeeId` with a new row stamp. False when it was already
    // paid (nothing is written); EChangedException (line 254) when the bill is gone.
    bool PayBill(int billId, int employeeId) const;

    // Pays the listed bills in one transaction, in ascending key order, and returns those
    // this call marked paid (not those another station collected meanwhile). A vanished
    // bill raises EChangedException (line 254) and pays none.
    QList<int> PayBills(const QList<int>& billIds, int employeeId) const;

    // Takes the table's paid orders off its list (they stay for the reports).
    int ClearPaid(int tableId) const;

    // Whether the table has an unpaid order with a line to put on a grand-total bill.
    bool HasUnpaidLines(int tableId) const;

    // Collect-all with a grand-total bill, in one transaction: marks the table's unpaid
    // bills paid (counting a print, writing the employee and one new row stamp), sums
    // the lines of exactly those bills per menu item and price and records the "BILL"
    // change stamp. Rows are locked in ascending key order. An order another station
    // saves meanwhile is neither summed nor paid. Nothing to collect raises UserError
    // with line 217 and writes nothing.
    GrandTotal CollectWithGrandTotal(int tableId, int employeeId) const;

    // The statement of LoadOrders (its one parameter is :f_table_id), for plan checks.
    static QString LoadOrdersSql(bool showAll);

private:
    const Tbaze& baze_;
};

}  // namespace corvena
