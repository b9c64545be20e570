// The activity log under load: 8 client threads on 127.0.0.1 run whole exchanges back to
// back against the service (`corvena-server --headless`), the window (TfrmServer,
// offscreen, in this process) and a minimal poll() server in the same run; exchanges per
// second and p50/p99 of one exchange. Then 100,000 exchanges against the service with its
// resident memory sampled every 10,000.
//   bench_activitylog [seconds per server, 20] [exchanges for the memory run, 100000]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "LatencyStats.h"
#include "PollLogServer.h"
#include "core/activitylog/ActivityExchange.h"
#include "gui/server/TfrmServer.h"

using namespace corvena;

namespace {

// Number of client threads; each one runs exchanges back to back on its own.
constexpr int kClients = 8;

// Result of one run: latencies in microseconds of the successful exchanges, the count of failed
// ones and the wall time.
struct Load {
    LatencyStats latency;
    long failures = 0;
    double seconds = 0;
};

// Runs the clients against `port` until `seconds` passed or `total` exchanges were made
// (0: no count). `each` is called after every exchange with the running count.
Load RunClients(quint16 port, double seconds, long total,
                const std::function<void(long)>& each = {}) {
    // Shared by all threads: `made` counts successful exchanges and, in count mode, decides when
    // every client stops.
    std::atomic<long> made{0};
    std::atomic<long> failures{0};
    std::mutex mutex;
    Load load;
    QElapsedTimer wall;
    wall.start();
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            LatencyStats mine;
            const ActivityTarget target{QStringLiteral("127.0.0.1"), port, {}};
            const QString station = QStringLiteral("Bench%1").arg(c);
            QElapsedTimer one;
            for (;;) {
                // With `total` set, only the count stops the clients and `seconds` is not looked
                // at. The check comes before each exchange, so eight clients can end up to seven
                // exchanges past `total`.
                if (total > 0 ? made.load() >= total : wall.elapsed() >= seconds * 1000) {
                    break;
                }
                one.start();
                try {
                    ActivityExchange({QStringLiteral("Order saved: Ana Zoric, T1, 250")}, station,
                                     QStringLiteral("ana"), target);
                    // Latency is kept in microseconds and per thread, so the loop takes no lock.
                    mine.Add(one.nsecsElapsed() / 1000);
                    // The pre-increment yields this exchange's own number, so each count from 1
                    // upward is passed to `each` exactly once.
                    const long count = ++made;
                    if (each) {
                        each(count);
                    }
                } catch (...) {
                    // A failed exchange adds neither a latency nor a count.
                    ++failures;
                }
            }
            // Each thread merges its samples once, after its loop, under the lock.
            std::lock_guard lock(mutex);
            load.latency.Merge(mine);
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    load.seconds = static_cast<double>(wall.elapsed()) / 1000.0;
    load.failures = failures.load();
    return load;
}

void Print(const char* name, const Load& load) {
    // The rate counts only successful exchanges over the whole wall time of the run.
    std::printf(
        "%-22s %8.0f exchanges/s  p50 %6.2f ms  p99 %6.2f ms  (%lld in %.1f s, %ld failed)\n", name,
        static_cast<double>(load.latency.Count()) / load.seconds, load.latency.PercentileMs(50),
        load.latency.PercentileMs(99), static_cast<long long>(load.latency.Count()), load.seconds,
        load.failures);
    std::fflush(stdout);
}

// Reads VmRSS from the Linux /proc status file: a line "VmRSS:   12345 kB" gives 12345. Returns -1
// when the file can't be opened or has no such line.
long ResidentKb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

quint16 StartService(QProcess& service, const QString& logDir) {
    // Port 0 lets the service pick a free port, which it then reports on stderr.
    service.start(
        QCoreApplication::applicationDirPath() + QStringLiteral("/../program/corvena-server"),
        {QStringLiteral("--headless"), QStringLiteral("--port"), QStringLiteral("0"),
         QStringLiteral("--listen"), QStringLiteral("127.0.0.1"), QStringLiteral("--log-dir"),
         logDir, QStringLiteral("--secret-file"), logDir + QStringLiteral("/none")});
    service.waitForStarted(10000);
    QByteArray said;
    // Reads stderr until a full line has arrived, for at most 100 waits of 200 ms. The port is
    // taken from "listening on port N", and 0 means no such text was seen.
    for (int i = 0; i < 100 && !said.contains('\n'); ++i) {
        service.waitForReadyRead(200);
        said += service.readAllStandardError();
    }
    static const QRegularExpression listening(QStringLiteral("listening on port (\\d+)"));
    const auto match = listening.match(QString::fromUtf8(said));
    return match.hasMatch() ? static_cast<quint16>(match.captured(1).toUInt()) : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Must be set before QApplication is built, so the window needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const double seconds = arguments.size() > 1 ? arguments[1].toDouble() : 20;
    const long memoryRun = arguments.size() > 2 ? arguments[2].toLong() : 100'000;
    QTemporaryDir dir;

    {
        // The scope ends the poll() server before the service starts.
        PollLogServer baseline;
        Print("poll() baseline", RunClients(baseline.Port(), seconds, 0));
    }
    QProcess service;
    const quint16 port = StartService(service, dir.filePath(QStringLiteral("logs")));
    if (port == 0) {
        std::fprintf(stderr, "the service did not start\n");
        return 1;
    }
    Print("service (--headless)", RunClients(port, seconds, 0));
    {
        TfrmServer::Options options;
        options.programFolder = dir.path();
        options.settingsFile = dir.filePath(QStringLiteral("server.ini"));
        options.listen = QHostAddress::LocalHost;
        // Port 0 here too; the port actually taken is read back with Port().
        options.defaultPort = 0;
        ServerPrompts prompts;
        // The prompts answer by themselves, so no dialog ever waits for input.
        prompts.askPassword = [](const QString&) { return QStringLiteral("bench"); };
        prompts.message = [](const QString&) {};
        prompts.chooseSaveFile = [] { return QString(); };
        TfrmServer window(options, prompts);
        window.show();
        const quint16 windowPort = static_cast<quint16>(window.Port());
        Load load;
        std::atomic<bool> done{false};
        // The clients run on another thread because the window serves its connections through this
        // thread's event loop; blocking here in join would stall it.
        std::thread clients([&] {
            load = RunClients(windowPort, seconds, 0);
            done = true;
        });
        // The window's thread takes the entries while the clients run.
        while (!done) {
            // Pumps events in slices of up to 50 ms until the clients set `done`.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        clients.join();
        Print("window (TfrmServer)", load);
        std::printf("%-22s %lld log lines shown\n", "",
                    static_cast<long long>(window.LogLines().size()));
    }

    // Resident memory of the service over many exchanges.
    std::mutex mutex;
    // The first sample is taken before any exchange of the memory run.
    std::vector<long> samples{ResidentKb(service.processId())};
    // One sample per tenth of the run, and at least one per exchange: 100000 gives 10000, and 5
    // gives 1 instead of 0, which would make the modulo below divide by zero.
    const long step = std::max(1L, memoryRun / 10);
    const Load load = RunClients(port, 300, memoryRun, [&](long count) {
        // Called from all eight threads, so the vector is guarded by its own mutex.
        if (count % step == 0) {
            std::lock_guard lock(mutex);
            samples.push_back(ResidentKb(service.processId()));
        }
    });
    Print("service, memory run", load);
    std::printf("resident memory (kB) every %ld exchanges:", step);
    for (long kb : samples) {
        std::printf(" %ld", kb);
    }
    std::printf("\nlast - first sample: %+ld kB\n", samples.back() - samples[1]);
    // Stops the service; the temporary log folder goes away when `dir` is destroyed.
    service.terminate();
    service.waitForFinished(10000);
    return 0;
}
