#pragma once

#include <QVariant>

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

    // pname, bDateEnter, suma, per bill also bill_id; then labela ("Ana Horvat 5.12").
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

    // The chart label of a takings row: the name, a blank, the day of the month, a full
    // stop and the month, without leading zeros ("Ana Horvat 5.12"). `day` is a date, a
    // date-time or the ISO text of either; empty when it is none of them.
    static QString ChartLabel(const QString& name, const QVariant& day);

    // The exact total of a money column of a loaded report, each row taken to the cent.
    static Money SumMoney(const RecordSetModel& model, const QString& column);

private:
    QString FullName(const QString& alias) const;
    QString DateOnly(const QString& column) const;
    QString StampText(const QString& column) const;

    const Tbaze& baze_;
};

}  // namespace corvena
