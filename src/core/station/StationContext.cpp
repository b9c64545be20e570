#include "core/station/StationContext.h"

#include <QDir>
#include <QFileInfo>

#include "core/common/UserError.h"
#include "core/db/ConnectionConfig.h"
#include "core/db/TCache.h"
#include "core/db/Tbaze.h"
#include "core/staff/EmployeeLoginList.h"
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
      logins_(std::make_unique<EmployeeLoginList>()) {}

StationContext::~StationContext() {
    // The models and the cache hold the data module; they go first.
    logins_.reset();
    cache_.reset();
    baze_.reset();
}

void StationContext::ReadStartupSettings() {
    log_.Write(QStringLiteral("create step4"));
    settings_ = StartupSettings::Defaults(folders_.database);
    log_.Write(QStringLiteral("create step5"));
    const QString error = InitFile::Load(folders_.program + QStringLiteral("initFile.vl"),
                                         settings_, &log_, user_->CharSet());
    if (!error.isEmpty()) {
        startupMessages_ += QStringLiteral("error reading initFile.vl:") + error;
    }
}

bool StationContext::CreateDataModule(QString* error, const ConfirmNewDatabase& confirm) {
    ConnectionConfig config = ConnectionConfig::ForStation(folders_, settings_);
    baze_ = std::make_unique<Tbaze>(config, texts_);
    baze_->DataModuleCreate();
    if (baze_->DatabaseMissing() && confirm) {
        const QString path =
            QDir::toNativeSeparators(QFileInfo(config.sqliteFile).absoluteFilePath());
        if (confirm(baze_->LastError() +
                    QStringLiteral(".\nCreate a new database %1?").arg(path))) {
            config.createWhenMissing = true;
            baze_.reset();
            baze_ = std::make_unique<Tbaze>(config, texts_);
            baze_->DataModuleCreate();
        }
    }
    if (error != nullptr) {
        *error = baze_->LastError();
    }
    if (!baze_->IsConnected()) {
        return false;
    }
    cache_ = std::make_unique<TCache>(*baze_);
    logins_->SetDatabase(baze_.get());
    return true;
}

Tbaze& StationContext::Database() const {
    if (!baze_) {
        throw UserError(QStringLiteral("There is no database connection."));
    }
    return *baze_;
}

}  // namespace corvena

namespace corvena {

QString StationContext::ActivityText(int n) const {
    return n >= 0 && n < activityTexts_.size() ? activityTexts_.at(n) : QString();
}

TCache& StationContext::Cache() const {
    if (!cache_) {
        throw UserError(QStringLiteral("There is no database connection."));
    }
    return *cache_;
}

}  // namespace corvena
