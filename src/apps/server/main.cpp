// The log server: one window that shows what the stations report, or with --headless a
// service that writes it to daily files.
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <cstdio>

#include "core/activitylog/HeadlessService.h"
#include "core/common/UserError.h"

namespace {

bool Headless(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--headless") == 0) {
            return true;
        }
    }
    return false;
}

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
    if (Headless(argc, argv)) {
        return RunHeadless(argc, argv);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("corvena-server"));
    QApplication::setApplicationDisplayName(QStringLiteral("Corvena log server"));
    QMainWindow window;
    window.setObjectName(QStringLiteral("fServerMain"));
    window.setCentralWidget(new QLabel(QStringLiteral("Activity log"), &window));
    window.resize(640, 420);
    window.show();
    return QApplication::exec();
}
