#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace corvena {

// The per-user values of the station, kept by QSettings under Marrowind/Tavo.
class UserSettings {
public:
    static constexpr const char* kYes = "@#S";
    static constexpr const char* kNo = "#@*&^";
    static constexpr int kDefaultCharSet = 238;

    // The user's own settings store.
    UserSettings();
    // A settings file of its own (tests, a second station in one process).
    explicit UserSettings(const QString& iniFile);

    // Writes "language", "password" and "printBill" with their defaults when missing.
    void WriteMissingDefaults();

    QString Language() const;
    void SetLanguage(const QString& fileName);

    // False also after TurnPasswordOffHere(), whatever is stored.
    bool PasswordRequired() const;
    void SetPasswordRequired(bool on);
    // The handheld's waiter logged in with a password: this process asks none when
    // collecting, and the stored value stays for the desktop station.
    void TurnPasswordOffHere() { passwordOffHere_ = true; }
    bool PrintNewBill() const;
    void SetPrintNewBill(bool on);

    // Writes 238 when missing, then returns the stored number.
    int EnsureCharSet();
    int CharSet() const;
    void SetCharSet(int code);

    // Sets "verzija" to "4.0" unless it already reads so; true when it wrote.
    bool MarkVersion();

private:
    std::unique_ptr<QSettings> settings_;
    bool passwordOffHere_ = false;
};

}  // namespace corvena
