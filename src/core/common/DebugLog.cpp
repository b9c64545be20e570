/*
 * Turns a program folder into a log path and appends lines stamped with the station clock's date
 * and time, but only while the file already exists. Write opens and closes the file on every call,
 * so each line reaches the disk on its own.
 */
#include "core/common/DebugLog.h"

#include <QFile>
#include <QLocale>

#include "core/common/Clock.h"

namespace corvena {

DebugLog::DebugLog(QString programFolder) {
    SetProgramFolder(programFolder);
}

void DebugLog::SetProgramFolder(const QString& programFolder) {
    // The folder is joined as given, so it must already end with a separator; an empty folder
    // leaves the path empty, which switches the log off.
    path_ = programFolder.isEmpty() ? QString() : programFolder + QStringLiteral("debuglog.txt");
}

void DebugLog::Write(const QString& text) const {
    // The existence check must come first, because opening in append mode would create a missing
    // file and switch the log on by itself.
    if (path_.isEmpty() || !QFile::exists(path_)) {
        return;
    }
    QFile file(path_);
    if (!file.open(QIODevice::Append | QIODevice::Text)) {
        return;
    }
    const QLocale locale = QLocale::system();
    const QDateTime now = Clock::Now();
    const QString line = locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                         locale.toString(now.time(), QLocale::LongFormat) + QStringLiteral(" - ") +
                         text + QLatin1Char('\n');
    file.write(line.toUtf8());
}

}  // namespace corvena
