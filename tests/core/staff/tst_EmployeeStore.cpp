// corvena-test: database
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "core/common/Clock.h"
#include "core/common/NoId.h"
#include "core/common/UserError.h"
#include "core/db/DatabaseError.h"
#include "core/db/EChangedException.h"
#include "core/db/RecordSetModel.h"
#include "core/db/RecordWriter.h"
#include "core/db/ScratchQuery.h"
#include "core/db/SqlValue.h"
#include "core/db/Tbaze.h"
#include "core/staff/EmployeeStore.h"
#include "core/staff/PasswordHash.h"
#include "support/TestDatabase.h"

using namespace corvena;

namespace {

// The line of the UserError (or subclass E) that `action` raises; -1 when none is raised.
template <typename E = UserError, typename F>
int LineRaised(F action) {
    // Only E and its subclasses are caught, so any other exception leaves this helper and fails
    // the test.
    try {
        action();
    } catch (const E& error) {
        return error.Line();
    }
    return -1;
}

// Builds an unsaved employee from typed values with a fixed plata of 1200.5; every other field
// keeps TEmployee's defaults.
TEmployee NewEmployee(const QString& first, const QString& last, const QString& user,
                      const QString& password) {
    TEmployee e;
    e.SetFirstName(first);
    e.SetLastName(last);
    e.SetUserName(user);
    e.SetPassword(password);
    e.SetPlata(1200.5);
    return e;
}

// An employee row written directly, without hashing a password (hashing is slow).
int AddEmployeeRow(const Tbaze& baze, const QString& first, const QString& last,
                   const QString& user, const QString& password = QStringLiteral("x"),
                   int stamp = 700) {
    // Returns the id the insert gave the new row. The password is written exactly as passed, so a
    // test can leave plain text, an empty value or an already protected value in the row. random
    // holds the value the store reads back as Random().
    return RecordWriter(baze).Insert(QStringLiteral("employees"), QStringLiteral("id"),
                                     {{QStringLiteral("first_name"), first},
                                      {QStringLiteral("last_name"), last},
                                      {QStringLiteral("username"), user},
                                      {QStringLiteral("password"), password},
                                      {QStringLiteral("random"), stamp}});
}

// Schema changes cannot be prepared statements on every engine.
void RunPlain(const Tbaze& baze, const QString& sql) {
    // Runs the statement unprepared on this connection and reports a failure through QFAIL with
    // the driver's error text.
    QSqlQuery q(baze.Database());
    if (!q.exec(sql)) {
        QFAIL(qPrintable(q.lastError().text()));
    }
}

// Binds id to :id and returns the first column of the first result row as an int.
int Count(const Tbaze& baze, const QString& sql, int id) {
    return ScratchQuery(baze, sql, {{QStringLiteral(":id"), id}}).Scalar().toInt();
}

// Reads the column straight from the table, past the store, so tests can see whether the kept
// value is plain or protected.
QString StoredPassword(const Tbaze& baze, int id) {
    return ScratchQuery(baze, QStringLiteral("SELECT password FROM employees WHERE id=:id"),
                        {{QStringLiteral(":id"), id}})
        .Scalar()
        .toString();
}

// The EMPLOYEES row of tabele holds a change stamp; tests read it before and after an operation to
// see whether the store marked the table as changed.
int ChangeStamp(const Tbaze& baze) {
    return ScratchQuery(baze, QStringLiteral("SELECT milisecond FROM tabele WHERE ime='EMPLOYEES'"))
        .Scalar()
        .toInt();
}

// Adds one work_time row entered now and one payment of 100 for the employee, so each call raises
// both counts below by exactly one.
void AddWorkTimeAndPayment(const Tbaze& baze, int employeeId) {
    RecordWriter writer(baze);
    writer.Insert(QStringLiteral("work_time"), QStringLiteral("id"),
                  {{QStringLiteral("f_emp_id"), employeeId},
                   {QStringLiteral("date_enter"), SqlValue::FromDateTime(Clock::Now())}});
    writer.Insert(
        QStringLiteral("payments"), QStringLiteral("id"),
        {{QStringLiteral("f_employee_id"), employeeId}, {QStringLiteral("ammount"), 100.0}});
}

// Per-employee counts used to check what a delete removed or kept.
const QString kWorkTimeOf = QStringLiteral("SELECT count(*) FROM work_time WHERE f_emp_id=:id");
const QString kPaymentsOf = QStringLiteral("SELECT count(*) FROM payments WHERE f_employee_id=:id");
const QString kEmployee = QStringLiteral("SELECT count(*) FROM employees WHERE id=:id");

}  // namespace

// Each test opens its own TestDatabase and one or more stations on it; two stations on one
// database act as two machines sharing the same rows.
class TestEmployeeStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }
    // Qt calls cleanup after every test function, so a clock fixed by one test never reaches the
    // next.
    void cleanup() { Clock::Reset(); }

    void insertStoresRecordWithProtectedPassword() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        EmployeeStore store(*baze);
        // A fixed clock lets the stored date_enter be compared exactly.
        const QDateTime now(QDate(2024, 3, 5), QTime(10, 15, 30));
        Clock::SetFixed(now);
        const int stampBefore = ChangeStamp(*baze);

        TEmployee typed = NewEmployee(QStringLiteral("Ana"), QStringLiteral("Kovač"),
                                      QStringLiteral("ana"), QStringLiteral("tajna"));
        typed.SetCity(QStringLiteral("Novi Sad"));
        typed.SetComment(QStringLiteral("night shift"));
        typed.SetBirthDate(QDateTime(QDate(1990, 7, 1), QTime(0, 0)));
        typed.SetProcenat(1);
        typed.SetPlata(12.5);
        typed.SetAktivan(false);  // a new employee is active all the same
        typed.SetAdmin(true);     // and never flagged admin
        typed.SetRandom(4321);
        // The second argument is stored as kreiraoId, checked below; the new id is above 1 because
        // the station's database already holds the administrator as id 1 (see namesAndList).
        const int id = store.SaveEmployee(typed, 1);
        QVERIFY(id > 1);

        const auto loaded = store.LoadEmployee(id);
        QVERIFY(loaded.has_value());
        QCOMPARE(loaded->Id(), id);
        QCOMPARE(loaded->FullName(), QStringLiteral("Ana Kovač"));
        QCOMPARE(loaded->City(), QStringLiteral("Novi Sad"));
        QCOMPARE(loaded->Comment(), QStringLiteral("night shift"));
        QCOMPARE(loaded->BirthDate(), QDateTime(QDate(1990, 7, 1), QTime(0, 0)));
        QCOMPARE(loaded->Procenat(), 1);
        QCOMPARE(loaded->Plata(), 12.5);
        QVERIFY(loaded->Aktivan());
        QVERIFY(!loaded->Admin());
        QCOMPARE(loaded->Random(), 4321);
        // The password is kept protected, not as typed, yet still verifies against the typed text.
        QVERIFY(loaded->Password() != QStringLiteral("tajna"));
        QVERIFY(PasswordHash::IsProtected(loaded->Password()));
        QVERIFY(store.VerifyEmployeePassword(id, QStringLiteral("tajna")));

        // kreiraoId and date_enter are checked straight from the row rather than through
        // TEmployee.
        ScratchQuery q(*baze,
                       QStringLiteral("SELECT kreiraoId, date_enter FROM employees "
                                      "WHERE id=:id"),
                       {{QStringLiteral(":id"), id}});
        q.Exec();
        QVERIFY(q.Next());
        QCOMPARE(q.Value(0).toInt(), 1);
        QCOMPARE(SqlValue::ToDateTime(q.Value(1)), now);
        // An insert moves the EMPLOYEES change stamp.
        QVERIFY(ChangeStamp(*baze) != stampBefore);
        // An id with no row gives an empty optional rather than an error.
        QVERIFY(!store.LoadEmployee(id + 100).has_value());
    }

    // The stored name is Ana; the candidate is compared after trimming and without regard to case,
    // so three of the four rows collide with it.
    void userNameIsUniqueWithoutRegardToCase_data() {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<bool>("taken");
        QTest::newRow("same") << "ana" << true;
        QTest::newRow("upper case") << "ANA" << true;
        QTest::newRow("mixed case, blanks") << " aNa " << true;
        QTest::newRow("other name") << "anna" << false;
    }
    void userNameIsUniqueWithoutRegardToCase() {
        QFETCH(QString, candidate);
        QFETCH(bool, taken);
        test::TestDatabase db;
        auto baze = db.OpenStation();
        EmployeeStore store(*baze);
        const int ana = AddEmployeeRow(*baze, QStringLiteral("Ana"), QStringLiteral("K"),
                                       QStringLiteral("Ana"));
        const int bob = AddEmployeeRow(*baze, QStringLiteral("Bob"), QStringLiteral("M"),
                                       QStringLiteral("bob"), QStringLiteral("x"), 701);
        // Row count taken before the refused insert, to show below that the refusal wrote nothing.
        const int rows = Count(*baze,
                               QStringLiteral("SELECT count(*) FROM employees WHERE "
                                              "id<>:id"),
                               NO_ID);

        // Renaming another employee (no password typed: nothing to hash).
        TEmployee rename = *store.LoadEmployee(bob);
        // An empty password on an update keeps the stored one, so nothing is hashed.
        rename.SetPassword(QString());
        rename.SetUserName(candidate);
        const int renameLine = LineRaised([&] { store.SaveEmployee(rename, 1); });
        // A clash raises UserError with kUserNameTakenLine; a free name saves normally.
        QCOMPARE(renameLine, taken ? EmployeeStore::kUserNameTakenLine : -1);

        if (taken) {
            // A new employee with that name is refused the same way and nothing is written.
            const TEmployee fresh = NewEmployee(QStringLiteral("C"), QStringLiteral("D"), candidate,
                                                QStringLiteral("pw"));
            QCOMPARE(LineRaised([&] { store.SaveEmployee(fresh, 1); }),
                     EmployeeStore::kUserNameTakenLine);
            QCOMPARE(
                Count(*baze, QStringLiteral("SELECT count(*) FROM employees WHERE id<>:id"), NO_ID),
                rows);
            QCOMPARE(store.LoadEmployee(bob)->UserName(), QStringLiteral("bob"));
        }
        // An employee keeps its own name, in another letter case too.
        TEmployee self = *store.LoadEmployee(ana);
        self.SetPassword(QString());
        self.SetUserName(QStringLiteral("ANA"));
        // An update returns the same id; the uniqueness check skips the employee's own row, so ana
        // may save as ANA.
        QCOMPARE(store.SaveEmployee(self, 1), ana);
    }

    // An update with an empty password leaves the stored hash untouched while other fields still
    // save; a typed password is protected again and replaces the old one.
    void emptyPasswordOnUpdateKeepsTheStoredOne() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        EmployeeStore store(*baze);
        const int id =
            store.SaveEmployee(NewEmployee(QStringLiteral("Ana"), QStringLiteral("K"),
                                           QStringLiteral("ana"), QStringLiteral("first")),
                               1);
        // The value left by the insert, compared after the update.
        const QString hash = StoredPassword(*baze, id);

        TEmployee edit = *store.LoadEmployee(id);
        edit.SetPassword(QString());
        edit.SetPhone(QStringLiteral("021 555"));
        store.SaveEmployee(edit, 1);
        QCOMPARE(StoredPassword(*baze, id), hash);
        QCOMPARE(store.LoadEmployee(id)->Phone(), QStringLiteral("021 555"));

        edit = *store.LoadEmployee(id);
        edit.SetPassword(QStringLiteral("second"));
        store.SaveEmployee(edit, 1);
        QVERIFY(StoredPassword(*baze, id) != QStringLiteral("second"));
        // The old password stops working once a new one is saved.
        QVERIFY(!store.VerifyEmployeePassword(id, QStringLiteral("first")));
        QVERIFY(store.VerifyEmployeePassword(id, QStringLiteral("second")));
    }

    void rowStampConflictBetweenStations_data() {
        QTest::addColumn<bool>("otherDeletes");
        QTest::addColumn<int>("line");
        QTest::newRow("changed elsewhere") << false << EChangedException::kChangedLine;
        QTest::newRow("deleted elsewhere") << true << EChangedException::kDeletedLine;
    }
    // Two stations load the same row and the second then saves or deletes it. The first station's
    // copy then carries an outdated stamp, so its save raises EChangedException with the line from
    // the data row.
    void rowStampConflictBetweenStations() {
        QFETCH(bool, otherDeletes);
        QFETCH(int, line);
        test::TestDatabase db;
        auto first = db.OpenStation();
        auto second = db.OpenStation();
        EmployeeStore here(*first);
        EmployeeStore there(*second);
        const int id = AddEmployeeRow(*first, QStringLiteral("Ana"), QStringLiteral("K"),
                                      QStringLiteral("ana"));

        TEmployee mine = *here.LoadEmployee(id);
        TEmployee theirs = *there.LoadEmployee(id);
        if (otherDeletes) {
            there.DeleteEmployee(id);
        } else {
            theirs.SetCity(QStringLiteral("Subotica"));
            theirs.SetPassword(QString());
            there.SaveEmployee(theirs, 1);
        }
        mine.SetCity(QStringLiteral("Beograd"));
        mine.SetPassword(QString());
        QCOMPARE(LineRaised<EChangedException>([&] { here.SaveEmployee(mine, 1); }), line);

        // After the refused save the first station reloads; a row deleted elsewhere is simply
        // gone.
        const auto reloaded = here.LoadEmployee(id);
        if (otherDeletes) {
            QVERIFY(!reloaded.has_value());
            return;
        }
        // The reloaded row shows the other station's values and its new stamp ...
        QCOMPARE(reloaded->City(), QStringLiteral("Subotica"));
        // The other station's save gave the row a new Random value, so the copy taken before no
        // longer matches it.
        QVERIFY(reloaded->Random() != mine.Random());
        // ... and saving it again succeeds.
        TEmployee again = *reloaded;
        again.SetCity(QStringLiteral("Beograd"));
        again.SetPassword(QString());
        QCOMPARE(here.SaveEmployee(again, 1), id);
        // The second station reads what the first saved, since both use one database.
        QCOMPARE(there.LoadEmployee(id)->City(), QStringLiteral("Beograd"));
    }

    // A bill naming the employee blocks the delete with kHasBillsLine. The employee, work-time and
    // payment rows all remain and the change stamp is untouched.
    void deleteIsRefusedWhileBillsNameTheEmployee() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        EmployeeStore store(*baze);
        const int id = AddEmployeeRow(*baze, QStringLiteral("Ana"), QStringLiteral("K"),
                                      QStringLiteral("ana"));
        AddWorkTimeAndPayment(*baze, id);
        // A bill names an existing table (PostgreSQL holds it to that).
        const int table =
            RecordWriter(*baze).Insert(QStringLiteral("stolovi"), QStringLiteral("table_id"),
                                       {{QStringLiteral("table_name"), QStringLiteral("T1")}});
        RecordWriter(*baze).Insert(
            QStringLiteral("bill"), QStringLiteral("bill_id"),
            {{QStringLiteral("f_emp_id"), id},
             {QStringLiteral("f_table_id"), table},
             {QStringLiteral("date_enter"), SqlValue::FromDateTime(Clock::Now())},
             {QStringLiteral("payed"), 1}});
        // Taken after every insert, so a change seen later could only come from the delete.
        const int stamp = ChangeStamp(*baze);

        QCOMPARE(LineRaised([&] { store.DeleteEmployee(id); }), EmployeeStore::kHasBillsLine);
        QCOMPARE(Count(*baze, kEmployee, id), 1);
        QCOMPARE(Count(*baze, kWorkTimeOf, id), 1);
        QCOMPARE(Count(*baze, kPaymentsOf, id), 1);
        QCOMPARE(ChangeStamp(*baze), stamp);
    }

    // Deleting ana removes her employee row together with both of her work-time and payment rows
    // and returns her id; bob's rows are untouched and the change stamp moves.
    void deleteTakesWorkTimeAndPaymentsAlong() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        EmployeeStore store(*baze);
        const int ana = AddEmployeeRow(*baze, QStringLiteral("Ana"), QStringLiteral("K"),
                                       QStringLiteral("ana"));
        const int bob = AddEmployeeRow(*baze, QStringLiteral("Bob"), QStringLiteral("M"),
                                       QStringLiteral("bob"));
        AddWorkTimeAndPayment(*baze, ana);
        AddWorkTimeAndPayment(*baze, ana);
        AddWorkTimeAndPayment(*baze, bob);
        const int stamp = ChangeStamp(*baze);

        QCOMPARE(store.DeleteEmployee(ana), ana);
        QCOMPARE(Count(*baze, kEmployee, ana), 0);
        QCOMPARE(Count(*baze, kWorkTimeOf, ana), 0);
        QCOMPARE(Count(*baze, kPaymentsOf, ana), 0);
        QCOMPARE(Count(*baze, kEmployee, bob), 1);
        QCOMPARE(Count(*baze, kWorkTimeOf, bob), 1);
        QCOMPARE(Count(*baze, kPaymentsOf, bob), 1);
        QVERIFY(ChangeStamp(*baze) != stamp);
    }

    // A DatabaseError from the delete must leave no trace. No transaction stays open on the
    // store's connection, and the other connection still sees the employee, the work-time row and
    // the old stamp.
    void failedDeleteLeavesEverything() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        auto other = db.OpenStation();
        EmployeeStore store(*baze);
        const int id = AddEmployeeRow(*baze, QStringLiteral("Ana"), QStringLiteral("K"),
                                      QStringLiteral("ana"));
        AddWorkTimeAndPayment(*baze, id);
        const int stamp = ChangeStamp(*baze);
        // The last of the deletes (payments) fails after the others ran.
        RunPlain(*other, QStringLiteral("ALTER TABLE payments RENAME TO payments_away"));

        QVERIFY_THROWS_EXCEPTION(DatabaseError, store.DeleteEmployee(id));
        QVERIFY(!baze->InTransaction());
        QCOMPARE(Count(*other, kEmployee, id), 1);
        QCOMPARE(Count(*other, kWorkTimeOf, id), 1);
        QCOMPARE(ChangeStamp(*other), stamp);

        // With the table restored the same delete succeeds, so the failed attempt left nothing
        // that blocks a retry.
        RunPlain(*other, QStringLiteral("ALTER TABLE payments_away RENAME TO payments"));
        QCOMPARE(store.DeleteEmployee(id), id);
        QCOMPARE(Count(*other, kEmployee, id), 0);
    }

    // A password kept in plain text is replaced by its protected form at the first successful
    // login.
    void clearTextPasswordIsProtectedAtFirstLogin() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        EmployeeStore store(*baze);
        const int id = AddEmployeeRow(*baze, QStringLiteral("Ana"), QStringLiteral("K"),
                                      QStringLiteral("ana"), QStringLiteral("stara"));

        // The password match is case-sensitive, and a failed login leaves the plain text in place.
        QVERIFY(!store.FindEmployeeByLogin(QStringLiteral("ana"), QStringLiteral("Stara")));
        QCOMPARE(StoredPassword(*baze, id), QStringLiteral("stara"));

        const auto found =
            store.FindEmployeeByLogin(QStringLiteral("ana"), QStringLiteral("stara"));
        QVERIFY(found.has_value());
        QCOMPARE(found->Id(), id);
        const QString stored = StoredPassword(*baze, id);
        QVERIFY(PasswordHash::IsProtected(stored));
        QVERIFY(stored != QStringLiteral("stara"));
        // The protected form keeps working.
        QVERIFY(store.VerifyEmployeePassword(id, QStringLiteral("stara")));
        // Verifying against the protected form does not rewrite it.
        QCOMPARE(StoredPassword(*baze, id), stored);
    }

    // The user name matches without regard to case, the password must match exactly, and an empty
    // password never matches.
    void findEmployeeByLogin_data() {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("found");
        QTest::newRow("as stored") << "Marko"
                                   << "pass1" << true;
        QTest::newRow("other case of user name") << "mARKO"
                                                 << "pass1" << true;
        QTest::newRow("other case of password") << "marko"
                                                << "PASS1" << false;
        QTest::newRow("unknown user") << "marta"
                                      << "pass1" << false;
        QTest::newRow("empty password") << "marko"
                                        << "" << false;
    }
    void findEmployeeByLogin() {
        QFETCH(QString, userName);
        QFETCH(QString, password);
        QFETCH(bool, found);
        test::TestDatabase db;
        auto baze = db.OpenStation();
        EmployeeStore store(*baze);
        const int id =
            AddEmployeeRow(*baze, QStringLiteral("Marko"), QStringLiteral("P"),
                           QStringLiteral("Marko"), PasswordHash::Protect(QStringLiteral("pass1")));
        const auto employee = store.FindEmployeeByLogin(userName, password);
        QCOMPARE(employee.has_value(), found);
        if (found) {
            QCOMPARE(employee->Id(), id);
            QCOMPARE(employee->UserName(), QStringLiteral("Marko"));
        }
    }

    // An empty stored password opens the account for nobody, not even an empty typed one, and an
    // unknown id fails verification too.
    void accountWithoutPasswordOpensForNobody() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        EmployeeStore store(*baze);
        const int id = AddEmployeeRow(*baze, QStringLiteral("Ana"), QStringLiteral("K"),
                                      QStringLiteral("ana"), QString());
        QVERIFY(!store.VerifyEmployeePassword(id, QString()));
        QVERIFY(!store.FindEmployeeByLogin(QStringLiteral("ana"), QString()));
        QVERIFY(!store.VerifyEmployeePassword(id + 50, QString()));
        // A new employee cannot be saved without a password either.
        QCOMPARE(LineRaised([&] {
                     // A new employee without a password is refused with 129, the same line
                     // CheckSave uses for a blank required field.
                     store.SaveEmployee(NewEmployee(QStringLiteral("B"), QStringLiteral("C"),
                                                    QStringLiteral("bc"), QString()),
                                        1);
                 }),
                 129);
    }

    void namesAndList() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        EmployeeStore store(*baze);
        const int zoran = AddEmployeeRow(*baze, QStringLiteral("Zoran"), QStringLiteral("Anić"),
                                         QStringLiteral("z"));
        const int ana = AddEmployeeRow(*baze, QStringLiteral("ana"), QStringLiteral("Zec"),
                                       QStringLiteral("a"));
        // The name is first and last name joined by a space; an unknown id gives the text NONE.
        QCOMPARE(store.EmployeeNameById(zoran), QStringLiteral("Zoran Anić"));
        QCOMPARE(store.EmployeeNameById(zoran + ana + 100), QStringLiteral("NONE"));

        // FillEmployeeList appends, so the kept entry stays first. The administrator then appears
        // as "Administrator " with the joining space kept.
        NameList list{{QStringLiteral("kept"), 99}};
        store.FillEmployeeList(list);
        // Appended after what was there, ordered by first name without regard to case.
        const NameList expected = {{QStringLiteral("kept"), 99},
                                   {QStringLiteral("Administrator "), 1},
                                   {QStringLiteral("ana Zec"), ana},
                                   {QStringLiteral("Zoran Anić"), zoran}};
        QCOMPARE(list, expected);
    }

    // The filter is trimmed, so blanks list everyone. It matches inside a first or last name
    // without regard to case, letters like Ć included. % and _ match as typed, so % finds only
    // Zarko 100% and _ finds nothing. Sort 0 orders by first name (Administrator, Bojan, Marko,
    // Zarko), sort 1 by last name (Jarkić, petković, Petrović), with admin first both times.
    void employeeListFilterAndSort_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("sort");
        QTest::addColumn<QStringList>("userNames");
        QTest::newRow("all by first name") << "" << 0 << QStringList{"admin", "b", "m", "j"};
        QTest::newRow("all by last name") << "  " << 1 << QStringList{"admin", "j", "b", "m"};
        QTest::newRow("first or last name, any case") << " pet " << 0 << QStringList{"b", "m"};
        QTest::newRow("inside a name") << "ARK" << 1 << QStringList{"j", "m"};
        QTest::newRow("wildcard typed literally") << "%" << 0 << QStringList{"j"};
        QTest::newRow("underscore typed literally") << "_" << 0 << QStringList{};
        QTest::newRow("letters beyond ASCII, other case")
            << QString::fromUtf8("VIĆ") << 0 << QStringList{"b", "m"};
    }
    void employeeListFilterAndSort() {
        QFETCH(QString, filter);
        QFETCH(int, sort);
        QFETCH(QStringList, userNames);
        test::TestDatabase db;
        auto baze = db.OpenStation();
        EmployeeStore store(*baze);
        AddEmployeeRow(*baze, QStringLiteral("Marko"), QStringLiteral("Petrović"),
                       QStringLiteral("m"));
        AddEmployeeRow(*baze, QStringLiteral("Bojan"), QStringLiteral("petković"),
                       QStringLiteral("b"));
        AddEmployeeRow(*baze, QStringLiteral("Zarko 100%"), QStringLiteral("Jarkić"),
                       QStringLiteral("j"));

        RecordSetModel model;
        // The data's sort number is cast to EmployeeSort; 0 and 1 are the two orders the rows use.
        store.LoadEmployeeList(model, filter, static_cast<EmployeeSort>(sort));
        QStringList got;
        for (int row = 0; row < model.rowCount(); ++row) {
            got << model.Value(row, QStringLiteral("pusername")).toString();
        }
        QCOMPARE(got, userNames);
        // Whatever the filter, even one with no matches, the model must expose each of these
        // p-prefixed columns.
        for (const char* column :
             {"pid", "pfirst_name", "plast_name", "paddress", "pcity", "pbirth_date", "pphone",
              "pmob_phone", "pfax", "pemail", "pcomment", "pdate_enter", "pplata", "pprocenat",
              "paktivan", "prandom"}) {
            QVERIFY2(model.ColumnOf(QString::fromLatin1(column)) >= 0, column);
        }
    }
};

// Runs the tests under a core application, with no GUI.
QTEST_GUILESS_MAIN(TestEmployeeStore)
#include "tst_EmployeeStore.moc"
