#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QtTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "core/activitylog/ActivityExchange.h"
#include "core/activitylog/ActivityProtocol.h"
#include "core/activitylog/EServerConnectionError.h"

using namespace corvena;
namespace P = ActivityProtocol;

namespace {

// A new TCP socket bound to a free port on 127.0.0.1; the port is returned in `port`.
int BoundToLoopback(quint16* port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    *port = ntohs(address.sin_port);
    return fd;
}

// What the peer does with the one connection it takes.
enum class Peer { Honest, Silent, Rambling, HangsUp, NeverCloses };

// One peer on 127.0.0.1 serving one connection on a thread of its own, with plain sockets
// so that the station's side is tested against nothing of its own making.
class FakePeer {
public:
    FakePeer(Peer behaviour, std::atomic<bool>* cancel) : behaviour_(behaviour), cancel_(cancel) {
        listener_ = BoundToLoopback(&port_);
        ::listen(listener_, 1);
        thread_ = std::thread([this] { Serve(); });
    }
    ~FakePeer() {
        thread_.join();
        ::close(listener_);
    }
    quint16 Port() const { return port_; }
    // Everything the station sent, once the thread ended.
    QByteArray Received() const { return received_; }

private:
    QByteArray ReadLine(int fd) {
        QByteArray line;
        char c = 0;
        while (::recv(fd, &c, 1, 0) == 1) {
            line += c;
            if (c == '\n') {
                break;
            }
        }
        received_ += line;
        return line;
    }
    void Serve() {
        const int fd = ::accept(listener_, nullptr, nullptr);
        const QByteArray challenge = P::StripLineEnd(ReadLine(fd));
        if (behaviour_ == Peer::HangsUp) {
            ::close(fd);
            return;
        }
        if (behaviour_ == Peer::Silent) {
            Hold();
        } else if (behaviour_ == Peer::Rambling) {
            const QByteArray noise(200, 'x');
            ::send(fd, noise.constData(), static_cast<size_t>(noise.size()), MSG_NOSIGNAL);
            Hold();
        } else {
            const QByteArray answer = P::WireLine(P::ChallengeAnswer(challenge, {}));
            ::send(fd, answer.constData(), static_cast<size_t>(answer.size()), MSG_NOSIGNAL);
            while (!P::StripLineEnd(ReadLine(fd)).endsWith(P::kEndMarker)) {
            }
            if (behaviour_ == Peer::NeverCloses) {
                Hold();
            }
        }
        ::close(fd);
    }
    // Keeps the connection open, cancels the station's wait (its own time-outs are seconds
    // long) and keeps it open until the station surely saw the cancel.
    void Hold() {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel_->store(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }

    Peer behaviour_;
    std::atomic<bool>* cancel_;
    int listener_ = -1;
    quint16 port_ = 0;
    std::thread thread_;
    QByteArray received_;
};

// The error text of one exchange, empty when it went through.
QString Exchange(quint16 port, std::atomic<bool>* cancel, const QString& host = "127.0.0.1") {
    ActivityTarget target;
    target.host = host;
    target.port = port;
    try {
        ActivityExchange({QStringLiteral("Order: Ana\r\nT1")}, QStringLiteral("Šank"),
                         QStringLiteral("ana"), target, cancel);
    } catch (const EServerConnectionError& error) {
        return error.Text();
    }
    return {};
}

}  // namespace

class tst_ActivityExchange : public QObject {
    Q_OBJECT

private slots:
    void honestPeerGetsEveryLine() {
        std::atomic<bool> cancel = false;
        QByteArray received;
        {
            FakePeer peer(Peer::Honest, &cancel);
            QCOMPARE(Exchange(peer.Port(), &cancel), QString());
            received = peer.Received();
        }
        const QList<QByteArray> lines = received.split('\n');
        QCOMPARE(lines.at(1), QByteArray("Šank\r"));
        QCOMPARE(lines.at(3), QByteArray("ana\r"));
        QCOMPARE(lines.at(4), QByteArray("Order: Ana\r"));
        QCOMPARE(lines.at(5), QByteArray("T1\r"));
        QCOMPARE(lines.at(6), QByteArray(P::kEndMarker) + '\r');
    }

    void misbehavingPeerIsReported_data() {
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<QString>("cause");
        QTest::newRow("no answer") << int(Peer::Silent) << "no answer in time";
        QTest::newRow("answer without end") << int(Peer::Rambling) << "answer too long";
        QTest::newRow("hangs up") << int(Peer::HangsUp) << "closed the connection";
        QTest::newRow("never closes") << int(Peer::NeverCloses) << "did not close";
    }
    void misbehavingPeerIsReported() {
        QFETCH(int, behaviour);
        QFETCH(QString, cause);
        std::atomic<bool> cancel = false;
        FakePeer peer(static_cast<Peer>(behaviour), &cancel);
        const QString error = Exchange(peer.Port(), &cancel);
        QVERIFY2(error.contains(cause), qPrintable(error));
    }

    void unreachablePeerIsReported() {
        std::atomic<bool> cancel = false;
        // A port just freed has no listener: the connection is refused at once.
        quint16 port = 0;
        ::close(BoundToLoopback(&port));
        QVERIFY(Exchange(port, &cancel).contains(QStringLiteral("refused")));
        QVERIFY(Exchange(port, &cancel, QStringLiteral("no-such-host.invalid"))
                    .contains(QStringLiteral("no-such-host.invalid")));
    }
};

QTEST_GUILESS_MAIN(tst_ActivityExchange)
#include "tst_ActivityExchange.moc"
