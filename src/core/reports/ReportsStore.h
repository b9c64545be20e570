#pragma once

#include "core/common/Money.h"

namespace corvena {

class Tbaze;
class RecordSetModel;
class ReportPeriod;
struct TakingsFilter;
struct SoldItemsFilter;

// The queries of the takings, sold-items and printed-bills reports and the deletion of
// a bill from the printed-bills list.
class ReportsStore {
public:
    explicit ReportsStore(const Tbaze& baze) : baze_(baze) {}

    // pname, bDateEnter, labela ("Ana Horvat 5.12"), suma; per bill also bill_id.
    // Bills saved within the period, newest first.
    void LoadTakings(RecordSetModel& model, const TakingsFilter& filter,
                     const ReportPeriod& period) const;
    // stavka, kolicina, group_name, soldAmount, menuItemPrice; per waiter also pName.
    void LoadSoldItems(RecordSetModel& model, const SoldItemsFilter& filter,
                       const ReportPeriod& period) const;
    // bill_Id, pname, printCounter, Date_enter, suma of the bills whose printedDate lies
    // in the period; with `minPrintCount` > 0 only those printed at least that often.
    void LoadPrintedBills(RecordSetModel& model, const ReportPeriod& period,
                          int minPrintCount) const;

    // Deletes the bill with its lines and returns its ingredients to stock through the
    // current recipes, in one transaction. EChangedException (line 254) when the bill
    // is already gone (another station deleted it): nothing changes then.
    void DeleteBill(int billId) const;

    // The exact total of a money column of a loaded report, each row taken to the cent.
    static Money SumMoney(const RecordSetModel& model, const QString& column);

private:
    QString FullName(const QString& alias) const;
    QString DateOnly(const QString& column) const;
    QString StampText(const QString& column) const;
    QString DayOf(const QString& column) const;
    QString MonthOf(const QString& column) const;
    // The chart label: the full name, a blank, the day, a full stop and the month.
    QString Label(const QString& alias, const QString& stamp) const;

    const Tbaze& baze_;
};

}  // namespace corvena
