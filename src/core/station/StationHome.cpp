/*
 * Works out where the station keeps its program folder and fills that folder on start. Resolve
 * takes the first of three choices: a folder named through ProgramFolders::ResolveProgramFolder,
 * the executable's own folder when it holds a "language" folder and may be written, or else the
 * user's generic data location plus "corvena". Seed then creates the database, backup, pictures
 * and html folders under the chosen folder. In Installed mode it also copies in the installed
 * files. Seed reads the fields that Resolve sets, so Resolve must run first.
 */
#include "core/station/StationHome.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/station/ProgramFolders.h"

namespace corvena {

namespace {
// Relative to the executable's folder in an installed layout (bin/ beside share/).
constexpr const char* kInstalledDataFolder = "../share/corvena";
constexpr const char* kUserFolderName = "corvena";

// Only the presence of a "language" subfolder is checked. Its content is not.
bool HoldsProgramData(const QString& folder) {
    return QFileInfo(folder + QStringLiteral("/language")).isDir();
}
}  // namespace

StationHome StationHome::Resolve(const QStringList& arguments, const QString& executableFolder) {
    StationHome home;
    const QString installed =
        QDir::cleanPath(executableFolder + QLatin1Char('/') + QLatin1String(kInstalledDataFolder));
    // An empty result is taken to mean that no folder was named.
    const QString named = ProgramFolders::ResolveProgramFolder(arguments, QString());
    if (!named.isEmpty()) {
        home.folder = named;
        // A named folder without its own program data is seeded from the installed data when that
        // folder exists. Otherwise it stays Portable, with no source to seed from.
        if (!HoldsProgramData(named) && QFileInfo(installed).isDir()) {
            home.mode = Mode::Installed;
            home.installedData = installed;
        }
        return home;
    }
    // Both tests are needed. A folder that holds the data but cannot be written falls through to
    // Installed mode.
    if (HoldsProgramData(executableFolder) && QFileInfo(executableFolder).isWritable()) {
        home.folder = executableFolder;
        return home;
    }
    home.mode = Mode::Installed;
    home.installedData = installed;
    home.folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                  QLatin1Char('/') + QLatin1String(kUserFolderName);
    return home;
}

bool StationHome::Seed(QString* error) const {
    // Writes the reason only when a destination was given, and always yields false, so each
    // failure is a single return.
    const auto fail = [error](const QString& text) {
        if (error != nullptr) {
            *error = text;
        }
        return false;
    };
    const QDir target(folder);
    const ProgramFolders folders = ProgramFolders::From(folder);
    // mkpath also succeeds when the folder already exists, so this runs harmlessly on every start
    // and in both modes.
    for (const QString& path : {folders.database, folders.backup, folders.pictures, folders.html}) {
        if (!QDir().mkpath(path)) {
            return fail(QStringLiteral("Cannot create the folder %1").arg(path));
        }
    }
    if (mode != Mode::Installed) {
        return true;
    }
    const QDir source(installedData);
    QDirIterator files(installedData, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        // The relative path keeps the subfolders. For example, installedData/language/x.dat lands
        // at folder/language/x.dat.
        const QString relative = source.relativeFilePath(from);
        const QString to = target.filePath(relative);
        // An existing file is never replaced, so the user's changes survive and a later start
        // copies only files that are new.
        if (QFileInfo::exists(to)) {
            continue;
        }
        // The subfolder is created on demand, relative to the target. The first failure stops
        // seeding, and files already copied stay.
        if (!target.mkpath(QFileInfo(relative).path()) || !QFile::copy(from, to)) {
            return fail(QStringLiteral("Cannot copy %1 to %2").arg(from, to));
        }
        // Installed files are read-only; the station's copy is its own to change.
        QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner);
    }
    return true;
}

}  // namespace corvena
