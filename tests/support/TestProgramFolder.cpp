/*
 * Builds a temporary program folder. It creates the six subfolders an installation expects, then
 * copies the language and help trees and the logo from the source data folder compiled in as
 * CORVENA_SOURCE_DATA_DIR.
 */
#include "support/TestProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace corvena::test {

namespace {
void CopyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // Keeps the path below `from`, for example "/d/language/en/a.txt" becomes to +
        // "/en/a.txt".
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        // Copy failures are ignored, and an existing target is not overwritten.
        QFile::copy(source, target);
    }
}
}  // namespace

TestProgramFolder::TestProgramFolder() {
    for (const char* folder : {"language", "help", "database", "pics", "html", "zip"}) {
        QDir(dir_.path()).mkpath(QString::fromLatin1(folder));
    }
    CopyTree(SourceData(QStringLiteral("language")), File(QStringLiteral("language")));
    CopyTree(SourceData(QStringLiteral("help")), File(QStringLiteral("help")));
    QFile::copy(SourceData(QStringLiteral("logo.jpg")), File(QStringLiteral("logo.jpg")));
}

void TestProgramFolder::Write(const QString& relative, const QByteArray& bytes) const {
    const QString path = File(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // If the file cannot be opened, nothing is written and no error is reported.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes);
    }
}

void TestProgramFolder::Remove(const QString& relative) const {
    QFile::remove(File(relative));
}

QString TestProgramFolder::SourceData(const QString& relative) {
    return QStringLiteral(CORVENA_SOURCE_DATA_DIR "/") + relative;
}

}  // namespace corvena::test
