/*
 * Turns the command line into service options and runs the log server without a window. Run reads
 * the key file, prunes old daily files, starts the network thread and hooks each batch of entries
 * straight to the daily files. It then listens, blocks in the event loop until a stop signal quits
 * it, and stops the network with a grace period. Messages go to standard error with a fixed
 * prefix.
 */
#include "core/logserver/HeadlessService.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "core/activitylog/DailyLogFiles.h"
#include "core/activitylog/SecretFile.h"
#include "core/activitylog/ServerStartup.h"
#include "core/activitylog/StopSignals.h"
#include "core/common/Clock.h"
#include "core/common/UserError.h"
#include "core/logserver/LogServerThread.h"

namespace corvena {

namespace {

void Say(const QString& text) {
    std::fprintf(stderr, "corvena-server: %s\n", qPrintable(text));
    std::fflush(stderr);
}

}  // namespace

HeadlessService::Options HeadlessService::Parse(const QStringList& arguments,
                                                const QString& programFolder) {
    Options options;
    // The defaults sit in the program folder; any later argument overrides them.
    options.logDir = QDir(programFolder).filePath(QStringLiteral("logs"));
    options.secretFile = QDir(programFolder).filePath(QStringLiteral("serverLog.key"));
    // Argument 0 is the program itself; every option except --headless takes the next argument as
    // its value, consumed by advancing i.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& name = arguments[i];
        if (name == QLatin1String("--headless")) {
            continue;
        }
        if (i + 1 >= arguments.size()) {
            throw UserError(QStringLiteral("%1 needs a value").arg(name));
        }
        const QString value = arguments[++i];
        bool ok = true;
        if (name == QLatin1String("--port")) {
            const uint port = value.toUInt(&ok);
            // toUInt accepts values far above a port's range, so the range is checked here:
            // "--port 70000" parses but fails this test and raises "bad value".
            ok = ok && port < 65536;
            options.port = static_cast<quint16>(port);
        } else if (name == QLatin1String("--listen")) {
            ok = options.listen.setAddress(value);
        } else if (name == QLatin1String("--log-dir")) {
            options.logDir = value;
            ok = !value.isEmpty();
        } else if (name == QLatin1String("--keep-days")) {
            options.keepDays = value.toInt(&ok);
            ok = ok && options.keepDays >= 0;
        } else if (name == QLatin1String("--secret-file")) {
            // Any text is taken here, even an empty one.
            options.secretFile = value;
        } else {
            throw UserError(QStringLiteral("unknown argument %1").arg(name));
        }
        if (!ok) {
            throw UserError(QStringLiteral("bad value for %1: %2").arg(name, value));
        }
    }
    return options;
}

int HeadlessService::Run(const Options& options) {
    const QByteArray secret = SecretFile::Read(options.secretFile);
    DailyLogFiles files(options.logDir, options.keepDays, [] { return Clock::Now(); });
    files.RemoveOld();
    LogServerThread network(options.limits, secret);
    bool failed = false;
    // Written on the network thread, in order, as each batch is made.
    QObject::connect(
        &network.Server(), &LogServer::Entries, &network.Server(),
        [&files, &failed](const LogEntries& entries) {
            // The lambda runs on the emitting thread because of DirectConnection, so batches are
            // appended in order without queuing; only the first write failure is printed, and
            // later ones just keep failed set.
            try {
                files.Append(entries);
            } catch (const UserError& error) {
                if (!failed) {
                    Say(error.Text());
                }
                failed = true;
            }
        },
        Qt::DirectConnection);
    const QString error = network.Listen(options.listen, options.port);
    // An empty text means listening started; otherwise Run returns exit code 1 before entering the
    // event loop.
    if (!error.isEmpty()) {
        Say(QStringLiteral("not started on port %1: %2")
                .arg(options.port)
                .arg(ServerStartup::ListenFailure(options.port, error)));
        return 1;
    }
    Say(QStringLiteral("listening on port %1%2, logging to %3")
            .arg(network.Port())
            .arg(secret.isEmpty() ? QStringLiteral(" without a key") : QString())
            .arg(options.logDir));
    StopSignals stop;
    QObject::connect(&stop, &StopSignals::StopRequested, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    // Blocks until StopSignals triggers quit; only then is the network stopped, giving open
    // exchanges kStopGraceMs.
    QCoreApplication::exec();
    network.Stop(kStopGraceMs);
    Say(QStringLiteral("stopped"));
    // A write failure during the run makes the exit code 1 even after a clean stop.
    return failed ? 1 : 0;
}

}  // namespace corvena
