// corvena-test: database
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "core/common/Clock.h"
#include "core/common/NoId.h"
#include "core/db/RecordSetModel.h"
#include "core/db/RecordWriter.h"
#include "core/db/ScratchQuery.h"
#include "core/db/SqlValue.h"
#include "core/db/Tbaze.h"
#include "core/staff/EmployeeLoginList.h"
#include "core/staff/LoggedInUsers.h"
#include "core/staff/WorkTimeStore.h"
#include "support/NumberedLines.h"
#include "support/TestDatabase.h"

using namespace corvena;

namespace {

const QDateTime kMorning(QDate(2024, 4, 10), QTime(8, 0));

// Inserts an employee whose username is the first name in lower case ("Ana" gives "ana"), and
// returns what RecordWriter::Insert gives back for the "id" column, which the tests use as the
// employee id.
int AddEmployeeRow(const Tbaze& baze, const QString& first, const QString& last) {
    return RecordWriter(baze).Insert(QStringLiteral("employees"), QStringLiteral("id"),
                                     {{QStringLiteral("first_name"), first},
                                      {QStringLiteral("last_name"), last},
                                      {QStringLiteral("username"), first.toLower()},
                                      {QStringLiteral("password"), QStringLiteral("x")}});
}

// When exited is left at its default invalid QDateTime, the row counts as open: the later comments
// call such rows open, and the queries find them with date_exit IS NULL.
int AddWorkTimeRow(const Tbaze& baze, int employeeId, const QDateTime& entered,
                   const QDateTime& exited = {}) {
    return RecordWriter(baze).Insert(
        QStringLiteral("work_time"), QStringLiteral("id"),
        {{QStringLiteral("f_emp_id"), employeeId},
         {QStringLiteral("date_enter"), SqlValue::FromDateTime(entered)},
         {QStringLiteral("date_exit"), SqlValue::FromDateTime(exited)}});
}

// The ids of work_time, ascending.
QList<int> WorkTimeIds(const Tbaze& baze, const QString& where = QStringLiteral("1=1")) {
    QList<int> ids;
    // The where text goes into the SQL unquoted, so callers pass a whole condition such as
    // date_exit IS NULL or f_emp_id=5. The default 1=1 matches every row. Ordering by id lets
    // results be compared with QList literals element by element.
    ScratchQuery q(baze,
                   QStringLiteral("SELECT id FROM work_time WHERE %1 ORDER BY id").arg(where));
    q.Exec();
    while (q.Next()) {
        ids << q.Value(0).toInt();
    }
    return ids;
}

// Reads date_exit of one work_time row. The tests treat an invalid QDateTime from here as a row
// still open.
QDateTime ExitOf(const Tbaze& baze, int workTimeId) {
    return SqlValue::ToDateTime(
        ScratchQuery(baze, QStringLiteral("SELECT date_exit FROM work_time WHERE id=:id"),
                     {{QStringLiteral(":id"), workTimeId}})
            .Scalar());
}

// Runs raw SQL on the station's QSqlDatabase, outside the project's query classes, to change the
// schema directly. QFAIL marks the test failed and returns from this helper, not from the calling
// test.
void RunPlain(const Tbaze& baze, const QString& sql) {
    QSqlQuery q(baze.Database());
    if (!q.exec(sql)) {
        QFAIL(qPrintable(q.lastError().text()));
    }
}

}  // namespace

// Each slot opens its own TestDatabase, so rows never carry over between slots. The process-wide
// Clock is the only shared state, and cleanup resets it.
class TestLoginAndWorkTime : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }
    // Runs after every slot, so a time fixed with Clock::SetFixed in one test cannot leak into the
    // next.
    void cleanup() { Clock::Reset(); }

    // A second AddLogin for an employee already in the list is refused without adding a row or a
    // work_time row. Row accessors past the end return NO_ID or an empty string instead of
    // failing.
    void sameEmployeeTwiceKeepsOneRowAndOneWorkTime() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const int ana = AddEmployeeRow(*baze, QStringLiteral("Ana"), QStringLiteral("K"));
        const int bob = AddEmployeeRow(*baze, QStringLiteral("Bob"), QStringLiteral("M"));
        EmployeeLoginList logins(baze.get());
        QCOMPARE(logins.rowCount(), 0);  // nobody, and no empty row
        // Row 0 of an empty list is already past the end, so the id accessor gives NO_ID.
        QCOMPARE(logins.EmployeeIdAt(0), NO_ID);

        const LoginListOutcome first =
            logins.AddLogin(ana, QStringLiteral("Ana K"), kMorning, QStringLiteral("ana"));
        QVERIFY(first.changed);
        QVERIFY(first.error.isEmpty());
        // Ana logs in again one minute later and gets changed false. The check on LoginAt(0) below
        // shows her first login time, kMorning, is kept rather than kMorning plus 60 s.
        const LoginListOutcome again = logins.AddLogin(ana, QStringLiteral("Ana K"),
                                                       kMorning.addSecs(60), QStringLiteral("ana"));
        QVERIFY(!again.changed);
        logins.AddLogin(bob, QStringLiteral("Bob M"), kMorning.addSecs(120), QStringLiteral("bob"));

        QCOMPARE(logins.rowCount(), 2);  // one row per employee, no empty row
        QCOMPARE(logins.LoggedInCount(), 2);
        QCOMPARE(logins.EmployeeIdAt(0), ana);
        QCOMPARE(logins.NameAt(0), QStringLiteral("Ana K"));
        QCOMPARE(logins.UserNameAt(1), QStringLiteral("bob"));
        QCOMPARE(logins.LoginAt(0), kMorning);
        // Row 2 is one past the last row and row 7 is far past it. Both give NO_ID or an empty
        // QString, for the accessors and for data() alike.
        QCOMPARE(logins.EmployeeIdAt(2), NO_ID);
        QCOMPARE(logins.NameAt(2), QString());
        QCOMPARE(logins.WorkTimeIdAt(7), NO_ID);
        // The id column shows the employee id as text.
        QCOMPARE(logins.data(logins.index(0, EmployeeLoginList::IdColumn)).toString(),
                 QString::number(ana));
        QCOMPARE(logins.data(logins.index(2, EmployeeLoginList::NameColumn)).toString(), QString());
        QVERIFY(logins.IsLoggedIn(bob));
        // NO_ID never counts as logged in, even with rows present.
        QVERIFY(!logins.IsLoggedIn(NO_ID));

        // One open row per employee, and the list holds the keys the inserts created.
        QCOMPARE(WorkTimeIds(*baze, QStringLiteral("date_exit IS NULL")),
                 (QList<int>{logins.WorkTimeIdAt(0), logins.WorkTimeIdAt(1)}));
        // Ana has exactly one work_time row in total, despite her two AddLogin calls.
        QCOMPARE(WorkTimeIds(*baze, QStringLiteral("f_emp_id=%1").arg(ana)).size(), 1);
        // The open ids follow row order. The text form joins them with a comma and no spaces: ids
        // 3 and 4 give "3,4".
        QCOMPARE(logins.OpenWorkTimeIds(),
                 (QList<int>{logins.WorkTimeIdAt(0), logins.WorkTimeIdAt(1)}));
        QCOMPARE(logins.OpenWorkTimeIdText(),
                 QStringLiteral("%1,%2").arg(logins.WorkTimeIdAt(0)).arg(logins.WorkTimeIdAt(1)));
    }

    // Every AttemptLogin replaces the current user. A failed attempt clears it and does not keep
    // the previous one.
    void everyLoginAttemptReplacesTheCurrentUser() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        LoggedInUsers users;
        users.SetDatabase(baze.get());
        QVERIFY(!users.CurrentUser().has_value());
        QCOMPARE(users.CurrentUserId(), NO_ID);

        // The station database from TestDatabase already holds user 1 named "admin". The
        // upper-case "ADMIN" still logs in, so the user name is matched without regard to case.
        QVERIFY(users.AttemptLogin(QStringLiteral("ADMIN"), QStringLiteral("admin")));
        QCOMPARE(users.CurrentUserId(), 1);
        QCOMPARE(users.CurrentUser()->UserName(), QStringLiteral("admin"));

        // The admin was logged in, but a wrong password leaves no current user at all.
        QVERIFY(!users.AttemptLogin(QStringLiteral("admin"), QStringLiteral("wrong")));
        QVERIFY(!users.CurrentUser().has_value());
        users.SetCurrentUser(TEmployee());
        // With a default TEmployee set as current user, a password of only blanks is refused and
        // the id stays NO_ID.
        QVERIFY(!users.AttemptLogin(QStringLiteral("admin"), QStringLiteral("  ")));
        QCOMPARE(users.CurrentUserId(), NO_ID);
    }

    void headingsAndRowsOfTheModel() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const int ana = AddEmployeeRow(*baze, QStringLiteral("Ana"), QStringLiteral("K"));
        const int bob = AddEmployeeRow(*baze, QStringLiteral("Bob"), QStringLiteral("M"));
        EmployeeLoginList logins(baze.get());
        // The tester re-checks the model's structural consistency after every change below and
        // reports any breach as a QtTest failure.
        QAbstractItemModelTester tester(&logins,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Headings come from the language lines, put in as any grid's titles.
        const test::NumberedLines lines;
        // NumberedLines::Line(n) yields "line n", as the three checks after this loop confirm.
        // Name, date and time each get their own line.
        for (const auto& [column, line] : {std::pair{EmployeeLoginList::NameColumn, 93},
                                           std::pair{EmployeeLoginList::DateColumn, 47},
                                           std::pair{EmployeeLoginList::TimeColumn, 8}}) {
            QVERIFY(logins.setHeaderData(column, Qt::Horizontal, lines.Line(line)));
        }
        QCOMPARE(logins.headerData(EmployeeLoginList::NameColumn, Qt::Horizontal).toString(),
                 QStringLiteral("line 93"));
        QCOMPARE(logins.headerData(EmployeeLoginList::DateColumn, Qt::Horizontal).toString(),
                 QStringLiteral("line 47"));
        QCOMPARE(logins.headerData(EmployeeLoginList::TimeColumn, Qt::Horizontal).toString(),
                 QStringLiteral("line 8"));
        // Changing one heading emits headerDataChanged exactly once.
        QSignalSpy headings(&logins, &QAbstractItemModel::headerDataChanged);
        QVERIFY(logins.setHeaderData(EmployeeLoginList::NameColumn, Qt::Horizontal,
                                     QStringLiteral("Ime i prezime")));
        QCOMPARE(headings.count(), 1);
        QCOMPARE(logins.headerData(EmployeeLoginList::NameColumn, Qt::Horizontal).toString(),
                 QStringLiteral("Ime i prezime"));
        // Column 7 lies outside the model's columns, so setHeaderData refuses it.
        QVERIFY(!logins.setHeaderData(7, Qt::Horizontal, QStringLiteral("x")));

        // One row per employee, inserted where it appears; no empty row.
        QSignalSpy inserted(&logins, &QAbstractItemModel::rowsInserted);
        logins.AddLogin(ana, QStringLiteral("Ana K"), kMorning, QStringLiteral("ana"));
        logins.AddLogin(bob, QStringLiteral("Bob M"), kMorning, QStringLiteral("bob"));
        QCOMPARE(inserted.count(), 2);
        // The arguments of rowsInserted are parent, first and last. The second insert starts at
        // row 1, so Bob is appended below Ana rather than put at the top.
        QCOMPARE(inserted.at(1).at(1).toInt(), 1);
        QCOMPARE(logins.rowCount(), 2);
        QCOMPARE(logins.data(logins.index(1, EmployeeLoginList::NameColumn)).toString(),
                 QStringLiteral("Bob M"));
        // Removing row 0 moves Bob up to row 0.
        logins.RemoveLogin(0);
        QCOMPARE(logins.rowCount(), 1);
        QCOMPARE(logins.data(logins.index(0, EmployeeLoginList::NameColumn)).toString(),
                 QStringLiteral("Bob M"));
    }

    void removeClosesTheRowAndMovesRowsUp() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const int ana = AddEmployeeRow(*baze, QStringLiteral("Ana"), QStringLiteral("K"));
        const int bob = AddEmployeeRow(*baze, QStringLiteral("Bob"), QStringLiteral("M"));
        EmployeeLoginList logins(baze.get());
        logins.AddLogin(ana, QStringLiteral("Ana K"), kMorning, QStringLiteral("ana"));
        logins.AddLogin(bob, QStringLiteral("Bob M"), kMorning, QStringLiteral("bob"));
        const int anaRow = logins.WorkTimeIdAt(0);
        const int bobRow = logins.WorkTimeIdAt(1);

        const QDateTime logout = kMorning.addSecs(3600);
        // The fixed clock gives RemoveLogin its exit time: kMorning plus 3600 s is 09:00, which
        // ExitOf must then read back for Ana's row.
        Clock::SetFixed(logout);
        QSignalSpy removed(&logins, &QAbstractItemModel::rowsRemoved);
        const LoginListOutcome outcome = logins.RemoveLogin(0);
        QVERIFY(outcome.changed);
        QVERIFY(outcome.error.isEmpty());
        QCOMPARE(removed.count(), 1);
        QCOMPARE(ExitOf(*baze, anaRow), logout);
        // Only the removed employee's row is closed. Bob's row keeps a null exit.
        QVERIFY(!ExitOf(*baze, bobRow).isValid());
        QCOMPARE(logins.EmployeeIdAt(0), bob);
        QCOMPARE(logins.rowCount(), 1);

        // Rows beyond the list change nothing.
        QVERIFY(!logins.RemoveLogin(1).changed);
        QVERIFY(!logins.RemoveLogin(5).changed);
        QCOMPARE(logins.rowCount(), 1);
        QVERIFY(!ExitOf(*baze, bobRow).isValid());
    }

    // CloseAllWorkTime writes one exit time into every open row but leaves all three employees in
    // the list.
    void closeAllWorkTimeKeepsTheRows() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        EmployeeLoginList logins(baze.get());
        for (const char* name : {"Ana", "Bob", "Cica"}) {
            const int id = AddEmployeeRow(*baze, QString::fromLatin1(name), QStringLiteral("X"));
            logins.AddLogin(id, QString::fromLatin1(name), kMorning, QString::fromLatin1(name));
        }
        // kMorning plus 7200 s is 10:00, the exit expected on each of the three rows.
        const QDateTime closing = kMorning.addSecs(7200);
        Clock::SetFixed(closing);
        // An empty result list means every row was closed without error.
        QVERIFY(logins.CloseAllWorkTime().isEmpty());
        QVERIFY(WorkTimeIds(*baze, QStringLiteral("date_exit IS NULL")).isEmpty());
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(ExitOf(*baze, logins.WorkTimeIdAt(row)), closing);
        }
        QCOMPARE(logins.LoggedInCount(), 3);
    }

    // Database failures are reported in the outcome while the in-memory list still changes.
    void databaseErrorsDoNotStopTheList() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        // A second connection to the same database renames work_time, so every later write through
        // baze fails.
        auto other = db.OpenStation();
        const int ana = AddEmployeeRow(*baze, QStringLiteral("Ana"), QStringLiteral("K"));
        const int bob = AddEmployeeRow(*baze, QStringLiteral("Bob"), QStringLiteral("M"));
        EmployeeLoginList logins(baze.get());
        logins.AddLogin(ana, QStringLiteral("Ana K"), kMorning, QStringLiteral("ana"));
        RunPlain(*other, QStringLiteral("ALTER TABLE work_time RENAME TO work_time_away"));

        // Bob is still added and changed is true, but error carries the failure. His work_time id
        // is kFailedWorkTimeId, and OpenWorkTimeIds leaves it out, so only Ana's id remains.
        const LoginListOutcome added =
            logins.AddLogin(bob, QStringLiteral("Bob M"), kMorning, QStringLiteral("bob"));
        QVERIFY(added.changed);
        QVERIFY(!added.error.isEmpty());
        QCOMPARE(logins.EmployeeIdAt(1), bob);
        QCOMPARE(logins.WorkTimeIdAt(1), EmployeeLoginList::kFailedWorkTimeId);
        QCOMPARE(logins.OpenWorkTimeIds().size(), 1);

        // With two employees listed and no work_time table to write to, CloseAllWorkTime returns
        // two entries.
        QCOMPARE(logins.CloseAllWorkTime().size(), 2);
        // The close fails, yet Ana is taken out of the list and Bob moves up to row 0.
        const LoginListOutcome removed = logins.RemoveLogin(0);
        QVERIFY(!removed.error.isEmpty());
        QCOMPARE(logins.EmployeeIdAt(0), bob);
        QVERIFY(!logins.IsLoggedIn(ana));

        // Without a database the list still changes and says why nothing was written.
        EmployeeLoginList detached;
        // A list built without a database reports an error on AddLogin but still marks Ana logged
        // in.
        QVERIFY(!detached.AddLogin(ana, QStringLiteral("Ana K"), kMorning, QStringLiteral("ana"))
                     .error.isEmpty());
        QVERIFY(detached.IsLoggedIn(ana));
    }

    void deleteWorkTimeSparesOwnOpenRows_data() {
        QTest::addColumn<bool>("onlyAna");
        QTest::newRow("all employees") << false;
        QTest::newRow("one employee") << true;
    }
    // All stations share one database, so WorkTimeIds sees every row. With all employees, deleted
    // are Ana's and Bob's open rows from the other station and the two closed rows entering
    // exactly at from and to: 4 rows, so both bounds are inclusive. Kept are anaHere, spared
    // because it is in this list, anaBefore and bobAfter. With only Ana, just her open row there
    // and her row at from go: 2 rows.
    void deleteWorkTimeSparesOwnOpenRows() {
        QFETCH(bool, onlyAna);
        test::TestDatabase db;
        auto here = db.OpenStation();
        auto there = db.OpenStation();
        const int ana = AddEmployeeRow(*here, QStringLiteral("Ana"), QStringLiteral("K"));
        const int bob = AddEmployeeRow(*here, QStringLiteral("Bob"), QStringLiteral("M"));
        const QDateTime from(QDate(2024, 4, 1), QTime(0, 0));
        const QDateTime to(QDate(2024, 4, 30), QTime(23, 59, 59));

        // Open rows: Ana here, Ana and Bob at the other station, all inside the period.
        EmployeeLoginList logins(here.get());
        logins.AddLogin(ana, QStringLiteral("Ana K"), kMorning, QStringLiteral("ana"));
        const int anaHere = logins.WorkTimeIdAt(0);
        AddWorkTimeRow(*there, ana, kMorning);
        const int bobThere = AddWorkTimeRow(*there, bob, kMorning);
        // Closed rows on both bounds, and outside the period.
        AddWorkTimeRow(*here, ana, from, from.addSecs(60));
        const int bobAtTo = AddWorkTimeRow(*here, bob, to, to.addSecs(60));
        // This row leaves exactly at from but enters one second before it, and it is kept. The
        // period is therefore matched on the entry time.
        const int anaBefore = AddWorkTimeRow(*here, ana, from.addSecs(-1), from);
        const int bobAfter = AddWorkTimeRow(*here, bob, to.addSecs(1), to.addSecs(60));

        // The spare list is this station's own open ids. Open rows of other stations get no
        // protection.
        const int deleted = WorkTimeStore(*here).DeleteWorkTime(onlyAna ? ana : NO_ID, from, to,
                                                                logins.OpenWorkTimeIds());
        QList<int> kept = onlyAna ? QList<int>{anaHere, bobThere, bobAtTo, anaBefore, bobAfter}
                                  : QList<int>{anaHere, anaBefore, bobAfter};
        // WorkTimeIds returns ids in ascending order, so the expected list is sorted to match.
        std::sort(kept.begin(), kept.end());
        QCOMPARE(WorkTimeIds(*here), kept);
        QCOMPARE(deleted, onlyAna ? 2 : 4);

        // Nobody logged in here: nothing is spared.
        WorkTimeStore(*there).DeleteWorkTime(NO_ID, from, to, {});
        QCOMPARE(WorkTimeIds(*here), (QList<int>{anaBefore, bobAfter}));
    }

    void workTimeListNewestFirst_data() {
        QTest::addColumn<bool>("onlyBob");
        QTest::newRow("all employees") << false;
        QTest::newRow("one employee") << true;
    }
    // Rows in the period come newest entry first, and pname joins first and last name with a
    // space. Entries are to (10 April 23:59:59), kMorning (10 April 08:00) and from (9 April
    // 00:00). Bob's row one second before from is left out, and with only Bob the list holds his
    // single row at to.
    void workTimeListNewestFirst() {
        QFETCH(bool, onlyBob);
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const int ana = AddEmployeeRow(*baze, QStringLiteral("Ana"), QStringLiteral("Kovač"));
        const int bob = AddEmployeeRow(*baze, QStringLiteral("Bob"), QStringLiteral("Marić"));
        const QDateTime from(QDate(2024, 4, 9), QTime(0, 0));
        const QDateTime to(QDate(2024, 4, 10), QTime(23, 59, 59));
        AddWorkTimeRow(*baze, ana, from, from.addSecs(3600));
        AddWorkTimeRow(*baze, bob, to);
        AddWorkTimeRow(*baze, ana, kMorning, kMorning.addSecs(60));
        AddWorkTimeRow(*baze, bob, from.addSecs(-1), from);  // before the period

        RecordSetModel model;
        WorkTimeStore(*baze).LoadWorkTimeList(model, onlyBob ? bob : NO_ID, from, to);
        QStringList names;
        QList<QDateTime> entered;
        for (int row = 0; row < model.rowCount(); ++row) {
            names << model.Value(row, QStringLiteral("pname")).toString();
            entered << SqlValue::ToDateTime(model.Value(row, QStringLiteral("wdateenter")));
        }
        if (onlyBob) {
            QCOMPARE(names, QStringList{QStringLiteral("Bob Marić")});
            QCOMPARE(entered, QList<QDateTime>{to});
        } else {
            QCOMPARE(names, (QStringList{QStringLiteral("Bob Marić"), QStringLiteral("Ana Kovač"),
                                         QStringLiteral("Ana Kovač")}));
            QCOMPARE(entered, (QList<QDateTime>{to, kMorning, from}));
            // The oldest row, entered at from, left an hour later.
            QCOMPARE(SqlValue::ToDateTime(model.Value(2, QStringLiteral("wdateexit"))),
                     from.addSecs(3600));
            // Bob's row at to was added with no exit, so its exit comes back null.
            QVERIFY(SqlValue::IsNull(model.Value(0, QStringLiteral("wdateexit"))));
        }
    }
};

QTEST_GUILESS_MAIN(TestLoginAndWorkTime)
#include "tst_LoginAndWorkTime.moc"
