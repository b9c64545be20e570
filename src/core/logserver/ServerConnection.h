#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include "core/activitylog/ExchangeParser.h"
#include "core/activitylog/LogEntry.h"

class QTcpSocket;

namespace corvena {

// One accepted peer, served by events on the network thread: no thread of its own. It
// ends on the marker, a limit, a bad proof or the peer's close, and then says Finished.
class ServerConnection : public QObject {
    Q_OBJECT

public:
    ServerConnection(QTcpSocket* socket, const ServerLimits& limits, const QByteArray& secret,
                     QObject* parent);
    QHostAddress Address() const { return address_; }
    // Ends the exchange at once (shutdown); nothing more is logged.
    void Abort();

Q_SIGNALS:
    void EntriesMade(const corvena::LogEntries& entries);
    void Refused(const QString& reason);
    void Finished(corvena::ServerConnection* connection);

private:
    void Read();
    void End();
    void Refuse(const QString& reason);

    QTcpSocket* socket_;
    QHostAddress address_;
    ExchangeParser parser_;
    QTimer idle_;
    QTimer whole_;
    int linesSeen_ = 0;
    bool ended_ = false;
};

}  // namespace corvena
