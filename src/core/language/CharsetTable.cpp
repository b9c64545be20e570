/*
 * A fixed table of fourteen character sets, each with a display name, a number and an iconv
 * code-page name, searched linearly either way; the combo-box index is the position in the table.
 */
#include "core/language/CharsetTable.h"

#include <array>

namespace corvena {

namespace {

struct Entry {
    const char* name;
    int code;
    const char* codePage;
};

constexpr std::array<Entry, 14> kEntries{{
    {"European", 238, "WINDOWS-1250"},
    {"Western", 1, "WINDOWS-1252"},
    {"Cyrilic", 204, "WINDOWS-1251"},
    {"Greek", 161, "WINDOWS-1253"},
    {"Arabic", 178, "WINDOWS-1256"},
    {"Korean (Johab)", 130, "JOHAB"},
    {"Korean (Wansung)", 129, "CP949"},
    {"Thai", 222, "CP874"},
    {"Baltic", 186, "WINDOWS-1257"},
    {"Turkish", 162, "WINDOWS-1254"},
    {"Chinese", 134, "GBK"},
    {"Taiwanese", 136, "BIG5"},
    {"Japanese", 128, "SHIFT_JIS"},
    {"Hebrew", 177, "WINDOWS-1255"},
}};

}  // namespace

QStringList CharsetTable::EntryNames() {
    QStringList names;
    for (const Entry& e : kEntries) {
        names << QString::fromLatin1(e.name);
    }
    return names;
}

int CharsetTable::CodeOfIndex(int index) {
    // Index 0 also lands here and gives 238, which is the number the table holds at position 0
    // anyway; negative and past-the-end indexes give it too.
    if (index < 1 || index >= static_cast<int>(kEntries.size())) {
        return 238;
    }
    return kEntries.at(static_cast<size_t>(index)).code;
}

int CharsetTable::IndexOfCode(int code) {
    for (size_t i = 0; i < kEntries.size(); ++i) {
        if (kEntries.at(i).code == code) {
            return static_cast<int>(i);
        }
    }
    // A stored number missing from the table, such as 0, has no index.
    return -1;
}

QString CharsetTable::CodePage(int code) {
    // Matches by number, so CodePage(204) gives "WINDOWS-1251".
    for (const Entry& e : kEntries) {
        if (e.code == code) {
            return QString::fromLatin1(e.codePage);
        }
    }
    return QStringLiteral("WINDOWS-1252");  // ANSI and unknown sets
}

}  // namespace corvena
