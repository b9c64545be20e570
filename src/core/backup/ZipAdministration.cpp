/*
 * Writes and restores zip backups of a station's database folder, together with a snapshot or dump
 * of its live database. CreateBackup takes the database copy on a worker thread, then zips it
 * under a fixed entry name followed by each readable regular file. RestoreBackup closes the
 * connection, and RestoreChecked verifies every entry and plans targets through PlanRestore. It
 * then checks the extracted database and writes a safety backup of the current state. Only after
 * that does WriteRestore extract files under temporary names, replace the database and rename the
 * files into place. TemporaryFiles guards remove the intermediate files when a step throws.
 */
#include "core/backup/ZipAdministration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

#include "core/backup/PostgresDump.h"
#include "core/backup/SqliteSnapshot.h"
#include "core/backup/TMiniZip.h"
#include "core/common/Clock.h"
#include "core/common/UserError.h"
#include "core/db/Tbaze.h"
#include "core/station/ProgramFolders.h"

namespace corvena {

namespace {

QString Sqlite() {
    return QString::fromLatin1(ZipAdministration::kSqliteEntry);
}
QString Pgdump() {
    return QString::fromLatin1(ZipAdministration::kPostgresEntry);
}

// Files of the folder that stand for the database: never archived or restored as they
// lie, the database entry of the archive replaces them.
bool IsDatabaseFile(const QString& name) {
    return name == Sqlite() || name == Pgdump() || name == Sqlite() + QStringLiteral("-wal") ||
           name == Sqlite() + QStringLiteral("-shm") ||
           name == Sqlite() + QStringLiteral("-journal");
}

// Removes the listed files when it goes out of scope.
struct TemporaryFiles {
    QStringList paths;
    // Runs on every exit, including a throw; a path that was already renamed away or never written
    // is simply not found.
    ~TemporaryFiles() {
        for (const QString& path : std::as_const(paths)) {
            QFile::remove(path);
        }
    }
};

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Runs `work` (a long step without progress of its own: a snapshot, a check, a copy) on a
// thread of its own while this thread keeps calling `idle`, so that a window keeps
// painting; what the work raises is raised here.
void RunAside(const std::function<void()>& work, const std::function<void()>& idle) {
    // Without an idle callback there is nothing to keep painting, so the work runs on the calling
    // thread and its exception passes straight through.
    if (!idle) {
        work();
        return;
    }
    std::exception_ptr failure;
    std::atomic<bool> finished{false};
    // The worker captures locals by reference; they stay alive because the loop below waits for
    // `finished` and joins before this function returns.
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            // The exception is stored instead of being left to escape, since an exception leaving
            // a std::thread function calls std::terminate.
            failure = std::current_exception();
        }
        finished = true;
    });
    // idle is called about every 20 ms; it cannot stop the work, so callers latch a cancel and act
    // on it after the join.
    while (!finished) {
        idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    worker.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace

struct ZipAdministration::PlannedEntry {
    // Position in zip.Entries(), used for Extract and for the stored modification time.
    int index = -1;
    QString target;     // the file or folder it becomes
    QString temporary;  // where its data waits for the rename
    bool folder = false;
};

// Both folders pass through WithTrailingSeparator, so the rest of the class appends file names
// straight onto them.
ZipAdministration::ZipAdministration(Tbaze& baze, QString archiveFolder, QString sourceFolder)
    : baze_(baze),
      archiveFolder_(WithTrailingSeparator(archiveFolder)),
      sourceFolder_(WithTrailingSeparator(sourceFolder)) {}

QString ZipAdministration::BackupName(const QDateTime& at) {
    // Milliseconds below 10 get one leading zero: 7 ms gives "07", 45 gives "45" and 250 gives
    // "250".
    const int ms = at.time().msec();
    return QStringLiteral("BACKUP_") + at.toString(QStringLiteral("yyyyMMddhhmmss")) +
           (ms < 10 ? QStringLiteral("0%1").arg(ms) : QString::number(ms)) + QStringLiteral(".zip");
}

QList<ZipAdministration::Listed> ZipAdministration::ListBackups() const {
    return ListIn(archiveFolder_);
}

QList<ZipAdministration::Listed> ZipAdministration::ListIn(const QString& archiveFolder) {
    QList<Listed> listed;
    const QDir folder(archiveFolder);
    if (!folder.exists()) {
        return listed;
    }
    // QDir::Files without QDir::Hidden leaves out hidden files, among them TemporaryName's
    // dot-prefixed temporaries on Unix-like systems.
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Name)) {
        // Compared upper-cased, so "a.ZIP" and "a.zip" both count.
        if (file.suffix().toUpper() == QStringLiteral("ZIP")) {
            listed.append({file.fileName(), file.lastModified()});
        }
    }
    return listed;
}

bool ZipAdministration::Exists(const QString& name) const {
    // An empty name is refused explicitly, since archiveFolder_ plus an empty name is the folder
    // itself, which would exist.
    return !name.isEmpty() && QFileInfo::exists(archiveFolder_ + name);
}

QString ZipAdministration::TemporaryName(const QString& folder, const QString& suffix) const {
    // A fresh UUID in its 32-digit Id128 form keeps names from colliding across runs, and the
    // leading dot keeps the file out of listings that skip hidden files.
    return WithTrailingSeparator(folder) + QStringLiteral(".corvena-") +
           QUuid::createUuid().toString(QUuid::Id128) + suffix;
}

ZipAdministration::BackupResult ZipAdministration::CreateBackup(const QString& name,
                                                                const Progress& progress) {
    if (!QDir().mkpath(archiveFolder_)) {
        throw UserError(QStringLiteral("Cannot create the folder %1.").arg(Native(archiveFolder_)));
    }
    // Regular files only: no hidden file, sub-folder or link.
    QList<QFileInfo> files;
    qint64 total = 0;
    for (const QFileInfo& file :
         QDir(sourceFolder_).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name)) {
        // Database files are left out because the snapshot taken below stands in for them.
        if (!IsDatabaseFile(file.fileName()) && !file.isSymLink()) {
            files << file;
            total += file.size();
        }
    }
    TemporaryFiles temporary;
    const ConnectionConfig& config = baze_.Config();
    const bool sqlite = config.engine == DatabaseEngine::Sqlite;
    const QString snapshot =
        TemporaryName(archiveFolder_, sqlite ? QStringLiteral(".sqlite") : QStringLiteral(".dump"));
    // Listed in `temporary`, so the snapshot is removed whether the backup ends, fails or is
    // cancelled.
    temporary.paths << snapshot;
    // Taken before the snapshot starts; it becomes the database entry's modification time.
    const QDateTime takenAt = Clock::Now();
    bool cancelled = false;
    RunAside(
        [&] {
            if (sqlite) {
                SqliteSnapshot::Take(config.sqliteFile, snapshot, config.busyTimeoutMs);
            } else {
                PostgresDump::Dump(config, snapshot);
            }
        },
        progress ? std::function<void()>([&] { cancelled = !progress(0, total) || cancelled; })
                 : std::function<void()>());
    if (cancelled) {
        throw UserError(QStringLiteral("The backup was cancelled; no archive was written."));
    }
    // Only now is the snapshot's size known. With three files of 100 bytes and a 400-byte
    // snapshot, total is 700, and the first file then reports 400 plus its own bytes.
    total += QFileInfo(snapshot).size();

    BackupResult result;
    result.archive = name;
    TMiniZip zip;
    qint64 base = 0;
    // base holds the bytes of the entries already added, so `done` counts only within the current
    // entry and the reported value rises across the whole archive.
    const TMiniZip::Progress step = [&](qint64 done) {
        return !progress || progress(base + done, total);
    };
    try {
        zip.Create(archiveFolder_ + name);
        zip.AddFile(snapshot, sqlite ? Sqlite() : Pgdump(), takenAt, step);
        base += QFileInfo(snapshot).size();
        for (const QFileInfo& file : std::as_const(files)) {
            // Opening read-only probes readability, so a locked or forbidden file is listed in
            // `unreadable` and skipped instead of failing the whole archive.
            QFile probe(file.absoluteFilePath());
            if (!probe.open(QIODevice::ReadOnly)) {
                result.unreadable << file.fileName();
                continue;
            }
            probe.close();
            zip.AddFile(file.absoluteFilePath(), file.fileName(), file.lastModified(), step);
            base += file.size();
        }
        zip.Finish();
    } catch (const TMiniZip::Cancelled&) {
        zip.Abandon();
        throw UserError(QStringLiteral("The backup was cancelled; no archive was written."));
    } catch (...) {
        zip.Abandon();
        throw;
    }
    return result;
}

QList<ZipAdministration::PlannedEntry> ZipAdministration::PlanRestore(const TMiniZip& zip,
                                                                      int* databaseEntry) const {
    const bool sqlite = baze_.Config().engine == DatabaseEngine::Sqlite;
    // `ours` is the entry this station's engine restores; `theirs`, if present, refuses the whole
    // archive before anything is written.
    const QString ours = sqlite ? Sqlite() : Pgdump();
    const QString theirs = sqlite ? Pgdump() : Sqlite();
    const QString root = QDir(sourceFolder_).absolutePath();
    QList<PlannedEntry> planned;
    *databaseEntry = -1;
    const QList<ZipEntry>& entries = zip.Entries();
    for (int i = 0; i < entries.size(); ++i) {
        QString name = entries.at(i).name;
        // Backslashes become '/' so that names written with Windows separators compare and split
        // the same way.
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (name == theirs) {
            throw UserError(
                sqlite ? QStringLiteral("The archive holds a PostgreSQL database; this station "
                                        "uses SQLite. Nothing was restored.")
                       : QStringLiteral("The archive holds a SQLite database; this station uses "
                                        "PostgreSQL. Nothing was restored."));
        }
        if (name == ours) {
            *databaseEntry = i;
            continue;
        }
        if (IsDatabaseFile(name)) {
            continue;  // a log of some database's file: never beside the live one
        }
        const bool folder = entries.at(i).isFolder;
        // Folder entries end in '/'; stripping it leaves the folder's own name as the last part.
        while (name.endsWith(QLatin1Char('/'))) {
            name.chop(1);
        }
        // Every folder on the way must be a real folder below the root, not a link.
        const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        QString path = root;
        // Walks the target one part at a time from the root: for "a/b/c.txt" it checks root/a,
        // root/a/b and root/a/b/c.txt.
        for (int p = 0; p < parts.size(); ++p) {
            path += QLatin1Char('/') + parts.at(p);
            const QFileInfo info(path);
            const bool last = p == parts.size() - 1;
            // A link is refused for any folder on the way and for a folder entry itself. Only the
            // last part of a file entry may be a link, since the rename later replaces it.
            if (info.isSymLink() && (!last || folder)) {
                throw UserError(QStringLiteral("The archive is refused: %1 is a link in the "
                                               "database folder. Nothing was restored.")
                                    .arg(Native(path)));
            }
            // An existing non-link must already be the kind the entry needs. For example, a plain
            // file named "a" refuses an entry "a/b.txt", and a folder refuses a file entry of its
            // name.
            if (info.exists() && !info.isSymLink() && (!last || folder) != info.isDir()) {
                throw UserError(QStringLiteral("The archive is refused: %1 is in the way of its "
                                               "entry \"%2\". Nothing was restored.")
                                    .arg(Native(path), entries.at(i).name));
            }
        }
        PlannedEntry entry;
        entry.index = i;
        entry.target = path;
        entry.folder = folder;
        planned << entry;
    }
    return planned;
}

ZipAdministration::RestoreResult ZipAdministration::RestoreBackup(const QString& name,
                                                                  const Progress& progress) {
    if (name.isEmpty()) {
        throw UserError(QStringLiteral("No archive is selected."));
    }
    RestoreResult result;
    // The connection stays closed for the whole restore, including the safety backup taken inside
    // RestoreChecked.
    baze_.Disconnect();
    try {
        TMiniZip zip;
        zip.Open(archiveFolder_ + name);
        RestoreChecked(zip, name, progress, result);
    } catch (const TMiniZip::Cancelled&) {
        // Reconnects before reporting the cancel as a UserError.
        baze_.Connect();
        throw UserError(QStringLiteral("The restore was cancelled; nothing was changed."));
    } catch (...) {
        // If reconnecting fails too, its UserError is dropped so the caller sees the restore's own
        // failure.
        try {
            baze_.Connect();
        } catch (const UserError&) {
            // The restore's own error says more.
        }
        throw;
    }
    baze_.Connect();
    return result;
}

void ZipAdministration::RestoreChecked(TMiniZip& zip, const QString& name, const Progress& progress,
                                       RestoreResult& result) {
    qint64 total = 0;
    for (const ZipEntry& entry : zip.Entries()) {
        total += entry.size;
    }
    // Verify reads every entry once and extraction reads them again. Entries of 300 and 700 bytes
    // give a total of 2000, and writing starts at 1000.
    total *= 2;  // read once to check, once to write
    qint64 base = 0;
    const TMiniZip::Progress step = [&](qint64 done) {
        return !progress || progress(base + done, total);
    };
    zip.Verify(step);
    base = total / 2;
    int databaseEntry = -1;
    QList<PlannedEntry> planned = PlanRestore(zip, &databaseEntry);

    TemporaryFiles temporary;
    const ConnectionConfig& config = baze_.Config();
    const bool sqlite = config.engine == DatabaseEngine::Sqlite;
    QString database;
    if (databaseEntry >= 0) {
        // The database entry is extracted and checked before the safety backup or any write, so a
        // damaged database refuses the archive while everything is unchanged.
        database = TemporaryName(archiveFolder_, QStringLiteral(".restore"));
        temporary.paths << database;
        zip.Extract(databaseEntry, database, step);
        base += zip.Entries().at(databaseEntry).size;
        bool cancelled = false;
        RunAside(
            [&] {
                if (sqlite) {
                    SqliteSnapshot::Check(database);
                } else {
                    PostgresDump::Check(database);
                }
            },
            progress ? std::function<void()>([&] { cancelled = !step(0) || cancelled; })
                     : std::function<void()>());
        if (cancelled) {
            throw TMiniZip::Cancelled{};
        }
    }

    // The state before the restore, so that a wrong restore can be undone.
    QDateTime at = Clock::Now();
    QString safety = BackupName(at);
    // The safety name must differ from the archive being restored and from every existing archive.
    // The time moves on 1 ms at a time, so a taken name ending in 05 is retried as 06.
    while (safety == name || Exists(safety)) {
        at = at.addMSecs(1);
        safety = BackupName(at);
    }
    // The safety backup's own figures are hidden: each of its callbacks reports the restore's
    // current position and passes the cancel answer back.
    CreateBackup(safety, progress ? Progress([&](qint64, qint64) { return step(0); }) : Progress());
    result.safetyArchive = safety;
    QStringList failed;
    try {
        // WriteRestore advances base through the reference as it extracts entries.
        failed = WriteRestore(zip, planned, database, step, base);
    } catch (...) {
        // Nothing was changed: the archive of the unchanged state is not needed.
        QFile::remove(archiveFolder_ + safety);
        throw;
    }
    // These renames failed after the database was already replaced, so the safety archive is kept
    // for undoing.
    if (!failed.isEmpty()) {
        throw UserError(QStringLiteral("The database was restored, but these files could not "
                                       "be written: %1")
                            .arg(failed.join(QStringLiteral(", "))));
    }
    if (progress) {
        progress(total, total);
    }
}

QStringList ZipAdministration::WriteRestore(TMiniZip& zip, QList<PlannedEntry>& planned,
                                            const QString& database, const TMiniZip::Progress& step,
                                            qint64& base) {
    TemporaryFiles temporary;
    QStringList created;  // folders made for the restore, removed again when it fails
    struct RemoveCreated {
        QStringList& folders;
        bool keep = false;
        // Removes the recorded folders from the end of the list unless keep was set; QDir::rmdir
        // removes only empty folders.
        ~RemoveCreated() {
            for (auto it = folders.crbegin(); !keep && it != folders.crend(); ++it) {
                QDir().rmdir(*it);
            }
        }
    } removeCreated{created};
    const ConnectionConfig& config = baze_.Config();
    const bool sqlite = config.engine == DatabaseEngine::Sqlite;

    // Every file first waits under a temporary name beside its target.
    for (PlannedEntry& entry : planned) {
        const QString folder = entry.folder ? entry.target : QFileInfo(entry.target).path();
        // Climbs from the needed folder up to the first existing one, recording each missing level
        // before mkpath creates them.
        for (QString missing = folder; !QFileInfo::exists(missing);
             missing = QFileInfo(missing).path()) {
            created.prepend(missing);
        }
        if (!QDir().mkpath(folder)) {
            throw UserError(QStringLiteral("Cannot create the folder %1. Nothing was restored.")
                                .arg(Native(folder)));
        }
        if (entry.folder) {
            continue;
        }
        // The temporary lies in the target's own folder, so the later rename stays within one
        // folder.
        entry.temporary = TemporaryName(folder, QStringLiteral(".part"));
        temporary.paths << entry.temporary;
        const ZipEntry& stored = zip.Entries().at(entry.index);
        try {
            zip.Extract(entry.index, entry.temporary, step);
        } catch (const UserError& error) {
            // Rewraps the extract error so that it names the target file.
            throw UserError(QStringLiteral("The file %1 could not be written; nothing was "
                                           "restored. %2")
                                .arg(Native(entry.target), error.Text()));
        }
        base += stored.size;
        QFile written(entry.temporary);
        // The extracted file takes the entry's stored modification time; it is opened for writing
        // so the time can be set.
        if (!written.open(QIODevice::ReadWrite) ||
            !written.setFileTime(stored.modified, QFileDevice::FileModificationTime)) {
            throw UserError(QStringLiteral("Cannot date %1: %2. Nothing was restored.")
                                .arg(Native(entry.target), written.errorString()));
        }
    }
    if (!database.isEmpty()) {
        // Past this point a cancel is too late: the copy runs to its end.
        RunAside(
            [&] {
                if (sqlite) {
                    SqliteSnapshot::CopyInto(database, config.sqliteFile, config.busyTimeoutMs);
                } else {
                    PostgresDump::Restore(config, database, config.busyTimeoutMs);
                }
            },
            step ? std::function<void()>([&] { step(0); }) : std::function<void()>());
    }
    // From here on the database has been replaced, so the created folders are kept even if some
    // renames fail.
    removeCreated.keep = true;
    QStringList failed;
    // Renames run only after every file is extracted and the database copied. A failing rename is
    // collected instead of thrown, and its .part file is then removed by `temporary`.
    for (const PlannedEntry& entry : std::as_const(planned)) {
        if (entry.folder) {
            continue;
        }
        // The rename replaces a link at the target, never writes through it.
        if (std::rename(QFile::encodeName(entry.temporary).constData(),
                        QFile::encodeName(entry.target).constData()) != 0) {
            failed << Native(entry.target);
        }
    }
    return failed;
}

void ZipAdministration::DeleteBackup(const QString& name) {
    DeleteIn(archiveFolder_, name);
}

void ZipAdministration::DeleteIn(const QString& archiveFolder, const QString& name) {
    // An empty name would address the folder itself, so it is ignored.
    if (name.isEmpty()) {
        return;
    }
    QDir().mkpath(archiveFolder);
    QFile file(WithTrailingSeparator(archiveFolder) + name);
    // A file that does not exist is not an error; only a failed removal of an existing file
    // throws.
    if (file.exists() && !file.remove()) {
        throw UserError(QStringLiteral("Cannot delete %1: %2")
                            .arg(Native(file.fileName()), file.errorString()));
    }
}

}  // namespace corvena
