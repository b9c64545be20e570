/*
 * End-to-end tests of the log server over real sockets. LogServerThread runs LogServer on its own
 * thread and listens on a port picked by the system; the entry batches it emits reach the test
 * thread through a receiver object, so they arrive only while a QTRY macro spins the event loop.
 * The station side is ActivityExchange, which throws EServerConnectionError when an exchange
 * fails. The tests cover loopback on IPv4 and IPv6, key matching, a closed port, hostile peers,
 * per-address and total connection caps, refusal counts on stderr, and a stop during an open
 * exchange.
 */
#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QtTest>
#include <memory>
#include <thread>

#include "core/activitylog/ActivityExchange.h"
#include "core/activitylog/ActivityProtocol.h"
#include "core/activitylog/EServerConnectionError.h"
#include "core/logserver/LogServerThread.h"

using namespace corvena;
namespace P = ActivityProtocol;

namespace {

// Reads the Threads: field of /proc/self/status; mid(8) skips the eight characters of "Threads:".
// Returns -1 when the file or the field is missing.
int ThreadCount() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("Threads:")) {
            return line.mid(8).trimmed().toInt();
        }
    }
    return -1;
}

// A server on its network thread and the entries it handed to this thread.
struct RunningServer {
    // Port 0 lets the system pick a free port, which Port then reads back. Listen returns error
    // text, and an empty text means the server listens.
    RunningServer(const ServerLimits& limits, const QByteArray& secret,
                  const QHostAddress& address = QHostAddress::LocalHost)
        : thread(limits, secret) {
        // The receiver lives on the test thread, so the lambda runs there and entries is only ever
        // touched from this thread.
        QObject::connect(&thread.Server(), &LogServer::Entries, &receiver,
                         [this](const LogEntries& batch) { entries += batch; });
        error = thread.Listen(address, 0);
        port = thread.Port();
    }
    QStringList Texts() const {
        QStringList texts;
        for (const LogEntry& entry : entries) {
            texts << entry.text;
        }
        return texts;
    }
    // Sends one report and waits until its last entry is here.
    void Report(const QString& host, const QString& user, const QByteArray& key = {}) {
        const qsizetype before = entries.size();
        ActivityExchange({QStringLiteral("check")}, QStringLiteral("Bar1"), user,
                         {host, port, key});
        // One report with one message gives five entries: the empty one, connected, the user, the
        // message, and disconnected.
        QTRY_VERIFY_WITH_TIMEOUT(entries.size() >= before + 5, 10000);
    }

    LogServerThread thread;
    QObject receiver;
    LogEntries entries;
    QString error;
    quint16 port = 0;
};

// Short limits make idle and slow peers drop within test time, and a 10 ms batch period hands
// entries on quickly.
ServerLimits Quick() {
    ServerLimits limits;
    limits.idleMs = 300;
    limits.exchangeMs = 1200;
    limits.batchMs = 10;
    return limits;
}

}  // namespace

class TestLogServer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exchangeOverLoopback_data() {
        QTest::addColumn<QString>("host");
        QTest::newRow("IPv4") << QStringLiteral("127.0.0.1");
        QTest::newRow("IPv6") << QStringLiteral("::1");
    }
    // The same host string is used to listen and to connect. The message with an embedded LF comes
    // out as two Message entries, six entries in all.
    void exchangeOverLoopback() {
        QFETCH(QString, host);
        RunningServer server(Quick(), {}, QHostAddress(host));
        QVERIFY2(server.error.isEmpty(), qPrintable(server.error));
        // The one-second margin lets the stamp checks below tolerate a stamp taken in the same
        // second.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        ActivityExchange({QStringLiteral("Order: Ana, T1, 12.5\nsecond line")},
                         QStringLiteral("Šank 1"), QStringLiteral("ana"), {host, server.port, {}});
        QTRY_COMPARE_WITH_TIMEOUT(server.entries.size(), 6, 10000);
        QCOMPARE(server.Texts(),
                 (QStringList{"", "Šank 1 connected", "Šank 1 --> User:ana",
                              "Šank 1 --> Message:Order: Ana, T1, 12.5",
                              "Šank 1 --> Message:second line", "Šank 1 disconnected"}));
        for (const LogEntry& entry : server.entries) {
            QVERIFY(entry.stamp >= before);
            QVERIFY(entry.Line().endsWith(QStringLiteral(": ") + entry.text));
        }
    }

    void keys_data() {
        QTest::addColumn<QByteArray>("stationKey");
        QTest::addColumn<QByteArray>("serverKey");
        QTest::addColumn<bool>("logged");
        QTest::newRow("both unkeyed") << QByteArray() << QByteArray() << true;
        QTest::newRow("same key") << QByteArray("s3cret") << QByteArray("s3cret") << true;
        QTest::newRow("unkeyed station, keyed server")
            << QByteArray() << QByteArray("s3cret") << false;
        QTest::newRow("keyed station, unkeyed server")
            << QByteArray("s3cret") << QByteArray() << false;
        QTest::newRow("two keys") << QByteArray("s3cret") << QByteArray("other") << false;
    }
    // A mismatch in either direction makes ActivityExchange throw: an unkeyed station sends no
    // proof to a keyed server, and a keyed station is also refused by an unkeyed one.
    void keys() {
        QFETCH(QByteArray, stationKey);
        QFETCH(QByteArray, serverKey);
        QFETCH(bool, logged);
        RunningServer server(Quick(), serverKey);
        bool failed = false;
        try {
            ActivityExchange({QStringLiteral("paid")}, QStringLiteral("Bar1"),
                             QStringLiteral("ana"),
                             {QStringLiteral("127.0.0.1"), server.port, stationKey});
        } catch (const EServerConnectionError& error) {
            failed = true;
            QVERIFY(
                error.Text().startsWith(QStringLiteral("Error connection to Kelvane server :")));
        }
        QCOMPARE(failed, !logged);
        if (logged) {
            QTRY_COMPARE_WITH_TIMEOUT(server.entries.size(), 5, 10000);
            // With matching keys, the proof line never appears among the logged texts.
            QVERIFY(!server.Texts().join(QLatin1Char('|')).contains(QStringLiteral("#proof")));
        } else {
            // A proper exchange afterwards is the first thing logged.
            server.Report(QStringLiteral("127.0.0.1"), QStringLiteral("bob"), serverKey);
            // The refused exchange left nothing behind, so bob's user line is at index 2 and the
            // total is exactly five.
            QCOMPARE(server.Texts().at(2), QStringLiteral("Bar1 --> User:bob"));
            QCOMPARE(server.entries.size(), 5);
        }
    }

    // The server in the block is destroyed before the exchange, so nothing listens on its port and
    // ActivityExchange must throw.
    void unreachable() {
        quint16 port = 0;
        {
            RunningServer gone(Quick(), {});
            port = gone.port;
        }
        QVERIFY_THROWS_EXCEPTION(
            EServerConnectionError,
            ActivityExchange({QStringLiteral("x")}, QStringLiteral("Bar1"), QStringLiteral("ana"),
                             {QStringLiteral("127.0.0.1"), port, {}}));
    }

    // Each hostile peer is closed by the server, logs nothing, leaves no thread behind,
    // and a proper exchange is logged afterwards.
    void hostile_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("kind");
        QTest::newRow("10 MB without LF") << QByteArray() << QStringLiteral("long");
        QTest::newRow("random bytes with NUL and bad UTF-8")
            << QByteArray() << QStringLiteral("garbage");
        QTest::newRow("a byte at a time") << QByteArray() << QStringLiteral("slow");
        QTest::newRow("80 idle connections") << QByteArray() << QStringLiteral("idle");
        QTest::newRow("forged, no proof") << QByteArray("k") << QStringLiteral("noproof");
        QTest::newRow("forged, wrong proof") << QByteArray("k") << QStringLiteral("badproof");
        QTest::newRow("too many lines") << QByteArray() << QStringLiteral("lines");
    }
    void hostile() {
        QFETCH(QByteArray, key);
        QFETCH(QString, kind);
        // A normal report first sets the baseline entry count, thread count and refusal count, so
        // any thread or entry left by a hostile peer would show up as a difference.
        RunningServer server(Quick(), key);
        const QString host = QStringLiteral("127.0.0.1");
        server.Report(host, QStringLiteral("warm"), key);
        const qsizetype logged = server.entries.size();
        const int threads = ThreadCount();
        const int refusals = server.thread.Server().Refusals();

        std::vector<std::unique_ptr<QTcpSocket>> peers;
        auto open = [&] {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, server.port);
            QVERIFY(socket->waitForConnected(5000));
            peers.push_back(std::move(socket));
        };
        const QByteArray challenge = "AB";
        const QByteArray command = P::ScrambleCommand(P::kCommandWord, P::kDecoyWord);
        if (kind == QLatin1String("idle")) {
            for (int i = 0; i < 80; ++i) {
                open();
            }
        } else {
            open();
            QTcpSocket& peer = *peers.front();
            if (kind == QLatin1String("long")) {
                // 10 MiB with no LF far exceeds the line limit.
                peer.write(QByteArray(10 * 1024 * 1024, 'x'));
            } else if (kind == QLatin1String("garbage")) {
                QRandomGenerator random(99);
                QByteArray bytes(64 * 1024, '\0');
                for (char& byte : bytes) {
                    byte = static_cast<char>(random.bounded(256));
                }
                // Random bytes are followed by a NUL, an invalid UTF-8 pair, a line end and an end
                // marker, so a marker after junk must not complete anything.
                peer.write(bytes + '\0' + "\xc3\x28\n" + P::kEndMarker + "\n");
            } else if (kind == QLatin1String("slow")) {
                // One byte every 100 ms stays under the 300 ms idle limit, leaving the 1200 ms
                // exchange limit to end it. The loop stops once the server closes.
                for (int i = 0; i < 20 && peer.state() == QAbstractSocket::ConnectedState; ++i) {
                    peer.write("A");
                    peer.waitForBytesWritten(1000);
                    QTest::qWait(100);
                }
            } else if (kind == QLatin1String("lines")) {
                // 300 message lines exceed the default line count.
                QByteArray bytes = "AB\nBar1\n" + command + "\nana\n";
                for (int i = 0; i < 300; ++i) {
                    bytes += "m\n";
                }
                peer.write(bytes + P::kEndMarker + "\n");
            } else {
                // A report to a keyed server with either no proof or a proof made with the wrong
                // key, "guess".
                QList<QByteArray> lines{challenge, "Bar1", command, "mallory", "paid"};
                if (kind == QLatin1String("badproof")) {
                    lines << P::ProofLine("guess", challenge, "Bar1", "mallory", {"paid"});
                }
                lines << P::kEndMarker;
                QByteArray bytes;
                for (const QByteArray& line : lines) {
                    bytes += P::WireLine(line);
                }
                peer.write(bytes);
            }
        }
        for (auto& peer : peers) {
            // Each try waits briefly, drains whatever the server sent, and then checks whether the
            // peer is closed, for up to 20 seconds.
            QTRY_VERIFY_WITH_TIMEOUT((peer->waitForReadyRead(50), peer->readAll(),
                                      peer->state() == QAbstractSocket::UnconnectedState),
                                     20000);
        }
        // Each hostile peer counts as exactly one refusal; the idle case counts 80.
        QTRY_COMPARE_WITH_TIMEOUT(server.thread.Server().Refusals(),
                                  refusals + (kind == QLatin1String("idle") ? 80 : 1), 10000);
        QCOMPARE(ThreadCount(), threads);
        QCOMPARE(server.entries.size(), logged);
        // The server still serves, and index logged + 2 is the user line of this new report.
        server.Report(host, QStringLiteral("after"), key);
        QCOMPARE(server.entries.at(logged + 2).text, QStringLiteral("Bar1 --> User:after"));
        QCOMPARE(ThreadCount(), threads);
    }

    void connectionLimits() {
        ServerLimits limits = Quick();
        limits.idleMs = 60000;
        limits.exchangeMs = 60000;
        limits.maxPerAddress = 3;
        limits.maxConnections = 4;
        RunningServer server(limits, {}, QHostAddress::Any);
        std::vector<std::unique_ptr<QTcpSocket>> held;
        // Returns true only when the peer is still open after 1.5 seconds. Every socket is kept in
        // held, so kept peers stay connected.
        auto connectFrom = [&](const QHostAddress& address) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(address, server.port);
            if (!socket->waitForConnected(5000)) {
                return false;
            }
            // A refused peer is closed at once; a kept one stays open.
            const bool closed = socket->waitForDisconnected(1500);
            held.push_back(std::move(socket));
            return !closed;
        };
        for (int i = 0; i < 3; ++i) {
            QVERIFY(connectFrom(QHostAddress::LocalHost));
        }
        QVERIFY(!connectFrom(QHostAddress::LocalHost));
        QVERIFY(connectFrom(QHostAddress::LocalHostIPv6));
        QVERIFY(!connectFrom(QHostAddress::LocalHostIPv6));
        QCOMPARE(server.thread.Server().Refusals(), 2);
        held.front()->abort();
        held.erase(held.begin());
        // The server frees the place once it saw the close.
        bool kept = false;
        // The server sees the abort asynchronously, so the connection is retried up to 20 times
        // until a place is free.
        for (int attempt = 0; attempt < 20 && !kept; ++attempt) {
            kept = connectFrom(QHostAddress::LocalHost);
        }
        QVERIFY(kept);
    }

    // Refusals are summed on stderr once per period, not logged.
    void refusalsAreCountedOnStderr() {
        // maxPerAddress of 1 means every connection after the held one is refused. The refusals
        // are reported on stderr every 300 ms.
        ServerLimits limits = Quick();
        limits.idleMs = 60000;
        limits.maxPerAddress = 1;
        limits.refusalReportMs = 300;
        int pipe[2];
        // File descriptor 2 is redirected into a non-blocking pipe, so read returns at once when
        // the pipe is empty; the got > 0 guard turns that into an empty append.
        QCOMPARE(::pipe2(pipe, O_NONBLOCK), 0);
        const int saved = ::dup(2);
        ::dup2(pipe[1], 2);
        QByteArray said;
        {
            RunningServer server(limits, {});
            QTcpSocket held;
            held.connectToHost(QHostAddress::LocalHost, server.port);
            QVERIFY(held.waitForConnected(5000));
            QTRY_COMPARE(server.thread.Server().Refusals(), 0);
            for (int i = 0; i < 3; ++i) {
                QTcpSocket refused;
                refused.connectToHost(QHostAddress::LocalHost, server.port);
                QVERIFY(refused.waitForConnected(5000));
                QVERIFY(refused.waitForDisconnected(5000));
            }
            QTRY_COMPARE(server.thread.Server().Refusals(), 3);
            char chunk[4096];
            // Polls for up to 1.5 seconds until the first summary arrives.
            for (int i = 0; i < 30 && !said.contains("refused"); ++i) {
                QTest::qWait(50);
                const ssize_t got = ::read(pipe[0], chunk, sizeof chunk);
                said += QByteArray(chunk, got > 0 ? int(got) : 0);
            }
            // 700 ms spans more than two further report periods, so a repeated or empty summary
            // would be caught here.
            QTest::qWait(700);
            const ssize_t got = ::read(pipe[0], chunk, sizeof chunk);
            said += QByteArray(chunk, got > 0 ? int(got) : 0);
            QVERIFY(server.entries.isEmpty());
        }
        ::dup2(saved, 2);
        ::close(saved);
        ::close(pipe[0]);
        ::close(pipe[1]);
        // The three refusals must be summed into one line, and no other mention of refused may
        // appear.
        QCOMPARE(said.count("corvena-server: 3 connection(s) refused"), 1);
        QCOMPARE(said.count("refused"), 1);
    }

    // A stop waits for an exchange under way; its entries are handed on before the end.
    void stopLetsOpenExchangesEnd() {
        // Long timers mean only the stop can end the exchange. The peer runs on its own
        // std::thread with blocking calls, so the test thread is free to call Stop while the
        // report is still missing its marker.
        ServerLimits limits = Quick();
        limits.idleMs = 10000;
        limits.exchangeMs = 10000;
        RunningServer server(limits, QByteArray());
        std::atomic<bool> answered = false;
        std::thread peer([&answered, port = server.port] {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port);
            socket.waitForConnected(5000);
            socket.write("AB\r\nBar1\r\n" + P::ScrambleCommand(P::kCommandWord, P::kDecoyWord) +
                         "\r\nana\r\nlast words\r\n");
            socket.waitForReadyRead(5000);
            // The challenge answer has arrived, so the exchange is under way when Stop is called.
            answered = true;
            // The marker is sent 300 ms later, while Stop, given 2000, is still waiting.
            QThread::msleep(300);
            socket.write(P::WireLine(P::kEndMarker));
            socket.waitForBytesWritten(5000);
            socket.waitForDisconnected(5000);
        });
        QTRY_VERIFY_WITH_TIMEOUT(answered.load(), 10000);
        server.thread.Stop(2000);
        peer.join();
        // All five entries, including the last message, must be handed on even though the stop
        // began before the marker.
        QTRY_COMPARE_WITH_TIMEOUT(server.entries.size(), 5, 5000);
        QCOMPARE(server.entries.at(3).text, QStringLiteral("Bar1 --> Message:last words"));
    }
};

QTEST_GUILESS_MAIN(TestLogServer)
#include "tst_LogServer.moc"
