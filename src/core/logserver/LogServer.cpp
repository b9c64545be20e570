/*
 * Accepts TCP peers, caps them by total count and per address, and wraps each accepted socket in a
 * ServerConnection that is a child of this server. Entries from connections gather in pending_ and
 * leave as one Entries signal when the single-shot batch timer fires or Flush is called. Refusals,
 * from the caps or from a connection, are counted and written to stderr by a repeating report
 * timer. Finished takes a connection out of the set and the per-address count before its deletion
 * is scheduled.
 */
#include "core/logserver/LogServer.h"

#include <QTcpSocket>
#include <cstdio>

#include "core/logserver/ServerConnection.h"

namespace corvena {

LogServer::LogServer(const ServerLimits& limits, QByteArray secret, QObject* parent)
    : QObject(parent), limits_(limits), secret_(std::move(secret)) {
    qRegisterMetaType<corvena::LogEntries>();
    // The members are made children so that moving the server to another thread moves them with
    // it.
    server_.setParent(this);
    batch_.setParent(this);
    report_.setParent(this);
    // Single-shot, so a batch window opens with the first entries after a flush instead of
    // restarting on each Add.
    batch_.setSingleShot(true);
    connect(&batch_, &QTimer::timeout, this, &LogServer::Flush);
    connect(&report_, &QTimer::timeout, this, &LogServer::ReportRefusals);
    connect(&server_, &QTcpServer::newConnection, this, &LogServer::Accept);
    // Repeats every refusalReportMs; a report with nothing new prints nothing.
    report_.start(limits_.refusalReportMs);
}

LogServer::~LogServer() {
    AbortAll();
    // Refusals not yet reported are written out before the server goes.
    ReportRefusals();
}

QString LogServer::Listen(const QHostAddress& address, quint16 port) {
    if (!server_.listen(address, port)) {
        return server_.errorString();
    }
    return {};
}

void LogServer::StopAccepting() {
    server_.close();
}

void LogServer::Accept() {
    // Drains every pending socket, since one newConnection signal can stand for several peers.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        const QHostAddress address = socket->peerAddress();
        // With maxPerAddress 2, a third socket from one address is refused while the first two are
        // still open.
        if (connections_.size() >= limits_.maxConnections ||
            perAddress_.value(address) >= limits_.maxPerAddress) {
            // Counted before the close: whoever sees the close also sees the count.
            CountRefusal();
            socket->abort();
            // A refused socket was never wrapped in a connection, so it is deleted here directly.
            delete socket;
            continue;
        }
        auto* connection = new ServerConnection(socket, limits_, secret_, this);
        connections_.insert(connection);
        ++perAddress_[address];
        connect(connection, &ServerConnection::EntriesMade, this, &LogServer::Add);
        connect(connection, &ServerConnection::Refused, this, &LogServer::CountRefusal);
        connect(connection, &ServerConnection::Finished, this, &LogServer::Finished);
        Q_EMIT ConnectionAccepted();
    }
}

void LogServer::Finished(ServerConnection* connection) {
    // A connection not in the set leaves the counts untouched.
    if (!connections_.remove(connection)) {
        return;
    }
    const QHostAddress address = connection->Address();
    // The entry goes when its count reaches zero, so the hash holds only addresses with open
    // connections.
    if (--perAddress_[address] <= 0) {
        perAddress_.remove(address);
    }
    // Deferred because Finished is emitted from inside the connection's own handlers.
    connection->deleteLater();
}

void LogServer::Add(const LogEntries& entries) {
    pending_ += entries;
    // Started only when idle, so batchMs counts from the first entries of a batch: with batchMs
    // 100, entries at 0 ms and 30 ms leave together at 100 ms.
    if (!batch_.isActive()) {
        batch_.start(limits_.batchMs);
    }
}

void LogServer::Flush() {
    batch_.stop();
    if (pending_.isEmpty()) {
        return;
    }
    // pending_ is emptied before the signal, so entries added later start a new batch.
    const LogEntries entries = std::exchange(pending_, {});
    Q_EMIT Entries(entries);
}

void LogServer::AbortAll() {
    // A copy, because each Abort emits Finished, which removes the connection from connections_
    // during the loop.
    const QSet<ServerConnection*> open = connections_;
    for (ServerConnection* connection : open) {
        connection->Abort();
    }
}

void LogServer::CountRefusal() {
    ++refusalsSinceReport_;
    ++refusalsTotal_;
}

void LogServer::ReportRefusals() {
    if (refusalsSinceReport_ == 0) {
        return;
    }
    std::fprintf(stderr, "corvena-server: %d connection(s) refused (limits or proof)\n",
                 refusalsSinceReport_);
    std::fflush(stderr);
    // Reset so each report gives the count since the last one; refusalsTotal_ keeps the running
    // total.
    refusalsSinceReport_ = 0;
}

}  // namespace corvena
