/*
 * Serves one accepted socket: bytes go into the ExchangeParser, its replies are written back, and
 * a complete exchange turns the parser's entries into LogEntries stamped with one time. idle_
 * restarts on each newly parsed line, while whole_ runs once over the exchange; either timing out
 * refuses the peer. End is the one path to Finished, and ended_ makes Read, Refuse, Abort and End
 * do nothing afterwards, so Finished is emitted once.
 */
#include "core/logserver/ServerConnection.h"

#include <QTcpSocket>

#include "core/common/Clock.h"

namespace corvena {

ServerConnection::ServerConnection(QTcpSocket* socket, const ServerLimits& limits,
                                   const QByteArray& secret, QObject* parent)
    : QObject(parent), socket_(socket), address_(socket->peerAddress()), parser_(limits, secret) {
    // The connection owns the socket, so deleting the connection deletes the socket.
    socket_->setParent(this);
    // Bounds the socket's buffer to one line plus two bytes; once it is full, the socket stops
    // reading from the network until Read drains it.
    socket_->setReadBufferSize(limits.maxLineBytes + 2);
    idle_.setSingleShot(true);
    whole_.setSingleShot(true);
    connect(&idle_, &QTimer::timeout, this, [this] { Refuse(QStringLiteral("idle")); });
    connect(&whole_, &QTimer::timeout, this,
            [this] { Refuse(QStringLiteral("exchange too long")); });
    connect(socket_, &QTcpSocket::readyRead, this, &ServerConnection::Read);
    // A peer may close right after its last line: what it sent still counts.
    connect(socket_, &QTcpSocket::disconnected, this, [this] {
        Read();
        End();
    });
    connect(socket_, &QTcpSocket::errorOccurred, this, [this] {
        // Errors that leave the socket connected do not end the exchange.
        if (socket_->state() != QAbstractSocket::ConnectedState) {
            Read();
            End();
        }
    });
    idle_.start(limits.idleMs);
    whole_.start(limits.exchangeMs);
    // Bytes may have arrived before the signals were connected.
    QMetaObject::invokeMethod(this, &ServerConnection::Read, Qt::QueuedConnection);
}

void ServerConnection::Read() {
    if (ended_) {
        return;
    }
    // Bytes after the parser has finished stay unread.
    while (socket_->bytesAvailable() > 0 && !parser_.Finished()) {
        const QByteArray reply = parser_.Feed(socket_->read(4096));
        if (!reply.isEmpty()) {
            socket_->write(reply);
        }
    }
    // The idle timer restarts only when a whole line was taken, so a peer that trickles bytes
    // without finishing lines still times out.
    if (parser_.LinesTaken() != linesSeen_) {
        linesSeen_ = parser_.LinesTaken();
        idle_.start();
    }
    if (parser_.CurrentState() == ExchangeParser::State::Refused) {
        Refuse(parser_.RefusalReason());
        return;
    }
    if (parser_.CurrentState() == ExchangeParser::State::Complete) {
        // One time for every entry of the exchange.
        const QDateTime now = Clock::Now();
        LogEntries entries;
        for (const QString& text : parser_.Entries()) {
            entries.append({now, text});
        }
        if (!entries.isEmpty()) {
            Q_EMIT EntriesMade(entries);
        }
        // Ended first: closing may report the disconnection at once.
        End();
        // disconnectFromHost sends the written replies before closing.
        socket_->disconnectFromHost();
    }
}

void ServerConnection::Refuse(const QString& reason) {
    if (ended_) {
        return;
    }
    // Refused is emitted before Abort, so the server counts the refusal before Finished removes
    // the connection.
    Q_EMIT Refused(reason);
    Abort();
}

void ServerConnection::Abort() {
    if (ended_) {
        return;
    }
    End();
    // Drops the socket at once with any unsent data; End comes first so the close that follows
    // finds ended_ set.
    socket_->abort();
}

void ServerConnection::End() {
    if (ended_) {
        return;
    }
    ended_ = true;
    idle_.stop();
    whole_.stop();
    Q_EMIT Finished(this);
}

}  // namespace corvena
