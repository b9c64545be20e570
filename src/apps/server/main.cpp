// The log server: one window that shows what the stations report, or with --headless a
// service that writes it to daily files.
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <cstdio>

#include "core/activitylog/SecretFile.h"
#include "core/common/UserError.h"
#include "core/logserver/HeadlessService.h"
#include "gui/main/GuardedApplication.h"
#include "gui/server/TfrmServer.h"

namespace {

// Scans every argument after the program name for an exact "--headless", so the flag may stand
// anywhere among the others; "--headless=1" or a prefix does not count.
bool Headless(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--headless") == 0) {
            return true;
        }
    }
    return false;
}

// Builds only a QCoreApplication, so no window system is needed; Parse reads the same arguments
// the window path reads, and a UserError from Parse or Run is printed to stderr and becomes exit
// code 2.
int RunHeadless(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvena-server"));
    try {
        const auto options = corvena::HeadlessService::Parse(
            QCoreApplication::arguments(), QCoreApplication::applicationDirPath());
        return corvena::HeadlessService::Run(options);
    } catch (const corvena::UserError& error) {
        std::fprintf(stderr, "corvena-server: %s\n", qPrintable(error.Text()));
        return 2;
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // Decided before any application object exists, because a process holds one application
    // instance and the two paths need different kinds.
    if (Headless(argc, argv)) {
        return RunHeadless(argc, argv);
    }
    corvena::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("corvena-server"));
    QApplication::setApplicationDisplayName(QStringLiteral("Corvena log server"));
    const QString folder = QCoreApplication::applicationDirPath();
    corvena::TfrmServer::Options options;
    options.programFolder = folder;
    try {
        // The window takes --listen and --secret-file; its port is in serverInitFile.vl.
        const auto given = corvena::HeadlessService::Parse(QCoreApplication::arguments(), folder);
        options.listen = given.listen;
        options.secret = corvena::SecretFile::Read(given.secretFile);
    } catch (const corvena::UserError& error) {
        std::fprintf(stderr, "corvena-server: %s\n", qPrintable(error.Text()));
        QMessageBox::critical(nullptr, QStringLiteral("Server "), error.Text());
        return 2;
    }
    // Quit is queued rather than called, so the window can ask to end from inside its own handlers
    // and the event loop stops only after they return.
    options.endProgram = [] {
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    };
    corvena::TfrmServer window(options, corvena::ServerPrompts::Dialogs(nullptr));
    // The window lives on main's stack until exec returns, so it outlives the event loop that
    // drives it.
    window.showMinimized();
    return QApplication::exec();
}
