/*
 * Keeps a station's undelivered activity lines in a file guarded by a lock file, with a side file
 * holding the counts "went lost". Append adds one encoded line and flushes it; Went raises the
 * count of leading lines that are done and either saves that count or compacts the file to the
 * remaining queue through Rewrite. Load, at start, skips the first went lines, decodes the rest
 * and rewrites the file from them. Load, Append, Went and Rewrite return without touching the disk
 * when the lock was not taken.
 */
#include "core/activitylog/ActivitySpool.h"

#include <QDir>
#include <QSaveFile>

namespace corvena {

ActivitySpool::ActivitySpool(const QString& folder)
    : path_(QDir(folder).filePath(QString::fromLatin1(kFileName))),
      lock_(std::make_unique<QLockFile>(path_ + QStringLiteral(".lock"))) {
    lock_->setStaleLockTime(0);
    // tryLock(0) returns at once instead of waiting on another process; an empty folder never
    // takes the lock.
    held_ = !folder.isEmpty() && lock_->tryLock(0);
}

ActivitySpool::~ActivitySpool() {
    // The append handle is closed before the lock is released.
    file_.close();
    if (held_) {
        lock_->unlock();
    }
}

QByteArray ActivitySpool::Encode(const QueuedActivity& line) {
    // Percent-encoding escapes tabs and line breaks, so each record is one line of three
    // tab-separated fields.
    return line.station.toUtf8().toPercentEncoding() + '\t' +
           line.user.toUtf8().toPercentEncoding() + '\t' + line.text.toUtf8().toPercentEncoding();
}

bool ActivitySpool::Decode(const QByteArray& bytes, QueuedActivity& line) {
    QByteArray text = bytes;
    while (text.endsWith('\n') || text.endsWith('\r')) {
        text.chop(1);
    }
    const QList<QByteArray> parts = text.split('\t');
    // A line that does not split into exactly three fields is rejected, and Load skips it.
    if (parts.size() != 3) {
        return false;
    }
    line.station = QString::fromUtf8(QByteArray::fromPercentEncoding(parts[0]));
    line.user = QString::fromUtf8(QByteArray::fromPercentEncoding(parts[1]));
    line.text = QString::fromUtf8(QByteArray::fromPercentEncoding(parts[2]));
    return true;
}

template <typename Lines>
void ActivitySpool::Rewrite(const Lines& queued) {
    if (!held_) {
        return;
    }
    file_.close();
    // The count goes first: a crash in between sends lines twice rather than skip some.
    went_ = 0;
    WriteWent();
    fileLines_ = static_cast<qsizetype>(queued.size());
    if (queued.empty()) {
        // An empty queue truncates the file instead of replacing it.
        QFile::resize(path_, 0);
        return;
    }
    // QSaveFile writes a temporary file and replaces the spool only on commit, so a crash leaves
    // either the old file or the new one whole.
    QSaveFile save(path_);
    if (save.open(QIODevice::WriteOnly)) {
        for (const QueuedActivity& line : queued) {
            save.write(Encode(line) + '\n');
        }
        save.commit();
    }
}

QList<QueuedActivity> ActivitySpool::Load() {
    QList<QueuedActivity> lines;
    if (!held_) {
        return lines;
    }
    QFile count(path_ + QStringLiteral(".sent"));
    qsizetype went = 0;
    if (count.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> numbers = count.readAll().trimmed().split(' ');
        // A missing or unreadable count file leaves both numbers at 0; negative values are clamped
        // to 0.
        went = std::max(0LL, numbers.value(0).toLongLong());
        lost_ = std::max(0, numbers.value(1).toInt());
    }
    QFile file(path_);
    qsizetype read = 0;
    if (file.open(QIODevice::ReadOnly)) {
        while (!file.atEnd()) {
            const QByteArray bytes = file.readLine();
            ++read;
            QueuedActivity line;
            if (read > went && Decode(bytes, line)) {
                lines.append(line);
            }
        }
    }
    // Closed before Rewrite replaces the file.
    file.close();
    // What is left starts the file again.
    Rewrite(lines);
    return lines;
}

void ActivitySpool::OpenForAppend() {
    if (!file_.isOpen()) {
        file_.setFileName(path_);
        // A spool that cannot be written leaves the lines in memory only.
        [[maybe_unused]] const bool opened = file_.open(QIODevice::WriteOnly | QIODevice::Append);
    }
}

void ActivitySpool::Append(const QueuedActivity& line) {
    if (!held_) {
        return;
    }
    OpenForAppend();
    if (file_.isOpen()) {
        file_.write(Encode(line) + '\n');
        file_.flush();
        // fileLines_ counts the lines written since the last Rewrite; Went compares it with went_.
        ++fileLines_;
    }
}

void ActivitySpool::Went(const std::deque<QueuedActivity>& queued, int lost) {
    if (!held_) {
        return;
    }
    ++went_;
    lost_ = lost;
    // Compacts once the lines that went are at least half the file: with 10 lines, the 5th Went
    // rewrites the file with the 5 left, while the 4th only saves the count.
    if (queued.empty() || went_ >= fileLines_ || went_ * 2 >= fileLines_) {
        Rewrite(queued);
    } else {
        WriteWent();
    }
}

void ActivitySpool::WriteWent() {
    QSaveFile count(path_ + QStringLiteral(".sent"));
    if (count.open(QIODevice::WriteOnly)) {
        // Written as "went lost" on one line, the format Load splits on a space.
        count.write(QByteArray::number(went_) + ' ' + QByteArray::number(lost_) + '\n');
        count.commit();
    }
}

}  // namespace corvena
