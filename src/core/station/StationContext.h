#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/activitylog/ActivityClient.h"
#include "core/bills/BillTemplate.h"
#include "core/bills/PrinterList.h"
#include "core/common/DebugLog.h"
#include "core/language/TextTable.h"
#include "core/station/ProgramFolders.h"
#include "core/station/StartupSettings.h"
#include "core/station/UserSettings.h"

namespace corvena {

class Tbaze;
class TCache;
class EmployeeLoginList;
class LoggedInUsers;
class PrintPlatform;

// The shared state of one station: settings, folders, the language, the data module.
// Screens receive it instead of reaching for globals.
class StationContext {
public:
    // `userSettingsFile` empty: the user's own settings store; else an INI file.
    StationContext(const QString& programFolder, bool pocketMode,
                   const QString& userSettingsFile = {});
    ~StationContext();
    StationContext(const StationContext&) = delete;
    StationContext& operator=(const StationContext&) = delete;

    const ProgramFolders& Folders() const { return folders_; }
    StartupSettings& Settings() { return settings_; }
    const StartupSettings& Settings() const { return settings_; }
    UserSettings& User() { return *user_; }
    const DebugLog& Log() const { return log_; }
    TextTable& Texts() { return texts_; }
    const TextTable& Texts() const { return texts_; }
    QString Line(int index) const { return texts_.Line(index); }
    QStringList& ActivityTexts() { return activityTexts_; }
    QStringList& BillText() { return billText_; }
    // The working copy of the bill layout every bill is built from.
    BillTemplate& BillLayout() { return billLayout_; }
    // The printer list (installed queues with their descriptions). Asking the print
    // system takes long, so the start leaves it to `load`, run when the list is first
    // asked for (null: nothing pending).
    PrinterList& Printers();
    void LoadPrintersWhenAsked(std::function<void()> load);
    // The platform's printing; null until a screen layer (or a test) installs one.
    PrintPlatform* Printing() const { return printing_.get(); }
    void SetPrinting(std::unique_ptr<PrintPlatform> printing);
    bool PocketMode() const { return pocketMode_; }

    // Start-up errors collected while the main window is created, shown at activation.
    QString& StartupMessages() { return startupMessages_; }
    // Set when a start-up step ended the program (a missing basic language).
    bool terminateRequested = false;
    // A light start-up notice for the message line, shown once the login screen is up.
    QString startupNotice;

    // Reads the init file over the defaults, as the creation sequence does.
    void ReadStartupSettings();
    // Asked, with a question that names the full path, before a database is created in
    // a folder named in network mode; true creates it.
    using ConfirmNewDatabase = std::function<bool(const QString& question)>;
    // Creates the data module and opens the database. Raises DatabaseError when it cannot
    // and NotFoundError when a database in a network folder is missing and not created
    // (without `confirm` it is only reported); the station keeps running without one.
    void CreateDataModule(const ConfirmNewDatabase& confirm = {});
    Tbaze* Baze() const { return baze_.get(); }
    // The data module; raises DatabaseError when the station has none.
    Tbaze& Database() const;
    // The cache of name lists and change stamps; raises DatabaseError without a database.
    TCache& Cache() const;
    bool HasCache() const { return cache_ != nullptr; }
    // The employees logged in at this station, the current user and administrator mode.
    LoggedInUsers& Users() { return *users_; }
    const LoggedInUsers& Users() const { return *users_; }
    // The logged-in list of Users(), which most screens need alone.
    EmployeeLoginList& Logins();
    ActivityClient& Activity() { return activity_; }
    // Activity text `n` (a line of the language's companion file), empty when missing.
    QString ActivityText(int n) const;

private:
    ProgramFolders folders_;
    StartupSettings settings_;
    std::unique_ptr<UserSettings> user_;
    DebugLog log_;
    TextTable texts_;
    QStringList activityTexts_;
    QStringList billText_;
    BillTemplate billLayout_ = BillTemplate::BuiltIn();
    PrinterList printers_;
    std::function<void()> loadPrinters_;
    std::unique_ptr<PrintPlatform> printing_;
    QString startupMessages_;
    bool pocketMode_;
    std::unique_ptr<Tbaze> baze_;
    std::unique_ptr<TCache> cache_;
    std::unique_ptr<LoggedInUsers> users_;
    ActivityClient activity_;
};

}  // namespace corvena
