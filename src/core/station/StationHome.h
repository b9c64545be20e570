#pragma once

#include <QString>
#include <QStringList>

namespace corvena {

// Where a station keeps its program folder. Portable: the executable's own folder, when it
// holds the program data and may be written (a build tree, a copied folder). Installed:
// the executable lies in a system folder, so the station's folder is the user's data
// folder, seeded on the first start from the data installed beside the program.
struct StationHome {
    enum class Mode { Portable, Installed };

    QString folder;
    Mode mode = Mode::Portable;
    // Installed mode: the read-only data the folder is seeded from.
    QString installedData;

    // --home DIR or CORVENA_HOME name the folder outright; otherwise the mode decides.
    static StationHome Resolve(const QStringList& arguments, const QString& executableFolder);
    // Copies every file of `installedData` that `folder` lacks (a file the user changed is
    // kept) and makes the folders the station writes to. False with the reason on failure.
    bool Seed(QString* error = nullptr) const;
};

}  // namespace corvena
