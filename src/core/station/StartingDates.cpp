/*
 * Computes every starting field value from the one moment passed in, so all fields agree on the
 * same clock reading.
 */
#include "core/station/StartingDates.h"

#include "core/common/DayBounds.h"

namespace corvena {

StartingDates StartingDates::At(const QDateTime& now) {
    StartingDates d;
    const QDate today = now.date();
    const QDate firstOfMonth(today.year(), today.month(), 1);
    d.yesterdayStart = DayStart(QDateTime(today.addDays(-1), QTime(0, 0)));
    d.todayEnd = DayEnd(now);
    d.reportTimeFrom = QTime(6, 0, 0);
    d.reportTimeTo = QTime(23, 59, 59);
    d.salaryFrom = QDateTime(firstOfMonth, now.time());
    d.salaryTo = now;
    d.paymentFrom = QDateTime(QDate(today.year(), 1, 1), QTime(0, 1, 0));
    // The fourth argument is milliseconds, so this is 23:59:59.059, not the end of the last
    // second.
    d.paymentTo = QDateTime(today, QTime(23, 59, 59, 59));
    d.stockTotalFrom = QDateTime(firstOfMonth, QTime(0, 0, 0));
    d.now = now;
    return d;
}

}  // namespace corvena
