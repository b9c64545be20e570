#pragma once

#include <QHostAddress>
#include <QThread>
#include <memory>

#include "core/logserver/LogServer.h"

namespace corvena {

// Runs one LogServer on a network thread of its own; every peer is served there.
class LogServerThread {
public:
    LogServerThread(const ServerLimits& limits, const QByteArray& secret);
    ~LogServerThread();
    LogServerThread(const LogServerThread&) = delete;
    LogServerThread& operator=(const LogServerThread&) = delete;

    // The server, for connecting to its signals (queued to the caller's thread unless
    // asked otherwise). Its slots run on the network thread.
    LogServer& Server() { return *server_; }
    // Empty on success, else why listening failed.
    QString Listen(const QHostAddress& address, quint16 port);
    quint16 Port();
    // Stops accepting, lets open exchanges end for at most `graceMs`, ends the rest and
    // hands on the pending entries; the thread ends.
    void Stop(int graceMs);

private:
    template <typename F>
    auto OnThread(F work);

    QThread thread_;
    LogServer* server_;
    bool stopped_ = false;
};

}  // namespace corvena
