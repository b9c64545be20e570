#pragma once

#include <QSize>
#include <QString>

namespace corvena {

// "initPocketPCFile.vl": line 0 the width, line 1 the height of the handheld window.
struct PocketInitFile {
    bool found = false;
    QSize size;
    QString error;  // set when the file exists but a line is missing or no number

    static PocketInitFile Load(const QString& path);
};

}  // namespace corvena
