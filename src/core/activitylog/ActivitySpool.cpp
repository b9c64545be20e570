#include "core/activitylog/ActivitySpool.h"

#include <QDir>
#include <QSaveFile>

namespace corvena {

ActivitySpool::ActivitySpool(const QString& folder)
    : path_(QDir(folder).filePath(QString::fromLatin1(kFileName))),
      lock_(std::make_unique<QLockFile>(path_ + QStringLiteral(".lock"))) {
    lock_->setStaleLockTime(0);
    held_ = !folder.isEmpty() && lock_->tryLock(0);
}

ActivitySpool::~ActivitySpool() {
    file_.close();
    if (held_) {
        lock_->unlock();
    }
}

QByteArray ActivitySpool::Encode(const QueuedActivity& line) {
    return line.station.toUtf8().toPercentEncoding() + '\t' +
           line.user.toUtf8().toPercentEncoding() + '\t' + line.text.toUtf8().toPercentEncoding();
}

bool ActivitySpool::Decode(const QByteArray& bytes, QueuedActivity& line) {
    QByteArray text = bytes;
    while (text.endsWith('\n') || text.endsWith('\r')) {
        text.chop(1);
    }
    const QList<QByteArray> parts = text.split('\t');
    if (parts.size() != 3) {
        return false;
    }
    line.station = QString::fromUtf8(QByteArray::fromPercentEncoding(parts[0]));
    line.user = QString::fromUtf8(QByteArray::fromPercentEncoding(parts[1]));
    line.text = QString::fromUtf8(QByteArray::fromPercentEncoding(parts[2]));
    return true;
}

QList<QueuedActivity> ActivitySpool::Load() {
    QList<QueuedActivity> lines;
    if (!held_) {
        return lines;
    }
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly)) {
        while (!file.atEnd()) {
            QueuedActivity line;
            if (Decode(file.readLine(), line)) {
                lines.append(line);
            }
        }
    }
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
    }
}

void ActivitySpool::Rewrite(const QList<QueuedActivity>& queued) {
    if (!held_) {
        return;
    }
    file_.close();
    if (queued.isEmpty()) {
        QFile::resize(path_, 0);
        return;
    }
    QSaveFile save(path_);
    if (save.open(QIODevice::WriteOnly)) {
        for (const QueuedActivity& line : queued) {
            save.write(Encode(line) + '\n');
        }
        save.commit();
    }
}

}  // namespace corvena
