#pragma once

#include <QDateTime>
#include <QTime>

namespace corvena {

// The values the date fields of the report and administration screens start with.
struct StartingDates {
    QDateTime yesterdayStart;  // work time, takings, sold items, printed bills: from
    QDateTime todayEnd;        // ... to
    QTime reportTimeFrom;      // the time-of-day fields: 06:00:00
    QTime reportTimeTo;        // 23:59:59
    QDateTime salaryFrom;      // first day of the month
    QDateTime salaryTo;        // now
    QDateTime paymentFrom;     // 1 January at 00:01:00
    QDateTime paymentTo;       // today at 23:59:59.059
    QDateTime stockTotalFrom;  // first day of the month at 00:00:00
    QDateTime now;             // warehouse entries, birth date

    static StartingDates At(const QDateTime& now);
};

}  // namespace corvena
