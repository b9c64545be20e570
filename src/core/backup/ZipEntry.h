#pragma once

#include <QDateTime>
#include <QString>

namespace corvena {

// One entry of a zip archive as its central directory describes it.
struct ZipEntry {
    QString name;  // the stored path, '/' between folders
    qint64 size = 0;
    qint64 compressedSize = 0;
    quint32 crc = 0;
    int method = 0;         // 0 stored, 8 deflated
    QDateTime modified;     // local time, in the zip's 2-second steps
    bool isFolder = false;  // a name ending in '/'
    bool isLink = false;    // a symbolic link recorded by a Unix zip program
    bool utf8Flag = false;  // the name is marked as UTF-8
};

}  // namespace corvena
