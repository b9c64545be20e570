#include "core/reports/ReportsStore.h"

#include <QMap>

#include "core/db/ChangeStamps.h"
#include "core/db/EChangedException.h"
#include "core/db/RecordSetModel.h"
#include "core/db/ScratchQuery.h"
#include "core/db/Tbaze.h"
#include "core/db/TransactionGuard.h"
#include "core/reports/ReportPeriod.h"
#include "core/reports/SoldItemsFilter.h"
#include "core/reports/TakingsFilter.h"

namespace corvena {

namespace {

const QString kPeriod = QStringLiteral("p");

}  // namespace

QString ReportsStore::FullName(const QString& alias) const {
    return baze_.Dialect().Concat({alias + QStringLiteral(".first_name"), QStringLiteral("' '"),
                                   alias + QStringLiteral(".last_name")});
}

// SQLite keeps stamps as ISO text ("2026-12-14T19:22:33.123"), PostgreSQL as timestamps.
QString ReportsStore::DateOnly(const QString& column) const {
    return baze_.Dialect().IsSqlite() ? QStringLiteral("substr(%1, 1, 10)").arg(column)
                                      : QStringLiteral("CAST(%1 AS date)").arg(column);
}

QString ReportsStore::DayOf(const QString& column) const {
    return baze_.Dialect().IsSqlite()
               ? QStringLiteral("CAST(substr(%1, 9, 2) AS INTEGER)").arg(column)
               : QStringLiteral("CAST(EXTRACT(DAY FROM %1) AS INTEGER)").arg(column);
}

QString ReportsStore::MonthOf(const QString& column) const {
    return baze_.Dialect().IsSqlite()
               ? QStringLiteral("CAST(substr(%1, 6, 2) AS INTEGER)").arg(column)
               : QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS INTEGER)").arg(column);
}

void ReportsStore::LoadTakings(RecordSetModel& model, const TakingsFilter& filter,
                               const ReportPeriod& period) const {
    const QString stamp = QStringLiteral("b.date_enter");
    const QString shown = filter.withTime ? stamp : DateOnly(stamp);
    const QString label =
        baze_.Dialect().Concat({FullName(QStringLiteral("p")), QStringLiteral("' '"), DayOf(stamp),
                                QStringLiteral("'.'"), MonthOf(stamp)});
    QString sql = QStringLiteral("SELECT %1 AS pname, %2 AS bDateEnter, %3 AS labela")
                      .arg(FullName(QStringLiteral("p")), shown, label);
    sql += filter.perBill ? QStringLiteral(", b.suma AS suma, b.bill_id AS bill_id")
                          : QStringLiteral(", SUM(b.suma) AS suma");
    sql += QStringLiteral(" FROM employees p, bill b WHERE p.id = b.f_emp_id AND ") +
           period.Condition(stamp, kPeriod);
    SqlBinds binds = period.Binds(kPeriod);
    if (filter.employeeId != NO_ID) {
        sql += QStringLiteral(" AND b.f_emp_id = :emp");
        binds.append({QStringLiteral(":emp"), filter.employeeId});
    }
    if (filter.paid != TakingsFilter::Paid::All) {
        sql += QStringLiteral(" AND b.payed = :payed");
        binds.append({QStringLiteral(":payed"), filter.paid == TakingsFilter::Paid::Paid ? 1 : 0});
    }
    if (!filter.perBill) {
        sql += QStringLiteral(" GROUP BY p.first_name, p.last_name, %1, %2, %3")
                   .arg(DayOf(stamp), MonthOf(stamp), shown);
    }
    sql += QStringLiteral(" ORDER BY %1 DESC").arg(shown);
    sql += filter.perBill ? QStringLiteral(", b.bill_id DESC")
                          : QStringLiteral(", p.first_name, p.last_name");
    model.Load(baze_, sql, binds);
}

void ReportsStore::LoadSoldItems(RecordSetModel& model, const SoldItemsFilter& filter,
                                 const ReportPeriod& period) const {
    const bool perWaiter = filter.PerWaiter();
    QString sql = QStringLiteral(
        "SELECT m.menu_name AS stavka, SUM(bd.col) AS kolicina, g.group_name AS group_name, "
        "SUM(bd.col * bd.price) AS soldAmount, m.price AS menuItemPrice");
    if (perWaiter) {
        sql += QStringLiteral(", %1 AS pName").arg(FullName(QStringLiteral("p")));
    }
    sql += QStringLiteral(" FROM bill b, bill_data bd, menu m, grupe g");
    if (perWaiter) {
        sql += QStringLiteral(", employees p");
    }
    sql += QStringLiteral(
               " WHERE b.bill_id = bd.f_bill_id AND bd.f_menu_id = m.menu_id "
               "AND g.group_id = m.f_group_id AND ") +
           period.Condition(QStringLiteral("b.date_enter"), kPeriod);
    SqlBinds binds = period.Binds(kPeriod);
    if (perWaiter) {
        sql += QStringLiteral(" AND b.f_emp_id = p.id");
    }
    if (filter.categoryId != NO_ID) {
        sql += QStringLiteral(" AND g.group_id = :grp");
        binds.append({QStringLiteral(":grp"), filter.categoryId});
    }
    if (filter.employeeId != NO_ID) {
        sql += QStringLiteral(" AND b.f_emp_id = :emp");
        binds.append({QStringLiteral(":emp"), filter.employeeId});
    }
    sql += QStringLiteral(" GROUP BY m.menu_name, g.group_name, m.price");
    if (perWaiter) {
        sql += QStringLiteral(", p.first_name, p.last_name");
    }
    switch (filter.sort) {
        case SoldItemsFilter::kByCategory:
            sql += QStringLiteral(" ORDER BY g.group_name, m.menu_name");
            break;
        case SoldItemsFilter::kByName:
            sql += QStringLiteral(" ORDER BY m.menu_name");
            break;
        case SoldItemsFilter::kByQuantity:
            sql += QStringLiteral(" ORDER BY SUM(bd.col) DESC, g.group_name, m.menu_name");
            break;
        case SoldItemsFilter::kByAmount:
            sql += QStringLiteral(
                " ORDER BY SUM(bd.col * bd.price) DESC, SUM(bd.col) DESC, g.group_name, "
                "m.menu_name");
            break;
        case SoldItemsFilter::kByWaiter:
            // The waiter sort exists only while the list is per waiter.
            if (perWaiter) {
                sql += QStringLiteral(
                    " ORDER BY p.first_name, p.last_name, g.group_name, m.menu_name, "
                    "SUM(bd.col)");
            }
            break;
        default:
            break;
    }
    model.Load(baze_, sql, binds);
}

void ReportsStore::LoadPrintedBills(RecordSetModel& model, const ReportPeriod& period,
                                    int minPrintCount) const {
    QString sql = QStringLiteral(
                      "SELECT b.bill_id AS bill_Id, %1 AS pname, b.printCounter AS printCounter, "
                      "b.date_enter AS Date_enter, b.suma AS suma FROM bill b, employees e "
                      "WHERE b.f_emp_id = e.id AND ")
                      .arg(FullName(QStringLiteral("e"))) +
                  period.Condition(QStringLiteral("b.printedDate"), kPeriod);
    SqlBinds binds = period.Binds(kPeriod);
    if (minPrintCount > 0) {
        sql += QStringLiteral(" AND b.printCounter >= :cnt");
        binds.append({QStringLiteral(":cnt"), minPrintCount});
    }
    sql += QStringLiteral(" ORDER BY b.printCounter DESC, b.date_enter, b.bill_id");
    model.Load(baze_, sql, binds, QStringLiteral("bill_Id"));
}

void ReportsStore::DeleteBill(int billId) const {
    TransactionGuard transaction(baze_);
    // The bill row goes first: a second station deleting the same bill waits for this
    // row, then finds it gone and returns nothing.
    ScratchQuery drop(baze_, QStringLiteral("DELETE FROM bill WHERE bill_id = :id"),
                      {{QStringLiteral(":id"), billId}});
    drop.Exec();
    if (drop.RowsAffected() != 1) {
        throw EChangedException(baze_.LineText(EChangedException::kDeletedLine),
                                EChangedException::kDeletedLine);
    }
    QMap<int, double> returned;
    {
        ScratchQuery q(baze_,
                       QStringLiteral("SELECT m.f_mag_id, m.col * b.col FROM bill_data b, "
                                      "menu_data m WHERE b.f_menu_id = m.f_menu_id AND "
                                      "b.f_bill_id = :id"),
                       {{QStringLiteral(":id"), billId}});
        q.Exec();
        while (q.Next()) {
            returned[q.Value(0).toInt()] += q.Value(1).toDouble();
        }
    }
    // Ascending mag_id, as a save takes them, so that stations never wait in a circle.
    for (auto it = returned.cbegin(); it != returned.cend(); ++it) {
        ScratchQuery(baze_,
                     QStringLiteral("UPDATE mag SET mag_count = mag_count + :mg WHERE "
                                    "mag_id = :mag_id"),
                     {{QStringLiteral(":mg"), it.value()}, {QStringLiteral(":mag_id"), it.key()}})
            .Exec();
    }
    ScratchQuery(baze_, QStringLiteral("DELETE FROM bill_data WHERE f_bill_id = :id"),
                 {{QStringLiteral(":id"), billId}})
        .Exec();
    baze_.TouchChangeStamp(ChangeStamps::kBills);
    transaction.Commit();
}

Money ReportsStore::SumMoney(const RecordSetModel& model, const QString& column) {
    Money total;
    const int index = model.ColumnOf(column);
    if (index < 0) {
        return total;
    }
    for (int row = 0; row < model.rowCount(); ++row) {
        total += Money::FromDouble(model.Value(row, index).toDouble());
    }
    return total;
}

}  // namespace corvena
