/*
 * Builds the default station settings, naming the station after the host and using a fixed name
 * when the host name is empty.
 */
#include "core/station/StartupSettings.h"

#include <QSysInfo>

namespace corvena {

StartupSettings StartupSettings::Defaults(const QString& databaseFolder) {
    StartupSettings s;
    s.stationName = ComputerName();
    s.databaseFolder = databaseFolder;
    return s;
}

QString StartupSettings::ComputerName() {
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? QStringLiteral("Computer1") : name;
}

}  // namespace corvena
