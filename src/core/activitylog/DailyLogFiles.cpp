/*
 * Appends entries as lines to per-day files in one folder, moving to a numbered part when a file
 * would pass the byte limit. Append drives the flow: OpenFor keeps or switches the open file by
 * each entry's stamp day and line size, then the line is written and flushed, and RemoveOld runs
 * once per clock day. The open file, its day and its part number persist between calls.
 */
#include "core/activitylog/DailyLogFiles.h"

#include <QDir>
#include <QRegularExpression>

#include "core/common/UserError.h"

namespace corvena {

DailyLogFiles::DailyLogFiles(QString folder, int keepDays, std::function<QDateTime()> clock,
                             qint64 maxFileBytes)
    : folder_(std::move(folder)),
      keepDays_(keepDays),
      clock_(std::move(clock)),
      maxFileBytes_(maxFileBytes) {
    // mkpath also succeeds when the folder already exists, so only a failure to create it throws.
    if (!QDir().mkpath(folder_)) {
        throw UserError(QStringLiteral("The log folder %1 cannot be created").arg(folder_));
    }
}

QString DailyLogFiles::NameFor(const QDate& day, int part) const {
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    const QString name = part == 0 ? QStringLiteral("activity-%1.log").arg(date)
                                   : QStringLiteral("activity-%1.%2.log").arg(date).arg(part);
    return QDir(folder_).filePath(name);
}

void DailyLogFiles::OpenFor(const QDate& day, qint64 nextBytes) {
    // Fast path: same day and the line still fits. Example: with a limit of 100, a file at 90
    // bytes and a 20-byte line make 110, so this fails and part 1 is opened.
    if (file_.isOpen() && day == day_ && file_.size() + nextBytes <= maxFileBytes_) {
        return;
    }
    if (file_.isOpen() && day == day_) {
        ++part_;
    } else {
        day_ = day;
        part_ = 0;
    }
    file_.close();
    // A restart the same day goes on where the last file stopped.
    for (;;) {
        file_.setFileName(NameFor(day_, part_));
        // A missing or empty part is taken even when the line alone exceeds the limit, so an
        // oversized line gets a file of its own and the loop ends.
        if (!file_.exists() || file_.size() == 0 || file_.size() + nextBytes <= maxFileBytes_) {
            break;
        }
        ++part_;
    }
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) {
        throw UserError(QStringLiteral("The log file %1 cannot be written: %2")
                            .arg(file_.fileName(), file_.errorString()));
    }
}

void DailyLogFiles::Append(const LogEntries& entries) {
    for (const LogEntry& entry : entries) {
        const QByteArray line = entry.Line().toUtf8() + '\n';
        OpenFor(entry.stamp.date(), line.size());
        if (file_.write(line) != line.size() || !file_.flush()) {
            throw UserError(QStringLiteral("The log file %1 cannot be written: %2")
                                .arg(file_.fileName(), file_.errorString()));
        }
    }
    const QDate today = clock_().date();
    // cleaned_ holds the day of the last sweep, so the folder is scanned once per clock day, not
    // once per batch.
    if (cleaned_ != today) {
        RemoveOld();
    }
}

void DailyLogFiles::RemoveOld() {
    const QDate today = clock_().date();
    cleaned_ = today;
    // Example: keepDays 30 keeps the file dated exactly today minus 30 and removes earlier ones,
    // numbered parts included.
    const QDate oldestKept = today.addDays(-keepDays_);
    static const QRegularExpression pattern(
        QStringLiteral(R"(^activity-(\d{4}-\d{2}-\d{2})(\.\d+)?\.log$)"));
    QDir dir(folder_);
    for (const QString& name : dir.entryList({QStringLiteral("activity-*.log")}, QDir::Files)) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch()) {
            continue;
        }
        const QDate day = QDate::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd"));
        if (day.isValid() && day < oldestKept) {
            dir.remove(name);
        }
    }
}

}  // namespace corvena
