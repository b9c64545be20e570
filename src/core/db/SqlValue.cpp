/*
 * Converts the date and time values either engine returns into Qt date-time and time values, and a
 * date-time into a value to bind. ToDateTime accepts a QDateTime, a QDate or text in several
 * ISO-like forms and returns local time, or an invalid value. ToTimeOfDay first reads zoneless
 * text with its own parser so a wall-clock time is taken as written, and otherwise uses
 * ToDateTime. FromDateTime binds local time, or a date-time typed null.
 */
#include "core/db/SqlValue.h"

namespace corvena {

namespace {

// The value of `count` digits from `at`, or -1.
int Digits(QStringView text, qsizetype at, int count) {
    // Example: "12:30" from 0 with count 2 gives 12; "1a" gives -1, as does a run past the end.
    if (at + count > text.size()) {
        return -1;
    }
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') {
            return -1;
        }
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "yyyy-MM-dd[T ]HH:mm[:ss[.f...]]" and nothing after it; an invalid time otherwise (a
// zone or offset at the end must be converted, which is left to QDateTime).
QTime ZonelessTime(QStringView text) {
    // Fixed positions: '-' at 4 and 7, 'T' or a blank at 10, ':' at 13, at least 16 characters; a
    // non-digit makes Digits -1, which QDate::isValid rejects.
    if (text.size() < 16 || text[4] != u'-' || text[7] != u'-' ||
        (text[10] != u'T' && text[10] != u' ') || text[13] != u':' ||
        !QDate::isValid(Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2))) {
        return {};
    }
    // Non-digit hours or minutes are -1 here and rejected by QTime::isValid below.
    const int hours = Digits(text, 11, 2);
    const int minutes = Digits(text, 14, 2);
    int seconds = 0;
    int msecs = 0;
    qsizetype at = 16;
    if (at < text.size() && text[at] == u':') {
        seconds = Digits(text, at + 1, 2);
        at += 3;
        if (at < text.size() && text[at] == u'.') {
            // Milliseconds from the first three digits of the fraction.
            int scale = 100;
            // Example: ".5" gives 500 ms; ".123456" gives 123, since the scale reaches 0 after
            // three digits.
            for (++at; at < text.size() && text[at].isDigit(); ++at) {
                msecs += scale * (text[at].unicode() - u'0');
                scale /= 10;
            }
        }
    }
    // Any character left over, such as a zone or an offset, makes the result invalid so that
    // QDateTime does the conversion.
    if (at != text.size() || !QTime::isValid(hours, minutes, seconds, msecs)) {
        return {};
    }
    return QTime(hours, minutes, seconds, msecs);
}

}  // namespace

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
    // Tried in turn: ISO with milliseconds, ISO, "yyyy-MM-dd HH:mm:ss", then a bare ISO date taken
    // at midnight.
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

QTime SqlValue::ToTimeOfDay(const QVariant& value) {
    // Only text goes to the zoneless parser; other types go straight to ToDateTime.
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString();
        const QTime time = ZonelessTime(QStringView(text).trimmed());
        if (time.isValid()) {
            return time;
        }
    }
    return ToDateTime(value).time();
}

bool SqlValue::IsNull(const QVariant& value) {
    // An invalid QVariant and a typed null both count as null.
    return !value.isValid() || value.isNull();
}

QVariant SqlValue::FromDateTime(const QDateTime& moment) {
    if (!moment.isValid()) {
        return NullDateTime();
    }
    return QVariant(moment.toLocalTime());
}

QVariant SqlValue::NullDateTime() {
    // A typed null keeps the parameter's date-time type when bound.
    return QVariant(QMetaType(QMetaType::QDateTime));
}

}  // namespace corvena
