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

// A stamp for a list of many rows. PostgreSQL sends it as text ("2026-12-14 19:22:33.12",
// the connection's ISO date style): the driver's timestamp value costs a time-zone
// look-up per row, with a check of the zone file on every one.
QString ReportsStore::StampText(const QString& column) const {
    return baze_.Dialect().IsSqlite() ? column : QStringLiteral("CAST(%1 AS text)").arg(column);
}

void ReportsStore::LoadTakings(RecordSetModel& model, const TakingsFilter& filter,
                               const ReportPeriod& period) const {
    const QString stamp = QStringLiteral("b.date_enter");
    QString where = period.Condition(stamp, kPeriod);
    SqlBinds binds = period.Binds(kPeriod);
    if (filter.employeeId != NO_ID) {
        where += QStringLiteral(" AND b.f_emp_id = :emp");
        binds.append({QStringLiteral(":emp"), filter.employeeId});
    }
    if (filter.paid != TakingsFilter::Paid::All) {
        where += QStringLiteral(" AND b.payed = :payed");
        binds.append({QStringLiteral(":payed"), filter.paid == TakingsFilter::Paid::Paid ? 1 : 0});
    }
    QString sql;
    if (filter.perBill) {
        const QString shown = filter.withTime ? StampText(stamp) : DateOnly(stamp);
        sql = QStringLiteral(
                  "SELECT %1 AS pname, %2 AS bDateEnter, b.suma AS suma, b.bill_id AS bill_id "
                  "FROM employees p, bill b WHERE p.id = b.f_emp_id AND %3 "
                  "ORDER BY %4 DESC, b.bill_id DESC")
                  .arg(FullName(QStringLiteral("p")), shown, where,
                       filter.withTime ? stamp : DateOnly(stamp));
    } else {
        // The bills are summed per waiter's id and day (or moment) first: grouping the
        // period's rows by names and computed texts sorts them all by collation. The
        // outer grouping by name keeps two waiters of one name in one row.
        const QString day = QStringLiteral("t.d");
        sql = QStringLiteral(
                  "SELECT %1 AS pname, %2 AS bDateEnter, SUM(t.s) AS suma FROM "
                  "(SELECT b.f_emp_id AS emp, %3 AS d, SUM(b.suma) AS s FROM bill b WHERE %4 "
                  "GROUP BY b.f_emp_id, %3) t, employees p WHERE p.id = t.emp "
                  "GROUP BY p.first_name, p.last_name, t.d "
                  "ORDER BY t.d DESC, p.first_name, p.last_name")
                  .arg(FullName(QStringLiteral("p")), filter.withTime ? StampText(day) : day,
                       filter.withTime ? stamp : DateOnly(stamp), where);
    }
    // The chart label is built here from the name and the day: built by the engine it
    // cost a month's list bill by bill a third of its time.
    const RecordSetModel::DerivedColumn label{
        QStringLiteral("labela"), [](const QVector<QVariant>& row) {
            return QVariant(ChartLabel(row.at(0).toString(), row.at(1)));
        }};
    model.Load(baze_, sql, binds, {}, {label});
}

void ReportsStore::LoadSoldItems(RecordSetModel& model, const SoldItemsFilter& filter,
                                 const ReportPeriod& period) const {
    const bool perWaiter = filter.PerWaiter();
    // The lines are summed per menu item (and waiter's id) first, then named: grouping
    // every line of the period by names and prices costs a sort by collation.
    QString lines = QStringLiteral(
                        "SELECT bd.f_menu_id AS menu, %1SUM(bd.col) AS k, "
                        "SUM(bd.col * bd.price) AS a FROM bill b, bill_data bd "
                        "WHERE b.bill_id = bd.f_bill_id AND ")
                        .arg(perWaiter ? QStringLiteral("b.f_emp_id AS emp, ") : QString()) +
                    period.Condition(QStringLiteral("b.date_enter"), kPeriod);
    SqlBinds binds = period.Binds(kPeriod);
    if (filter.employeeId != NO_ID) {
        lines += QStringLiteral(" AND b.f_emp_id = :emp");
        binds.append({QStringLiteral(":emp"), filter.employeeId});
    }
    lines += perWaiter ? QStringLiteral(" GROUP BY bd.f_menu_id, b.f_emp_id")
                       : QStringLiteral(" GROUP BY bd.f_menu_id");
    QString sql = QStringLiteral(
        "SELECT m.menu_name AS stavka, SUM(t.k) AS kolicina, g.group_name AS group_name, "
        "SUM(t.a) AS soldAmount, m.price AS menuItemPrice");
    if (perWaiter) {
        sql += QStringLiteral(", %1 AS pName").arg(FullName(QStringLiteral("p")));
    }
    sql += QStringLiteral(" FROM (%1) t, menu m, grupe g").arg(lines);
    if (perWaiter) {
        sql += QStringLiteral(", employees p");
    }
    sql += QStringLiteral(" WHERE t.menu = m.menu_id AND g.group_id = m.f_group_id");
    if (perWaiter) {
        sql += QStringLiteral(" AND t.emp = p.id");
    }
    if (filter.categoryId != NO_ID) {
        sql += QStringLiteral(" AND g.group_id = :grp");
        binds.append({QStringLiteral(":grp"), filter.categoryId});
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
            sql += QStringLiteral(" ORDER BY SUM(t.k) DESC, g.group_name, m.menu_name");
            break;
        case SoldItemsFilter::kByAmount:
            sql +=
                QStringLiteral(" ORDER BY SUM(t.a) DESC, SUM(t.k) DESC, g.group_name, m.menu_name");
            break;
        case SoldItemsFilter::kByWaiter:
            // The waiter sort exists only while the list is per waiter.
            if (perWaiter) {
                sql += QStringLiteral(
                    " ORDER BY p.first_name, p.last_name, g.group_name, m.menu_name, SUM(t.k)");
            }
            break;
        default:
            break;
    }
    model.Load(baze_, sql, binds);
}

void ReportsStore::LoadPrintedBills(RecordSetModel& model, const ReportPeriod& period,
                                    int minPrintCount) const {
    QString sql =
        QStringLiteral(
            "SELECT b.bill_id AS bill_Id, %1 AS pname, b.printCounter AS printCounter, "
            "%2 AS Date_enter, b.suma AS suma FROM bill b, employees e "
            "WHERE b.f_emp_id = e.id AND ")
            .arg(FullName(QStringLiteral("e")), StampText(QStringLiteral("b.date_enter"))) +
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

QString ReportsStore::ChartLabel(const QString& name, const QVariant& day) {
    int dayOfMonth = -1;
    int month = -1;
    const int type = day.metaType().id();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
        const QDate date = type == QMetaType::QDate ? day.toDate() : day.toDateTime().date();
        if (date.isValid()) {
            dayOfMonth = date.day();
            month = date.month();
        }
    } else if (type == QMetaType::QString) {
        // The ISO text both engines give: "2026-12-05", "2026-12-05T19:22:33.123" or
        // "2026-12-05 19:22:33.12". Read in place: a month's list has tens of thousands.
        const QString* text = static_cast<const QString*>(day.constData());
        const auto two = [text](int at) {
            const char16_t a = text->at(at).unicode();
            const char16_t b = text->at(at + 1).unicode();
            return a >= u'0' && a <= u'9' && b >= u'0' && b <= u'9' ? (a - u'0') * 10 + (b - u'0')
                                                                    : -1;
        };
        if (text->size() >= 10 && text->at(4) == u'-' && text->at(7) == u'-') {
            month = two(5);
            dayOfMonth = two(8);
        }
    }
    if (month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > 31) {
        return {};
    }
    QString label;
    label.reserve(name.size() + 6);
    label += name;
    label += u' ';
    const auto append = [&label](int value) {
        if (value >= 10) {
            label += QChar(u'0' + value / 10);
        }
        label += QChar(u'0' + value % 10);
    };
    append(dayOfMonth);
    label += u'.';
    append(month);
    return label;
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
