/*
 * Reads the first line of a key file as the shared secret, after refusing a file that group or
 * others can read or write.
 */
#include "core/activitylog/SecretFile.h"

#include <QFile>
#include <QFileInfo>

#include "core/common/UserError.h"

namespace corvena::SecretFile {

QByteArray Read(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return {};
    }
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // Any one of the four group or other read and write bits fails the check; mode 640, for
    // example, is refused.
    if ((info.permissions() & others) != 0) {
        throw UserError(QStringLiteral("The key file %1 may be read by others; make it "
                                       "private with: chmod 600 %1")
                            .arg(path));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw UserError(
            QStringLiteral("The key file %1 cannot be read: %2").arg(path, file.errorString()));
    }
    QByteArray line = file.readLine(4096);
    // The loop drops CR and LF in any order, so a CRLF line end is removed completely.
    while (line.endsWith('\n') || line.endsWith('\r')) {
        line.chop(1);
    }
    return line;
}

}  // namespace corvena::SecretFile
