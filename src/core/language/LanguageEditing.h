#pragma once

#include <QString>
#include <QStringList>

namespace corvena {

// What the language editor does to language files, apart from its screen.
namespace LanguageEditing {

enum class NameProblem { None, TooShort, ForbiddenCharacter };
inline constexpr int kMinimumNameLength = 5;

// A new language's name: at least five characters, none of . , { } [ ] @ ! \ ? /
NameProblem CheckNewName(const QString& name);

// Copies the basic language "english.dat" and its companion "english.server" to
// `name`.dat and `name`.server in `folder`, each replacing a file there in one step
// (a failed copy leaves the old file). Raises UserError.
void CopyBasicLanguage(const QString& folder, const QString& name);

// Raises UserError naming the first line that cannot be written in the character set's
// code page: one holding a character the file could not be read with (U+FFFD) or one
// the code page lacks. Nothing is written then.
void CheckEncodable(const QStringList& lines, int charSet);

// Writes the lines to `path` in the character set's code page, replacing the file in
// one step; a file that may not be written, or lines that cannot be encoded, raise
// UserError naming the file and the reason, and the file stays as it was.
void Save(const QString& path, const QStringList& lines, int charSet);

}  // namespace LanguageEditing

}  // namespace corvena
