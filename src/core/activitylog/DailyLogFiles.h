#pragma once

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <functional>

#include "core/activitylog/LogEntry.h"

namespace corvena {

// The service's log: every entry appended and flushed to DIR/activity-YYYY-MM-DD.log in
// the window's line form; a new file for each day of the entries' stamps and whenever one
// would grow past the size limit (activity-YYYY-MM-DD.1.log, .2, ...); files older than
// the kept days (by the clock given) go.
class DailyLogFiles {
public:
    static constexpr qint64 kMaxFileBytes = 10 * 1024 * 1024;

    DailyLogFiles(QString folder, int keepDays, std::function<QDateTime()> clock,
                  qint64 maxFileBytes = kMaxFileBytes);

    // Raises UserError when the folder or a file cannot be written.
    void Append(const LogEntries& entries);
    // Removes the files of days before today minus the kept days.
    void RemoveOld();
    QString CurrentFile() const { return file_.fileName(); }

private:
    void OpenFor(const QDate& day, qint64 nextBytes);
    QString NameFor(const QDate& day, int part) const;

    QString folder_;
    int keepDays_;
    std::function<QDateTime()> clock_;
    qint64 maxFileBytes_;
    QFile file_;
    QDate day_;
    int part_ = 0;
    QDate cleaned_;
};

}  // namespace corvena
