/*
 * Turns the pickers' dates and times into a period, and the period into a half-open SQL condition
 * with its two bound values.
 */
#include "core/reports/ReportPeriod.h"

#include "core/db/SqlValue.h"

namespace corvena {

ReportPeriod ReportPeriod::FromPickers(const QDate& fromDate, const QTime& fromTime,
                                       const QDate& toDate, const QTime& toTime) {
    return ReportPeriod(QDateTime(fromDate, fromTime), QDateTime(toDate, toTime));
}

QDateTime ReportPeriod::EndExclusive() const {
    const QTime t = to_.time();
    // A "to" of 23:59:59.400 becomes 23:59:59.000, then next day 00:00:00, so every stamp within
    // the last second is included.
    const QDateTime whole(to_.date(), QTime(t.hour(), t.minute(), t.second(), 0));
    return whole.addSecs(1);
}

QString ReportPeriod::Condition(const QString& column, const QString& prefix) const {
    // The column is tested twice, and the prefix names both placeholders; Binds must be given the
    // same prefix.
    return QStringLiteral("%1 >= :%2_from AND %1 < :%2_end").arg(column, prefix);
}

SqlBinds ReportPeriod::Binds(const QString& prefix) const {
    return {{QStringLiteral(":%1_from").arg(prefix), SqlValue::FromDateTime(from_)},
            {QStringLiteral(":%1_end").arg(prefix), SqlValue::FromDateTime(EndExclusive())}};
}

}  // namespace corvena
