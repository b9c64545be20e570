// corvena-test: database
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "core/common/Clock.h"
#include "core/db/Tbaze.h"
#include "core/staff/LoggedInUsers.h"
#include "gui/main/TopMenus.h"
#include "support/GuardedTestMain.h"
#include "support/Named.h"
#include "support/StationFixture.h"
#include "support/ZipTools.h"

using namespace corvena;

namespace {

// The expected archive contents depend on the engine, so the backup test checks which one is in
// use.
bool IsSqlite() {
    return test::TestDatabase::Engine() == DatabaseEngine::Sqlite;
}

// The station's backup page, opened through its menu item by the administrator.
struct BackupStation {
    test::StationFixture station;
    QTableWidget* zipAdmin = nullptr;

    // Admin mode is turned on before Open, so the backup menu item can be used.
    BackupStation() { station.Context().Users().SetAdminMode(true); }
    void Open() {
        station.Window().Menus()->Item(QStringLiteral("Arhiviranje1"))->trigger();
        zipAdmin = test::Named<QTableWidget>(&station.Window(), QStringLiteral("zipAdmin"));
    }
    // An empty cell reads as an empty string, so the table's trailing empty row appears as
    // QString() in the list.
    QStringList Names() const {
        QStringList names;
        for (int row = 0; row < zipAdmin->rowCount(); ++row) {
            names << (zipAdmin->item(row, 0) != nullptr ? zipAdmin->item(row, 0)->text()
                                                        : QString());
        }
        return names;
    }
    void Click(const char* button) {
        QTest::mouseClick(test::Named<QPushButton>(&station.Window(), QString::fromLatin1(button)),
                          Qt::LeftButton);
    }
    void Select(const QString& name) {
        // indexOf gives -1 for a name not in the table, and QVERIFY then ends this helper and
        // fails the test.
        const int row = static_cast<int>(Names().indexOf(name));
        QVERIFY(row >= 0);
        zipAdmin->selectRow(row);
    }
    QString MessageLine() {
        return test::Named<QLabel>(&station.Window(), QStringLiteral("labelError"))->text();
    }
    QString Backups() { return station.Context().Folders().backup; }
    // The folder's files but the live database's, which the engine itself may rewrite
    // (a checkpoint when the connection closes); the database is compared by its rows.
    QMap<QString, QByteArray> FolderFiles() {
        QMap<QString, QByteArray> files = test::FolderDigest(Folder());
        // startsWith also drops any engine side files whose names begin with the database file
        // name.
        files.removeIf(
            [](const auto& it) { return it.key().startsWith(QStringLiteral("cafedb.sqlite")); });
        return files;
    }
    QString Folder() { return station.Context().Folders().database; }
    void Exec(const QString& sql) {
        QSqlQuery q(station.Context().Database().Database());
        QVERIFY2(q.exec(sql), qPrintable(sql));
    }
    // Returns -1 if the query fails or gives no row, so a broken query is never read as a count of
    // 0.
    int Employees(const QString& username) {
        QSqlQuery q(station.Context().Database().Database());
        if (!q.exec(QStringLiteral("SELECT count(*) FROM employees WHERE username='%1'")
                        .arg(username)) ||
            !q.next()) {
            return -1;
        }
        return q.value(0).toInt();
    }
};

}  // namespace

class TestBackupPage : public QObject {
    Q_OBJECT

private slots:
    void init() { CORVENA_REQUIRE_DATABASE(); }

    void backupListRestoreDelete() {
        BackupStation s;
        // Listing is expected to accept the upper-case .ZIP extension and skip notes.txt.
        s.station.folder.Write(QStringLiteral("zip/byhand.ZIP"), "not really a zip");
        s.station.folder.Write(QStringLiteral("zip/notes.txt"), "not listed");
        s.station.folder.Write(QStringLiteral("database/notes.txt"), "kept");
        // The hidden file and the file in a subfolder must not end up in the archive; see the
        // expected entries below.
        s.station.folder.Write(QStringLiteral("database/.hidden"), "no");
        s.station.folder.Write(QStringLiteral("database/sub/inner.txt"), "no");
        s.Open();
        // Only the archive is listed, followed by the empty last row.
        QCOMPARE(s.Names(), (QStringList{QStringLiteral("byhand.ZIP"), QString()}));
        QCOMPARE(s.zipAdmin->item(0, 3)->text(), QDir::toNativeSeparators(s.Folder()));
        for (int column = 0; column < 4; ++column) {
            QCOMPARE(s.zipAdmin->model()->headerData(column, Qt::Horizontal).toString(),
                     s.station.Line(46 + column));
        }
        QCOMPARE(s.station.window->findChild<QPushButton*>(QStringLiteral("btnZipBackup"))->text(),
                 s.station.Line(43));
        QCOMPARE(s.station.window->findChild<QLabel*>(QStringLiteral("LabelZipNote"))->text(),
                 s.station.Line(50));

        s.Click("btnZipBackup");
        QVERIFY2(s.station.prompts->criticals.isEmpty(),
                 qPrintable(s.station.prompts->criticals.join('\n')));
        QCOMPARE(s.MessageLine(), s.station.Line(162));
        const QStringList names = s.Names();
        // The new backup, byhand.ZIP and the empty row, with the new archive listed first.
        QCOMPARE(names.size(), 3);
        const QString backup = names.at(0);
        QVERIFY(backup.startsWith(QStringLiteral("BACKUP_")));
        QVERIFY(test::UnzipTestPasses(s.Backups() + backup));
        QStringList entries;
        const QList<QByteArray> lines = test::PythonZipListing(s.Backups() + backup).split('\n');
        QCOMPARE(lines.value(0), QByteArray("None"));
        for (const QByteArray& line : lines.mid(1)) {
            if (!line.isEmpty()) {
                QCOMPARE(line.split(' ').value(1), QByteArray("8"));  // deflated
                entries << QString::fromUtf8(line.split(' ').value(0));
            }
        }
        // SQLite archives carry the database file itself, while the other engine stores a dump
        // plus its connection file. Both hold notes.txt but not .hidden or sub/inner.txt.
        const QStringList expected =
            IsSqlite()
                ? QStringList{QStringLiteral("cafedb.sqlite"), QStringLiteral("notes.txt")}
                : QStringList{QStringLiteral("cafedb.pgdump"), QStringLiteral("connectString.vl"),
                              QStringLiteral("notes.txt")};
        QCOMPARE(entries, expected);

        // This row was added after the backup, so a successful restore must remove it.
        s.Exec(
            QStringLiteral("INSERT INTO employees (first_name, username) VALUES ('Z', 'zoran')"));
        QCOMPARE(s.Employees(QStringLiteral("zoran")), 1);
        s.Select(backup);
        s.Click("btnZipRestore");
        QVERIFY2(s.station.prompts->criticals.isEmpty(),
                 qPrintable(s.station.prompts->criticals.join('\n')));
        QVERIFY(s.MessageLine().startsWith(s.station.Line(162)));
        QCOMPARE(s.Employees(QStringLiteral("zoran")), 0);
        QCOMPARE(s.Names().size(), 4);  // the archive of the state before, too
        const QStringList after = s.Names();
        // The other BACKUP_ entry is the archive made from the state just before the restore.
        const auto before = std::find_if(after.begin(), after.end(), [&](const QString& n) {
            return n.startsWith(QStringLiteral("BACKUP_")) && n != backup;
        });
        QVERIFY(before != after.end());
        QVERIFY(s.MessageLine().contains(*before));  // the result names it
        // Writing after the restore shows the database connection still works.
        s.Exec(
            QStringLiteral("INSERT INTO employees (first_name, username) VALUES ('A', 'after')"));
        QCOMPARE(s.Employees(QStringLiteral("after")), 1);  // the station works on

        // The empty last row: nothing happens.
        s.zipAdmin->selectRow(s.zipAdmin->rowCount() - 1);
        s.Click("btnZipRestore");
        s.Click("btnZipDeleteBackup");
        // With the empty row selected, neither restore nor delete changed the list or the data.
        QCOMPARE(s.Names().size(), 4);
        QCOMPARE(s.Employees(QStringLiteral("after")), 1);

        s.Select(backup);
        // Deleting removes both the archive file and its table row.
        s.Click("btnZipDeleteBackup");
        QVERIFY(!QFileInfo::exists(s.Backups() + backup));
        QVERIFY(!s.Names().contains(backup));
        QCOMPARE(s.Names().size(), 3);
        QVERIFY(s.station.prompts->criticals.isEmpty());
    }

    void existingNameAsksBeforeOverwriting_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("no keeps the archive") << false;
        QTest::newRow("yes writes it again") << true;
    }

    void existingNameAsksBeforeOverwriting() {
        QFETCH(bool, answer);
        BackupStation s;
        const QDateTime at(QDate(2007, 10, 5), QTime(10, 5, 3, 7));
        // The fixed clock makes the new backup's name match the file written just before.
        Clock::SetFixed(at);
        s.station.folder.Write(QStringLiteral("zip/BACKUP_2007100510050307.zip"), "old");
        s.Open();
        s.station.prompts->answer = answer;
        s.Click("btnZipBackup");
        // Resets the clock right after the click, so later code in this process sees real time.
        Clock::Reset();
        QCOMPARE(s.station.prompts->questions,
                 QStringList{QStringLiteral("File exists.Overwrite?")});
        const QString archive = s.Backups() + QStringLiteral("BACKUP_2007100510050307.zip");
        // A valid archive exists only if the answer was yes; with no, the old "old" bytes stay.
        QCOMPARE(test::UnzipTestPasses(archive), answer);
        QCOMPARE(s.MessageLine() == s.station.Line(162), answer);
        // The same name was reused, so only that archive and the empty row are listed.
        QCOMPARE(s.Names().size(), 2);
    }

    void hostileArchiveIsRefused() {
        BackupStation s;
        s.station.folder.Write(QStringLiteral("database/notes.txt"), "mine");
        QDir().mkpath(s.Backups());
        // Builds an archive with an entry that climbs out of the database folder; an empty output
        // means the script ran cleanly.
        QCOMPARE(test::Python(QStringLiteral("import sys, zipfile\n"
                                             "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                                             "z.writestr('notes.txt', 'overwritten')\n"
                                             "z.writestr('../escaped.txt', 'evil')\nz.close()\n"),
                              {s.Backups() + QStringLiteral("hostile.zip")}),
                 QByteArray());
        s.Open();
        const auto folder = s.FolderFiles();
        s.Select(QStringLiteral("hostile.zip"));
        s.Click("btnZipRestore");
        QCOMPARE(s.station.prompts->criticals.size(), 1);
        QVERIFY(s.station.prompts->criticals.first().contains(QStringLiteral("outside")));
        // notes.txt is unchanged too, so the whole archive was refused and not only its bad entry.
        QCOMPARE(s.FolderFiles(), folder);
        QVERIFY(!QFileInfo::exists(s.station.folder.File(QStringLiteral("escaped.txt"))));
        // The refused restore leaves the database connected.
        QVERIFY(s.station.Context().Database().IsConnected());
        QCOMPARE(s.Names(), (QStringList{QStringLiteral("hostile.zip"), QString()}));
    }

    void cancelledBackupLeavesNoArchive() {
        BackupStation s;
        QByteArray noise;
        quint32 x = 12345;
        // Eight MiB of pseudo-random bytes from a linear congruential step, taking the top byte
        // each time. Deflate cannot shrink this data, so the backup runs long enough for its
        // progress dialog to open.
        for (int i = 0; i < 8 * 1024 * 1024; ++i) {
            x = x * 1103515245u + 12345u;
            noise += static_cast<char>(x >> 24);
        }
        s.station.folder.Write(QStringLiteral("database/noise.bin"), noise);
        s.Open();
        bool sawDialog = false;
        // A zero timer fires once the modal progress dialog is running its own event loop, and
        // then cancels it.
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget())) {
                sawDialog = dialog->objectName() == QStringLiteral("backupProgress");
                dialog->cancel();
            }
        });
        s.Click("btnZipBackup");
        QVERIFY(sawDialog);
        QCOMPARE(s.station.prompts->criticals.size(), 1);
        QVERIFY(s.station.prompts->criticals.first().contains(QStringLiteral("cancelled")));
        // The backups folder must hold no file at all after cancelling, hidden or partial ones
        // included.
        QVERIFY(QDir(s.Backups()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QCOMPARE(s.Names(), QStringList{QString()});
    }

    void cancelledRestoreChangesNothing() {
        BackupStation s;
        QByteArray noise;
        quint32 x = 99;
        for (int i = 0; i < 4 * 1024 * 1024; ++i) {
            x = x * 1103515245u + 12345u;
            noise += static_cast<char>(x >> 24);
        }
        s.station.folder.Write(QStringLiteral("database/noise.bin"), noise);
        // The backup is made first without cancelling, and its archive is what the cancelled
        // restore will use.
        s.Open();
        s.Click("btnZipBackup");
        const QString backup = s.Names().value(0);
        QVERIFY(backup.startsWith(QStringLiteral("BACKUP_")));
        // The folder and the database are changed after the backup, so any restored data would
        // show up in the checks below.
        s.station.folder.Write(QStringLiteral("database/noise.bin"), "changed since");
        s.Exec(QStringLiteral("INSERT INTO employees (first_name, username) VALUES ('Z', 'kept')"));
        const auto folder = s.FolderFiles();
        bool sawDialog = false;
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget())) {
                sawDialog = dialog->objectName() == QStringLiteral("backupProgress");
                dialog->cancel();
            }
        });
        s.Select(backup);
        s.Click("btnZipRestore");
        QVERIFY(sawDialog);
        QCOMPARE(s.station.prompts->criticals.size(), 1);
        QVERIFY(s.station.prompts->criticals.first().contains(QStringLiteral("cancelled")));
        // Both the files and the newly added row stay as they were before the cancelled restore.
        QCOMPARE(s.FolderFiles(), folder);
        QCOMPARE(s.Employees(QStringLiteral("kept")), 1);
        // No archive of the state before the restore was left behind either.
        QCOMPARE(s.Names(), (QStringList{backup, QString()}));
    }
};

CORVENA_GUARDED_TEST_MAIN(TestBackupPage)
#include "tst_BackupPage.moc"
