/*
 * Formats an entry as the system's short date, a 24-hour HH:mm:ss time, a colon and a space, then
 * the text.
 */
#include "core/activitylog/LogEntry.h"

#include <QLocale>

namespace corvena {

QString LogEntry::Line() const {
    const QLocale locale = QLocale::system();
    return locale.toString(stamp.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           stamp.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(": ") + text;
}

}  // namespace corvena
