#pragma once

#include <QString>

namespace corvena {

// The station's settings, filled once at start-up from the init file and defaults.
struct StartupSettings {
    QString stationName;
    QString numberFormat = QStringLiteral("#,##0.00");
    bool networkMode = true;
    QString databaseFolder;
    QString logServerHost = QStringLiteral("127.0.0.1");
    int logServerPort = 99;
    QString printMode;
    bool activityLog = false;
    bool stockCheck = true;
    bool printerRouting = false;
    QString editionMarker;
    QString vatPlaceholders;
    double vatPercent = 0.0;
    QString line13;
    int menuButtonWidth = 90;
    int menuButtonHeight = 30;
    QString pictureAlign = QStringLiteral("left");
    QString printFontName = QStringLiteral("Courier new");
    int printFontSize = 10;

    // The defaults of a station whose database lies in the given folder.
    static StartupSettings Defaults(const QString& databaseFolder);
    // The computer's name, or "Computer1" when it cannot be read.
    static QString ComputerName();
};

}  // namespace corvena
