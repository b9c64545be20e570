/*
 * Lists the bitmap files of the pictures folder and turns a stored bare name into its path,
 * returning an empty path for a name that has a folder part or is "." or "..".
 */
#include "core/catalogue/MenuPictureFolder.h"

#include <QDir>

namespace corvena {

QStringList MenuPictureFolder::PictureNames(const QString& folder) {
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.bmp")});
    // Hidden and System are added so that such files are listed too; Files alone keeps directories
    // out.
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    // Name filters of QDir compare without letter case unless told otherwise.
    return dir.entryList();
}

QString MenuPictureFolder::PicturePath(const QString& folder, const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QLatin1String("..") || name == QLatin1String(".")) {
        return {};
    }
    return QDir(folder).filePath(name);
}

}  // namespace corvena
