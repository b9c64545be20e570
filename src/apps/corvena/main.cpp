// The station program: creates its windows and the data module in a fixed order and
// runs until the main window closes.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "core/station/ProductInfo.h"
#include "core/station/StationContext.h"
#include "core/station/StationHome.h"
#include "gui/catalogue/TfPopUp.h"
#include "gui/handheld/TfPocketPc.h"
#include "gui/main/GuardedApplication.h"
#include "gui/main/StartupSequence.h"
#include "gui/main/StationWindows.h"
#include "gui/main/TfMainMenu.h"
#include "gui/reports/TfExportData.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/LazySvgIconEngine.h"
#include "gui/shell/ProgramFont.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/TfPopUpDefault.h"
#include "gui/shell/TfVlMessageBox.h"

using namespace corvena;

namespace {

int RunStation(GuardedApplication& app, const QElapsedTimer& sinceStart) {
    QApplication::setApplicationName(QStringLiteral("corvena"));
    QApplication::setApplicationDisplayName(ProductInfo::StartTitle());
    QApplication::setWindowIcon(LazySvgIconEngine::Icon(QStringLiteral("app")));
    // Every window and dialog uses the program's font unless it sets its own: one font
    // set up at start, not the platform's default as well.
    QApplication::setFont(ProgramFont());
    const QStringList arguments = QApplication::arguments();
    const bool pocketMode = arguments.size() > 1 && arguments.at(1) == QStringLiteral("pocketPc");
    // Start-up measurement: leave as soon as the first window is shown and ready.
    const bool quitWhenShown = arguments.contains(QStringLiteral("--quit-when-shown"));

    const StationHome home = StationHome::Resolve(arguments, QApplication::applicationDirPath());
    if (QString error; !home.Seed(&error)) {
        Prompts::Get().Critical(error);
        return 1;
    }
    StationContext context(home.folder, pocketMode);
    StationWindows windows;
    std::unique_ptr<TfPocketPc> pocket;
    std::unique_ptr<TfMainMenu> mainMenu;
    if (pocketMode) {
        pocket = std::make_unique<TfPocketPc>(context, windows);
        windows.pocketPc = pocket.get();
        mainMenu = std::make_unique<TfMainMenu>(context, windows);
    } else {
        mainMenu = std::make_unique<TfMainMenu>(context, windows);
        pocket = std::make_unique<TfPocketPc>(context, windows);
        windows.pocketPc = pocket.get();
    }
    if (context.terminateRequested) {
        return 0;
    }
    StartupSequence::OpenDatabase(context);
    TfPopUp popUp(context, mainMenu.get());
    windows.popUp = &popUp;
    mainMenu->AttachDialogHelp(popUp);
    TfPopUpDefault popUpDefault(mainMenu.get(), &context.Texts());
    windows.popUpDefault = &popUpDefault;
    TfExportData exportData(context, mainMenu.get());
    windows.exportData = &exportData;
    TfVlMessageBox messageBox(mainMenu.get());

    QWidget* first = pocketMode ? static_cast<QWidget*>(pocket.get()) : mainMenu.get();
    first->show();
    if (quitWhenShown) {
        QTimer::singleShot(0, &app, [&] {
            // In pocket mode the handheld's first activation runs the main window's.
            const bool ready = mainMenu->Activated() && (!pocketMode || pocket->Activated());
            std::printf("first window shown after %lld ms (activation %s)\n",
                        static_cast<long long>(sinceStart.elapsed()), ready ? "done" : "pending");
            std::fflush(stdout);
            QApplication::exit(ready ? 0 : 3);
        });
    }
    const int code = QApplication::exec();
    ErrorGuard::Run([&] { mainMenu->FormClose(); });
    return code;
}

}  // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    GuardedApplication app(argc, argv);
    int code = 1;
    // A failure while the windows are made is shown too; the program then ends cleanly.
    ErrorGuard::Run([&] { code = RunStation(app, sinceStart); });
    return code;
}
