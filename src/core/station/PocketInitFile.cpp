/*
 * Reads the handheld window size from a two-line file. `found` is set as soon as the file exists,
 * even if it then cannot be opened. The first missing or non-numeric line stops reading with an
 * error worded like the init file's, and `size` keeps its default.
 */
#include "core/station/PocketInitFile.h"

#include <QFile>

#include "core/station/InitFile.h"

namespace corvena {

PocketInitFile PocketInitFile::Load(const QString& path) {
    PocketInitFile result;
    QFile file(path);
    if (!file.exists()) {
        return result;
    }
    result.found = true;
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QStringList lines = InitFile::SplitLines(file.readAll());
    int values[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        if (i >= lines.size()) {
            result.error = QStringLiteral("List index out of bounds (%1)").arg(i);
            return result;
        }
        const QString value = InitFile::Value(lines.at(i));
        bool ok = false;
        values[i] = value.toInt(&ok);
        if (!ok) {
            result.error = QStringLiteral("'%1' is not a valid integer value").arg(value);
            return result;
        }
    }
    result.size = QSize(values[0], values[1]);
    return result;
}

}  // namespace corvena
