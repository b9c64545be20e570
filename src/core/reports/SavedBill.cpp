/*
 * Reads a stored bill into a BillData, turning the order's employee and table ids into names
 * through the employee and catalogue stores.
 */
#include "core/reports/SavedBill.h"

#include "core/bar/BarCatalogStore.h"
#include "core/bar/LoadedBill.h"
#include "core/bar/OrderStore.h"
#include "core/staff/EmployeeStore.h"

namespace corvena {

BillData SavedBill::Read(const Tbaze& baze, int billId, bool* found) {
    const LoadedBill loaded = OrderStore(baze).LoadBill(billId);
    if (found != nullptr) {
        *found = loaded.found;
    }
    BillData bill;
    if (!loaded.found) {
        return bill;
    }
    bill.billId = billId;
    bill.employeeName = EmployeeStore(baze).EmployeeNameById(loaded.employeeId);
    bill.tableName = BarCatalogStore(baze).TableName(loaded.tableId);
    bill.dateTime = loaded.dateEnter;
    // The total adds up the same amounts that the lines carry, so it equals the sum the bill text
    // shows.
    for (const OrderLine& line : loaded.lines) {
        const Money amount = Money::LineAmount(line.quantity, line.price);
        bill.lines.append({line, amount});
        bill.total += amount;
    }
    return bill;
}

}  // namespace corvena
