// corvena-test: database
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <csignal>

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "core/backup/PostgresDump.h"
#include "core/backup/SqliteSnapshot.h"
#include "core/backup/TMiniZip.h"
#include "core/backup/ZipAdministration.h"
#include "core/common/UserError.h"
#include "core/db/SchemaInstaller.h"
#include "core/db/Tbaze.h"
#include "support/TestDatabase.h"
#include "support/ZipTools.h"

using namespace corvena;
using namespace corvena::test;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes, const QDateTime& modified = {}) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    QVERIFY(f.flush());
    if (modified.isValid()) {
        QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool IsSqlite() {
    return TestDatabase::Engine() == DatabaseEngine::Sqlite;
}

QString DatabaseEntry() {
    return QString::fromLatin1(IsSqlite() ? ZipAdministration::kSqliteEntry
                                          : ZipAdministration::kPostgresEntry);
}

// A station's database folder, backup folder and database.
struct Station {
    QTemporaryDir root;
    QString source = root.filePath(QStringLiteral("database")) + QLatin1Char('/');
    QString archives = root.filePath(QStringLiteral("zip")) + QLatin1Char('/');
    TestDatabase database;
    std::unique_ptr<Tbaze> baze;
    std::unique_ptr<ZipAdministration> admin;

    explicit Station(int busyTimeoutMs = 0) {
        QDir().mkpath(source);
        ConnectionConfig config = database.Config();
        if (busyTimeoutMs > 0) {
            config.busyTimeoutMs = busyTimeoutMs;
        }
        database.OpenStation();  // creates the schema
        baze = std::make_unique<Tbaze>(config, lines);
        baze->Connect();
        admin = std::make_unique<ZipAdministration>(*baze, archives, source);
    }

    void Exec(const QString& sql) const {
        QSqlQuery q(baze->Database());
        QVERIFY2(q.exec(sql), qPrintable(sql));
    }
    int Count(const QString& sql) const {
        QSqlQuery q(baze->Database());
        if (!q.exec(sql) || !q.next()) {
            return -1;
        }
        return q.value(0).toInt();
    }
    int Employees(const QString& username) const {
        return Count(
            QStringLiteral("SELECT count(*) FROM employees WHERE username='%1'").arg(username));
    }
    void AddEmployee(const QString& username) const {
        Exec(QStringLiteral("INSERT INTO employees (first_name, username) VALUES ('X', '%1')")
                 .arg(username));
    }
    QString Backup() const {
        const QString name = ZipAdministration::BackupName(QDateTime::currentDateTime());
        admin->CreateBackup(name);
        return name;
    }

    NumberedLines lines;
};

// Takes from this thread the power to read files whatever their mode (root has it), so
// that a file of mode 000 cannot be read; given back at the end.
class NoReadOverride {
public:
    NoReadOverride() {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &header_, lowered);
    }
    ~NoReadOverride() { syscall(SYS_capset, &header_, saved_); }
    NoReadOverride(const NoReadOverride&) = delete;
    NoReadOverride& operator=(const NoReadOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

}  // namespace

class TestZipAdministration : public QObject {
    Q_OBJECT

private slots:
    void init() { CORVENA_REQUIRE_DATABASE(); }

    void backupName_data() {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("name");
        QTest::newRow("milliseconds below ten")
            << QDateTime(QDate(2007, 3, 15), QTime(10, 5, 3, 7)) << "BACKUP_2007031510050307.zip";
        QTest::newRow("three-digit milliseconds")
            << QDateTime(QDate(2007, 3, 15), QTime(10, 5, 3, 250))
            << "BACKUP_20070315100503250.zip";
        QTest::newRow("two-digit milliseconds")
            << QDateTime(QDate(2007, 3, 15), QTime(9, 30, 5, 47)) << "BACKUP_2007031509300547.zip";
        QTest::newRow("october") << QDateTime(QDate(2024, 10, 1), QTime(23, 59, 59, 0))
                                 << "BACKUP_2024100123595900.zip";
    }

    void backupName() {
        QFETCH(QDateTime, at);
        QFETCH(QString, name);
        QCOMPARE(ZipAdministration::BackupName(at), name);
    }

    // The database lies in another folder than the archived one, as in network mode.
    void backupHoldsTheFolderFilesAndADatabaseCopy() {
        Station s;
        s.AddEmployee(QStringLiteral("ana"));
        const QDateTime when(QDate(2020, 2, 29), QTime(13, 14, 15));
        WriteFile(s.source + QStringLiteral("a.txt"), "alpha", when);
        WriteFile(s.source + QStringLiteral("čaša.txt"), "glass", when.addSecs(61));
        WriteFile(s.source + QStringLiteral(".hidden"), "no");
        WriteFile(s.source + QStringLiteral("sub/inner.txt"), "no");
        WriteFile(s.source + QStringLiteral("cafedb.sqlite"), "a stale raw file");
        WriteFile(s.source + QStringLiteral("cafedb.sqlite-wal"), "no");
        WriteFile(s.source + QStringLiteral("cafedb.sqlite-journal"), "no");
        QVERIFY(
            QFile::link(s.source + QStringLiteral("a.txt"), s.source + QStringLiteral("link.txt")));

        const QDateTime before = QDateTime::currentDateTime();
        const QString name = s.Backup();
        const ZipAdministration::BackupResult again = s.admin->CreateBackup(name);  // overwrites
        QCOMPARE(again.archive, name);
        QVERIFY(again.unreadable.isEmpty());
        const QString archive = s.archives + name;
        QVERIFY(UnzipTestPasses(archive));
        const QList<QByteArray> lines = PythonZipListing(archive).split('\n');
        QCOMPARE(lines.value(0), QByteArray("None"));
        QCOMPARE(lines.value(2), QByteArray("a.txt 8 1 20200229131414 5"));
        QCOMPARE(lines.value(3), QStringLiteral("čaša.txt 8 1 20200229131516 5").toUtf8());
        QCOMPARE(lines.value(4), QByteArray());  // nothing else
        const QList<QByteArray> database = lines.value(1).split(' ');
        QCOMPARE(database.value(0), DatabaseEntry().toUtf8());
        QCOMPARE(database.value(1), QByteArray("8"));
        const QDateTime dated = QDateTime::fromString(QString::fromLatin1(database.value(3)),
                                                      QStringLiteral("yyyyMMddhhmmss"));
        QVERIFY(dated >= before.addSecs(-2) && dated <= QDateTime::currentDateTime());

        QCOMPARE(s.admin->ListBackups().size(), 1);
        QCOMPARE(s.admin->ListBackups().first().name, name);
        QCOMPARE(QDir(s.archives).entryList(QDir::Files | QDir::Hidden), QStringList{name});

        // The database entry is a sound copy of the live database.
        TMiniZip zip;
        zip.Open(archive);
        const QString copy = s.root.filePath(QStringLiteral("copy"));
        zip.Extract(0, copy);
        QVERIFY((IsSqlite() ? SqliteSnapshot::Check(copy) : PostgresDump::Check(copy)) >= 1);
    }

    void unreadableFileIsNamedAndLeftOut() {
        Station s;
        WriteFile(s.source + QStringLiteral("a.txt"), "alpha");
        WriteFile(s.source + QStringLiteral("locked.txt"), "secret");
        QVERIFY(QFile::setPermissions(s.source + QStringLiteral("locked.txt"), {}));
        ZipAdministration::BackupResult result;
        {
            NoReadOverride plainUser;
            QFile probe(s.source + QStringLiteral("locked.txt"));
            QVERIFY(!probe.open(QIODevice::ReadOnly));
            result = s.admin->CreateBackup(QStringLiteral("partly.zip"));
        }
        QCOMPARE(result.unreadable, QStringList{QStringLiteral("locked.txt")});
        const QList<QByteArray> lines =
            PythonZipListing(s.archives + QStringLiteral("partly.zip")).split('\n');
        QCOMPARE(lines.value(0), QByteArray("None"));
        QVERIFY(lines.value(2).startsWith("a.txt "));
        QCOMPARE(lines.value(3), QByteArray());
    }

    void listingSortsByNameAndKeepsOnlyZipFiles() {
        Station s;
        for (const char* name : {"b.zip", "A.ZIP", "c.Zip", "notes.txt", ".hidden.zip"}) {
            WriteFile(s.archives + QString::fromLatin1(name), "x");
        }
        QDir().mkpath(s.archives + QStringLiteral("folder.zip"));
        QStringList names;
        for (const auto& listed : s.admin->ListBackups()) {
            names << listed.name;
        }
        QCOMPARE(names, (QStringList{QStringLiteral("A.ZIP"), QStringLiteral("b.zip"),
                                     QStringLiteral("c.Zip")}));
    }

    void restoreBringsBackTheArchivedState() {
        Station s;
        const QDateTime when(QDate(2021, 6, 1), QTime(8, 0, 0));
        WriteFile(s.source + QStringLiteral("a.txt"), "alpha", when);
        const QString name = s.Backup();
        s.AddEmployee(QStringLiteral("zoran"));
        WriteFile(s.source + QStringLiteral("a.txt"), "changed");
        WriteFile(s.source + QStringLiteral("new.txt"), "stays");
        QCOMPARE(s.Employees(QStringLiteral("zoran")), 1);

        const ZipAdministration::RestoreResult result = s.admin->RestoreBackup(name);
        QVERIFY(s.baze->IsConnected());
        QCOMPARE(s.Employees(QStringLiteral("zoran")), 0);
        QCOMPARE(ReadFile(s.source + QStringLiteral("a.txt")), QByteArray("alpha"));
        QCOMPARE(QFileInfo(s.source + QStringLiteral("a.txt")).lastModified(), when);
        QCOMPARE(ReadFile(s.source + QStringLiteral("new.txt")), QByteArray("stays"));
        // Only the files: no temporary left in either folder.
        QCOMPARE(QDir(s.source).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("a.txt"), QStringLiteral("new.txt")}));
        // Listed by name: milliseconds are written without leading zeros, so the safety
        // archive may sort before the restored one.
        QStringList archives{name, result.safetyArchive};
        archives.sort();
        QCOMPARE(QDir(s.archives).entryList(QDir::Files | QDir::Hidden, QDir::Name), archives);
        s.AddEmployee(QStringLiteral("after"));  // the station works on
        QCOMPARE(s.Employees(QStringLiteral("after")), 1);

        // The archive of the state before the restore undoes it.
        s.admin->RestoreBackup(result.safetyArchive);
        QCOMPARE(s.Employees(QStringLiteral("zoran")), 1);
        QCOMPARE(s.Employees(QStringLiteral("after")), 0);
        QCOMPARE(ReadFile(s.source + QStringLiteral("a.txt")), QByteArray("changed"));
    }

    void infoZipArchiveWithSubFolderRestores() {
        Station s;
        const QString made = s.root.filePath(QStringLiteral("made"));
        WriteFile(made + QStringLiteral("/top.txt"), "top");
        WriteFile(made + QStringLiteral("/sub/inner.txt"), "inner");
        QDir().mkpath(s.archives);
        QProcess zip;
        zip.setWorkingDirectory(made);
        zip.start(QStringLiteral("zip"),
                  {QStringLiteral("-9"), QStringLiteral("-r"), QStringLiteral("-q"),
                   s.archives + QStringLiteral("byhand.ZIP"), QStringLiteral(".")});
        QVERIFY(zip.waitForFinished());
        QCOMPARE(zip.exitCode(), 0);
        QCOMPARE(s.admin->ListBackups().value(0).name, QStringLiteral("byhand.ZIP"));
        s.AddEmployee(QStringLiteral("kept"));
        s.admin->RestoreBackup(QStringLiteral("byhand.ZIP"));
        QCOMPARE(ReadFile(s.source + QStringLiteral("top.txt")), QByteArray("top"));
        QCOMPARE(ReadFile(s.source + QStringLiteral("sub/inner.txt")), QByteArray("inner"));
        QCOMPARE(s.Employees(QStringLiteral("kept")), 1);  // no database in it
    }

    void refusedArchivesChangeNothing_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("reason");
        const QString head = QStringLiteral(
            "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n"
            "z.writestr('a.txt', 'overwritten')\n");
        QTest::newRow("parent") << head + QStringLiteral("z.writestr('../x', 'evil')\n")
                                << "outside";
        QTest::newRow("absolute") << head + QStringLiteral(
                                                "i = zipfile.ZipInfo('x')\n"
                                                "i.filename = sys.argv[2] + '/outside.txt'\n"
                                                "z.writestr(i, 'evil')\n")
                                  << "outside";
        QTest::newRow("symlink entry")
            << head + QStringLiteral(
                          "i = zipfile.ZipInfo('l')\ni.create_system = 3\n"
                          "i.external_attr = (0o120777 << 16)\n"
                          "z.writestr(i, '/etc')\n")
            << "link";
        QTest::newRow("broken crc")
            << QStringLiteral(
                   "import sys, zipfile\n"
                   "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                   "z.writestr('a.txt', 'overwritten')\n"
                   "z.writestr('b.txt', 'hello world')\nz.close()\n"
                   "b = open(sys.argv[1], 'rb').read()\n"
                   "open(sys.argv[1], 'wb').write(b.replace(b'hello', b'jello', 1))\n")
            << "CRC";
        QTest::newRow("not a zip")
            << QStringLiteral("import sys\nopen(sys.argv[1], 'w').write('text' * 40)\n")
            << "not a zip";
        QTest::newRow("other engine")
            << head + QStringLiteral("z.writestr(sys.argv[3], 'x')\n") << "Nothing was restored";
        QTest::newRow("foreign database")
            << head + QStringLiteral(
                          "import sqlite3, os\nf = sys.argv[1] + '.db'\n"
                          "c = sqlite3.connect(f)\nc.execute('create table t (x)')\nc.commit()\n"
                          "c.close()\nz.write(f, sys.argv[4])\nos.remove(f)\n")
            << "refused";
        QTest::newRow("damaged database")
            << head +
                   QStringLiteral("z.writestr(sys.argv[4], 'SQLite format 3\\x00' + 'x' * 5000)\n")
            << "refused";
    }

    void refusedArchivesChangeNothing() {
        QFETCH(QString, script);
        QFETCH(QString, reason);
        Station s;
        WriteFile(s.source + QStringLiteral("a.txt"), "mine");
        const QString other = s.root.filePath(QStringLiteral("other"));
        QDir().mkpath(other);
        QDir().mkpath(s.archives);
        const QString archive = s.archives + QStringLiteral("hostile.zip");
        const QString otherEntry = QString::fromLatin1(
            IsSqlite() ? ZipAdministration::kPostgresEntry : ZipAdministration::kSqliteEntry);
        QCOMPARE(
            Python(script + QStringLiteral("\ntry:\n    z.close()\nexcept NameError:\n    pass\n"),
                   {archive, other, otherEntry, DatabaseEntry()}),
            QByteArray());
        s.AddEmployee(QStringLiteral("present"));
        const auto folder = FolderDigest(s.source);
        const auto archives = FolderDigest(s.archives);
        try {
            s.admin->RestoreBackup(QStringLiteral("hostile.zip"));
            QFAIL("the archive was restored");
        } catch (const UserError& error) {
            QVERIFY2(error.Text().contains(reason, Qt::CaseInsensitive), qPrintable(error.Text()));
        }
        QVERIFY(s.baze->IsConnected());
        QCOMPARE(FolderDigest(s.source), folder);
        QCOMPARE(FolderDigest(s.archives), archives);
        QVERIFY(QDir(other).isEmpty());
        QVERIFY(!QFileInfo::exists(s.root.filePath(QStringLiteral("x"))));
        QCOMPARE(s.Employees(QStringLiteral("present")), 1);
    }

    void newerSchemaIsRefused() {
        Station s;
        s.Exec(QStringLiteral("UPDATE schema_version SET version = 999"));
        const QString newer = s.Backup();
        s.Exec(QStringLiteral("UPDATE schema_version SET version = %1")
                   .arg(SchemaInstaller::CurrentVersion()));
        s.AddEmployee(QStringLiteral("present"));
        try {
            s.admin->RestoreBackup(newer);
            QFAIL("a newer database was restored");
        } catch (const UserError& error) {
            QVERIFY2(error.Text().contains(QStringLiteral("newer")), qPrintable(error.Text()));
        }
        QCOMPARE(s.Employees(QStringLiteral("present")), 1);
    }

    void existingLinkIsNeverWrittenThrough() {
        Station s;
        WriteFile(s.source + QStringLiteral("a.txt"), "archived");
        const QString name = s.Backup();
        const QString outside = s.root.filePath(QStringLiteral("outside.txt"));
        WriteFile(outside, "outside");
        QVERIFY(QFile::remove(s.source + QStringLiteral("a.txt")));
        QVERIFY(QFile::link(outside, s.source + QStringLiteral("a.txt")));
        s.admin->RestoreBackup(name);
        QCOMPARE(ReadFile(outside), QByteArray("outside"));
        QVERIFY(!QFileInfo(s.source + QStringLiteral("a.txt")).isSymLink());
        QCOMPARE(ReadFile(s.source + QStringLiteral("a.txt")), QByteArray("archived"));
    }

    void busyDatabaseChangesNothing() {
        Station s(300);
        WriteFile(s.source + QStringLiteral("a.txt"), "archived");
        const QString name = s.Backup();
        s.AddEmployee(QStringLiteral("present"));
        WriteFile(s.source + QStringLiteral("a.txt"), "mine");
        const auto folder = FolderDigest(s.source);
        const auto archives = FolderDigest(s.archives);
        // Another station in the middle of a transaction on the same database.
        std::unique_ptr<Tbaze> other = s.database.OpenStation();
        other->Begin();
        QSqlQuery hold(other->Database());
        QVERIFY(hold.exec(IsSqlite() ? QStringLiteral("UPDATE tabele SET milisecond = milisecond")
                                     : QStringLiteral("SELECT count(*) FROM employees")));
        try {
            s.admin->RestoreBackup(name);
            QFAIL("the restore ran past a busy station");
        } catch (const UserError& error) {
            QVERIFY2(error.Text().contains(QStringLiteral("other stations are busy")),
                     qPrintable(error.Text()));
        }
        hold.finish();
        other->Rollback();
        QVERIFY(s.baze->IsConnected());
        QCOMPARE(s.Employees(QStringLiteral("present")), 1);
        QCOMPARE(FolderDigest(s.source), folder);
        QCOMPARE(FolderDigest(s.archives), archives);
    }

    // The disk fills while the archive's files are written: nothing has changed then.
    void fullDiskDuringRestoreChangesNothing() {
        Station s;
        WriteFile(s.source + QStringLiteral("a.txt"), "archived");
        WriteFile(s.source + QStringLiteral("big.bin"), QByteArray(3 * 1024 * 1024, '\0'));
        const QString name = s.Backup();
        QVERIFY(QFile::remove(s.source + QStringLiteral("big.bin")));
        WriteFile(s.source + QStringLiteral("a.txt"), "mine");
        s.AddEmployee(QStringLiteral("present"));
        const auto folder = FolderDigest(s.source);
        const auto archives = FolderDigest(s.archives);
        // Files of this process may not grow past 1 MB: the 3 MB entry cannot be written.
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        small.rlim_cur = 1024 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        QString failure;
        try {
            s.admin->RestoreBackup(name);
        } catch (const UserError& error) {
            failure = error.Text();
        }
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY2(failure.contains(QStringLiteral("big.bin")), qPrintable(failure));
        QVERIFY(s.baze->IsConnected());
        QCOMPARE(FolderDigest(s.source), folder);
        QCOMPARE(FolderDigest(s.archives), archives);
        QCOMPARE(s.Employees(QStringLiteral("present")), 1);
    }

    void deleteRemovesTheArchive() {
        Station s;
        const QString name = s.Backup();
        s.admin->DeleteBackup(QString());  // nothing selected: nothing happens
        QCOMPARE(s.admin->ListBackups().size(), 1);
        s.admin->DeleteBackup(name);
        QVERIFY(s.admin->ListBackups().isEmpty());
        QVERIFY(!QFileInfo::exists(s.archives + name));
    }
};

QTEST_GUILESS_MAIN(TestZipAdministration)
#include "tst_ZipAdministration.moc"
