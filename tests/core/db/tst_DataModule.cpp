// corvena-test: database
#include <QDir>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include "core/common/NoId.h"
#include "core/common/UserError.h"
#include "core/db/DatabaseError.h"
#include "core/db/EChangedException.h"
#include "core/db/RecordSetModel.h"
#include "core/db/RecordWriter.h"
#include "core/db/SchemaInstaller.h"
#include "core/db/ScratchQuery.h"
#include "core/db/Tbaze.h"
#include "core/db/TransactionGuard.h"
#include "core/staff/PasswordHash.h"
#include "support/TestDatabase.h"

using namespace corvena;

namespace {

// The text of the database error that Connect() raises; empty when it connected.
QString ConnectError(Tbaze& baze) {
    // Exceptions other than DatabaseError pass through to the test.
    try {
        baze.Connect();
    } catch (const DatabaseError& error) {
        return error.Text();
    }
    return {};
}

// The random column holds the row stamp that UpdateStamped compares. The default 500 suits tests
// that never check it.
int AddCategory(const Tbaze& baze, const QString& name, int stamp = 500) {
    return RecordWriter(baze).Insert(
        QStringLiteral("grupe"), QStringLiteral("group_id"),
        {{QStringLiteral("group_name"), name}, {QStringLiteral("random"), stamp}});
}

// Reads the first value of the query's result as an int.
int Count(const Tbaze& baze, const QString& sql) {
    return ScratchQuery(baze, sql).Scalar().toInt();
}

int Stamp(const Tbaze& baze, const QString& name) {
    return ScratchQuery(baze, QStringLiteral("SELECT milisecond FROM tabele WHERE ime=:n"),
                        {{QStringLiteral(":n"), name}})
        .Scalar()
        .toInt();
}

}  // namespace

class TestDataModule : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }

    void newDatabaseHoldsDeliveredContents() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        // A new database is installed at the current schema version.
        QCOMPARE(SchemaInstaller::StoredVersion(*baze), SchemaInstaller::CurrentVersion());
        {
            ScratchQuery admin(
                *baze, QStringLiteral("SELECT username, password FROM employees WHERE id=1"));
            admin.Exec();
            QVERIFY(admin.Next());
            QCOMPARE(admin.Value(0).toString(), QStringLiteral("admin"));
            // The delivered administrator's password is stored protected, not as plain text, and
            // still verifies against "admin".
            QVERIFY(PasswordHash::IsProtected(admin.Value(1).toString()));
            QVERIFY(PasswordHash::Verify(admin.Value(1).toString(), QStringLiteral("admin")));
        }
        // tabele must hold a stamp row for each of the six names that caches and saves touch.
        QCOMPARE(
            Count(*baze, QStringLiteral("SELECT count(*) FROM tabele WHERE ime IN "
                                        "('EMPLOYEES','GRUPE','MAG','MENU','STOLOVI','BILL')")),
            6);
        QCOMPARE(Count(*baze, QStringLiteral("SELECT count(*) FROM firmData")), 1);
        // A second station opening the same database changes nothing.
        auto other = db.OpenStation();
        QCOMPARE(Count(*other, QStringLiteral("SELECT count(*) FROM employees")), 1);
        // New keys continue after the delivered administrator.
        const int id =
            RecordWriter(*other).Insert(QStringLiteral("employees"), QStringLiteral("id"),
                                        {{QStringLiteral("username"), QStringLiteral("ana")}});
        QVERIFY(id > 1);
    }

    void uniquenessIgnoresCaseAndBlanks_data() {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<bool>("taken");
        // Names compare after trimming outer blanks and ignoring case. Inner blanks still count,
        // so "Be er" differs from Beer.
        QTest::newRow("same") << "Beer" << true;
        QTest::newRow("other case") << "bEER" << true;
        QTest::newRow("outer blanks") << "  beer " << true;
        QTest::newRow("different") << "Beers" << false;
        QTest::newRow("inner blank") << "Be er" << false;
    }
    void uniquenessIgnoresCaseAndBlanks() {
        QFETCH(QString, candidate);
        QFETCH(bool, taken);
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const int beer = AddCategory(*baze, QStringLiteral("Beer"));
        const int wine = AddCategory(*baze, QStringLiteral("Wine"));
        RecordWriter writer(*baze);
        const auto require = [&](int id) {
            writer.RequireUnique(QStringLiteral("grupe"), QStringLiteral("group_name"), candidate,
                                 id, QStringLiteral("group_id"), 186);
        };
        // A new record, and renaming another record, are refused with line 186.
        for (const int id : {NO_ID, wine}) {
            bool refused = false;
            try {
                require(id);
            } catch (const UserError& e) {
                refused = true;
                QCOMPARE(e.Line(), 186);
                QCOMPARE(e.Text(), QStringLiteral("line 186"));
            }
            QCOMPARE(refused, taken);
        }
        require(beer);  // the record itself never counts
        // ValueExists follows the same rule, so " wine " finds Wine.
        QVERIFY(baze->ValueExists(QStringLiteral("grupe"), QStringLiteral("group_name"),
                                  QStringLiteral(" wine ")));
    }

    void lettersBeyondAsciiCompareWithoutCase() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        // Case folding must cover letters beyond ASCII, such as č and Č.
        const int tea = AddCategory(*baze, QString::fromUtf8("čaj"));
        QVERIFY(baze->ValueExists(QStringLiteral("grupe"), QStringLiteral("group_name"),
                                  QString::fromUtf8(" ČAJ ")));
        // The record named by tea is excluded, so its own name in another case is not a clash.
        QVERIFY(!baze->ValueExistsElsewhere(QStringLiteral("grupe"), QStringLiteral("group_name"),
                                            tea, QStringLiteral("group_id"),
                                            QString::fromUtf8("Čaj")));
        // The station's upper() knows every letter.
        QCOMPARE(ScratchQuery(*baze, QStringLiteral("SELECT upper(group_name) FROM grupe"))
                     .Scalar()
                     .toString(),
                 QString::fromUtf8("ČAJ"));
    }

    void uniqueIndexesGuardRacingSaves() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        AddCategory(*baze, QStringLiteral("Juice"));
        // Beyond RequireUnique, a unique index in the database refuses a differently cased
        // duplicate even without any check. This arrives as DatabaseError.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, AddCategory(*baze, QStringLiteral("JUICE")));
        RecordWriter writer(*baze);
        const auto addTable = [&](const QString& name, const QString& code) {
            return writer.Insert(
                QStringLiteral("stolovi"), QStringLiteral("table_id"),
                {{QStringLiteral("table_name"), name}, {QStringLiteral("stobarkod"), code}});
        };
        addTable(QStringLiteral("T1"), QString());
        addTable(QStringLiteral("T2"), QString());  // empty bar codes may repeat
        addTable(QStringLiteral("T3"), QStringLiteral("A100"));
        // The bar code index ignores case as well: a100 clashes with A100.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 addTable(QStringLiteral("T4"), QStringLiteral("a100")));
    }

    void rowStampConflicts() {
        test::TestDatabase db;
        auto first = db.OpenStation();
        auto second = db.OpenStation();
        // Stored with row stamp 777, which both stations then hold as their last read.
        const int id = AddCategory(*first, QStringLiteral("Tea"), 777);
        RecordWriter one(*first);
        RecordWriter two(*second);
        const ColumnValues rename{{QStringLiteral("group_name"), QStringLiteral("Teas")}};

        // The second station saves first; the first station's stamp is now stale.
        two.UpdateStamped(QStringLiteral("grupe"), QStringLiteral("group_id"), id, 777, rename);
        try {
            one.UpdateStamped(QStringLiteral("grupe"), QStringLiteral("group_id"), id, 777,
                              {{QStringLiteral("group_name"), QStringLiteral("Tisane")}});
            QFAIL("a stale stamp was accepted");
        } catch (const EChangedException& e) {
            QCOMPARE(e.Line(), 255);
        }
        int fresh = 0;
        {
            ScratchQuery row(*first,
                             QStringLiteral("SELECT group_name, random FROM grupe "
                                            "WHERE group_id=:id"),
                             {{QStringLiteral(":id"), id}});
            row.Exec();
            QVERIFY(row.Next());
            QCOMPARE(row.Value(0).toString(), QStringLiteral("Teas"));
            fresh = row.Value(1).toInt();
            // Each save writes a new row stamp between 100 and 32749.
            QVERIFY(fresh >= 100 && fresh <= 32749);
        }

        // With the stamp read again the save goes through.
        one.UpdateStamped(QStringLiteral("grupe"), QStringLiteral("group_id"), id, fresh,
                          {{QStringLiteral("group_name"), QStringLiteral("Tisane")}});

        // Deleted meanwhile: line 254.
        two.DeleteWhere(QStringLiteral("grupe"), QStringLiteral("group_id"), id);
        try {
            one.UpdateStamped(QStringLiteral("grupe"), QStringLiteral("group_id"), id, fresh,
                              rename);
            QFAIL("a deleted row was updated");
        } catch (const EChangedException& e) {
            QCOMPARE(e.Line(), 254);
            QCOMPARE(e.Text(), QStringLiteral("line 254"));
        }
    }

    void failedDeleteRollsBack() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const int id = AddCategory(*baze, QStringLiteral("Snacks"));
        try {
            // The failing statement throws before Commit, so the guard leaves scope uncommitted.
            // The delete and the stamp touch are rolled back together.
            TransactionGuard transaction(*baze);
            RecordWriter(*baze).DeleteWhere(QStringLiteral("grupe"), QStringLiteral("group_id"),
                                            id);
            baze->TouchChangeStamp(QStringLiteral("GRUPE"));
            ScratchQuery(*baze, QStringLiteral("DELETE FROM no_such_table WHERE id=1")).Exec();
            transaction.Commit();
            QFAIL("the failing statement ran");
        } catch (const DatabaseError&) {
        }
        QVERIFY(!baze->InTransaction());
        QCOMPARE(Count(*baze, QStringLiteral("SELECT count(*) FROM grupe")), 1);
        // The rolled-back touch leaves the stamp at 0, its value in a new database.
        QCOMPARE(Stamp(*baze, QStringLiteral("GRUPE")), 0);
        // The connection is usable afterwards.
        AddCategory(*baze, QStringLiteral("Cakes"));
        QCOMPARE(Count(*baze, QStringLiteral("SELECT count(*) FROM grupe")), 2);
    }

    void nestedTransactionFailureCannotCommit() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        TransactionGuard outer(*baze);
        AddCategory(*baze, QStringLiteral("Outer"));
        try {
            // The inner guard leaves scope without Commit. This marks the whole transaction as
            // failed even though the exception was caught.
            TransactionGuard inner(*baze);
            throw UserError(QStringLiteral("inner step failed"));
        } catch (const UserError&) {
        }
        // Committing the outer guard then fails, and the outer insert is rolled back with
        // everything else.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, outer.Commit());
        QCOMPARE(Count(*baze, QStringLiteral("SELECT count(*) FROM grupe")), 0);
    }

    void referenceChecks() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const int group = AddCategory(*baze, QStringLiteral("Coffee"));
        QVERIFY(!baze->RecordExists(QStringLiteral("menu"), QStringLiteral("f_group_id"), group));
        RecordWriter(*baze).Insert(QStringLiteral("menu"), QStringLiteral("menu_id"),
                                   {{QStringLiteral("menu_name"), QStringLiteral("Espresso")},
                                    {QStringLiteral("f_group_id"), group}});
        try {
            RecordWriter(*baze).RefuseIfReferenced(QStringLiteral("menu"),
                                                   QStringLiteral("f_group_id"), group, 190);
            QFAIL("a referenced category was not refused");
        } catch (const UserError& e) {
            QCOMPARE(e.Line(), 190);
        }
    }

    void namesFromConstantsOnly() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        // The malformed name raises DatabaseError, and afterwards grupe still exists with its zero
        // rows.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 baze->RecordExists(QStringLiteral("grupe; DROP TABLE grupe"),
                                                    QStringLiteral("group_id"), 1));
        QCOMPARE(Count(*baze, QStringLiteral("SELECT count(*) FROM grupe")), 0);
    }

    void nameListsAndSums() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const int b = AddCategory(*baze, QStringLiteral("beer"));
        const int a = AddCategory(*baze, QStringLiteral("Apple"));
        const int c = AddCategory(*baze, QStringLiteral("Cider"));
        // FillNameList appends to what the list already holds and orders by name without case:
        // Apple, beer, Cider rather than Apple, Cider, beer.
        NameList list{{QStringLiteral("kept"), 9}};
        baze->FillNameList(list, QStringLiteral("grupe"), QStringLiteral("group_id"),
                           QStringLiteral("group_name"));
        const NameList expected{{QStringLiteral("kept"), 9},
                                {QStringLiteral("Apple"), a},
                                {QStringLiteral("beer"), b},
                                {QStringLiteral("Cider"), c}};
        QCOMPARE(list, expected);

        ScratchQuery empty(*baze, QStringLiteral("SELECT mag_count FROM mag"));
        empty.Exec();
        // The sum over an empty result is 0.0.
        QCOMPARE(Tbaze::SumColumn(empty.Query(), QStringLiteral("mag_count")), 0.0);
    }

    void refreshKeepsPosition() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        for (const char* name : {"A", "B", "C"}) {
            AddCategory(*baze, QString::fromLatin1(name));
        }
        RecordSetModel model;
        model.Load(*baze, QStringLiteral("SELECT group_id, group_name FROM grupe "
                                         "ORDER BY group_name"));
        // Ordered by name, A, B and C take rows 0 to 2, so C is at row 2.
        const QVariant keyOfC = model.KeyAt(2);
        AddCategory(*baze, QStringLiteral("0 first"));
        // "0 first" sorts ahead, which moves C to row 3. RefreshKeepingPosition follows the key of
        // row 2 and returns its new row.
        QCOMPARE(Tbaze::RefreshKeepingPosition(model, 2), 3);
        QCOMPARE(model.KeyAt(3), keyOfC);
        RecordWriter(*baze).DeleteWhere(QStringLiteral("grupe"), QStringLiteral("group_id"),
                                        keyOfC.toInt());
        // With the followed key deleted, the refresh falls back to row 0.
        QCOMPARE(Tbaze::RefreshKeepingPosition(model, 3), 0);
    }

    void changeStampAlwaysChanges() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        // A new database starts every stamp at 0.
        QCOMPARE(Stamp(*baze, QStringLiteral("MENU")), 0);
        QSet<int> seen;
        for (int i = 0; i < 5; ++i) {
            baze->TouchChangeStamp(QStringLiteral("menu"));
            const int stamp = Stamp(*baze, QStringLiteral("MENU"));
            QVERIFY2(!seen.contains(stamp) || seen.size() > 1, "stamp repeated at once");
            // A touch never leaves a stamp of 0, the value of a stamp that was never touched.
            QVERIFY(stamp != 0);
            seen.insert(stamp);
        }
        // Two touches in a row always leave different stamps.
        baze->TouchChangeStamp(QStringLiteral("MENU"));
        const int one = Stamp(*baze, QStringLiteral("MENU"));
        baze->TouchChangeStamp(QStringLiteral("MENU"));
        QVERIFY(Stamp(*baze, QStringLiteral("MENU")) != one);
        // A name without a row changes nothing and raises nothing.
        ScratchQuery(*baze, QStringLiteral("DELETE FROM tabele WHERE ime='BILL'")).Exec();
        baze->TouchChangeStamp(QStringLiteral("BILL"));
    }

    void concurrentInsertsGetTheirOwnKeys() {
        test::TestDatabase db;
        // The schema is created once here. Otherwise both threads would install it at the same
        // time.
        db.OpenStation();  // creates the schema before the stations race
        constexpr int kPerStation = 150;
        QList<QList<QPair<int, QString>>> results(2);
        QList<QString> errors(2);
        QList<QThread*> threads;
        for (int s = 0; s < 2; ++s) {
            // Each thread opens its own station and commits every insert in its own transaction.
            // It writes only to its own slot s of results and errors.
            threads << QThread::create([&, s] {
                try {
                    auto baze = db.OpenStation();
                    for (int i = 0; i < kPerStation; ++i) {
                        const QString name = QStringLiteral("S%1-%2").arg(s).arg(i);
                        TransactionGuard transaction(*baze);
                        const int key = AddCategory(*baze, name);
                        transaction.Commit();
                        results[s].append({key, name});
                    }
                } catch (const UserError& e) {
                    errors[s] = e.Text();
                }
            });
        }
        for (QThread* t : threads) {
            t->start();
        }
        for (QThread* t : threads) {
            t->wait();
            delete t;
        }
        // Two empty texts mean neither thread raised a UserError.
        QCOMPARE(errors, QList<QString>(2));
        auto baze = db.OpenStation();
        QSet<int> keys;
        for (const auto& station : results) {
            QCOMPARE(station.size(), kPerStation);
            for (const auto& [key, name] : station) {
                keys.insert(key);
                const QString stored =
                    ScratchQuery(*baze,
                                 QStringLiteral("SELECT group_name FROM grupe WHERE "
                                                "group_id=:id"),
                                 {{QStringLiteral(":id"), key}})
                        .Scalar()
                        .toString();
                QCOMPARE(stored, name);
            }
        }
        // 300 distinct keys, each holding its own name: no two inserts shared a key.
        QCOMPARE(keys.size(), 2 * kPerStation);
    }

    // A new SQLite file is built beside its place and linked there whole: nothing else
    // is left in the folder, the station's own connection still waits for the disk, and
    // the journal is the one its folder calls for.
    void newSqliteFileIsLinkedWhole_data() {
        QTest::addColumn<bool>("sharedFolder");
        QTest::addColumn<QString>("journal");
        QTest::newRow("shared folder") << true << "delete";
        QTest::newRow("own folder") << false << "wal";
    }
    void newSqliteFileIsLinkedWhole() {
        QFETCH(bool, sharedFolder);
        QFETCH(QString, journal);
        // Other engines return at once, which QTest counts as a pass.
        if (test::TestDatabase::Engine() != DatabaseEngine::Sqlite) {
            return;  // SQLite files only
        }
        QTemporaryDir dir;
        test::NumberedLines lines;
        const QString file = dir.filePath(QStringLiteral("cafedb.sqlite"));
        {
            // Scoped so the connection is closed before the folder is listed and the file is
            // opened again.
            Tbaze baze(ConnectionConfig::Sqlite(file, sharedFolder), lines);
            QCOMPARE(ConnectError(baze), QString());
            QCOMPARE(SchemaInstaller::StoredVersion(baze), SchemaInstaller::CurrentVersion());
            QCOMPARE(Count(baze, QStringLiteral("SELECT count(*) FROM employees")), 1);
            QCOMPARE(ScratchQuery(baze, QStringLiteral("PRAGMA journal_mode")).Scalar().toString(),
                     journal);
            QCOMPARE(Count(baze, QStringLiteral("PRAGMA synchronous")), 2);  // FULL
            QCOMPARE(ScratchQuery(baze, QStringLiteral("PRAGMA integrity_check")).Scalar(),
                     QVariant(QStringLiteral("ok")));
        }
        // Only the database file remains; no journal or build file is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("cafedb.sqlite")});
        // Opened again, it is the same database.
        Tbaze again(ConnectionConfig::Sqlite(file, sharedFolder), lines);
        QCOMPARE(ConnectError(again), QString());
        QCOMPARE(Count(again, QStringLiteral("SELECT count(*) FROM employees")), 1);
    }

    void unopenableDatabaseReportsAndKeepsRunning() {
        if (test::TestDatabase::Engine() != DatabaseEngine::Sqlite) {
            // An unreachable Postgres server stands in for an unopenable database on that engine.
            test::NumberedLines lines;
            Tbaze baze(
                ConnectionConfig::Postgres(QStringLiteral("host=/nonexistent port=1 user=nobody")),
                lines);
            QVERIFY(!ConnectError(baze).isEmpty());
            QVERIFY(!baze.IsConnected());
            return;
        }
        QTemporaryDir dir;
        test::NumberedLines lines;
        Tbaze missingFolder(
            ConnectionConfig::Sqlite(dir.filePath(QStringLiteral("no/such/cafedb.sqlite"))), lines);
        QVERIFY(!ConnectError(missingFolder).isEmpty());
        // A Tbaze that failed to connect still raises DatabaseError on use, rather than stopping
        // the program.
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError,
            missingFolder.RecordExists(QStringLiteral("bill"), QStringLiteral("f_emp_id"), 1));

        const QString notADatabase = dir.filePath(QStringLiteral("cafedb.sqlite"));
        QFile file(notADatabase);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' do not form an SQLite database, so Connect must refuse the file
        // without rewriting it.
        const QByteArray garbage(4096, 'x');
        file.write(garbage);
        file.close();
        Tbaze damaged(ConnectionConfig::Sqlite(notADatabase), lines);
        QVERIFY(!ConnectError(damaged).isEmpty());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), garbage);  // nothing written into it
    }
};

QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_DataModule.moc"
