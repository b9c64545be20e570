#pragma once

#include <QFile>
#include <QList>
#include <QLockFile>
#include <QString>
#include <deque>
#include <memory>

#include "core/activitylog/QueuedActivity.h"

namespace corvena {

// The station's undelivered activity lines on disk (activity-queue.log), so that a dead
// server or a closed program loses none. One process holds it, by a QLockFile; another
// one gets no spool and keeps its queue in memory. Every line is flushed as it is queued.
// The file is in queue order, so the lines that went (delivered or dropped) are always
// its first ones: their count (and how many were dropped unreported) is kept beside it
// (activity-queue.log.sent), and the file
// is compacted once they are half of it, or emptied when none is left. A crash between a
// delivery and that count sends one line twice, never loses one.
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
    // The oldest line went (delivered or dropped); `queued` is what is left, in order;
    // `lost` lines were dropped and not yet reported.
    void Went(const std::deque<QueuedActivity>& queued, int lost);
    // The dropped lines not yet reported, as Load found them.
    int Lost() const { return lost_; }

    static QByteArray Encode(const QueuedActivity& line);
    static bool Decode(const QByteArray& bytes, QueuedActivity& line);

private:
    void OpenForAppend();
    template <typename Lines>
    void Rewrite(const Lines& queued);
    void WriteWent();

    QString path_;
    std::unique_ptr<QLockFile> lock_;
    QFile file_;
    bool held_ = false;
    qsizetype fileLines_ = 0;
    qsizetype went_ = 0;
    int lost_ = 0;
};

}  // namespace corvena
