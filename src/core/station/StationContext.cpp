/*
 * Owns one station's shared state and builds it in steps. The constructor derives the folders and
 * defaults, ReadStartupSettings lays the init file over them, and CreateDataModule opens the
 * database, builds the cache and hands the database to the logged-in users. The database and cache
 * accessors throw until those exist. The printer list is loaded on its first request.
 */
#include "core/station/StationContext.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

#include "core/bills/PrintPlatform.h"
#include "core/common/NotFoundError.h"
#include "core/db/ConnectionConfig.h"
#include "core/db/DatabaseError.h"
#include "core/db/TCache.h"
#include "core/db/Tbaze.h"
#include "core/staff/EmployeeLoginList.h"
#include "core/staff/LoggedInUsers.h"
#include "core/station/InitFile.h"

namespace corvena {

StationContext::StationContext(const QString& programFolder, bool pocketMode,
                               const QString& userSettingsFile)
    : folders_(ProgramFolders::From(programFolder)),
      settings_(StartupSettings::Defaults(folders_.database)),
      user_(userSettingsFile.isEmpty() ? std::make_unique<UserSettings>()
                                       : std::make_unique<UserSettings>(userSettingsFile)),
      log_(folders_.program),
      pocketMode_(pocketMode),
      users_(std::make_unique<LoggedInUsers>()) {}

StationContext::~StationContext() {
    // The models and the cache hold the data module; they go first.
    users_.reset();
    cache_.reset();
    baze_.reset();
}

void StationContext::SetPrinting(std::unique_ptr<PrintPlatform> printing) {
    printing_ = std::move(printing);
}

PrinterList& StationContext::Printers() {
    if (loadPrinters_) {
        // Taken first: the loader assigns the list through this accessor.
        const std::function<void()> load = std::exchange(loadPrinters_, nullptr);
        // The pending loader is cleared before it runs, so it runs at most once, even if it
        // throws.
        load();
    }
    return printers_;
}

void StationContext::LoadPrintersWhenAsked(std::function<void()> load) {
    loadPrinters_ = std::move(load);
}

void StationContext::ReadStartupSettings() {
    log_.Write(QStringLiteral("create step4"));
    // Defaults are restored first, so a second read does not layer the file over values from an
    // earlier read.
    settings_ = StartupSettings::Defaults(folders_.database);
    log_.Write(QStringLiteral("create step5"));
    const QString error = InitFile::Load(folders_.program + QStringLiteral("initFile.vl"),
                                         settings_, &log_, user_->CharSet());
    if (!error.isEmpty()) {
        // The text is kept for display at activation. Settings read before the failing line stay
        // in effect.
        startupMessages_ += QStringLiteral("error reading initFile.vl:") + error;
    }
}

void StationContext::CreateDataModule(const ConfirmNewDatabase& confirm) {
    ConnectionConfig config = ConnectionConfig::ForStation(folders_, settings_);
    baze_ = std::make_unique<Tbaze>(config, texts_);
    try {
        baze_->DataModuleCreate();
    } catch (const NotFoundError& missing) {
        const QString path =
            QDir::toNativeSeparators(QFileInfo(config.sqliteFile).absoluteFilePath());
        // With no confirm callback, or when the question is declined, the NotFoundError is
        // rethrown unchanged.
        if (!confirm ||
            !confirm(missing.Text() + QStringLiteral(".\nCreate a new database %1?").arg(path))) {
            throw;
        }
        config.createWhenMissing = true;
        // The old module is released before the new one is built, so the two never exist at once.
        baze_.reset();
        baze_ = std::make_unique<Tbaze>(config, texts_);
        baze_->DataModuleCreate();
    }
    // These run only after a successful open. If DataModuleCreate throws, cache_ and the users'
    // database are left as they were.
    cache_ = std::make_unique<TCache>(*baze_);
    users_->SetDatabase(baze_.get());
}

Tbaze& StationContext::Database() const {
    if (!baze_) {
        throw DatabaseError(QStringLiteral("There is no database connection."));
    }
    return *baze_;
}

}  // namespace corvena

namespace corvena {

QString StationContext::ActivityText(int n) const {
    // Indices out of range, including negative ones, give empty text instead of failing.
    return n >= 0 && n < activityTexts_.size() ? activityTexts_.at(n) : QString();
}

EmployeeLoginList& StationContext::Logins() {
    return users_->List();
}

TCache& StationContext::Cache() const {
    if (!cache_) {
        throw DatabaseError(QStringLiteral("There is no database connection."));
    }
    return *cache_;
}

}  // namespace corvena
