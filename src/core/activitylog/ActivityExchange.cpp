/*
 * Performs one complete delivery on a fresh ClientSocket: connect, send a challenge, check the
 * server's answer, then write station, scrambled command, user, every message line, an optional
 * proof line and the end marker in a single write, and wait for the server to close. Any failure
 * surfaces as an exception, either from the socket or from the answer check.
 */
#include "core/activitylog/ActivityExchange.h"

#include <QDeadlineTimer>

#include "core/activitylog/ActivityProtocol.h"
#include "core/activitylog/ClientSocket.h"
#include "core/activitylog/EServerConnectionError.h"

namespace corvena {

namespace P = ActivityProtocol;

namespace {

// The answer is a decimal 64-bit number of at most 20 digits, so 64 bytes bounds it with room to
// spare.
constexpr qsizetype kMaxAnswerBytes = 64;

}  // namespace

void ActivityExchange(const QStringList& messages, const QString& station, const QString& user,
                      const ActivityTarget& target, const std::atomic<bool>* cancel) {
    ClientSocket socket(cancel);
    socket.Connect(target.host, target.port, QDeadlineTimer(P::kConnectTimeoutMs));
    const QByteArray challenge = P::MakeChallenge();
    // Writing the challenge and reading the answer share one deadline, so both together take at
    // most kAnswerTimeoutMs.
    const QDeadlineTimer answerDeadline(P::kAnswerTimeoutMs);
    socket.Write(P::WireLine(challenge), answerDeadline);
    const QByteArray answer = P::StripLineEnd(socket.ReadLine(kMaxAnswerBytes, answerDeadline));
    if (answer != P::ChallengeAnswer(challenge, target.secret)) {
        throw EServerConnectionError(
            QStringLiteral("wrong answer from the server (do both sides hold the same "
                           "key?)"));
    }
    const QByteArray stationBytes = station.toUtf8();
    const QByteArray userBytes = user.toUtf8();
    QList<QByteArray> lines;
    for (const QString& message : messages) {
        // Each line break starts a new wire line and a trailing CR is dropped, so "a\r\nb" is sent
        // as the two lines "a" and "b".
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
    // The proof covers exactly the split lines that are sent, so the server can check it against
    // what it read.
    if (!target.secret.isEmpty()) {
        out += P::WireLine(P::ProofLine(target.secret, challenge, stationBytes, userBytes, lines));
    }
    out += P::WireLine(P::kEndMarker);
    const QDeadlineTimer closeDeadline(P::kCloseTimeoutMs);
    socket.Write(out, closeDeadline);
    // The server closing the connection is the only sign that it took the lines.
    socket.WaitForClose(closeDeadline);
}

}  // namespace corvena
