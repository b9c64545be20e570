/*
 * Builds fixed times of day on a moment's date, keeping only the date; each result is in local
 * time, whatever the moment's own zone.
 */
#include "core/common/DayBounds.h"

namespace corvena {

QDateTime AtNine(const QDateTime& moment) {
    return QDateTime(moment.date(), QTime(9, 0, 0, 0));
}

QDateTime DayStart(const QDateTime& moment) {
    return QDateTime(moment.date(), QTime(0, 0, 0, 0));
}

QDateTime DayEnd(const QDateTime& moment) {
    return QDateTime(moment.date(), QTime(23, 59, 59, 0));
}

}  // namespace corvena
