// The backup and the restore of a station's database folder, beside Info-ZIP's `zip -9 -j`
// and `unzip` of the same folder, with the database snapshot timed apart. PostgreSQL:
// `pg_dump` alone beside the whole backup.
//
//   bench_backup --sqlite /tmp/h1m.sqlite
//   bench_backup --postgres "host=... dbname=history"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchDatabase.h"
#include "BenchLines.h"
#include "core/backup/PostgresDump.h"
#include "core/backup/SqliteSnapshot.h"
#include "core/backup/TMiniZip.h"
#include "core/backup/ZipAdministration.h"
#include "core/common/UserError.h"
#include "core/db/Tbaze.h"

using namespace corvena;

namespace {

// Elapsed time in seconds, taken from the timer's nanoseconds.
double Seconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// Times a program from start to finish, optionally run in `folder`. The wait has no limit, and a
// failed start or a nonzero exit prints the program's stderr and ends the whole bench with status
// 1.
double Run(const QString& program, const QStringList& arguments, const QString& folder = {}) {
    QProcess process;
    if (!folder.isEmpty()) {
        process.setWorkingDirectory(folder);
    }
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                     process.readAllStandardError().constData());
        std::exit(1);
    }
    return Seconds(timer);
}

// A negative `bytes` fills the archive column with 18 blanks, keeping it as wide as the number
// column.
void Row(const char* what, double seconds, qint64 bytes = -1) {
    if (bytes >= 0) {
        std::printf("| %-44s | %8.2f s | %12lld bytes |\n", what, seconds,
                    static_cast<long long>(bytes));
    } else {
        std::printf("| %-44s | %8.2f s | %18s |\n", what, seconds, "");
    }
    std::fflush(stdout);
}

int Sqlite(const QString& history, const QTemporaryDir& work) {
    // Everything lives under the temporary work folder: the database folder that is backed up and
    // restored, and the folder the archives go to.
    const QString folder = work.filePath(QStringLiteral("database"));
    const QString archives = work.filePath(QStringLiteral("zip"));
    QDir().mkpath(folder);
    QDir().mkpath(archives);
    const QString live = folder + QStringLiteral("/cafedb.sqlite");
    // The station's database as one file (not timed).
    SqliteSnapshot::Take(history, live, 30000);
    // The table compares against the size of this copy, not of `history`.
    const qint64 size = QFileInfo(live).size();
    std::printf("SQLite database %s: %lld bytes\n\n", qPrintable(history),
                static_cast<long long>(size));
    std::printf("| %-44s | %10s | %18s |\n|---|---|---|\n", "step", "time", "archive");

    const QString baseline = work.filePath(QStringLiteral("baseline.zip"));
    // -9 is the strongest deflate, -j stores the file without its folder path, and -q keeps zip
    // quiet.
    const double zipTime = Run(QStringLiteral("zip"), {QStringLiteral("-9"), QStringLiteral("-j"),
                                                       QStringLiteral("-q"), baseline, live});
    Row("zip -9 -j of the folder", zipTime, QFileInfo(baseline).size());

    QElapsedTimer timer;
    timer.start();
    // The snapshot is timed on its own, from the live copy, to show its share of CreateBackup; the
    // file is removed at once.
    SqliteSnapshot::Take(live, work.filePath(QStringLiteral("snapshot.sqlite")), 30000);
    Row("snapshot alone (online backup API)", Seconds(timer));
    QFile::remove(work.filePath(QStringLiteral("snapshot.sqlite")));

    BenchLines lines;
    // The connection goes to the copy in the work folder, so no step from here on opens the file
    // named on the command line.
    Tbaze baze(ConnectionConfig::Sqlite(live, false), lines);
    baze.Connect();
    ZipAdministration admin(baze, archives, folder);
    timer.start();
    admin.CreateBackup(QStringLiteral("bench.zip"));
    const double backupTime = Seconds(timer);
    // CreateBackup places the archive under the given name in `archives`.
    const qint64 backupSize = QFileInfo(archives + QStringLiteral("/bench.zip")).size();
    Row("CreateBackup (snapshot + deflate 9)", backupTime, backupSize);

    const QString unzipped = work.filePath(QStringLiteral("unzipped"));
    // -o overwrites without asking and -d unpacks into `unzipped`, which is deleted right after.
    Row("unzip -o of the zip -9 archive",
        Run(QStringLiteral("unzip"), {QStringLiteral("-o"), QStringLiteral("-q"), baseline,
                                      QStringLiteral("-d"), unzipped}));
    QDir(unzipped).removeRecursively();

    // The archive check is timed alone, apart from the restore that also runs it.
    TMiniZip check;
    timer.start();
    check.Open(archives + QStringLiteral("/bench.zip"));
    check.Verify();
    check.Close();
    Row("check of the archive alone (CRC pass)", Seconds(timer));

    timer.start();
    const ZipAdministration::RestoreResult restored =
        admin.RestoreBackup(QStringLiteral("bench.zip"));
    Row("RestoreBackup (check, safety backup, copy)", Seconds(timer));
    // The restore leaves a safety archive beside the others; it is removed so the work folder
    // holds only the bench's own files.
    QFile::remove(archives + QLatin1Char('/') + restored.safetyArchive);

    // Relative size and time against zip -9: a 90-byte backup beside a 100-byte zip prints -10.00
    // %, and 3 s of backup beside 2 s of zip prints 1.50x.
    std::printf("\nArchive size against zip -9: %+.2f %%; backup time against zip -9: %.2fx\n",
                100.0 * static_cast<double>(backupSize - QFileInfo(baseline).size()) /
                    static_cast<double>(QFileInfo(baseline).size()),
                backupTime / zipTime);
    return 0;
}

// PostgreSQL has no zip baseline: pg_dump alone is timed first, then the whole backup and the
// restore.
int Postgres(const ConnectionConfig& config, const QTemporaryDir& work) {
    const QString folder = work.filePath(QStringLiteral("database"));
    const QString archives = work.filePath(QStringLiteral("zip"));
    QDir().mkpath(folder);
    std::printf("| %-44s | %10s | %18s |\n|---|---|---|\n", "step", "time", "archive");
    QElapsedTimer timer;
    timer.start();
    const QString dump = work.filePath(QStringLiteral("alone.pgdump"));
    // The dump file is only measured, then removed.
    PostgresDump::Dump(config, dump);
    Row("pg_dump alone (custom, uncompressed)", Seconds(timer), QFileInfo(dump).size());
    QFile::remove(dump);

    BenchLines lines;
    Tbaze baze(config, lines);
    baze.Connect();
    ZipAdministration admin(baze, archives, folder);
    timer.start();
    admin.CreateBackup(QStringLiteral("bench.zip"));
    Row("CreateBackup (pg_dump + deflate 9)", Seconds(timer),
        QFileInfo(archives + QStringLiteral("/bench.zip")).size());
    timer.start();
    const ZipAdministration::RestoreResult restored =
        admin.RestoreBackup(QStringLiteral("bench.zip"));
    Row("RestoreBackup (check, safety backup, pg_restore)", Seconds(timer));
    QFile::remove(archives + QLatin1Char('/') + restored.safetyArchive);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchDatabase database;
    QString error;
    // Parse picks the engine from --sqlite or --postgres and fills `error` when the arguments
    // don't fit.
    if (!database.Parse(app.arguments(), &error)) {
        std::fprintf(stderr, "usage: bench_backup --sqlite FILE | --postgres \"CONNINFO\"\n%s\n",
                     qPrintable(error));
        return 1;
    }
    // --work sets where the work folder is made; it defaults to the system temp folder.
    const QString base =
        BenchDatabase::Value(app.arguments(), QStringLiteral("--work"), QDir::tempPath());
    // The XXXXXX is replaced with a unique suffix, and the folder with all it holds is removed
    // when `work` goes out of scope.
    QTemporaryDir work(base + QStringLiteral("/bench_backup-XXXXXX"));
    try {
        return database.Config().engine == DatabaseEngine::Sqlite
                   ? Sqlite(database.Config().sqliteFile, work)
                   : Postgres(database.Config(), work);
    } catch (const UserError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Text()));
        return 1;
    }
}
