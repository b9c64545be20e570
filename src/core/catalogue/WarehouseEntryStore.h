#pragma once

#include <QDate>
#include <QDateTime>

#include "core/catalogue/StockFilter.h"

namespace corvena {

class Tbaze;
class RecordSetModel;

// Goods received (mag_enter) and the stock they raise. The stock changes only by
// relative updates with a fresh row stamp, in the transaction of the entry or of its
// deletion.
class WarehouseEntryStore {
public:
    explicit WarehouseEntryStore(const Tbaze& baze) : baze_(baze) {}

    // Records `quantity` received for `amount` on the day of `now` (stamped at nine) and
    // raises the stock; returns the entry's key. Refused (line 130) unless the quantity is
    // a finite number above 0 and the amount a finite number of 0 or more; line 254 when
    // the item is gone.
    int SaveEntry(int magId, double quantity, double amount, const QDateTime& now) const;

    // Deletes the entry with that key and lowers its item's stock by its quantity; false
    // (nothing changed) when another station deleted it first.
    bool DeleteEntry(int entryId) const;

    // Columns maf_id (key), mag_name, mag_count, averageCost (rounded to 2 decimals, null
    // without entries or when they add up to 0), totalAmount (averageCost * mag_count).
    void LoadStockStatus(RecordSetModel& model, const StockFilter& filter) const;
    // Columns mag_id (key), mag_name, mag_count, by name.
    void LoadStockList(RecordSetModel& model) const;
    // Entries of the days from..to. Detail: id (key), f_mag_id, mag_name, col, amount,
    // date_enter (the day). Summary: one row per item and day with summed col and amount
    // (no id column).
    void LoadEntries(RecordSetModel& model, const QDate& from, const QDate& to, bool summary) const;

private:
    const Tbaze& baze_;
};

}  // namespace corvena
