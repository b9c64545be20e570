#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <atomic>

namespace corvena {

// A TCP client socket for a thread of its own, on the system's sockets: every wait runs in
// short slices so that a cancel flag ends it early. The station needs nothing more to
// talk to the log server, and Qt Network would cost every start its loading.
// Each call raises EServerConnectionError with the cause when it fails.
class ClientSocket {
public:
    explicit ClientSocket(const std::atomic<bool>* cancel) : cancel_(cancel) {}
    ~ClientSocket();
    ClientSocket(const ClientSocket&) = delete;
    ClientSocket& operator=(const ClientSocket&) = delete;

    // Tries each address of `host` in turn until one takes the connection.
    void Connect(const QString& host, quint16 port, QDeadlineTimer deadline);
    void Write(const QByteArray& bytes, QDeadlineTimer deadline);
    // One line up to its LF, longer than `maxBytes` is an error.
    QByteArray ReadLine(qsizetype maxBytes, QDeadlineTimer deadline);
    // Reads and drops what comes until the peer closes.
    void WaitForClose(QDeadlineTimer deadline);

private:
    // Waits for `events` on the socket; false when the deadline passed or cancel was set.
    bool Wait(short events, QDeadlineTimer deadline) const;
    bool TryAddress(const void* address, unsigned length, QDeadlineTimer deadline, QString* cause);
    // Reads what is there into buffer_; false at the peer's close.
    bool Receive();
    void Close();

    const std::atomic<bool>* cancel_;
    int fd_ = -1;
    QByteArray buffer_;
};

}  // namespace corvena
