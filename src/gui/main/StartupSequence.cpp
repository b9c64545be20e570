/*
 * Runs the main window's start-up in two passes over the shared StationContext. Create titles the
 * window, resets the shared texts and admin mode, lays out the panels, reads settings, starts the
 * activity log and loads the language, collecting errors into StartupMessages instead of stopping.
 * Activate shows those messages once, fills the language list, shows the login screen, and applies
 * language, charset, resize rules and printer routing. A missing language stops start-up and marks
 * the station to terminate.
 */
#include "gui/main/StartupSequence.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "core/common/Clock.h"
#include "core/common/UserError.h"
#include "core/db/DeliveredContents.h"
#include "core/language/LanguageStartup.h"
#include "core/staff/LoggedInUsers.h"
#include "core/station/ProductInfo.h"
#include "core/station/StartingDates.h"
#include "core/station/StationContext.h"
#include "gui/admin/AdministrationScreen.h"
#include "gui/main/ScreenTable.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/Prompts.h"
#include "gui/staff/LoginScreen.h"

namespace corvena {

void StartupSequence::Create() {
    TfMainMenu& w = window_;
    StationContext& context = w.Context();
    const DebugLog& log = context.Log();
    const QString title = ProductInfo::Title();
    w.setWindowTitle(title);
    QGuiApplication::setApplicationDisplayName(title);
    w.Screens().Login()->ShowLogo();
    log.Write(QStringLiteral("create step1"));
    // A std::exception from any step below ends Create there; its text goes to StartupMessages and
    // to the log as step15.
    try {
        context.StartupMessages().clear();
        context.ActivityTexts().clear();
        context.BillText().clear();
        context.Users().SetAdminMode(false);
        log.Write(QStringLiteral("create step2"));
        w.LayoutScreenPanels();
        w.ClearTitle();
        w.ApplyShape();
        log.Write(QStringLiteral("create step3"));
        context.ReadStartupSettings();
        StartActivityLog();
        log.Write(QStringLiteral("create step9"));
        context.User().WriteMissingDefaults();
        log.Write(QStringLiteral("create step10"));
        // A language that cannot be read stops only the language: the user's settings
        // below are applied all the same.
        try {
            const LanguageStartup::Result language = LanguageStartup::Load(
                context.Folders(), context.User(), context.Texts(), context.ActivityTexts());
            // When the basic language is missing, the window shows why, marks the station to
            // terminate and skips every later step, creation settings included.
            if (language.outcome == LanguageStartup::Outcome::BasicMissing) {
                w.ShowInfoBox(language.message);
                context.terminateRequested = true;
                return;
            }
            if (!language.message.isEmpty()) {
                w.ShowInfoBox(language.message);
            }
            // The notice waits for Activate, which shows it on the message line once the login
            // screen is up.
            context.startupNotice = language.notice;
        } catch (const UserError& error) {
            context.StartupMessages() +=
                QStringLiteral("\r error initializing application:") + error.Text();
            log.Write(QStringLiteral("create step15") + error.Text());
        }
        log.Write(QStringLiteral("create step11"));
        context.User().EnsureCharSet();
        log.Write(QStringLiteral("create step12"));
        log.Write(QStringLiteral("create step13"));
        // The start-up dates are taken from the current clock once.
        w.ApplyCreationSettings(StartingDates::At(Clock::Now()));
        w.HideBarCodeInput();
        log.Write(QStringLiteral("create step14"));
    } catch (const std::exception& error) {
        const QString text = QString::fromStdString(error.what());
        context.StartupMessages() += QStringLiteral("\r error initializing application:") + text;
        log.Write(QStringLiteral("create step15") + text);
    }
}

// Gives the activity client the current user's name and a way to show errors; a UserError from its
// setup becomes a start-up message.
void StartupSequence::StartActivityLog() {
    TfMainMenu& w = window_;
    StationContext& context = w.Context();
    try {
        ActivityClient::Setup setup =
            ActivityClient::SetupFor(context.Settings(), context.Folders().program);
        const LoggedInUsers& users = context.Users();
        setup.currentUser = [&users] {
            // Gives an empty name when nobody is logged in. users is captured by reference, so the
            // name is read at each call.
            return users.CurrentUser() ? users.CurrentUser()->UserName() : QString();
        };
        // Queued to this thread: the window may be gone by the time it runs.
        setup.showError = [window = QPointer<TfMainMenu>(&w)](const QString& text) {
            // The QPointer becomes null once the window is destroyed, and the error is then
            // dropped.
            if (TfMainMenu* target = window.data()) {
                ErrorGuard::Run([target, &text] { target->ShowErrorBox(text); });
            }
        };
        context.Activity().Start(std::move(setup));
    } catch (const UserError& error) {
        context.StartupMessages() += QStringLiteral("\r") + error.Text();
    }
}

void StartupSequence::Activate() {
    TfMainMenu& w = window_;
    StationContext& context = w.Context();
    const DebugLog& log = context.Log();
    log.Write(QStringLiteral("create step20"));
    // The messages collected by Create are shown in one box, then cleared so they appear only
    // once.
    if (!context.StartupMessages().isEmpty()) {
        w.ShowInfoBox(context.StartupMessages());
        context.StartupMessages().clear();
    }
    log.Write(QStringLiteral("create step21"));
    // The test edition marker replaces the title set in Create.
    if (context.Settings().editionMarker == QStringLiteral("tst")) {
        w.setWindowTitle(ProductInfo::TestEditionTitle());
    }
    w.Screens().Login()->SetHint(DeliveredContents::LoginHint());
    try {
        context.User().MarkVersion();
        log.Write(QStringLiteral("create step22"));
        w.LoadStampNames();
        // With no language files, the rest of activation is skipped.
        if (!FillLanguageList()) {
            return;
        }
        LoginScreen* login = w.Screens().Login();
        login->ClearLogin();
        w.ShowScreen(login->objectName());
        log.Write(QStringLiteral("create step32"));
        log.Write(QStringLiteral("create step23"));
        // Focus is set only on a shown window; the screen switch below runs in either case.
        if (w.isVisible()) {
            login->FocusUserName();
        }
        w.SwitchTo(Screen::Login);
        if (!context.startupNotice.isEmpty()) {
            w.ShowMessageLine(context.startupNotice);
            context.startupNotice.clear();
        }
        w.LoadTemplate();
        log.Write(QStringLiteral("create step24"));
        w.ApplyLanguage();
        log.Write(QStringLiteral("create step25"));
        w.ApplyCharsetAll();
        log.Write(QStringLiteral("create step26"));
        w.ApplyResizeRules(false);
        log.Write(QStringLiteral("create step27"));
        log.Write(QStringLiteral("create step28"));
        QDir().mkpath(context.Folders().backup);
        // Only log markers are written here; no work happens between these steps.
        for (const char* step : {"29", "30", "31", "33"}) {
            log.Write(QStringLiteral("create step") + QString::fromLatin1(step));
        }
        w.LoadPrinterListWhenAsked();
        log.Write(QStringLiteral("create step34"));
        log.Write(QStringLiteral("create step35"));
        log.Write(QStringLiteral("create step36"));
        // Printer routing is hidden when the settings turn it off.
        if (!context.Settings().printerRouting) {
            w.HidePrinterRouting();
        }
        log.Write(QStringLiteral("create step37"));
    } catch (const std::exception& error) {
        const QString text = QString::fromStdString(error.what());
        log.Write(QStringLiteral("create step38") + text);
        w.ShowInfoBox(text);
    }
}

bool StartupSequence::OpenDatabase(StationContext& context) {
    // Without a database the station keeps running; every later operation says so.
    try {
        // Questions asked while the data module is created go to a confirm prompt; a UserError is
        // shown as critical and gives false.
        context.CreateDataModule(
            [](const QString& question) { return Prompts::Get().Confirm(question); });
        return true;
    } catch (const UserError& error) {
        Prompts::Get().Critical(error.Text());
        return false;
    }
}

bool StartupSequence::FillLanguageList() {
    TfMainMenu& w = window_;
    StationContext& context = w.Context();
    const QStringList files =
        QDir(context.Folders().language).entryList({QStringLiteral("*.dat")}, QDir::Files);
    // With no language files, the error is shown, the station is marked to terminate, and the
    // event loop is told to quit with code 0.
    if (files.isEmpty()) {
        w.ShowErrorBox(QStringLiteral("There is not language support in /language directory"));
        context.terminateRequested = true;
        QCoreApplication::exit(0);
        return false;
    }
    w.FillLanguageList(files, context.User().Language());
    return true;
}

}  // namespace corvena
