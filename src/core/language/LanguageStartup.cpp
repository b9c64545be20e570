/*
 * Finds language files by name in the language folder and loads the active language at start-up.
 * Load first checks for the basic language. It falls back to the basic language, and stores that
 * choice in the settings, when the chosen file is missing. It then fills the text table and its
 * fall-back lines and reads the activity texts from the language's companion file, or else from
 * the basic one. Every file is looked up through FindFile, so a difference in letter case alone
 * does not hide a file.
 */
#include "core/language/LanguageStartup.h"

#include <QDir>
#include <QFile>

#include "core/common/UserError.h"
#include "core/language/LanguageFile.h"
#include "core/language/TextTable.h"
#include "core/station/ProgramFolders.h"
#include "core/station/UserSettings.h"

namespace corvena {

QString LanguageStartup::FindFile(const QString& folder, const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        return {};  // a stored name never leaves the language folder
    }
    // An exact match is tried first; the folder is scanned only when that fails, and the first
    // case-insensitive match in the listing wins.
    if (QFile::exists(folder + name)) {
        return folder + name;
    }
    const QStringList files = QDir(folder).entryList(QDir::Files);
    for (const QString& f : files) {
        if (f.compare(name, Qt::CaseInsensitive) == 0) {
            return folder + f;
        }
    }
    return {};
}

LanguageStartup::Result LanguageStartup::Load(const ProgramFolders& folders, UserSettings& settings,
                                              TextTable& table, QStringList& activityTexts) {
    Result result;
    const QString basic = QString::fromLatin1(kBasicLanguage);
    // Nothing is loaded and the settings are untouched when the basic language is missing; the
    // caller gets only the message.
    if (FindFile(folders.language, basic).isEmpty()) {
        result.outcome = Outcome::BasicMissing;
        result.message = QStringLiteral("File english.dat must exists on hard as basic language");
        return result;
    }
    const int charSet = settings.CharSet();
    const QString chosen = settings.Language();
    QString path = FindFile(folders.language, chosen);
    QString name = chosen;
    if (path.isEmpty()) {
        result.outcome = Outcome::FellBack;
        result.message =
            QStringLiteral("File %1 does not exist. Default language will be loaded.").arg(chosen);
        path = FindFile(folders.language, basic);
        name = basic;
        // The stored choice is rewritten, so the next start loads the basic language without the
        // message.
        settings.SetLanguage(basic);
    }
    table.SetLines(LanguageFile::Read(path, charSet));
    const QString basicPath = FindFile(folders.language, basic);
    // Both paths come from FindFile, so a chosen "English.dat" that resolves to the same file as
    // "english.dat" compares equal and its lines are reused instead of read twice.
    if (basicPath == path) {
        table.SetFallback(table.Lines());
    } else {
        try {
            table.SetFallback(LanguageFile::Read(basicPath, charSet));
        } catch (const UserError&) {
            table.SetFallback({});  // the texts that need it are then empty
        }
    }
    // A language without its companion still starts: the activity texts come from the
    // basic language's companion.
    const QString companionName = LanguageFile::CompanionName(name);
    QString companion = FindFile(folders.language, companionName);
    if (companion.isEmpty()) {
        const QString basicCompanion = LanguageFile::CompanionName(basic);
        // The basic language has no other companion to turn to, so its own missing companion
        // leaves the activity texts empty.
        companion = name == basic ? QString() : FindFile(folders.language, basicCompanion);
        result.notice =
            companion.isEmpty()
                ? QStringLiteral("File %1 does not exist. Activity texts are empty.")
                      .arg(companionName)
                : QStringLiteral("File %1 does not exist. Activity texts of %2 are used.")
                      .arg(companionName, basicCompanion);
    }
    // A companion that exists but cannot be read raises UserError out of Load, as an unreadable
    // language file does.
    activityTexts = companion.isEmpty() ? QStringList() : LanguageFile::Read(companion, charSet);
    return result;
}

}  // namespace corvena
