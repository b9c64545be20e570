#include "core/db/SqlValue.h"

namespace corvena {

QDateTime SqlValue::ToDateTime(const QVariant& value) {
    if (IsNull(value)) {
        return {};
    }
    if (value.metaType().id() == QMetaType::QDateTime) {
        return value.toDateTime().toLocalTime();
    }
    if (value.metaType().id() == QMetaType::QDate) {
        return QDateTime(value.toDate(), QTime(0, 0));
    }
    const QString text = value.toString().trimmed();
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid()) {
        moment = QDateTime::fromString(text, Qt::ISODate);
    }
    if (!moment.isValid()) {
        moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    if (!moment.isValid()) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (date.isValid()) {
            moment = QDateTime(date, QTime(0, 0));
        }
    }
    return moment.isValid() ? moment.toLocalTime() : QDateTime();
}

bool SqlValue::IsNull(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

QVariant SqlValue::FromDateTime(const QDateTime& moment) {
    if (!moment.isValid()) {
        return NullDateTime();
    }
    return QVariant(moment.toLocalTime());
}

QVariant SqlValue::NullDateTime() {
    return QVariant(QMetaType(QMetaType::QDateTime));
}

}  // namespace corvena
