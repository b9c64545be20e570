#pragma once

#include <QString>
#include <QStringList>

namespace corvena {

// The character sets a user can pick, by combo-box index, with their numbers and the
// code page that language files of that set are written in.
namespace CharsetTable {
QStringList EntryNames();
// Index 1..13 gives its number; any other index (no selection included) gives 238.
int CodeOfIndex(int index);
// The index of a number, -1 when it is not in the table.
int IndexOfCode(int code);
// The iconv name of the code page of a number ("WINDOWS-1250" for 238).
QString CodePage(int code);
}  // namespace CharsetTable

}  // namespace corvena
