#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "core/activitylog/ActivityExchange.h"
#include "core/activitylog/QueuedActivity.h"
#include "core/station/StartupSettings.h"

namespace corvena {

class ActivitySpool;

// Where the station's activity lines (logins, logouts, saved orders, payments) go. Sending
// never blocks the caller and never raises: a line is queued (and spooled to disk), and one
// worker thread delivers the queue in order, one exchange at a time, retrying after 1 s,
// doubling up to 60 s, while the server cannot take it.
class ActivityClient {
public:
    struct Setup {
        // networkMode and activityLog both on.
        bool enabled = false;
        QString station;
        ActivityTarget target;
        // Holds activity-queue.log; empty: the queue lives in memory only.
        QString spoolFolder;
        // The current user's user name, empty when nobody is logged in; asked when queued.
        std::function<QString()> currentUser;
        // Shows "ERROR:" + the failure, once until a delivery succeeds; runs on the thread
        // that called Start (the UI thread), from its event loop.
        std::function<void(const QString&)> showError;
        int maxQueued = 10'000;
        int firstRetryMs = 1000;
        int maxRetryMs = 60'000;
    };
    static constexpr int kCloseGraceMs = 2000;
    // The station's key file, in the program folder.
    static constexpr char kKeyFileName[] = "logServer.key";

    // The setup of a station: on when networkMode and activityLog are both on; the
    // station name, host and port from its settings; spool and key in `programFolder`.
    // Raises UserError when the key file may be read by others.
    static Setup SetupFor(const StartupSettings& settings, const QString& programFolder);

    ActivityClient();
    ~ActivityClient();
    ActivityClient(const ActivityClient&) = delete;
    ActivityClient& operator=(const ActivityClient&) = delete;

    // Loads what an earlier run left in the spool (sent first) and starts the worker.
    void Start(Setup setup);
    // Queues one activity line when the activity log is on.
    void SendActivityLine(const QString& text);
    // Gives the worker at most `graceMs` to deliver, then ends it; what is left stays in
    // the spool for the next start.
    void Stop(int graceMs = kCloseGraceMs);

    int Queued() const;
    int Lost() const;
    bool SpoolHeld() const;

private:
    void Run();
    void Enqueue(const QueuedActivity& line);
    void ReportFailure(const QString& text);

    Setup setup_;
    std::unique_ptr<ActivitySpool> spool_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<QueuedActivity> queue_;
    int lost_ = 0;
    bool closing_ = false;
    bool errorShown_ = false;
    std::atomic<bool> cancel_{false};
    std::thread worker_;
    // Lives on the thread that called Start: failures are shown there.
    std::unique_ptr<QObject> relay_;
};

}  // namespace corvena
