/*
 * Keeps the station's per-user values in one owned QSettings store. That store is either the
 * platform's native per-user store or a given ini file. Yes/no flags are stored as the kYes or kNo
 * text and read by comparing with kYes, so a missing or unknown value reads as false. The password
 * flag also has a per-process override that never touches the store.
 */
#include "core/station/UserSettings.h"

namespace corvena {

namespace {
const QString kLanguage = QStringLiteral("language");
const QString kPassword = QStringLiteral("password");
const QString kPrintBill = QStringLiteral("printBill");
const QString kCharSet = QStringLiteral("CharSet");
const QString kVersion = QStringLiteral("verzija");
const QString kVersionValue = QStringLiteral("4.0");
}  // namespace

// Uses the platform's native per-user store for this organisation and application pair.
UserSettings::UserSettings()
    : settings_(std::make_unique<QSettings>(QStringLiteral("Marrowind"), QStringLiteral("Tavo"))) {}

UserSettings::UserSettings(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

// Writes only missing keys, so values the user set are never reset. CharSet and the version key
// are left to EnsureCharSet and MarkVersion.
void UserSettings::WriteMissingDefaults() {
    if (!settings_->contains(kLanguage)) {
        settings_->setValue(kLanguage, QStringLiteral("english.dat"));
    }
    if (!settings_->contains(kPassword)) {
        settings_->setValue(kPassword, QString::fromLatin1(kYes));
    }
    if (!settings_->contains(kPrintBill)) {
        settings_->setValue(kPrintBill, QString::fromLatin1(kYes));
    }
}

QString UserSettings::Language() const {
    return settings_->value(kLanguage).toString();
}

void UserSettings::SetLanguage(const QString& fileName) {
    settings_->setValue(kLanguage, fileName);
}

bool UserSettings::PasswordRequired() const {
    // The override is checked first. Before WriteMissingDefaults the missing key reads as an empty
    // string, so this gives false.
    return !passwordOffHere_ && settings_->value(kPassword).toString() == QLatin1String(kYes);
}

void UserSettings::SetPasswordRequired(bool on) {
    settings_->setValue(kPassword, QString::fromLatin1(on ? kYes : kNo));
}

bool UserSettings::PrintNewBill() const {
    return settings_->value(kPrintBill).toString() == QLatin1String(kYes);
}

void UserSettings::SetPrintNewBill(bool on) {
    settings_->setValue(kPrintBill, QString::fromLatin1(on ? kYes : kNo));
}

int UserSettings::EnsureCharSet() {
    if (!settings_->contains(kCharSet)) {
        // Stores the default so the store shows it from now on. CharSet alone would fall back to
        // it without writing.
        settings_->setValue(kCharSet, kDefaultCharSet);
    }
    return CharSet();
}

int UserSettings::CharSet() const {
    // A stored value that is not a number converts to 0.
    return settings_->value(kCharSet, kDefaultCharSet).toInt();
}

void UserSettings::SetCharSet(int code) {
    settings_->setValue(kCharSet, code);
}

bool UserSettings::MarkVersion() {
    // Compared as text. On a first run, or with any other stored value such as "3.5", it writes
    // and returns true; a second call then returns false.
    if (settings_->value(kVersion).toString() == kVersionValue) {
        return false;
    }
    settings_->setValue(kVersion, kVersionValue);
    return true;
}

}  // namespace corvena
