#pragma once

#include <QString>
#include <QTemporaryDir>

namespace corvena::test {

// A temporary program folder laid out like an installed one, with the delivered
// language and help files copied in.
class TestProgramFolder {
public:
    TestProgramFolder();

    QString Path() const { return dir_.path() + QLatin1Char('/'); }
    QString File(const QString& relative) const { return Path() + relative; }
    // Writes a file (folders are created); `bytes` as they stand.
    void Write(const QString& relative, const QByteArray& bytes) const;
    void Remove(const QString& relative) const;
    // The INI file that stands for the user's settings store.
    QString UserSettingsFile() const { return File(QStringLiteral("user-settings.ini")); }

    static QString SourceData(const QString& relative);

private:
    QTemporaryDir dir_;
};

}  // namespace corvena::test
