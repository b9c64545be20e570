#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace corvena {

class Tbaze;
class TMiniZip;

// The backups of a station: zip archives of the database folder in the archive folder.
// A backup holds every regular, not hidden file of the folder and a consistent copy of
// the database the station uses (`cafedb.sqlite`, or `cafedb.pgdump` with PostgreSQL),
// wherever that lies. A restore checks the whole archive before it changes anything.
// Errors are UserError; nothing here asks the user.
class ZipAdministration {
public:
    struct Listed {
        QString name;
        QDateTime modified;
    };
    struct BackupResult {
        QString archive;         // the archive's file name
        QStringList unreadable;  // files of the folder that could not be read (skipped)
    };
    struct RestoreResult {
        QString safetyArchive;  // the backup of the state before the restore
    };
    // Told the bytes done and the bytes in all; false cancels the operation.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    static constexpr const char* kSqliteEntry = "cafedb.sqlite";
    static constexpr const char* kPostgresEntry = "cafedb.pgdump";

    ZipAdministration(Tbaze& baze, QString archiveFolder, QString sourceFolder);

    // "BACKUP_" + yyyyMMddhhmmss + the milliseconds (at least two digits) + ".zip".
    static QString BackupName(const QDateTime& at);

    // The archives of the archive folder (extension .zip in any case), sorted by name.
    QList<Listed> ListBackups() const;
    static QList<Listed> ListIn(const QString& archiveFolder);
    bool Exists(const QString& name) const;
    // Writes archive `name` (replacing one of that name). A cancelled backup leaves
    // nothing behind and raises UserError.
    BackupResult CreateBackup(const QString& name, const Progress& progress = {});
    // Restores archive `name` over the database folder and the database. The connection
    // is closed for the restore and opened again in every case.
    RestoreResult RestoreBackup(const QString& name, const Progress& progress = {});
    void DeleteBackup(const QString& name);
    static void DeleteIn(const QString& archiveFolder, const QString& name);

    const QString& ArchiveFolder() const { return archiveFolder_; }
    const QString& SourceFolder() const { return sourceFolder_; }

private:
    struct PlannedEntry;
    QList<PlannedEntry> PlanRestore(const TMiniZip& zip, int* databaseEntry) const;
    QString TemporaryName(const QString& folder, const QString& suffix) const;
    // Writes the checked entries and the database; the files that could not be put in
    // place after the database was restored.
    QStringList WriteRestore(TMiniZip& zip, QList<PlannedEntry>& planned, const QString& database,
                             const std::function<bool(qint64)>& step, qint64& base);
    void RestoreChecked(TMiniZip& zip, const QString& name, const Progress& progress,
                        RestoreResult& result);

    Tbaze& baze_;
    QString archiveFolder_;
    QString sourceFolder_;
};

}  // namespace corvena
