#include "gui/main/StartupSequence.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

#include "core/common/Clock.h"
#include "core/common/UserError.h"
#include "core/db/DeliveredContents.h"
#include "core/language/LanguageStartup.h"
#include "core/staff/LoggedInUsers.h"
#include "core/station/ProductInfo.h"
#include "core/station/StartingDates.h"
#include "core/station/StationContext.h"
#include "gui/admin/AdministrationScreen.h"
#include "gui/shell/Prompts.h"
#include "gui/staff/LoginScreen.h"

namespace corvena {

void StartupSequence::Create() {
    TfMainMenu& w = window_;
    const DebugLog& log = w.context_.Log();
    const QString title = ProductInfo::Title();
    w.setWindowTitle(title);
    QGuiApplication::setApplicationDisplayName(title);
    w.loginScreen->panelLoginLogo->setVisible(true);
    log.Write(QStringLiteral("create step1"));
    try {
        w.context_.StartupMessages().clear();
        w.context_.ActivityTexts().clear();
        w.context_.BillText().clear();
        w.context_.Users().SetAdminMode(false);
        log.Write(QStringLiteral("create step2"));
        w.LayoutScreenPanels();
        w.LabelINFO->clear();
        w.ApplyShape();
        log.Write(QStringLiteral("create step3"));
        w.context_.ReadStartupSettings();
        log.Write(QStringLiteral("create step9"));
        w.context_.User().WriteMissingDefaults();
        log.Write(QStringLiteral("create step10"));
        // A language that cannot be read stops only the language: the user's settings
        // below are applied all the same.
        try {
            const LanguageStartup::Result language =
                LanguageStartup::Load(w.context_.Folders(), w.context_.User(), w.context_.Texts(),
                                      w.context_.ActivityTexts());
            if (language.outcome == LanguageStartup::Outcome::BasicMissing) {
                w.ShowInfoBox(language.message);
                w.context_.terminateRequested = true;
                return;
            }
            if (!language.message.isEmpty()) {
                w.ShowInfoBox(language.message);
            }
            w.context_.startupNotice = language.notice;
        } catch (const UserError& error) {
            w.context_.StartupMessages() +=
                QStringLiteral("\r error initializing application:") + error.Text();
            log.Write(QStringLiteral("create step15") + error.Text());
        }
        log.Write(QStringLiteral("create step11"));
        w.context_.User().EnsureCharSet();
        log.Write(QStringLiteral("create step12"));
        log.Write(QStringLiteral("create step13"));
        const StartingDates dates = StartingDates::At(Clock::Now());
        for (StationScreen* screen : w.screens_) {
            screen->ApplyCreationSettings(w.context_, dates);
        }
        w.edSankBarKod->setGeometry(2, 2, 1, 1);
        w.edSankBarKod->clear();
        log.Write(QStringLiteral("create step14"));
    } catch (const std::exception& error) {
        const QString text = QString::fromStdString(error.what());
        w.context_.StartupMessages() += QStringLiteral("\r error initializing application:") + text;
        log.Write(QStringLiteral("create step15") + text);
    }
}

void StartupSequence::Activate() {
    TfMainMenu& w = window_;
    if (w.activated_ || w.context_.terminateRequested) {
        return;
    }
    w.activated_ = true;
    const DebugLog& log = w.context_.Log();
    log.Write(QStringLiteral("create step20"));
    if (!w.context_.StartupMessages().isEmpty()) {
        w.ShowInfoBox(w.context_.StartupMessages());
        w.context_.StartupMessages().clear();
    }
    log.Write(QStringLiteral("create step21"));
    if (w.context_.Settings().editionMarker == QStringLiteral("tst")) {
        w.setWindowTitle(ProductInfo::TestEditionTitle());
    }
    w.loginScreen->Ll3->setText(DeliveredContents::LoginHint());
    try {
        w.context_.User().MarkVersion();
        log.Write(QStringLiteral("create step22"));
        w.LoadStampNames();
        if (!FillLanguageList()) {
            return;
        }
        w.loginScreen->ClearLogin();
        w.ShowScreen(w.loginScreen->objectName());
        log.Write(QStringLiteral("create step32"));
        log.Write(QStringLiteral("create step23"));
        if (w.isVisible()) {
            w.loginScreen->edLoginUserName->setFocus();
        }
        w.screenType = 1;
        if (!w.context_.startupNotice.isEmpty()) {
            w.ShowMessageLine(w.context_.startupNotice);
            w.context_.startupNotice.clear();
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
        QDir().mkpath(w.context_.Folders().backup);
        for (const char* step : {"29", "30", "31", "33"}) {
            log.Write(QStringLiteral("create step") + QString::fromLatin1(step));
        }
        w.LoadPrinterList();
        log.Write(QStringLiteral("create step34"));
        log.Write(QStringLiteral("create step35"));
        log.Write(QStringLiteral("create step36"));
        if (!w.context_.Settings().printerRouting) {
            w.administrationScreen->HidePrinterRouting();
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
    const QStringList files =
        QDir(w.context_.Folders().language).entryList({QStringLiteral("*.dat")}, QDir::Files);
    if (files.isEmpty()) {
        w.ShowErrorBox(QStringLiteral("There is not language support in /language directory"));
        w.context_.terminateRequested = true;
        QCoreApplication::exit(0);
        return false;
    }
    w.administrationScreen->FillLanguageList(files, w.context_.User().Language());
    return true;
}

}  // namespace corvena
