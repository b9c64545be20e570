/*
 * A blocking-style TCP client built on a non-blocking POSIX socket, for use from a worker thread.
 * Every wait goes through Wait, which polls in slices of at most 100 ms so that a deadline or the
 * shared cancel flag ends it promptly, and every failure is raised as EServerConnectionError
 * through Fail. Connect tries each resolved address in turn; Write loops until all bytes are out;
 * ReadLine and WaitForClose pull data into buffer_ through Receive, and bytes past a line stay
 * there for the next read. The descriptor is closed before each connect attempt, on failure and in
 * the destructor.
 */
#include "core/activitylog/ClientSocket.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "core/activitylog/EServerConnectionError.h"

namespace corvena {

namespace {

constexpr int kSliceMs = 100;

[[noreturn]] void Fail(const QString& cause) {
    throw EServerConnectionError(cause);
}

QString SystemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

}  // namespace

ClientSocket::~ClientSocket() {
    Close();
}

void ClientSocket::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool ClientSocket::Wait(short events, QDeadlineTimer deadline) const {
    for (;;) {
        // Cancel returns false just like an expired deadline, so callers report it as a time-out.
        if (deadline.hasExpired() || (cancel_ != nullptr && cancel_->load())) {
            return false;
        }
        pollfd waiting{fd_, events, 0};
        // Each slice is the smaller of 100 ms and the time left: with 250 ms left the slices are
        // 100, 100 and 50 ms.
        const int slice = static_cast<int>(std::min<qint64>(kSliceMs, deadline.remainingTime()));
        const int ready = ::poll(&waiting, 1, std::max(slice, 0));
        if (ready > 0) {
            return true;
        }
        // A slice that ends with nothing ready, or an interrupted poll, loops back to check the
        // deadline and the cancel flag again.
        if (ready < 0 && errno != EINTR) {
            Fail(SystemError(errno));
        }
    }
}

bool ClientSocket::TryAddress(const void* address, unsigned length, QDeadlineTimer deadline,
                              QString* cause) {
    Close();
    // Non-blocking from creation, so connect returns at once with EINPROGRESS and the wait can
    // honour the deadline; close-on-exec keeps the descriptor out of child processes.
    fd_ = ::socket(static_cast<const sockaddr*>(address)->sa_family,
                   SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        *cause = SystemError(errno);
        return false;
    }
    if (::connect(fd_, static_cast<const sockaddr*>(address), length) == 0) {
        return true;
    }
    if (errno != EINPROGRESS) {
        *cause = SystemError(errno);
        return false;
    }
    // A time-out raises instead of trying the next address, because all addresses share the one
    // deadline.
    if (!Wait(POLLOUT, deadline)) {
        Fail(QStringLiteral("connection timed out"));
    }
    int error = 0;
    socklen_t size = sizeof error;
    ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size);
    if (error != 0) {
        *cause = SystemError(error);
        return false;
    }
    return true;
}

void ClientSocket::Connect(const QString& host, quint16 port, QDeadlineTimer deadline) {
    addrinfo hints{};
    // AF_UNSPEC lets the resolver return both IPv4 and IPv6 addresses.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    const int lookup = ::getaddrinfo(host.toUtf8().constData(),
                                     QByteArray::number(port).constData(), &hints, &list);
    if (lookup != 0) {
        Fail(QStringLiteral("host %1 not found: %2")
                 .arg(host, QString::fromLocal8Bit(gai_strerror(lookup))));
    }
    // The address list is freed on every exit, including the exceptions TryAddress can raise.
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> found(list, &::freeaddrinfo);
    QString cause;
    bool connected = false;
    for (const addrinfo* at = found.get(); at != nullptr && !connected; at = at->ai_next) {
        connected = TryAddress(at->ai_addr, at->ai_addrlen, deadline, &cause);
    }
    if (!connected) {
        Close();
        // The cause reported is the one from the last address tried.
        Fail(cause);
    }
}

void ClientSocket::Write(const QByteArray& bytes, QDeadlineTimer deadline) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t now = ::send(fd_, bytes.constData() + sent,
                                   static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (now > 0) {
            sent += now;
        } else if (now < 0 && errno != EAGAIN && errno != EINTR) {
            Fail(SystemError(errno));
        } else if (!Wait(POLLOUT, deadline)) {
            Fail(QStringLiteral("the lines could not be sent in time"));
        }
    }
}

bool ClientSocket::Receive() {
    char chunk[4096];
    for (;;) {
        // One recv of up to 4096 bytes: true for data or for nothing pending (EAGAIN), false only
        // when the peer closed in order.
        const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
        if (got > 0) {
            buffer_.append(chunk, got);
            return true;
        }
        if (got == 0) {
            return false;
        }
        if (errno == EAGAIN) {
            return true;
        }
        if (errno != EINTR) {
            Fail(SystemError(errno));
        }
    }
}

QByteArray ClientSocket::ReadLine(qsizetype maxBytes, QDeadlineTimer deadline) {
    for (;;) {
        const qsizetype end = buffer_.indexOf('\n');
        // Accepts a line of up to maxBytes plus CR LF, so with maxBytes 64 an LF at index 65 is
        // still taken; more than 65 buffered bytes without an accepted LF fails.
        if (end >= 0 && end <= maxBytes + 1) {
            QByteArray line = buffer_.left(end + 1);
            buffer_.remove(0, end + 1);
            return line;
        }
        if (buffer_.size() > maxBytes + 1) {
            Fail(QStringLiteral("answer too long"));
        }
        if (!Wait(POLLIN, deadline)) {
            Fail(QStringLiteral("no answer in time"));
        }
        if (!Receive()) {
            Fail(QStringLiteral("the server closed the connection"));
        }
    }
}

void ClientSocket::WaitForClose(QDeadlineTimer deadline) {
    for (;;) {
        if (!Wait(POLLIN, deadline)) {
            Fail(QStringLiteral("the server did not close the connection"));
        }
        // Bytes that arrive before the close are discarded; only the end of the stream matters
        // here.
        buffer_.clear();
        if (!Receive()) {
            return;
        }
    }
}

}  // namespace corvena
