#pragma once

#include <QDateTime>
#include <QVariant>

namespace corvena {

// Reading values the same way from both engines (SQLite keeps dates as ISO text).
namespace SqlValue {
QDateTime ToDateTime(const QVariant& value);
// The local time of day of a stored stamp, as ToDateTime(value).time() but without a
// time-zone look-up for the zone-less text both engines give ("2026-12-14T19:22:33.123",
// "2026-12-14 19:22:33.12"): that text already is the local time. Invalid for NULL.
QTime ToTimeOfDay(const QVariant& value);
bool IsNull(const QVariant& value);
// A value to bind for a date-time column: local time, milliseconds kept.
QVariant FromDateTime(const QDateTime& moment);
// A typed NULL for a date-time column.
QVariant NullDateTime();
}  // namespace SqlValue

}  // namespace corvena
