#pragma once

#include <QString>

namespace corvena {

// The folders of a station, all derived once from the program folder. Every path ends
// with a separator so that file names can be appended directly.
struct ProgramFolders {
    QString program;
    QString database;
    QString language;
    QString help;
    QString pictures;
    QString backup;
    QString html;

    static ProgramFolders From(const QString& programFolder);
    // The folder named by --home DIR or CORVENA_HOME, else the executable's folder.
    static QString ResolveProgramFolder(const QStringList& arguments,
                                        const QString& executableFolder);
};

// Appends a '/' unless the path already ends with '/' or '\'; empty stays empty.
QString WithTrailingSeparator(const QString& path);

}  // namespace corvena
