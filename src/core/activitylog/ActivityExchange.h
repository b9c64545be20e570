#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>

namespace corvena {

// Where a station's activity lines go.
struct ActivityTarget {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 99;
    // Empty: no secret (any peer can compute the answer).
    QByteArray secret;
};

// One whole exchange on a blocking socket, for a thread of its own: connect, challenge,
// check the answer, send station, command, user, the messages (each line break starts a
// new message line) and the marker, then wait for the server to close. Returns only when
// the server took the lines; raises EServerConnectionError otherwise, also on a wrong
// answer (then nothing follows the challenge). `cancel` set ends the waits early.
void ActivityExchange(const QStringList& messages, const QString& station, const QString& user,
                      const ActivityTarget& target, const std::atomic<bool>* cancel = nullptr);

}  // namespace corvena
