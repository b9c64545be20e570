#pragma once

#include <QVariant>

#include "core/common/Money.h"
#include "core/db/SqlValue.h"

namespace corvena::ReportFormat {

// A money column as the station formats amounts.
inline QString Amount(const QVariant& value, const QString& picture) {
    return Money::FromDouble(value.toDouble()).Format(picture);
}

// A stamp column: the date alone, or the date and time with seconds.
inline QString Stamp(const QVariant& value, bool withTime) {
    const QDateTime moment = SqlValue::ToDateTime(value);
    if (!moment.isValid()) {
        return {};
    }
    return withTime ? moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                    : moment.date().toString(Qt::ISODate);
}

}  // namespace corvena::ReportFormat
