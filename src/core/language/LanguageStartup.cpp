#include "LanguageStartup.h"

#include <QDir>
#include <QFile>

#include "LanguageFile.h"
#include "TextTable.h"
#include "app/ProgramFolders.h"
#include "app/UserSettings.h"

namespace corvena {

QString LanguageStartup::FindFile(const QString& folder, const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        return {};  // a stored name never leaves the language folder
    }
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
        settings.SetLanguage(basic);
    }
    table.SetLines(LanguageFile::Read(path, charSet));
    const QString companion = FindFile(folders.language, LanguageFile::CompanionName(name));
    activityTexts = LanguageFile::Read(
        companion.isEmpty() ? folders.language + LanguageFile::CompanionName(name) : companion,
        charSet);
    return result;
}

}  // namespace corvena
