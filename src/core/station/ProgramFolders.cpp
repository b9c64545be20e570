/*
 * Derives the station's folder set from one program folder. It picks that folder from the command
 * line, then the environment, then the executable's location, in that order.
 */
#include "core/station/ProgramFolders.h"

#include <QDir>
#include <QStringList>

namespace corvena {

QString WithTrailingSeparator(const QString& path) {
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))) {
        return path;
    }
    return path + QLatin1Char('/');
}

ProgramFolders ProgramFolders::From(const QString& programFolder) {
    ProgramFolders f;
    // The path is made absolute and cleaned first. cleanPath drops a trailing '/', so exactly one
    // separator is added back before the subfolder names are appended.
    f.program = WithTrailingSeparator(QDir::cleanPath(QDir(programFolder).absolutePath()));
    f.database = f.program + QStringLiteral("database/");
    f.language = f.program + QStringLiteral("language/");
    f.help = f.program + QStringLiteral("help/");
    f.pictures = f.program + QStringLiteral("pics/");
    f.backup = f.program + QStringLiteral("zip/");
    f.html = f.program + QStringLiteral("html/");
    return f;
}

QString ProgramFolders::ResolveProgramFolder(const QStringList& arguments,
                                             const QString& executableFolder) {
    const qsizetype at = arguments.indexOf(QStringLiteral("--home"));
    // A "--home" given as the last argument has no value, so it is ignored and the environment is
    // tried next.
    if (at >= 0 && at + 1 < arguments.size()) {
        return arguments.at(at + 1);
    }
    const QString fromEnvironment = qEnvironmentVariable("CORVENA_HOME");
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    return executableFolder;
}

}  // namespace corvena
