/*
 * Maps screen and dialog numbers to help keys, looks a key up in the lines of the help index, and
 * builds the path of a page inside the language's help folder. Any lookup that finds nothing falls
 * back to the default page.
 */
#include "core/station/HelpIndex.h"

#include <array>

namespace corvena {

QString HelpIndex::PageFor(const QStringList& lines, const QString& key) {
    // The wanted key is uppercased once. Each line's key is trimmed and uppercased before the
    // compare, so "  login =x.htm" matches "Login".
    const QString wanted = key.toUpper();
    if (wanted.isEmpty()) {
        return QString::fromLatin1(kDefaultPage);
    }
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            continue;
        }
        // Only the first '=' splits the line, so the page text may itself contain '='. The first
        // matching line wins.
        if (line.left(equals).trimmed().toUpper() == wanted) {
            return line.mid(equals + 1).left(250);
        }
    }
    return QString::fromLatin1(kDefaultPage);
}

QString HelpIndex::KeyOfScreen(int screenType) {
    static const std::array<const char*, 12> keys{
        "Administration", "Login",     "Employee",      "Menu",
        "Sank",           "WorkTime",  "PregledPazara", "StanjeMagacina",
        "Prodato",        "PlataList", "RacuniPrint",   "UnesiUMagacin"};
    if (screenType < 0 || screenType >= static_cast<int>(keys.size())) {
        return {};
    }
    return QString::fromLatin1(keys.at(static_cast<size_t>(screenType)));
}

QString HelpIndex::KeyOfDialog(int kind) {
    static const std::array<const char*, 5> keys{"Magacin", "Group", "Table", "Password",
                                                 "PrikaziTuru"};
    if (kind < 0 || kind >= static_cast<int>(keys.size())) {
        return {};
    }
    return QString::fromLatin1(keys.at(static_cast<size_t>(kind)));
}

QString HelpIndex::PagePath(const QString& helpFolder, const QString& languageFile,
                            const QString& page) {
    // Drops the last four characters (a dot and a three-letter extension): "eng.lng" gives "eng".
    // A name shorter than four characters gives empty text instead of a negative length.
    const QString language = languageFile.left(std::max<qsizetype>(0, languageFile.size() - 4));
    return helpFolder + language + QLatin1Char('/') + page;
}

}  // namespace corvena
