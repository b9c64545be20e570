// corvena-test: database
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "core/db/RecordSetModel.h"
#include "core/db/RecordWriter.h"
#include "core/db/ScratchQuery.h"
#include "core/db/TCache.h"
#include "core/staff/EmployeeLoginList.h"
#include "core/staff/EmployeeStore.h"
#include "core/staff/LoggedInUsers.h"
#include "gui/main/IconRow.h"
#include "gui/main/TopMenus.h"
#include "gui/staff/EmployeeScreen.h"
#include "gui/staff/LoginScreen.h"
#include "gui/staff/WorkTimeScreen.h"
#include "support/GuardedTestMain.h"
#include "support/Named.h"
#include "support/StationFixture.h"
#include "support/Waiters.h"

using namespace corvena;

namespace {

// Types as a user does; letters beyond ASCII go in the way an input method puts them.
void Type(QLineEdit* edit, const QString& text) {
    // Clears first so the typed text replaces whatever the edit held; the key clicks would
    // otherwise be added at the cursor.
    edit->clear();
    // Goes one QChar at a time, so every character reaches the edit on its own, as it would from a
    // keyboard or an input method.
    for (const QChar c : text) {
        // ASCII goes through QTest::keyClick, which takes a plain char and sends real key events.
        // Other letters go through insert(), because they have no such char.
        if (c.unicode() < 128) {
            QTest::keyClick(edit, c.toLatin1());
        } else {
            edit->insert(QString(c));
        }
    }
}

// Fills the login screen's user and password edits and clicks the login button. It checks nothing
// itself: callers read station.prompts, the menu buttons or the login list afterwards.
void LogIn(test::StationFixture& station, const QString& user, const QString& password) {
    LoginScreen* login = station.Window().Screens().Login();
    Type(test::Named<QLineEdit>(login, QStringLiteral("edLoginUserName")), user);
    Type(test::Named<QLineEdit>(login, QStringLiteral("edLoginPassword")), password);
    // A mouse click on the button, so it gets press and release events as from a user.
    QTest::mouseClick(test::Named<QPushButton>(login, QStringLiteral("btnLogin")), Qt::LeftButton);
}

// Finds the login-grid row whose column 1 equals fullName exactly, clicks that cell to select it,
// then types the password and clicks logout. The match is exact, so callers pass the trailing
// space the grid shows after a first name alone. It returns false when no row matches or the
// logout button stays hidden. It returns true once a logout was tried, even one refused for a
// wrong password.
bool LogOut(test::StationFixture& station, const QString& fullName, const QString& password) {
    LoginScreen* login = station.Window().Screens().Login();
    QTableView* grid = test::Named<QTableView>(login, QStringLiteral("EmployeeLoginGrid"));
    // Scans the grid's own model rather than the login list, so it sees exactly the rows on
    // screen.
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        if (grid->model()->index(row, 1).data().toString() == fullName) {
            const QRect cell = grid->visualRect(grid->model()->index(row, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            // The logout button shows only after a logged-in row is selected; while it is hidden,
            // typing the password would reach nothing.
            if (!test::Named<QPushButton>(login, QStringLiteral("btnLogout"))->isVisible()) {
                return false;
            }
            Type(test::Named<QLineEdit>(login, QStringLiteral("edLogoutPassword")), password);
            QTest::mouseClick(test::Named<QPushButton>(login, QStringLiteral("btnLogout")),
                              Qt::LeftButton);
            // True here means only that logout was pressed; waitersLogInAndOut gets true for a
            // wrong password too and then finds nobody logged out.
            return true;
        }
    }
    // No row carries fullName.
    return false;
}

// Fills the employee form and saves. percentage picks one of the two pay radio buttons, and salary
// is typed as text, so values like "lots" reach the screen's own checks. Fields it does not type,
// such as the city, keep whatever the form already holds.
void AddEmployee(test::StationFixture& station, const QString& first, const QString& last,
                 const QString& user, const QString& password, bool percentage,
                 const QString& salary) {
    EmployeeScreen* screen = station.Window().Screens().Employees();
    Type(test::Named<QLineEdit>(screen, QStringLiteral("edEmployeeFirstName")), first);
    Type(test::Named<QLineEdit>(screen, QStringLiteral("edEmployeeLastName")), last);
    Type(test::Named<QLineEdit>(screen, QStringLiteral("edEmployeeUsername")), user);
    Type(test::Named<QLineEdit>(screen, QStringLiteral("edEmployeePassword")), password);
    (percentage ? test::Named<QRadioButton>(screen, QStringLiteral("rbEmployeeProcenat"))
                : test::Named<QRadioButton>(screen, QStringLiteral("rbEmployeeFiks")))
        ->click();
    Type(test::Named<QLineEdit>(screen, QStringLiteral("edEmployeePlata")), salary);
    // A single save click; its result shows in labelError, in station.prompts or in the list.
    QTest::mouseClick(test::Named<QPushButton>(screen, QStringLiteral("btnEmployeeSave")),
                      Qt::LeftButton);
}

// Reads the pfirst_name column of the screen's list in row order, so comparisons see both the
// filter and the sort order.
QStringList ListedFirstNames(EmployeeScreen* screen) {
    QStringList names;
    for (int row = 0; row < screen->List()->rowCount(); ++row) {
        names << screen->List()->Value(row, QStringLiteral("pfirst_name")).toString();
    }
    return names;
}

// Clicks the centre of column 0 of `row` in the grid's viewport, which selects that row as a user
// click would and loads its record into the form.
void ClickRow(QTableView* grid, int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Position of firstName in the listed order, or -1 when absent. ClickRow uses it as a grid row, so
// the grid and List() must show rows in the same order.
int RowOf(EmployeeScreen* screen, const QString& firstName) {
    // indexOf returns qsizetype; QTableView rows are int.
    return static_cast<int>(ListedFirstNames(screen).indexOf(firstName));
}

// Reads the stored password for a username straight from the employees table through a bound :u
// parameter, bypassing the screens and the store.
QString StoredPassword(const Tbaze& baze, const QString& user) {
    return ScratchQuery(baze, QStringLiteral("SELECT password FROM employees WHERE username=:u"),
                        {{QStringLiteral(":u"), user}})
        .Scalar()
        .toString();
}

}  // namespace

// Each test builds its own StationFixture, so every test starts from a freshly prepared station
// and database.
class TestStaffScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // initTestCase runs once before all the tests, so the database requirement is checked for the
    // whole class.
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }

    // The administrator alone gets the employee button. The test adds a fixed-pay and a percentage
    // employee, reopens one, and then drives the filter and the sort.
    void administratorKeepsTheStaff() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        // Before anyone logs in, the employee menu button is hidden.
        QVERIFY(!test::Named<QToolButton>(&window, QStringLiteral("btnMenuEmployee"))->isVisible());
        LogIn(station, QStringLiteral("admin"), QStringLiteral("admin"));
        // The default admin/admin account logs in without a prompt on a fresh fixture.
        QVERIFY(station.prompts->errors.isEmpty());
        QVERIFY(test::Named<QToolButton>(&window, QStringLiteral("btnMenuEmployee"))->isVisible());
        QVERIFY(window.Menus()->isVisible());
        QCOMPARE(
            test::Named<QToolButton>(&window, QStringLiteral("btnMenuAdministration"))->toolTip(),
            station.Line(121));
        // The info label shows station.Line(141) followed by the administrator's name, padded with
        // spaces.
        QCOMPARE(test::Named<QLabel>(&window, QStringLiteral("LabelINFO"))->text(),
                 station.Line(141) + QStringLiteral(" Administrator "));

        // The menu click both shows the employee screen and makes it the window's current screen.
        QTest::mouseClick(test::Named<QToolButton>(&window, QStringLiteral("btnMenuEmployee")),
                          Qt::LeftButton);
        EmployeeScreen* screen = window.Screens().Employees();
        QVERIFY(screen->isVisible());
        QCOMPARE(window.CurrentScreen(), Screen::Employees);
        // A fixed-pay employee; after a successful save labelError shows station.Line(148).
        AddEmployee(station, QStringLiteral("Ana"), QStringLiteral("Zorić"), QStringLiteral("ana"),
                    QStringLiteral("pw-ana"), false, QStringLiteral("52000"));
        QCOMPARE(test::Named<QLabel>(&window, QStringLiteral("labelError"))->text(),
                 station.Line(148));
        // A percentage employee, with a fractional value.
        AddEmployee(station, QStringLiteral("Marko"), QStringLiteral("Babić"),
                    QStringLiteral("marko"), QStringLiteral("pw-marko"), true,
                    QStringLiteral("12.5"));
        // QVERIFY2 prints the collected error texts when the list is not empty.
        QVERIFY2(station.prompts->errors.isEmpty(), qPrintable(station.prompts->errors.join(',')));
        // In the default sort the two new employees follow the administrator in the order they
        // were added.
        QCOMPARE(ListedFirstNames(screen),
                 (QStringList{QStringLiteral("Administrator"), QStringLiteral("Ana"),
                              QStringLiteral("Marko")}));
        // Typed passwords are never stored as typed.
        QVERIFY(StoredPassword(*station.context->Baze(), QStringLiteral("ana"))
                    .startsWith(QStringLiteral("$argon2id$")));
        // Selecting the percentage employee loads the form back: the percentage radio is checked,
        // the salary reads "12.5", the password edit stays empty, and delete becomes visible.
        ClickRow(test::Named<QTableView>(screen, QStringLiteral("gridEmployeeList")),
                 RowOf(screen, QStringLiteral("Marko")));
        QVERIFY(
            test::Named<QRadioButton>(screen, QStringLiteral("rbEmployeeProcenat"))->isChecked());
        QCOMPARE(test::Named<QLineEdit>(screen, QStringLiteral("edEmployeePlata"))->text(),
                 QStringLiteral("12.5"));
        QVERIFY(
            test::Named<QLineEdit>(screen, QStringLiteral("edEmployeePassword"))->text().isEmpty());
        QVERIFY(test::Named<QPushButton>(screen, QStringLiteral("btnEmployeeDelete"))->isVisible());

        // The filter and the sort order, through the search timer.
        Type(test::Named<QLineEdit>(screen, QStringLiteral("edEmployeeFirstNameSort")),
             QStringLiteral("zor"));
        // QTRY_COMPARE polls because the filter is applied when the search timer fires, not on
        // each key. "zor" is found only in one last name, written there with a capital, so the
        // filter searches last names and ignores case.
        QTRY_COMPARE(ListedFirstNames(screen), QStringList{QStringLiteral("Ana")});
        // Clearing the filter first brings all three rows back before the sort changes.
        Type(test::Named<QLineEdit>(screen, QStringLiteral("edEmployeeFirstNameSort")), QString());
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // test emits activated(1) itself to reach the screen's handler.
        test::Named<QComboBox>(screen, QStringLiteral("cbEmployeeSortBy"))->setCurrentIndex(1);
        Q_EMIT test::Named<QComboBox>(screen, QStringLiteral("cbEmployeeSortBy"))->activated(1);
        // Sort choice 1 puts the percentage employee ahead of the fixed-pay one, unlike the
        // default order above.
        QTRY_COMPARE(ListedFirstNames(screen),
                     (QStringList{QStringLiteral("Administrator"), QStringLiteral("Marko"),
                                  QStringLiteral("Ana")}));
    }

    // Each row holds one pay input the screen refuses and the number of the station text it must
    // report.
    void savingRulesAreShownOnTheScreen_data() {
        QTest::addColumn<bool>("percentage");
        QTest::addColumn<QString>("salary");
        QTest::addColumn<int>("line");
        // A percentage of 100 is refused with text 147; a fixed salary of 0 and a non-number share
        // text 146.
        QTest::newRow("percentage of 100") << true << "100" << 147;
        QTest::newRow("fixed salary of 0") << false << "0" << 146;
        QTest::newRow("salary not a number") << false << "lots" << 146;
    }
    // A refused save shows exactly one error, adds no row (the administrator stays alone in the
    // list), and puts focus on the salary edit for correction.
    void savingRulesAreShownOnTheScreen() {
        QFETCH(bool, percentage);
        QFETCH(QString, salary);
        QFETCH(int, line);
        test::StationFixture station;
        LogIn(station, QStringLiteral("admin"), QStringLiteral("admin"));
        // OpenScreen reaches the employee screen without a menu click.
        station.Window().OpenScreen(Screen::Employees);
        AddEmployee(station, QStringLiteral("Iva"), QStringLiteral("Kos"), QStringLiteral("iva"),
                    QStringLiteral("pw"), percentage, salary);
        QCOMPARE(station.prompts->errors, QStringList{station.Line(line)});
        QCOMPARE(ListedFirstNames(station.Window().Screens().Employees()).size(), 1);
        QVERIFY(test::Named<QLineEdit>(station.Window().Screens().Employees(),
                                       QStringLiteral("edEmployeePlata"))
                    ->hasFocus());
    }

    // A wrong password, case-blind user names, a repeated login, and logouts with a wrong and a
    // right password, checked against the login list, the menu buttons and the open work_time
    // rows.
    void waitersLogInAndOut() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        EmployeeStore store(*station.context->Baze());
        // SaveWaiter writes the waiter straight to the database, bypassing the employee screen.
        test::SaveWaiter(*station.context->Baze(), QStringLiteral("Ana"), QStringLiteral("Zorić"),
                         QStringLiteral("ana"), QStringLiteral("pw-ana"));

        // A wrong password gives station.Line(140), leaves no current user and keeps the waiter's
        // bar button hidden.
        LogIn(station, QStringLiteral("ana"), QStringLiteral("wrong"));
        QCOMPARE(station.prompts->errors, QStringList{station.Line(140)});
        QVERIFY(!station.context->Users().CurrentUser().has_value());
        QVERIFY(!test::Named<QToolButton>(&window, QStringLiteral("btnMenuSank"))->isVisible());

        // "ADMIN" still logs the administrator in: the count of 2 below needs both the
        // administrator and the waiter.
        LogIn(station, QStringLiteral("ADMIN"), QStringLiteral("admin"));
        LogIn(station, QStringLiteral("ana"), QStringLiteral("pw-ana"));
        // A second login by the same waiter adds no login row and opens no second work_time row.
        LogIn(station, QStringLiteral("ana"), QStringLiteral("pw-ana"));  // twice: one row
        EmployeeLoginList& logins = station.context->Logins();
        QCOMPARE(logins.LoggedInCount(), 2);
        // With a waiter logged in after the administrator, the administration button's tip is
        // station.Line(200) instead of the station.Line(121) seen earlier.
        QCOMPARE(
            test::Named<QToolButton>(&window, QStringLiteral("btnMenuAdministration"))->toolTip(),
            station.Line(200));
        // Each logged-in person has one work_time row with no exit date yet.
        QCOMPARE(
            ScratchQuery(*station.context->Baze(),
                         QStringLiteral("SELECT count(*) FROM work_time WHERE date_exit IS NULL"))
                .Scalar()
                .toInt(),
            2);

        // Empties the prompts so the next compare sees only the logout's messages.
        station.prompts->Clear();
        // LogOut returns true because the button was pressed; the refusal shows as a fixed text,
        // not a station line, and both logins stay.
        QVERIFY(LogOut(station, QStringLiteral("Administrator "), QStringLiteral("nope")));
        QCOMPARE(station.prompts->errors, QStringList{QStringLiteral("Pogresan password")});
        QCOMPARE(logins.LoggedInCount(), 2);
        // The administrator's logout hides the employee button and the menus, shows the waiter's
        // bar and sales buttons, and leaves admin mode.
        QVERIFY(LogOut(station, QStringLiteral("Administrator "), QStringLiteral("admin")));
        QCOMPARE(logins.LoggedInCount(), 1);
        QVERIFY(!test::Named<QToolButton>(&window, QStringLiteral("btnMenuEmployee"))->isVisible());
        QVERIFY(!window.Menus()->isVisible());
        QVERIFY(test::Named<QToolButton>(&window, QStringLiteral("btnMenuSank"))->isVisible());
        QVERIFY(test::Named<QToolButton>(&window, QStringLiteral("btnMenuProdato"))->isVisible());
        QVERIFY(!station.context->Users().AdminMode());

        // A waiter's row is named by first and last name with one space between.
        QVERIFY(LogOut(station, QStringLiteral("Ana Zorić"), QStringLiteral("pw-ana")));
        // After the last logout the waiter buttons hide again, administration shows, and no
        // work_time row stays open.
        QCOMPARE(logins.LoggedInCount(), 0);
        QVERIFY(!test::Named<QToolButton>(&window, QStringLiteral("btnMenuSank"))->isVisible());
        QVERIFY(!test::Named<QToolButton>(&window, QStringLiteral("btnMenuProdato"))->isVisible());
        QVERIFY(test::Named<QToolButton>(&window, QStringLiteral("btnMenuAdministration"))
                    ->isVisible());
        QCOMPARE(
            ScratchQuery(*station.context->Baze(),
                         QStringLiteral("SELECT count(*) FROM work_time WHERE date_exit IS NULL"))
                .Scalar()
                .toInt(),
            0);
    }

    // A password stored as plain text still logs in, and that first login replaces it with an
    // argon2id hash.
    void clearTextPasswordIsProtectedAtFirstLogin() {
        test::StationFixture station;
        // Writes the plain text over the row with id 1, the row the later lookup by "admin" reads.
        ScratchQuery(*station.context->Baze(),
                     QStringLiteral("UPDATE employees SET password='old-secret' WHERE id=1"))
            .Exec();
        LogIn(station, QStringLiteral("admin"), QStringLiteral("old-secret"));
        QVERIFY(station.prompts->errors.isEmpty());
        const QString stored = StoredPassword(*station.context->Baze(), QStringLiteral("admin"));
        QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
        // The hash must not carry the old plain text inside it.
        QVERIFY(!stored.contains(QStringLiteral("old-secret")));
    }

    // Three delete refusals and one save refusal. The prompt answer is set to yes so that each
    // refusal comes from the screen's own rules, not from a "no".
    void deletionAndSavingRefusals() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        EmployeeStore store(*station.context->Baze());
        const Tbaze& baze = *station.context->Baze();
        // Two waiters who share a last name and a password; only the second one gets a bill.
        const int luka = test::SaveWaiter(baze, QStringLiteral("Luka"), QStringLiteral("Perić"),
                                          QStringLiteral("luka"), QStringLiteral("pw-luka"));
        const int mira = test::SaveWaiter(baze, QStringLiteral("Mira"), QStringLiteral("Perić"),
                                          QStringLiteral("mira"), QStringLiteral("pw-luka"));
        // A bill names an existing table (PostgreSQL holds it to that).
        const int table = RecordWriter(*station.context->Baze())
                              .Insert(QStringLiteral("stolovi"), QStringLiteral("table_id"),
                                      {{QStringLiteral("table_name"), QStringLiteral("T1")}});
        // A bill naming the second waiter, so that waiter is refused at delete time.
        RecordWriter(*station.context->Baze())
            .Insert(QStringLiteral("bill"), QStringLiteral("bill_id"),
                    {{QStringLiteral("f_emp_id"), mira},
                     {QStringLiteral("f_table_id"), table},
                     {QStringLiteral("date_enter"), QDateTime::currentDateTime()},
                     {QStringLiteral("suma"), 10.0}});
        // The first waiter logs in too, so that waiter is logged in while being edited.
        LogIn(station, QStringLiteral("admin"), QStringLiteral("admin"));
        LogIn(station, QStringLiteral("luka"), QStringLiteral("pw-luka"));
        window.OpenScreen(Screen::Employees);
        EmployeeScreen* screen = window.Screens().Employees();
        station.prompts->Clear();
        station.prompts->answer = true;

        // Deleting the administrator's row is refused with station.Line(196).
        ClickRow(test::Named<QTableView>(screen, QStringLiteral("gridEmployeeList")),
                 RowOf(screen, QStringLiteral("Administrator")));
        QTest::mouseClick(test::Named<QPushButton>(screen, QStringLiteral("btnEmployeeDelete")),
                          Qt::LeftButton);
        QCOMPARE(station.prompts->errors.takeLast(), station.Line(196));

        // EditedId confirms the click loaded the first waiter. Deleting a logged-in employee gives
        // station.Line(194), and saving one gives station.Line(195).
        ClickRow(test::Named<QTableView>(screen, QStringLiteral("gridEmployeeList")),
                 RowOf(screen, QStringLiteral("Luka")));
        QCOMPARE(screen->EditedId(), luka);
        QTest::mouseClick(test::Named<QPushButton>(screen, QStringLiteral("btnEmployeeDelete")),
                          Qt::LeftButton);
        QCOMPARE(station.prompts->errors.takeLast(), station.Line(194));
        QTest::mouseClick(test::Named<QPushButton>(screen, QStringLiteral("btnEmployeeSave")),
                          Qt::LeftButton);
        QCOMPARE(station.prompts->errors.takeLast(), station.Line(195));

        // The waiter with a bill: the delete reaches a confirmation, is refused as a critical
        // message with station.Line(185), and the list keeps all three rows.
        ClickRow(test::Named<QTableView>(screen, QStringLiteral("gridEmployeeList")),
                 RowOf(screen, QStringLiteral("Mira")));
        QCOMPARE(screen->EditedId(), mira);
        QTest::mouseClick(test::Named<QPushButton>(screen, QStringLiteral("btnEmployeeDelete")),
                          Qt::LeftButton);
        QCOMPARE(station.prompts->criticals, QStringList{station.Line(185)});
        QCOMPARE(ListedFirstNames(screen).size(), 3);
        // Of the three delete attempts, only the last reached a question; the other two stopped
        // before asking.
        QVERIFY(station.prompts->questions.size() == 1);  // asked once, refused after
    }

    // A save that conflicts with another station's change or deletion is refused, and the form is
    // reloaded with the stored record.
    void anotherStationsChangeIsShownAfterTheConflict() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        EmployeeStore store(*station.context->Baze());
        const int goran =
            test::SaveWaiter(*station.context->Baze(), QStringLiteral("Goran"),
                             QStringLiteral("Ilić"), QStringLiteral("goran"), QStringLiteral("pw"));
        LogIn(station, QStringLiteral("admin"), QStringLiteral("admin"));
        window.OpenScreen(Screen::Employees);
        EmployeeScreen* screen = window.Screens().Employees();
        ClickRow(test::Named<QTableView>(screen, QStringLiteral("gridEmployeeList")),
                 RowOf(screen, QStringLiteral("Goran")));

        // The other station renames him meanwhile.
        auto other = station.OtherStation();
        EmployeeStore otherStore(*other);
        TEmployee changed = *otherStore.LoadEmployee(goran);
        changed.SetCity(QStringLiteral("Niš"));
        changed.SetPassword(QString());
        otherStore.SaveEmployee(changed, 1);

        // The form still holds the record as it was loaded before the other station's save.
        Type(test::Named<QLineEdit>(screen, QStringLiteral("edEmployeeCity")),
             QStringLiteral("Subotica"));
        station.prompts->Clear();
        QTest::mouseClick(test::Named<QPushButton>(screen, QStringLiteral("btnEmployeeSave")),
                          Qt::LeftButton);
        // The save is refused with station.Line(255), and the city edit is reloaded with the other
        // station's value.
        QCOMPARE(station.prompts->errors, QStringList{station.Line(255)});
        QCOMPARE(test::Named<QLineEdit>(screen, QStringLiteral("edEmployeeCity"))->text(),
                 QStringLiteral("Niš"));  // the stored value
        // A second try from the reloaded form succeeds: no new error, and a fresh load reads the
        // new city.
        Type(test::Named<QLineEdit>(screen, QStringLiteral("edEmployeeCity")),
             QStringLiteral("Subotica"));
        QTest::mouseClick(test::Named<QPushButton>(screen, QStringLiteral("btnEmployeeSave")),
                          Qt::LeftButton);
        QCOMPARE(station.prompts->errors.size(), 1);
        QCOMPARE(store.LoadEmployee(goran)->City(), QStringLiteral("Subotica"));

        // Deleted meanwhile: line 254.
        ClickRow(test::Named<QTableView>(screen, QStringLiteral("gridEmployeeList")),
                 RowOf(screen, QStringLiteral("Goran")));
        // The other station deletes the row after it was selected here, so the save reports
        // station.Line(254).
        otherStore.DeleteEmployee(goran);
        QTest::mouseClick(test::Named<QPushButton>(screen, QStringLiteral("btnEmployeeSave")),
                          Qt::LeftButton);
        QCOMPARE(station.prompts->errors.last(), station.Line(254));
    }

    // One row per language file the station can start with.
    void loginListHasHeadingsAndNoEmptyRow_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "english.dat";
        QTest::newRow("Serbian") << "serbian.dat";
    }
    void loginListHasHeadingsAndNoEmptyRow() {
        QFETCH(QString, language);
        // The fixture is built without starting, so the language setting is in place before
        // Start() builds the screens.
        test::StationFixture station({}, false);
        station.SetUserValue(QStringLiteral("language"), language);
        station.Start();
        QTableView* grid = test::Named<QTableView>(station.Window().Screens().Login(),
                                                   QStringLiteral("EmployeeLoginGrid"));
        QAbstractItemModel* model = grid->model();
        // Texts for the headings of columns 1 to 3 in order; column 0 is not checked.
        const int lines[] = {93, 47, 8};
        for (int column = 1; column <= 3; ++column) {
            const QString heading = model->headerData(column, Qt::Horizontal).toString();
            QVERIFY(!heading.isEmpty());
            QCOMPARE(heading, station.Line(lines[column - 1]));
        }
        QCOMPARE(model->rowCount(), 0);  // nobody logged in: no row at all
        LogIn(station, QStringLiteral("admin"), QStringLiteral("admin"));
        QCOMPARE(model->rowCount(), 1);
        // A first name alone is shown followed by a space.
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("Administrator "));
        QVERIFY(LogOut(station, QStringLiteral("Administrator "), QStringLiteral("admin")));
        QCOMPARE(model->rowCount(), 0);
    }

    // Every password edit, on both screens, is masked with '#' while text() keeps the typed
    // characters. The six characters of "pw-ana" show as six hashes.
    void passwordEditsShowHashes() {
        test::StationFixture station;
        LoginScreen* login = station.Window().Screens().Login();
        EmployeeScreen* employees = station.Window().Screens().Employees();
        for (QLineEdit* edit :
             {test::Named<QLineEdit>(login, QStringLiteral("edLoginPassword")),
              test::Named<QLineEdit>(login, QStringLiteral("edLogoutPassword")),
              test::Named<QLineEdit>(employees, QStringLiteral("edEmployeePassword"))}) {
            // setText without logging in: the screens exist and can be checked as soon as the
            // station starts.
            edit->setText(QStringLiteral("pw-ana"));
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
            QCOMPARE(edit->displayText(), QStringLiteral("######"));
            QCOMPARE(edit->text(), QStringLiteral("pw-ana"));
        }
    }

    // After a save or a delete, the screen leaves the edited record: labelError reports the
    // result, LabelINFO returns to station.Line(120), delete hides, and the work-time screen's
    // employee box follows.
    void savingAndDeletingReturnToTheScreenTitle() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        LogIn(station, QStringLiteral("admin"), QStringLiteral("admin"));
        window.OpenScreen(Screen::Employees);
        EmployeeScreen* screen = window.Screens().Employees();
        AddEmployee(station, QStringLiteral("Ana"), QStringLiteral("Zorić"), QStringLiteral("ana"),
                    QStringLiteral("pw-ana"), false, QStringLiteral("52000"));
        // The caches were refreshed: the new employee is in the other screens' boxes.
        QVERIFY(test::Named<QComboBox>(window.Screens().WorkTime(),
                                       QStringLiteral("cbEmployeeWorkTime"))
                    ->findText(QStringLiteral("Ana Zorić")) >= 0);
        // Selecting a row makes LabelINFO begin with station.Line(150).
        ClickRow(test::Named<QTableView>(screen, QStringLiteral("gridEmployeeList")),
                 RowOf(screen, QStringLiteral("Ana")));
        QVERIFY(test::Named<QLabel>(&window, QStringLiteral("LabelINFO"))
                    ->text()
                    .startsWith(station.Line(150)));
        Type(test::Named<QLineEdit>(screen, QStringLiteral("edEmployeeCity")),
             QStringLiteral("Novi Sad"));
        QTest::mouseClick(test::Named<QPushButton>(screen, QStringLiteral("btnEmployeeSave")),
                          Qt::LeftButton);
        // Saving an existing employee gives the same station.Line(148) as adding one.
        QCOMPARE(test::Named<QLabel>(&window, QStringLiteral("labelError"))->text(),
                 station.Line(148));
        QCOMPARE(test::Named<QLabel>(&window, QStringLiteral("LabelINFO"))->text(),
                 station.Line(120));
        QVERIFY(
            !test::Named<QPushButton>(screen, QStringLiteral("btnEmployeeDelete"))->isVisible());

        ClickRow(test::Named<QTableView>(screen, QStringLiteral("gridEmployeeList")),
                 RowOf(screen, QStringLiteral("Ana")));
        QVERIFY(test::Named<QLabel>(&window, QStringLiteral("LabelINFO"))
                    ->text()
                    .startsWith(station.Line(150)));
        // A yes to the confirmation lets the delete go ahead: labelError shows station.Line(149),
        // and the work-time box drops the name.
        station.prompts->answer = true;
        QTest::mouseClick(test::Named<QPushButton>(screen, QStringLiteral("btnEmployeeDelete")),
                          Qt::LeftButton);
        QCOMPARE(test::Named<QLabel>(&window, QStringLiteral("labelError"))->text(),
                 station.Line(149));
        QCOMPARE(test::Named<QLabel>(&window, QStringLiteral("LabelINFO"))->text(),
                 station.Line(120));
        QCOMPARE(test::Named<QComboBox>(window.Screens().WorkTime(),
                                        QStringLiteral("cbEmployeeWorkTime"))
                     ->findText(QStringLiteral("Ana Zorić")),
                 -1);
    }

    // Both locales write day.month.year with the full year and seconds; the Serbian form keeps a
    // dot after the year.
    void workTimeShowsSecondsAndTheWholeYear_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Serbian") << QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia)
                                 << "14.12.2026. 16:29:05";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                                << "14.12.2026 16:29:05";
    }
    // GeneralDateTime formats with the given locale's pattern; a null QDateTime gives an empty
    // string.
    void workTimeShowsSecondsAndTheWholeYear() {
        QFETCH(QLocale, locale);
        QFETCH(QString, shown);
        const QDateTime moment(QDate(2026, 12, 14), QTime(16, 29, 5));
        QCOMPARE(WorkTimeScreen::GeneralDateTime(moment, locale), shown);
        QCOMPARE(WorkTimeScreen::GeneralDateTime(QDateTime(), locale), QString());
    }

    void workTimeIsListedAndDeletedAroundOpenRows() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        auto other = station.OtherStation();
        // Another station's employee, logged in over there: an open row of its own.
        const int remoteId =
            test::SaveWaiter(*other, QStringLiteral("Remote"), QStringLiteral("Waiter"),
                             QStringLiteral("remote"), QStringLiteral("pw"));
        // An open work_time row, written through the other station and dated a minute ago, for a
        // waiter this station never logged in.
        ScratchQuery(*other,
                     QStringLiteral("INSERT INTO work_time (f_emp_id, date_enter) "
                                    "VALUES (:e, :d)"),
                     {{QStringLiteral(":e"), remoteId},
                      {QStringLiteral(":d"), QDateTime::currentDateTime().addSecs(-60)}})
            .Exec();

        LogIn(station, QStringLiteral("admin"), QStringLiteral("admin"));
        // The work-time list shows both open rows: the other station's and the administrator's
        // own.
        QTest::mouseClick(test::Named<QToolButton>(&window, QStringLiteral("btnMenuWorkTime")),
                          Qt::LeftButton);
        WorkTimeScreen* screen = window.Screens().WorkTime();
        QVERIFY(screen->isVisible());
        QCOMPARE(screen->List()->rowCount(), 2);
        // The other station's new employee reached this station's selection box.
        QVERIFY(test::Named<QComboBox>(screen, QStringLiteral("cbEmployeeWorkTime"))
                    ->findText(QStringLiteral("Remote Waiter")) >= 0);

        // Delete-all with yes answered removes the other station's open row and keeps this
        // station's.
        station.prompts->answer = true;
        QTest::mouseClick(test::Named<QPushButton>(screen, QStringLiteral("btnWorkTimeDeletAll")),
                          Qt::LeftButton);
        QCOMPARE(screen->List()->rowCount(), 1);  // this station's open row is spared
        QCOMPARE(screen->List()->Value(0, QStringLiteral("pname")).toString(),
                 QStringLiteral("Administrator "));

        // Closing the station closes its open rows.
        window.close();
        // Closing the main window closes the administrator's open row, so no open row is left in
        // the shared database.
        QCOMPARE(ScratchQuery(*other, QStringLiteral(
                                          "SELECT count(*) FROM work_time WHERE date_exit IS NULL"))
                     .Scalar()
                     .toInt(),
                 0);
    }
};

// Starts the test run for this class through the project's guarded main.
CORVENA_GUARDED_TEST_MAIN(TestStaffScreens)
#include "tst_StaffScreens.moc"
