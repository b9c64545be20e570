/*
 * Builds the salary and sales reports as SQL loaded into a RecordSetModel, and records payments.
 * Queries adapt to the engine through the dialect: FullName joins first and last name with a
 * space, and DateOnly cuts a timestamp down to its date. Period filters come from ReportPeriod,
 * whose Condition and Binds share the prefix p. ParseAmount and AddPayment both reject any amount
 * that is not finite and above zero.
 */
#include "core/staff/SalaryStore.h"

#include <QLocale>
#include <cmath>

#include "core/common/DayBounds.h"
#include "core/common/NoId.h"
#include "core/common/UserError.h"
#include "core/db/RecordSetModel.h"
#include "core/db/RecordWriter.h"
#include "core/db/SqlValue.h"
#include "core/db/Tbaze.h"
#include "core/reports/ReportPeriod.h"

namespace corvena {

namespace {

// Prefix shared by each period's Condition and Binds. LoadPayments writes :p_from and :p_end
// itself, so those names must match what Binds(kPeriod) produces.
const QString kPeriod = QStringLiteral("p");

QString FullName(const Tbaze& baze, const QString& alias) {
    return baze.Dialect().Concat({alias + QStringLiteral(".first_name"), QStringLiteral("' '"),
                                  alias + QStringLiteral(".last_name")});
}

// On SQLite the first 10 characters of the stored value are taken; other engines cast the value to
// date.
QString DateOnly(const Tbaze& baze, const QString& column) {
    return baze.Dialect().IsSqlite() ? QStringLiteral("substr(%1, 1, 10)").arg(column)
                                     : QStringLiteral("CAST(%1 AS date)").arg(column);
}

}  // namespace

// Lists employees with procenat 0, whose plata is a fixed amount, highest first. The amount is
// returned under the column name prodatoSuma, as in the other reports.
void SalaryStore::LoadFixedSalaries(RecordSetModel& model) const {
    model.Load(baze_, QStringLiteral("SELECT %1 AS name, e.plata AS prodatoSuma FROM employees e "
                                     "WHERE e.procenat = 0 ORDER BY e.plata DESC, e.id")
                          .arg(FullName(baze_, QStringLiteral("e"))));
}

// The period's bills are summed per employee's id first and named after: grouping them
// all by names sorts every bill by collation. The outer grouping by name keeps two
// employees of one name in one row, as the list always did.
void SalaryStore::LoadPercentageSalaries(RecordSetModel& model, const ReportPeriod& period) const {
    // With procenat 1, plata is a percentage of each bill: a bill of 200 with plata 5 adds
    // 200*5/100 = 10.
    const QString sql =
        QStringLiteral(
            "SELECT %1 AS name, SUM(t.s) AS prodatoSuma FROM (SELECT e.id AS emp, "
            "SUM(b.suma * e.plata / 100) AS s FROM employees e, bill b WHERE e.id = b.f_emp_id "
            "AND e.procenat = 1 AND %2 GROUP BY e.id) t, employees e WHERE e.id = t.emp "
            "GROUP BY e.first_name, e.last_name ORDER BY e.first_name, e.last_name")
            .arg(FullName(baze_, QStringLiteral("e")),
                 period.Condition(QStringLiteral("b.date_enter"), kPeriod));
    model.Load(baze_, sql, period.Binds(kPeriod));
}

// Sums bill totals per f_emp_id within the period, then names each sum. Bills whose id has no
// employee row drop out at the join.
void SalaryStore::LoadSales(RecordSetModel& model, const ReportPeriod& period) const {
    const QString sql =
        QStringLiteral(
            "SELECT %1 AS name, SUM(t.s) AS prodatoSuma FROM (SELECT b.f_emp_id AS emp, "
            "SUM(b.suma) AS s FROM bill b WHERE %2 GROUP BY b.f_emp_id) t, employees e "
            "WHERE e.id = t.emp GROUP BY e.first_name, e.last_name "
            "ORDER BY e.first_name, e.last_name")
            .arg(FullName(baze_, QStringLiteral("e")),
                 period.Condition(QStringLiteral("b.date_enter"), kPeriod));
    model.Load(baze_, sql, period.Binds(kPeriod));
}

void SalaryStore::LoadPayments(RecordSetModel& model, int employeeId,
                               const ReportPeriod& period) const {
    // The whole paid period within the chosen one.
    QString sql = QStringLiteral(
                      "SELECT %1 AS imeRadnika, p.ammount AS ammount, %2 AS date_from, "
                      "%3 AS date_to FROM payments p, employees e WHERE e.id = p.f_employee_id "
                      "AND p.date_from >= :p_from AND p.date_to < :p_end")
                      .arg(FullName(baze_, QStringLiteral("e")),
                           DateOnly(baze_, QStringLiteral("p.date_from")),
                           DateOnly(baze_, QStringLiteral("p.date_to")));
    SqlBinds binds = period.Binds(kPeriod);
    // NO_ID lists the payments of all employees.
    if (employeeId != NO_ID) {
        sql += QStringLiteral(" AND p.f_employee_id = :emp");
        binds.append({QStringLiteral(":emp"), employeeId});
    }
    sql += QStringLiteral(" ORDER BY p.date_from DESC, e.first_name, e.last_name, p.id DESC");
    model.Load(baze_, sql, binds);
}

double SalaryStore::ParseAmount(const QString& text) const {
    bool ok = false;
    const QString trimmed = text.trimmed();
    // Text that the user's locale rejects is read again with the C locale, where the decimal
    // separator is a dot.
    double value = QLocale().toDouble(trimmed, &ok);
    if (!ok) {
        value = QLocale::c().toDouble(trimmed, &ok);
    }
    // "inf" and "nan" convert too; only a real amount is paid.
    if (!ok || !std::isfinite(value) || !(value > 0)) {
        // Zero and negative amounts are rejected together with unreadable text.
        throw UserError(baze_.LineText(kBadAmountLine), kBadAmountLine);
    }
    return value;
}

int SalaryStore::AddPayment(int employeeId, double amount, const QDate& dateTo,
                            const QDate& dateFrom, int creatorId) const {
    // Repeats ParseAmount's check on the number itself. NaN fails amount > 0, so it is rejected
    // too.
    if (!std::isfinite(amount) || !(amount > 0)) {
        throw UserError(baze_.LineText(kBadAmountLine), kBadAmountLine);
    }
    // dateTo comes before dateFrom in the parameters. Each date becomes a midnight QDateTime and
    // passes through AtNine before storage, and creatorId is written as given. Returns the new
    // payment id from Insert.
    return RecordWriter(baze_).Insert(
        QStringLiteral("payments"), QStringLiteral("id"),
        {{QStringLiteral("f_employee_id"), employeeId},
         {QStringLiteral("ammount"), amount},
         {QStringLiteral("date_from"),
          SqlValue::FromDateTime(AtNine(QDateTime(dateFrom, QTime(0, 0))))},
         {QStringLiteral("date_to"),
          SqlValue::FromDateTime(AtNine(QDateTime(dateTo, QTime(0, 0))))},
         {QStringLiteral("kreiraoId"), creatorId}});
}

}  // namespace corvena
