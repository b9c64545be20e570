#pragma once

#include <QDateTime>
#include <QVariant>

namespace corvena {

// Reading values the same way from both engines (SQLite keeps dates as ISO text).
class SqlValue {
public:
    static QDateTime ToDateTime(const QVariant& value);
    static bool IsNull(const QVariant& value);
    // A value to bind for a date-time column: local time, milliseconds kept.
    static QVariant FromDateTime(const QDateTime& moment);
    // A typed NULL for a date-time column.
    static QVariant NullDateTime();
};

}  // namespace corvena
