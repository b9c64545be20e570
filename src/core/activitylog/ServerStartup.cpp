/*
 * Reads the log server's port from its init file and builds the message shown when listening
 * fails.
 */
#include "core/activitylog/ServerStartup.h"

#include <QDir>
#include <QFile>

#include "core/station/InitFile.h"

namespace corvena::ServerStartup {

QString ReadPort(const QString& folder, int& port) {
    QFile file(QDir(folder).filePath(QString::fromLatin1(kInitFileName)));
    // A missing file is not an error: the empty result tells the caller to keep the port it
    // already has.
    if (!file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return file.errorString();
    }
    const QStringList lines = InitFile::SplitLines(file.readAll());
    if (lines.isEmpty()) {
        return QStringLiteral("the file holds no port");
    }
    const QString value = InitFile::Value(lines.first());
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok) {
        return QStringLiteral("'%1' is not a valid integer value").arg(value);
    }
    // Values 0 through 65535 are accepted; port is written only after every check passes.
    if (number < 0 || number > 65535) {
        return QStringLiteral("%1 is not a port").arg(number);
    }
    port = number;
    return {};
}

QString ListenFailure(int port, const QString& error) {
    // Only ports 1 to 1023 get the hint: 80 does, while 0 and 8080 return the error unchanged.
    if (port <= 0 || port >= 1024) {
        return error;
    }
    return error + QStringLiteral(
                       " (port %1 is below 1024: on Linux it needs root or "
                       "CAP_NET_BIND_SERVICE; run the corvena-server service, or "
                       "use a port from 1024 up in serverInitFile.vl and line 5 of "
                       "each station's initFile.vl)")
                       .arg(port);
}

}  // namespace corvena::ServerStartup
