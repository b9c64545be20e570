#pragma once

#include <QString>
#include <QStringList>

namespace corvena {

struct ProgramFolders;
class UserSettings;
class TextTable;

// Loads the user's language and its activity texts at start-up, with the fall-back to
// the basic language "english.dat".
namespace LanguageStartup {
inline constexpr const char* kBasicLanguage = "english.dat";

enum class Outcome { Loaded, FellBack, BasicMissing };
struct Result {
    Outcome outcome = Outcome::Loaded;
    QString message;  // the information text to show, empty when none
    QString notice;   // a light notice for the message line, empty when none
};

// Also keeps the basic language's lines as the table's fall-back. A missing companion
// file gives the basic language's activity texts and a notice. Raises UserError when
// a language file exists but cannot be read.
Result Load(const ProgramFolders& folders, UserSettings& settings, TextTable& table,
            QStringList& activityTexts);

// The path of `name` in `folder`, matching the letter case of an existing file when
// only the case differs; empty when there is no such file.
QString FindFile(const QString& folder, const QString& name);
}  // namespace LanguageStartup

}  // namespace corvena
