#include "ConnectionConfig.h"

#include <QFile>
#include <QStringList>

#include "app/ProgramFolders.h"
#include "app/StartupSettings.h"

namespace corvena {

ConnectionConfig ConnectionConfig::ForStation(const ProgramFolders& folders,
                                              const StartupSettings& settings) {
    const QString connectFile = folders.database + QString::fromLatin1(kConnectFile);
    if (QFile::exists(connectFile)) {
        return Postgres(ReadConnectFile(connectFile));
    }
    const QString folder =
        settings.networkMode ? WithTrailingSeparator(settings.databaseFolder) : folders.database;
    QString file = folder + QString::fromLatin1(kDatabaseFile);
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return Sqlite(file, settings.networkMode);
}

ConnectionConfig ConnectionConfig::Sqlite(const QString& file, bool sharedFolder) {
    ConnectionConfig c;
    c.engine = DatabaseEngine::Sqlite;
    c.sqliteFile = file;
    c.sharedFolder = sharedFolder;
    return c;
}

ConnectionConfig ConnectionConfig::Postgres(const QString& options) {
    ConnectionConfig c;
    c.engine = DatabaseEngine::Postgres;
    c.postgresOptions = options;
    return c;
}

QString ConnectionConfig::ReadConnectFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    QStringList parts;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#'))) {
            parts << line;
        }
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace corvena
