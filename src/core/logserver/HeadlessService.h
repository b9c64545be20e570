#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/activitylog/ServerLimits.h"

namespace corvena {

// The log server as a service: no display, no password, no lock; entries go to daily
// files as they come. SIGTERM or SIGINT stops it cleanly.
class HeadlessService {
public:
    struct Options {
        quint16 port = 99;
        QHostAddress listen = QHostAddress::Any;
        QString logDir;
        int keepDays = 90;
        QString secretFile;
        ServerLimits limits;
    };
    // How long open exchanges may go on after a stop request.
    static constexpr int kStopGraceMs = 2000;

    // Reads --port, --listen, --log-dir, --keep-days and --secret-file from the program's
    // arguments over the defaults; raises UserError on a bad value.
    static Options Parse(const QStringList& arguments, const QString& programFolder);

    // Runs in the calling thread's event loop until a stop signal; returns the exit code.
    static int Run(const Options& options);
};

}  // namespace corvena
