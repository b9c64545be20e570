#include "core/activitylog/ActivityExchange.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

#include "core/activitylog/ActivityProtocol.h"
#include "core/activitylog/EServerConnectionError.h"

namespace corvena {

namespace P = ActivityProtocol;

namespace {

constexpr int kSliceMs = 100;
constexpr qsizetype kMaxAnswerBytes = 64;

bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel != nullptr && cancel->load();
}

[[noreturn]] void Fail(const QString& cause) {
    throw EServerConnectionError(cause);
}

void Connect(QTcpSocket& socket, const ActivityTarget& target, const std::atomic<bool>* cancel) {
    QDeadlineTimer deadline(P::kConnectTimeoutMs);
    socket.connectToHost(target.host, target.port);
    while (socket.state() != QAbstractSocket::ConnectedState) {
        if (socket.state() == QAbstractSocket::UnconnectedState) {
            Fail(socket.errorString());
        }
        if (deadline.hasExpired() || Cancelled(cancel)) {
            Fail(QStringLiteral("connection timed out"));
        }
        socket.waitForConnected(kSliceMs);
    }
}

QByteArray ReadAnswer(QTcpSocket& socket, const std::atomic<bool>* cancel) {
    QDeadlineTimer deadline(P::kAnswerTimeoutMs);
    while (!socket.canReadLine()) {
        if (socket.bytesAvailable() > kMaxAnswerBytes) {
            Fail(QStringLiteral("answer too long"));
        }
        if (socket.state() != QAbstractSocket::ConnectedState) {
            Fail(QStringLiteral("the server closed the connection"));
        }
        if (deadline.hasExpired() || Cancelled(cancel)) {
            Fail(QStringLiteral("no answer in time"));
        }
        socket.waitForReadyRead(kSliceMs);
    }
    return P::StripLineEnd(socket.readLine(kMaxAnswerBytes + 2));
}

void WaitForServerClose(QTcpSocket& socket, const std::atomic<bool>* cancel) {
    QDeadlineTimer deadline(P::kCloseTimeoutMs);
    while (socket.bytesToWrite() > 0 && socket.state() == QAbstractSocket::ConnectedState) {
        if (deadline.hasExpired() || Cancelled(cancel)) {
            Fail(QStringLiteral("the lines could not be sent in time"));
        }
        socket.waitForBytesWritten(kSliceMs);
    }
    if (socket.bytesToWrite() > 0) {
        Fail(socket.errorString());
    }
    while (socket.state() != QAbstractSocket::UnconnectedState) {
        if (deadline.hasExpired() || Cancelled(cancel)) {
            Fail(QStringLiteral("the server did not close the connection"));
        }
        socket.waitForReadyRead(kSliceMs);
        socket.readAll();
    }
}

}  // namespace

void ActivityExchange(const QStringList& messages, const QString& station, const QString& user,
                      const ActivityTarget& target, const std::atomic<bool>* cancel) {
    QTcpSocket socket;
    Connect(socket, target, cancel);
    const QByteArray challenge = P::MakeChallenge();
    socket.write(P::WireLine(challenge));
    const QByteArray answer = ReadAnswer(socket, cancel);
    if (answer != P::ChallengeAnswer(challenge, target.secret)) {
        socket.abort();
        Fail(
            QStringLiteral("wrong answer from the server (do both sides hold the same "
                           "key?)"));
    }
    const QByteArray stationBytes = station.toUtf8();
    const QByteArray userBytes = user.toUtf8();
    QList<QByteArray> lines;
    for (const QString& message : messages) {
        for (QString part : message.split(QLatin1Char('\n'))) {
            if (part.endsWith(QLatin1Char('\r'))) {
                part.chop(1);
            }
            lines.append(part.toUtf8());
        }
    }
    QByteArray out = P::WireLine(stationBytes);
    out += P::WireLine(P::ScrambleCommand(P::kCommandWord, P::kDecoyWord));
    out += P::WireLine(userBytes);
    for (const QByteArray& line : lines) {
        out += P::WireLine(line);
    }
    if (!target.secret.isEmpty()) {
        out += P::WireLine(P::ProofLine(target.secret, challenge, stationBytes, userBytes, lines));
    }
    out += P::WireLine(P::kEndMarker);
    socket.write(out);
    WaitForServerClose(socket, cancel);
}

}  // namespace corvena
