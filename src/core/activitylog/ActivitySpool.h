#pragma once

#include <QFile>
#include <QList>
#include <QLockFile>
#include <QString>
#include <memory>

#include "core/activitylog/QueuedActivity.h"

namespace corvena {

// The station's undelivered activity lines on disk (activity-queue.log), so that a dead
// server or a closed program loses none. One process holds it, by a QLockFile; another
// one gets no spool and keeps its queue in memory. Every line is flushed as it is queued;
// delivered lines go when the file is rewritten from what is still queued.
class ActivitySpool {
public:
    static constexpr char kFileName[] = "activity-queue.log";

    // Takes the spool in `folder`; Held() tells whether it got it.
    explicit ActivitySpool(const QString& folder);
    ~ActivitySpool();
    ActivitySpool(const ActivitySpool&) = delete;
    ActivitySpool& operator=(const ActivitySpool&) = delete;

    bool Held() const { return held_; }
    // The lines left by an earlier run, oldest first (a broken line is skipped).
    QList<QueuedActivity> Load();
    void Append(const QueuedActivity& line);
    // Replaces the file's lines with `queued` (after a delivery or a drop).
    void Rewrite(const QList<QueuedActivity>& queued);

    static QByteArray Encode(const QueuedActivity& line);
    static bool Decode(const QByteArray& bytes, QueuedActivity& line);

private:
    void OpenForAppend();

    QString path_;
    std::unique_ptr<QLockFile> lock_;
    QFile file_;
    bool held_ = false;
};

}  // namespace corvena
