#pragma once

#include <QString>

namespace corvena {

// Appends lines to "debuglog.txt" in the program folder, only when that file exists:
// creating the empty file is how an administrator switches the log on.
class DebugLog {
public:
    explicit DebugLog(QString programFolder = {});

    void SetProgramFolder(const QString& programFolder);
    void Write(const QString& text) const;
    QString FilePath() const { return path_; }

private:
    QString path_;
};

}  // namespace corvena
