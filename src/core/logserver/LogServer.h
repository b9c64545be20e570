#pragma once

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QSet>
#include <QTcpServer>
#include <QTimer>
#include <atomic>

#include "core/activitylog/LogEntry.h"
#include "core/activitylog/ServerLimits.h"

namespace corvena {

class ServerConnection;

// The log server without a window: accepts stations' exchanges on one thread, by events,
// and hands the entries they make on in order, in batches (Entries). Refused peers (over
// a limit, a bad proof) are only counted, on stderr and in Refusals().
class LogServer : public QObject {
    Q_OBJECT

public:
    LogServer(const ServerLimits& limits, QByteArray secret, QObject* parent = nullptr);
    ~LogServer() override;

    // Empty on success, else why listening failed.
    QString Listen(const QHostAddress& address, quint16 port);
    quint16 Port() const { return server_.serverPort(); }
    // No new peers; the open exchanges may end.
    void StopAccepting();
    int OpenConnections() const { return static_cast<int>(connections_.size()); }
    // Ends every open exchange and sends what is pending now.
    void AbortAll();
    void Flush();
    // Every refusal since start; readable from any thread.
    int Refusals() const { return refusalsTotal_.load(); }

Q_SIGNALS:
    void Entries(const corvena::LogEntries& entries);
    // A peer was accepted (the window's log is no longer the saved one).
    void ConnectionAccepted();

private:
    void Accept();
    void Add(const LogEntries& entries);
    void CountRefusal();
    void ReportRefusals();
    void Finished(ServerConnection* connection);

    ServerLimits limits_;
    QByteArray secret_;
    QTcpServer server_;
    QSet<ServerConnection*> connections_;
    QHash<QHostAddress, int> perAddress_;
    LogEntries pending_;
    QTimer batch_;
    QTimer report_;
    int refusalsSinceReport_ = 0;
    std::atomic<int> refusalsTotal_{0};
};

}  // namespace corvena
