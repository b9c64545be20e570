/*
 * Builds a throwaway station in a QTemporaryDir. It copies the English language files from the
 * source tree, optionally writes initFile.vl, then creates the StationContext, the main window and
 * finally the data module, exiting with code 1 when a step fails.
 */
#include "BenchStation.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

#include "core/common/UserError.h"
#include "core/station/StationContext.h"
#include "gui/main/TfMainMenu.h"

namespace corvena {

BenchStation::BenchStation(const QByteArray& initFile) {
    QDir(home_.path()).mkpath(QStringLiteral("language"));
    QDir(home_.path()).mkpath(QStringLiteral("database"));
    // Both subfolders are made first because the copy targets lie inside language/ and QFile::copy
    // does not create directories.
    for (const char* file : {"english.dat", "english.server"}) {
        QFile::copy(
            QStringLiteral(CORVENA_SOURCE_DATA_DIR "/language/") + QString::fromLatin1(file),
            FilePath(QStringLiteral("language/") + QString::fromLatin1(file)));
    }
    if (!initFile.isEmpty()) {
        QFile init(FilePath(QStringLiteral("initFile.vl")));
        if (!init.open(QIODevice::WriteOnly) || init.write(initFile) != initFile.size()) {
            std::fprintf(stderr, "cannot write initFile.vl\n");
            std::exit(1);
        }
    }
    // The context is made only after the files are in place under the home path it receives.
    // window_ is declared after context_ and windows_, so it is destroyed before the objects it
    // was built from.
    context_ =
        std::make_unique<StationContext>(home_.path(), false, FilePath(QStringLiteral("user.ini")));
    window_ = std::make_unique<TfMainMenu>(*context_, windows_);
    try {
        // The data module is created last, once the window exists.
        context_->CreateDataModule();
    } catch (const UserError& error) {
        std::fprintf(stderr, "no database: %s\n", qPrintable(error.Text()));
        std::exit(1);
    }
}

BenchStation::~BenchStation() = default;

}  // namespace corvena
