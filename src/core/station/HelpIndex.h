#pragma once

#include <QString>
#include <QStringList>

namespace corvena {

// The help index "helpIndex.vl": lines of key "=" page. Keys compare without regard to
// letter case and surrounding blanks; the page is the text after the first "=" as it
// stands (at most 250 characters).
namespace HelpIndex {
inline constexpr const char* kIndexFile = "helpIndex.vl";
inline constexpr const char* kDefaultPage = "index.htm";

// The page for `key`, "index.htm" when no line matches.
QString PageFor(const QStringList& lines, const QString& key);
// The help key of a screen, empty for a screen without one.
QString KeyOfScreen(int screenType);
// The help key of a dialog kind of the dialog form, empty for an unknown kind.
QString KeyOfDialog(int kind);
// help folder + the language's file name without its extension + "/" + page.
QString PagePath(const QString& helpFolder, const QString& languageFile, const QString& page);
}  // namespace HelpIndex

}  // namespace corvena
