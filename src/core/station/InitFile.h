#pragma once

#include <QString>
#include <QStringList>

#include "core/station/StartupSettings.h"

namespace corvena {

class DebugLog;

// The positional init file "initFile.vl": line N holds setting N whatever its label.
namespace InitFile {
inline constexpr int kLineCount = 19;
inline constexpr int kDefaultCharSet = 238;

// Takes lines 0..18 into `settings` in order. Reading stops at the first line that
// is missing or does not convert; the settings taken before it keep their new values.
// Returns the error text, empty when every line was taken.
QString Apply(const QStringList& lines, StartupSettings& settings, const DebugLog* log = nullptr);

// Reads the file (CR, LF or CR LF line ends) and applies it. A missing file changes
// nothing and reports nothing.
QString Load(const QString& path, StartupSettings& settings, const DebugLog* log = nullptr,
             int charSet = kDefaultCharSet);

// The text after the first '=' (the whole line without one), at most 250 characters,
// without leading and trailing blanks and control characters.
QString Value(const QString& line);

// The lines of the file's bytes: UTF-8 when they are valid UTF-8, else 8-bit text in
// the code page of the character set `charSet`.
QStringList SplitLines(const QByteArray& content, int charSet = kDefaultCharSet);
}  // namespace InitFile

}  // namespace corvena
