/*
 * Table-driven tests of EmployeeEntryCheck, which judges an employee entry form before a save or a
 * delete and returns an EntryVerdict: accepted or not, the refusing line, a message and the field
 * to focus. Each save row starts from ValidEntry, changes one typed value and compares the whole
 * verdict. The logins list used for this holds the employee kLoggedInId and the administrator, id
 * 1. Other tests check that CheckSave trims required fields in place, how ToEmployee maps the
 * entry onto a TEmployee, and which ids CheckDelete refuses.
 */
#include <QtTest>

#include "core/common/NoId.h"
#include "core/staff/EmployeeEntryCheck.h"
#include "core/staff/EmployeeLoginList.h"
#include "support/NumberedLines.h"

using namespace corvena;

// Registers EmployeeField with Qt's meta-type system so it can serve as a QTest data column and be
// read back with QFETCH.
Q_DECLARE_METATYPE(corvena::EmployeeField)

namespace {

constexpr int kLoggedInId = 7;

// Baseline that CheckSave accepts: an existing id, 12, so no password is needed, and salaryKind 1
// with plata text 50, inside the range the rows below bound at 0 and 100, both excluded.
EmployeeEntry ValidEntry() {
    EmployeeEntry entry;
    entry.editedId = 12;
    entry.firstName = QStringLiteral("Ana");
    entry.lastName = QStringLiteral("Kovač");
    entry.userName = QStringLiteral("ana");
    entry.plataText = QStringLiteral("50");
    entry.salaryKind = 1;
    return entry;
}

}  // namespace

class TestEmployeeEntryCheck : public QObject {
    Q_OBJECT

private:
    // Handed to every check; the messages compared below are the ones the checks produce with it.
    test::NumberedLines lines_;

private Q_SLOTS:
    void saveRules_data() {
        QTest::addColumn<int>("editedId");
        QTest::addColumn<QString>("field");  // which typed value to change
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("salaryKind");
        QTest::addColumn<int>("line");  // -1 accepted
        QTest::addColumn<QString>("message");
        QTest::addColumn<corvena::EmployeeField>("focus");

        const auto none = EmployeeField::None;
        QTest::newRow("valid percentage") << 12 << ""
                                          << "" << 1 << -1 << "" << none;
        QTest::newRow("percentage 99.99") << 12 << "plata"
                                          << "99.99" << 1 << -1 << "" << none;
        QTest::newRow("percentage 100") << 12 << "plata"
                                        << "100" << 1 << 147 << "line 147" << EmployeeField::Plata;
        QTest::newRow("percentage 0") << 12 << "plata"
                                      << "0" << 1 << 147 << "line 147" << EmployeeField::Plata;
        QTest::newRow("percentage as text")
            << 12 << "plata"
            << "abc" << 1 << 147 << "line 147" << EmployeeField::Plata;
        QTest::newRow("fixed 0") << 12 << "plata"
                                 << "0" << 0 << 146 << "line 146" << EmployeeField::Plata;
        QTest::newRow("fixed as text") << 12 << "plata"
                                       << "abc" << 0 << 146 << "line 146" << EmployeeField::Plata;
        QTest::newRow("fixed negative") << 12 << "plata"
                                        << "-5" << 0 << 146 << "line 146" << EmployeeField::Plata;
        QTest::newRow("fixed infinite") << 12 << "plata"
                                        << "inf" << 0 << 146 << "line 146" << EmployeeField::Plata;
        QTest::newRow("fixed not a number")
            << 12 << "plata"
            << "NaN" << 0 << 146 << "line 146" << EmployeeField::Plata;
        QTest::newRow("percentage infinite")
            << 12 << "plata"
            << "infinity" << 1 << 147 << "line 147" << EmployeeField::Plata;
        QTest::newRow("percentage not a number")
            << 12 << "plata"
            << "nan" << 1 << 147 << "line 147" << EmployeeField::Plata;
        QTest::newRow("fixed minus infinite")
            << 12 << "plata"
            << "-inf" << 0 << 146 << "line 146" << EmployeeField::Plata;
        QTest::newRow("fixed 100") << 12 << "plata"
                                   << "100" << 0 << -1 << "" << none;
        QTest::newRow("comment of 200")
            << 12 << "comment" << QString(200, QLatin1Char('c')) << 1 << -1 << "" << none;
        QTest::newRow("comment of 201") << 12 << "comment" << QString(201, QLatin1Char('c')) << 1
                                        << 145 << "line 145" << EmployeeField::Comment;
        QTest::newRow("blank first name")
            << 12 << "first"
            << "   " << 1 << 129 << "line 94 line 129" << EmployeeField::FirstName;
        QTest::newRow("empty last name")
            << 12 << "last"
            << "" << 1 << 129 << "line 95 line 129" << EmployeeField::LastName;
        QTest::newRow("empty user name")
            << 12 << "user"
            << " " << 1 << 129 << "line 89 line 129" << EmployeeField::UserName;
        // Both the user name and the plata are bad here, yet the verdict is the required-field
        // one, so required fields are checked before the salary.
        QTest::newRow("required before salary")
            << 12 << "user+plata"
            << "" << 1 << 129 << "line 89 line 129" << EmployeeField::UserName;
        // An existing id may leave the password empty; a new entry (NO_ID) may not, and blanks
        // alone do not count as a password.
        QTest::newRow("existing without password") << 12 << "password"
                                                   << "" << 1 << -1 << "" << none;
        QTest::newRow("new without password")
            << NO_ID << "password"
            << "  " << 1 << 129 << "line 90 line 129" << EmployeeField::Password;
        QTest::newRow("new with password") << NO_ID << "password"
                                           << "pw" << 1 << -1 << "" << none;
        // The logged-in employee is refused with 195 and no focus even when the entry is valid,
        // and the next row shows this refusal wins over a blank first name; id 1 is logged in too
        // but still accepted.
        QTest::newRow("logged-in employee") << kLoggedInId << ""
                                            << "" << 1 << 195 << "line 195" << none;
        QTest::newRow("logged-in before required") << kLoggedInId << "first"
                                                   << "" << 1 << 195 << "line 195" << none;
        QTest::newRow("logged-in administrator") << 1 << ""
                                                 << "" << 1 << -1 << "" << none;
    }
    // Applies the row's change to a fresh ValidEntry; an empty field name changes nothing but
    // editedId and salaryKind.
    void saveRules() {
        QFETCH(int, editedId);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, salaryKind);
        QFETCH(int, line);
        QFETCH(QString, message);
        QFETCH(corvena::EmployeeField, focus);

        EmployeeLoginList logins;  // no database: the work-time rows fail, the rows stay
        logins.AddLogin(kLoggedInId, QStringLiteral("Logged In"), QDateTime::currentDateTime(),
                        QStringLiteral("li"));
        logins.AddLogin(1, QStringLiteral("Administrator"), QDateTime::currentDateTime(),
                        QStringLiteral("admin"));

        EmployeeEntry entry = ValidEntry();
        entry.editedId = editedId;
        entry.salaryKind = salaryKind;
        if (field == QStringLiteral("plata")) {
            entry.plataText = value;
        } else if (field == QStringLiteral("comment")) {
            entry.comment = value;
        } else if (field == QStringLiteral("first")) {
            entry.firstName = value;
        } else if (field == QStringLiteral("last")) {
            entry.lastName = value;
        } else if (field == QStringLiteral("user")) {
            entry.userName = value;
        } else if (field == QStringLiteral("user+plata")) {
            entry.userName = value;
            entry.plataText = QStringLiteral("abc");
        } else if (field == QStringLiteral("password")) {
            entry.password = value;
        }

        const EntryVerdict verdict = EmployeeEntryCheck::CheckSave(entry, logins, lines_);
        // A verdict counts as accepted exactly when it carries no refusing line, -1.
        QCOMPARE(verdict.accepted, line == -1);
        QCOMPARE(verdict.line, line);
        QCOMPARE(verdict.message, message);
        QCOMPARE(verdict.focus, focus);
    }

    // CheckSave trims the required fields in the entry it is given, so the checks after the call
    // look at that same entry.
    void requiredFieldsAreTrimmedForTheScreen() {
        EmployeeLoginList logins;
        EmployeeEntry entry = ValidEntry();
        entry.editedId = NO_ID;
        entry.firstName = QStringLiteral("  Ana ");
        entry.userName = QStringLiteral(" ana");
        entry.password = QStringLiteral(" pw ");
        entry.city = QStringLiteral(" Novi Sad ");
        // Accepted because a password is typed for the new (NO_ID) entry.
        QVERIFY(EmployeeEntryCheck::CheckSave(entry, logins, lines_).accepted);
        QCOMPARE(entry.firstName, QStringLiteral("Ana"));
        QCOMPARE(entry.userName, QStringLiteral("ana"));
        QCOMPARE(entry.password, QStringLiteral("pw"));
        QCOMPARE(entry.city, QStringLiteral(" Novi Sad "));  // not a required field

        entry.plataText = QStringLiteral("12.5");
        entry.active = false;
        // ToEmployee keeps editedId as the id, parses plataText to 12.5, takes salaryKind as
        // Procenat, copies active into Aktivan and stores its second argument as Random.
        const TEmployee e = EmployeeEntryCheck::ToEmployee(entry, 4242);
        QCOMPARE(e.Id(), NO_ID);
        QCOMPARE(e.Plata(), 12.5);
        QCOMPARE(e.Procenat(), 1);
        QCOMPARE(e.Random(), 4242);
        QCOMPARE(e.Password(), QStringLiteral("pw"));
        QVERIFY(!e.Aktivan());
    }

    // 196 refuses the administrator id 1, 194 the logged-in employee, and any other id is
    // accepted.
    void deleteRefusals_data() {
        QTest::addColumn<int>("editedId");
        QTest::addColumn<int>("line");
        QTest::newRow("administrator, logged in") << 1 << 196;
        QTest::newRow("logged-in employee") << kLoggedInId << 194;
        QTest::newRow("other employee") << 12 << -1;
    }
    // The last check in this test runs with an empty logins list, so the administrator refusal
    // does not depend on who is logged in.
    void deleteRefusals() {
        QFETCH(int, editedId);
        QFETCH(int, line);
        EmployeeLoginList logins;
        logins.AddLogin(kLoggedInId, QStringLiteral("L"), QDateTime::currentDateTime(),
                        QStringLiteral("l"));
        logins.AddLogin(1, QStringLiteral("A"), QDateTime::currentDateTime(), QStringLiteral("a"));
        const EntryVerdict verdict = EmployeeEntryCheck::CheckDelete(editedId, logins, lines_);
        QCOMPARE(verdict.accepted, line == -1);
        QCOMPARE(verdict.line, line);
        if (line != -1) {
            QCOMPARE(verdict.message, QStringLiteral("line %1").arg(line));
        }
        // The administrator is refused even when nobody is logged in.
        QCOMPARE(EmployeeEntryCheck::CheckDelete(1, EmployeeLoginList(), lines_).line, 196);
    }
};

// Runs the tests under a core application, with no GUI.
QTEST_GUILESS_MAIN(TestEmployeeEntryCheck)
#include "tst_EmployeeEntryCheck.moc"
