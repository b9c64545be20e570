#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStringList>

namespace corvena::test {

// Runs python3 with a script and arguments; its standard output, or "python failed: ..."
// with its error output.
inline QByteArray Python(const QString& script, const QStringList& arguments = {}) {
    QProcess p;
    p.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script} + arguments);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        return "python failed: " + p.readAllStandardError();
    }
    return p.readAllStandardOutput();
}

// What Python's zipfile sees: "None" when testzip() finds no fault, then one line per
// entry: name, compression method, UTF-8 flag, date and time (yyyyMMddhhmmss), size.
inline QByteArray PythonZipListing(const QString& archive) {
    return Python(QStringLiteral(R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
print(z.testzip())
for i in z.infolist():
    print(i.filename, i.compress_type, int(bool(i.flag_bits & 0x800)), '%04d%02d%02d%02d%02d%02d' % i.date_time, i.file_size)
)"),
                  {archive});
}

// Info-ZIP's own check of every entry.
inline bool UnzipTestPasses(const QString& archive) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive});
    return unzip.waitForFinished(120000) && unzip.exitStatus() == QProcess::NormalExit &&
           unzip.exitCode() == 0;
}

// Every file, folder and link below `folder` (hidden ones too) with a digest of its bytes
// and its modification time: equal maps mean a byte-for-byte unchanged folder.
inline QMap<QString, QByteArray> FolderDigest(const QString& folder) {
    QMap<QString, QByteArray> digest;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray value;
        if (info.isSymLink()) {
            value = "link:" + info.symLinkTarget().toUtf8();
        } else if (info.isDir()) {
            value = "folder";
        } else {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly)) {
                value = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
            }
            value += " " + QByteArray::number(info.lastModified().toMSecsSinceEpoch());
        }
        digest.insert(QDir(folder).relativeFilePath(path), value);
    }
    return digest;
}

}  // namespace corvena::test
