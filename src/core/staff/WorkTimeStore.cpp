/*
 * Writes and reads `work_time` rows through the shared database handle. A row is inserted when an
 * employee logs in, its exit time is updated at logout, rows are deleted in bulk, and a report
 * query lists them. The delete and the report use the same login-time window, with both ends
 * included. Both narrow to one employee only when the id is not NO_ID. Every value is passed as a
 * named bind except the spared ids, which are written into the SQL as numbers.
 */
#include "core/staff/WorkTimeStore.h"

#include <QStringList>

#include "core/common/NoId.h"
#include "core/db/RecordSetModel.h"
#include "core/db/RecordWriter.h"
#include "core/db/ScratchQuery.h"
#include "core/db/SqlValue.h"
#include "core/db/Tbaze.h"

namespace corvena {

int WorkTimeStore::OpenWorkTime(int employeeId, const QDateTime& enteredAt) const {
    return RecordWriter(baze_).Insert(
        QStringLiteral("work_time"), QStringLiteral("id"),
        {{QStringLiteral("f_emp_id"), employeeId},
         {QStringLiteral("date_enter"), SqlValue::FromDateTime(enteredAt)}});
}

int WorkTimeStore::CloseWorkTime(int workTimeId, const QDateTime& exitedAt) const {
    return RecordWriter(baze_).Update(
        QStringLiteral("work_time"), QStringLiteral("id"), workTimeId,
        {{QStringLiteral("date_exit"), SqlValue::FromDateTime(exitedAt)}});
}

int WorkTimeStore::DeleteWorkTime(int employeeId, const QDateTime& from, const QDateTime& to,
                                  const QList<int>& sparedIds) const {
    QString sql = QStringLiteral(
        "DELETE FROM work_time WHERE date_enter >= :date_from AND date_enter <= :date_to");
    SqlBinds binds = {{QStringLiteral(":date_from"), SqlValue::FromDateTime(from)},
                      {QStringLiteral(":date_to"), SqlValue::FromDateTime(to)}};
    if (!sparedIds.isEmpty()) {
        // Built from integers only, never from text.
        QStringList ids;
        for (const int id : sparedIds) {
            ids << QString::number(id);
        }
        // For example, ids {4, 9} add " AND id NOT IN (4,9)". An empty list adds no clause, so
        // every row in the window is deleted.
        sql += QStringLiteral(" AND id NOT IN (%1)").arg(ids.join(QLatin1Char(',')));
    }
    if (employeeId != NO_ID) {
        sql += QStringLiteral(" AND f_emp_id = :f_emp_id");
        binds.append({QStringLiteral(":f_emp_id"), employeeId});
    }
    ScratchQuery q(baze_, sql, binds);
    q.Exec();
    // This is the count of rows the DELETE removed.
    return q.RowsAffected();
}

void WorkTimeStore::LoadWorkTimeList(RecordSetModel& model, int employeeId, const QDateTime& from,
                                     const QDateTime& to) const {
    // The database dialect builds the name join, so the same query runs on each supported
    // database. The "' '" literal puts one blank between the names, as FullName does.
    const QString name = baze_.Dialect().Concat(
        {QStringLiteral("p.first_name"), QStringLiteral("' '"), QStringLiteral("p.last_name")});
    QString sql = QStringLiteral(
                      "SELECT %1 AS pname, w.date_enter AS wdateenter, w.date_exit AS wdateexit "
                      "FROM employees p, work_time w WHERE p.id = w.f_emp_id "
                      "AND w.date_enter >= :date_from AND w.date_enter <= :date_to")
                      .arg(name);
    SqlBinds binds = {{QStringLiteral(":date_from"), SqlValue::FromDateTime(from)},
                      {QStringLiteral(":date_to"), SqlValue::FromDateTime(to)}};
    if (employeeId != NO_ID) {
        sql += QStringLiteral(" AND w.f_emp_id = :f_emp_id");
        binds.append({QStringLiteral(":f_emp_id"), employeeId});
    }
    // The id breaks ties between rows with the same login time, so their order is the same on
    // every load.
    sql += QStringLiteral(" ORDER BY w.date_enter DESC, w.id DESC");
    model.Load(baze_, sql, binds);
}

}  // namespace corvena
