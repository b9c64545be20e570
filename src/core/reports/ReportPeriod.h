#pragma once

#include <QDateTime>

#include "core/db/SqlBinds.h"

namespace corvena {

// A report period: stamps keep milliseconds, so the "to" moment stands for its whole
// second (a bill saved at 23:59:59.4 belongs to a period ending at 23:59:59).
class ReportPeriod {
public:
    ReportPeriod(const QDateTime& from, const QDateTime& to) : from_(from), to_(to) {}

    // The dates with the time pickers' times put on them.
    static ReportPeriod FromPickers(const QDate& fromDate, const QTime& fromTime,
                                    const QDate& toDate, const QTime& toTime);

    const QDateTime& From() const { return from_; }
    const QDateTime& To() const { return to_; }
    // The first moment after the period: the start of the second after `to`.
    QDateTime EndExclusive() const;

    // "<column> >= :<prefix>_from AND <column> < :<prefix>_end" and its two values.
    QString Condition(const QString& column, const QString& prefix) const;
    SqlBinds Binds(const QString& prefix) const;

private:
    QDateTime from_;
    QDateTime to_;
};

}  // namespace corvena
