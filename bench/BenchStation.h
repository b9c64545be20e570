#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "gui/main/StationWindows.h"

namespace corvena {

class StationContext;
class TfMainMenu;

// A station for the screen benchmarks: a temporary program folder with the delivered
// English language files, its own user settings, a new SQLite database, and the main
// window made (neither shown nor activated).
class BenchStation {
public:
    // `initFile` becomes initFile.vl when given. Exits the program when the database
    // cannot be made.
    explicit BenchStation(const QByteArray& initFile = {});
    ~BenchStation();

    QString FilePath(const QString& relative) const { return home_.filePath(relative); }
    StationContext& Context() { return *context_; }
    TfMainMenu& Window() { return *window_; }

private:
    QTemporaryDir home_;
    std::unique_ptr<StationContext> context_;
    StationWindows windows_;
    std::unique_ptr<TfMainMenu> window_;
};

}  // namespace corvena
