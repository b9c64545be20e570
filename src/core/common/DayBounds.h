#pragma once

#include <QDateTime>

namespace corvena {

// The same date at 09:00:00.000 (the stamp of warehouse entries and paid periods).
QDateTime AtNine(const QDateTime& moment);
// The same date at 00:00:00.000.
QDateTime DayStart(const QDateTime& moment);
// The same date at 23:59:59.000.
QDateTime DayEnd(const QDateTime& moment);

}  // namespace corvena
