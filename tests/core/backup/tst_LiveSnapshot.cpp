#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <thread>

#include "core/backup/SqliteSnapshot.h"
#include "core/backup/TMiniZip.h"
#include "core/backup/ZipAdministration.h"
#include "core/db/Tbaze.h"
#include "support/NumberedLines.h"

using namespace corvena;

namespace {

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int Scalar(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    return value;
}

}  // namespace

class TestLiveSnapshot : public QObject {
    Q_OBJECT

private slots:
    // Another station keeps saving bills with their lines while the backup runs, in WAL
    // mode with the automatic checkpoint off, so that the commits stay in the log.
    void backupOfADatabaseInUse() {
        QTemporaryDir root;
        const QString file = root.filePath(QStringLiteral("cafedb.sqlite"));
        test::NumberedLines lines;
        Tbaze baze(ConnectionConfig::Sqlite(file, false), lines);
        baze.Connect();  // the schema, in WAL mode
        QDir().mkpath(root.filePath(QStringLiteral("database")));
        QFile big(root.filePath(QStringLiteral("database/big.dat")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        for (int i = 0; i < 20000; ++i) {
            big.write(QByteArray::number(i * 7919 % 100003).repeated(20) + '\n');
        }
        big.close();

        std::atomic<bool> stop{false};
        std::atomic<int> committed{0};
        std::atomic<bool> failed{false};
        std::thread writer([&] {
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(file).constData(), &db);
            sqlite3_busy_timeout(db, 10000);
            Exec(db, "PRAGMA wal_autocheckpoint=0");
            while (!stop) {
                bool ok = Exec(db, "BEGIN IMMEDIATE") &&
                          Exec(db,
                               "INSERT INTO bill (f_emp_id, f_table_id, date_enter) "
                               "VALUES (1, 1, '2026-12-14 12:00:00')");
                const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
                for (int line = 0; ok && line < 3; ++line) {
                    const QByteArray sql =
                        QStringLiteral(
                            "INSERT INTO bill_data (f_bill_id, f_menu_id, price, col) "
                            "VALUES (%1, %2, 2.5, 1)")
                            .arg(id)
                            .arg(line + 1)
                            .toUtf8();
                    ok = Exec(db, sql.constData());
                }
                if (!ok || !Exec(db, "COMMIT")) {
                    failed = true;
                    break;
                }
                ++committed;
            }
            sqlite3_close(db);
        });
        QTRY_VERIFY_WITH_TIMEOUT(committed >= 300 || failed, 60000);
        const int before = committed;
        // Those commits are still in the log, not in the database file.
        QVERIFY(QFileInfo(file + QStringLiteral("-wal")).size() > 100000);

        ZipAdministration admin(baze, root.filePath(QStringLiteral("zip")),
                                root.filePath(QStringLiteral("database")));
        admin.CreateBackup(QStringLiteral("live.zip"));
        stop = true;
        writer.join();
        QVERIFY(!failed);

        TMiniZip zip;
        zip.Open(root.filePath(QStringLiteral("zip/live.zip")));
        zip.Verify();
        QCOMPARE(zip.Entries().first().name, QStringLiteral("cafedb.sqlite"));
        const QString copy = root.filePath(QStringLiteral("copy.sqlite"));
        zip.Extract(0, copy);
        QVERIFY(SqliteSnapshot::Check(copy) >= 1);
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(copy).constData(), &db), SQLITE_OK);
        const int bills = Scalar(db, "SELECT count(*) FROM bill");
        const int incomplete = Scalar(db,
                                      "SELECT count(*) FROM bill b WHERE (SELECT count(*) FROM "
                                      "bill_data d WHERE d.f_bill_id = b.bill_id) <> 3");
        sqlite3_close(db);
        QVERIFY2(bills >= before, qPrintable(QStringLiteral("%1 < %2").arg(bills).arg(before)));
        QVERIFY(bills <= committed);
        QCOMPARE(incomplete, 0);
        // The copy is one file: no log beside it was needed or archived.
        QCOMPARE(zip.Entries().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestLiveSnapshot)
#include "tst_LiveSnapshot.moc"
