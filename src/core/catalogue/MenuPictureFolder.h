#pragma once

#include <QString>
#include <QStringList>

namespace corvena {

// The pictures of menu buttons: bitmaps in the program's pictures folder, stored by bare
// file name.
class MenuPictureFolder {
public:
    // The names of the folder's *.bmp files, the extension in any letter case, by name.
    static QStringList PictureNames(const QString& folder);
    // The file of a stored picture name; empty for no name or a name with a folder part
    // (a stored path must not reach outside the pictures folder).
    static QString PicturePath(const QString& folder, const QString& name);
};

}  // namespace corvena
