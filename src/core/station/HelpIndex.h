#pragma once

#include <QString>
#include <QStringList>

namespace corvena {

// The help index "helpIndex.vl": lines of key "=" page. Keys compare without regard to
// letter case and surrounding blanks; the page is the text after the first "=" as it
// stands (at most 250 characters).
class HelpIndex {
public:
    static constexpr const char* kIndexFile = "helpIndex.vl";
    static constexpr const char* kDefaultPage = "index.htm";

    // The page for `key`, "index.htm" when no line matches.
    static QString PageFor(const QStringList& lines, const QString& key);
    // The help key of a screen, empty for a screen without one.
    static QString KeyOfScreen(int screenType);
    // The help key of a dialog kind of the dialog form, empty for an unknown kind.
    static QString KeyOfDialog(int kind);
    // help folder + the language's file name without its extension + "/" + page.
    static QString PagePath(const QString& helpFolder, const QString& languageFile,
                            const QString& page);
};

}  // namespace corvena
