#pragma once

#include <QDateTime>
#include <QVariant>

namespace corvena {

// Reading values the same way from both engines (SQLite keeps dates as ISO text).
namespace SqlValue {
QDateTime ToDateTime(const QVariant& value);
bool IsNull(const QVariant& value);
// A value to bind for a date-time column: local time, milliseconds kept.
QVariant FromDateTime(const QDateTime& moment);
// A typed NULL for a date-time column.
QVariant NullDateTime();
}  // namespace SqlValue

}  // namespace corvena
