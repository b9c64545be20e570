/*
 * Owns a QThread and a LogServer moved onto it; OnThread runs each call on that thread and blocks
 * the caller until it returns. Stop runs once, and the destructor calls it with no grace.
 */
#include "core/logserver/LogServerThread.h"

#include <QDeadlineTimer>

namespace corvena {

LogServerThread::LogServerThread(const ServerLimits& limits, const QByteArray& secret)
    : server_(new LogServer(limits, secret)) {
    thread_.setObjectName(QStringLiteral("log-network"));
    // Created without a parent, which is what lets it be moved to another thread.
    server_->moveToThread(&thread_);
    // The server is deleted on its own thread as the thread finishes.
    QObject::connect(&thread_, &QThread::finished, server_, &QObject::deleteLater);
    thread_.start();
}

LogServerThread::~LogServerThread() {
    Stop(0);
}

template <typename F>
auto LogServerThread::OnThread(F work) {
    using Result = decltype(work());
    if constexpr (std::is_void_v<Result>) {
        // The caller waits for the work; called from the network thread itself it would wait on
        // itself.
        QMetaObject::invokeMethod(server_, work, Qt::BlockingQueuedConnection);
    } else {
        // Capturing by reference holds because the blocking call returns only after the work has
        // run.
        Result result{};
        QMetaObject::invokeMethod(
            server_, [&result, &work] { result = work(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

QString LogServerThread::Listen(const QHostAddress& address, quint16 port) {
    return OnThread([this, address, port] { return server_->Listen(address, port); });
}

quint16 LogServerThread::Port() {
    return OnThread([this] { return server_->Port(); });
}

void LogServerThread::Stop(int graceMs) {
    if (stopped_) {
        return;
    }
    stopped_ = true;
    OnThread([this] { server_->StopAccepting(); });
    const QDeadlineTimer deadline(graceMs);
    // Polls every 10 ms; with graceMs 0 the deadline has already expired and no wait happens.
    while (!deadline.hasExpired() && OnThread([this] { return server_->OpenConnections(); }) > 0) {
        QThread::msleep(10);
    }
    // Abort and flush in one call, so entries made before the abort leave in the last batch.
    OnThread([this] {
        server_->AbortAll();
        server_->Flush();
    });
    thread_.quit();
    thread_.wait();
}

}  // namespace corvena
