#pragma once

#include <QString>
#include <QStringList>

namespace corvena {

// A language file: one text per line, 8-bit in the code page of the character set
// (UTF-8 when the file is valid UTF-8), line ends CR, LF or CR LF; written with CR LF.
namespace LanguageFile {
inline constexpr int kLineCount = 280;

// The lines of the file; throws UserError when it cannot be read.
QStringList Read(const QString& path, int charSet);
// The lines of a file's bytes: UTF-8 when valid, else the character set's code page.
QStringList Lines(const QByteArray& bytes, int charSet);
void Write(const QString& path, const QStringList& lines, int charSet);
QStringList SplitLines(const QString& text);
// "english.dat" -> "english.server"
QString CompanionName(const QString& languageFile);
}  // namespace LanguageFile

}  // namespace corvena
