/*
 * Holds one station's folders, startup settings, user settings, log and database connection; the
 * database is made only when CreateDataModule is called.
 */
#include "StationContext.h"

#include "InitFile.h"
#include "UserError.h"
#include "db/ConnectionConfig.h"
#include "db/Tbaze.h"

namespace corvena {

StationContext::StationContext(const QString& programFolder, bool pocketMode,
                               const QString& userSettingsFile)
    : folders_(ProgramFolders::From(programFolder)),
      settings_(StartupSettings::Defaults(folders_.database)),
      user_(userSettingsFile.isEmpty() ? std::make_unique<UserSettings>()
                                       : std::make_unique<UserSettings>(userSettingsFile)),
      log_(folders_.program),
      pocketMode_(pocketMode) {}

StationContext::~StationContext() = default;

void StationContext::ReadStartupSettings() {
    log_.Write(QStringLiteral("create step4"));
    // Settings are reset to their defaults first, so values that are absent from initFile.vl do
    // not linger from an earlier read.
    settings_ = StartupSettings::Defaults(folders_.database);
    log_.Write(QStringLiteral("create step5"));
    const QString error =
        InitFile::Load(folders_.program + QStringLiteral("initFile.vl"), settings_, &log_);
    // A load error is kept in startupMessages_ instead of being thrown, and the method returns
    // normally.
    if (!error.isEmpty()) {
        startupMessages_ += QStringLiteral("error reading initFile.vl:") + error;
    }
}

bool StationContext::CreateDataModule(QString* error) {
    // A second call replaces the earlier Tbaze; error receives LastError whether or not the
    // connection succeeded.
    baze_ = std::make_unique<Tbaze>(ConnectionConfig::ForStation(folders_, settings_), texts_);
    baze_->DataModuleCreate();
    if (error != nullptr) {
        *error = baze_->LastError();
    }
    return baze_->IsConnected();
}

Tbaze& StationContext::Database() const {
    // This throws until CreateDataModule has built a Tbaze, even when that Tbaze failed to
    // connect.
    if (!baze_) {
        throw UserError(QStringLiteral("There is no database connection."));
    }
    return *baze_;
}

}  // namespace corvena
