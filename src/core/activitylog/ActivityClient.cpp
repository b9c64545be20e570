/*
 * Delivers a station's activity lines to the log server from one background thread. Start loads
 * what the spool kept and launches Run; SendActivityLine and Enqueue add lines to a deque under
 * mutex_ and wake the worker; Run sends the front line through ActivityExchange with the lock
 * released, pops it on success and backs off on failure. Stop first lets the queue drain for a
 * grace period, then cancels and joins. mutex_ guards the queue, lost_, closing_ and errorShown_;
 * spool_ is told of each appended line and each line that went, and failures reach the starting
 * thread as queued calls through relay_.
 */
#include "core/activitylog/ActivityClient.h"

#include <QDir>
#include <QMetaObject>
#include <chrono>

#include "core/activitylog/ActivityProtocol.h"
#include "core/activitylog/ActivitySpool.h"
#include "core/activitylog/SecretFile.h"
#include "core/common/UserError.h"

namespace corvena {

ActivityClient::ActivityClient() = default;

ActivityClient::Setup ActivityClient::SetupFor(const StartupSettings& settings,
                                               const QString& programFolder) {
    Setup setup;
    // When either flag is off the key file below is never read, so a station without the activity
    // log needs no key.
    setup.enabled = settings.networkMode && settings.activityLog;
    setup.station = settings.stationName;
    setup.target.host = settings.logServerHost;
    setup.target.port = static_cast<quint16>(settings.logServerPort);
    setup.spoolFolder = programFolder;
    if (setup.enabled) {
        setup.target.secret =
            SecretFile::Read(QDir(programFolder).filePath(QString::fromLatin1(kKeyFileName)));
    }
    return setup;
}

ActivityClient::~ActivityClient() {
    Stop(0);
}

void ActivityClient::Start(Setup setup) {
    // Ends any earlier worker before the fields it reads are replaced, so Start may be called
    // again on the same client.
    Stop(0);
    std::lock_guard lock(mutex_);
    setup_ = std::move(setup);
    closing_ = false;
    cancel_ = false;
    errorShown_ = false;
    if (!setup_.enabled) {
        return;
    }
    relay_ = std::make_unique<QObject>();
    spool_ = std::make_unique<ActivitySpool>(setup_.spoolFolder);
    // Lines from the spool go in front of anything already queued, because they are older and must
    // be sent first.
    const QList<QueuedActivity> left = spool_->Load();
    queue_.insert(queue_.begin(), left.begin(), left.end());
    lost_ += spool_->Lost();
    // Oldest lines are dropped down to maxQueued, each counted in lost_; with the default 10,000
    // and 10,005 loaded, 5 are dropped and lost_ grows by 5.
    while (static_cast<int>(queue_.size()) > setup_.maxQueued) {
        queue_.pop_front();
        ++lost_;
    }
    worker_ = std::thread([this] { Run(); });
}

void ActivityClient::SendActivityLine(const QString& text) {
    if (!setup_.enabled) {
        return;
    }
    // The user is asked when the line is queued, so a line keeps the user logged in when it
    // happened, not when it is delivered.
    QString user = setup_.currentUser ? setup_.currentUser() : QString();
    if (user.isEmpty()) {
        user = QString::fromLatin1(ActivityProtocol::kNotLogged);
    }
    Enqueue({setup_.station, user, text});
}

void ActivityClient::Enqueue(const QueuedActivity& line) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(line);
        if (spool_) {
            // Appended while the lock is held, so the file's order matches the queue's order,
            // which the spool's count of leading lines depends on.
            spool_->Append(line);
        }
        while (static_cast<int>(queue_.size()) > setup_.maxQueued) {
            queue_.pop_front();
            ++lost_;
            if (spool_) {
                // Each dropped line counts as gone from the front of the file, so the spool's
                // count stays matched to the queue that is left.
                spool_->Went(queue_, lost_);
            }
        }
    }
    // Notified after the lock is released, so the woken worker does not block at once on the
    // mutex.
    wake_.notify_all();
}

void ActivityClient::Run() {
    using Clock = std::chrono::steady_clock;
    int delayMs = setup_.firstRetryMs;
    Clock::time_point retryAt = Clock::now();
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return cancel_ || closing_ || !queue_.empty(); });
        // A close request with an empty queue ends the thread; with lines left the worker keeps
        // sending until Stop sets cancel_.
        if (cancel_ || queue_.empty()) {
            return;
        }
        // While backing off, it sleeps until retryAt unless cancelled, then re-checks all
        // conditions from the top of the loop.
        if (Clock::now() < retryAt) {
            wake_.wait_until(lock, retryAt, [&] { return cancel_.load(); });
            continue;
        }
        // The front line and the lost count are copied under the lock, which is then released so
        // Enqueue never waits on the network.
        const QueuedActivity line = queue_.front();
        const int lost = lost_;
        lock.unlock();
        QStringList messages{line.text};
        if (lost > 0) {
            // The drop count travels as an extra message in the same exchange; with lost equal to
            // 3 the server receives "activity lines lost: 3 (queue full)".
            messages << QStringLiteral("activity lines lost: %1 (queue full)").arg(lost);
        }
        QString failure;
        try {
            ActivityExchange(messages, line.station, line.user, setup_.target, &cancel_);
        } catch (const UserError& error) {
            failure = error.Text();
        }
        lock.lock();
        if (failure.isEmpty()) {
            // The line sent may have been dropped meanwhile by a full queue.
            lost_ -= lost;
            if (!queue_.empty() && queue_.front() == line) {
                queue_.pop_front();
                if (spool_) {
                    spool_->Went(queue_, lost_);
                }
            }
            errorShown_ = false;
            delayMs = setup_.firstRetryMs;
            retryAt = Clock::now();
        } else {
            // Backoff: the first failure waits firstRetryMs (1000), then 2000, 4000 and so on,
            // capped at maxRetryMs (60,000); a success resets it to 1000.
            retryAt = Clock::now() + std::chrono::milliseconds(delayMs);
            delayMs = std::min(delayMs * 2, setup_.maxRetryMs);
            // Shows one message per run of failures; a success clears errorShown_, and a failure
            // caused by cancelling shows nothing.
            if (!errorShown_ && !cancel_) {
                errorShown_ = true;
                ReportFailure(QStringLiteral("ERROR:") + failure);
            }
        }
    }
}

void ActivityClient::ReportFailure(const QString& text) {
    if (!setup_.showError) {
        return;
    }
    // Posted to relay_, which was created on the thread that called Start, so showError runs there
    // from its event loop and not on the worker.
    QMetaObject::invokeMethod(
        relay_.get(), [show = setup_.showError, text] { show(text); }, Qt::QueuedConnection);
}

void ActivityClient::Stop(int graceMs) {
    // No worker was started, for example when the setup was disabled, so there is nothing to end.
    if (!worker_.joinable()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wake_.notify_all();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
    {
        std::unique_lock lock(mutex_);
        // Polls every 10 ms until the worker has emptied the queue or graceMs passes; Stop(0)
        // skips this wait entirely.
        while (!queue_.empty() && std::chrono::steady_clock::now() < deadline) {
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            lock.lock();
        }
    }
    {
        std::lock_guard lock(mutex_);
        // cancel_ ends the worker's waits and any exchange in progress, so join returns promptly
        // even with lines left.
        cancel_ = true;
    }
    wake_.notify_all();
    worker_.join();
    // Releasing the spool closes the file and its lock; undelivered lines stay in the file for the
    // next Start.
    spool_.reset();
}

int ActivityClient::Queued() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size());
}

int ActivityClient::Lost() const {
    std::lock_guard lock(mutex_);
    return lost_;
}

bool ActivityClient::SpoolHeld() const {
    std::lock_guard lock(mutex_);
    return spool_ && spool_->Held();
}

}  // namespace corvena
