#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

namespace corvena {

// One line of the server's log, stamped when the exchange made it.
struct LogEntry {
    QDateTime stamp;
    QString text;

    // The log's line form: date and time in the system's format, ": ", the text.
    QString Line() const;
};

using LogEntries = QList<LogEntry>;

}  // namespace corvena

Q_DECLARE_METATYPE(corvena::LogEntry)
Q_DECLARE_METATYPE(corvena::LogEntries)
