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
#include "support/StationFixture.h"
#include "support/Waiters.h"

using namespace corvena;

namespace {

// Types as a user does; letters beyond ASCII go in the way an input method puts them.
void Type(QLineEdit* edit, const QString& text) {
    edit->clear();
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(edit, c.toLatin1());
        } else {
            edit->insert(QString(c));
        }
    }
}

void LogIn(test::StationFixture& station, const QString& user, const QString& password) {
    LoginScreen* login = station.Window().loginScreen;
    Type(login->edLoginUserName, user);
    Type(login->edLoginPassword, password);
    QTest::mouseClick(login->btnLogin, Qt::LeftButton);
}

bool LogOut(test::StationFixture& station, const QString& fullName, const QString& password) {
    LoginScreen* login = station.Window().loginScreen;
    QTableView* grid = login->EmployeeLoginGrid;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        if (grid->model()->index(row, 1).data().toString() == fullName) {
            const QRect cell = grid->visualRect(grid->model()->index(row, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            if (!login->btnLogout->isVisible()) {
                return false;
            }
            Type(login->edLogoutPassword, password);
            QTest::mouseClick(login->btnLogout, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

void AddEmployee(test::StationFixture& station, const QString& first, const QString& last,
                 const QString& user, const QString& password, bool percentage,
                 const QString& salary) {
    EmployeeScreen* screen = station.Window().employeeScreen;
    Type(screen->edEmployeeFirstName, first);
    Type(screen->edEmployeeLastName, last);
    Type(screen->edEmployeeUsername, user);
    Type(screen->edEmployeePassword, password);
    (percentage ? screen->rbEmployeeProcenat : screen->rbEmployeeFiks)->click();
    Type(screen->edEmployeePlata, salary);
    QTest::mouseClick(screen->btnEmployeeSave, Qt::LeftButton);
}

QStringList ListedFirstNames(EmployeeScreen* screen) {
    QStringList names;
    for (int row = 0; row < screen->List()->rowCount(); ++row) {
        names << screen->List()->Value(row, QStringLiteral("pfirst_name")).toString();
    }
    return names;
}

void ClickRow(QTableView* grid, int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

int RowOf(EmployeeScreen* screen, const QString& firstName) {
    return static_cast<int>(ListedFirstNames(screen).indexOf(firstName));
}

QString StoredPassword(const Tbaze& baze, const QString& user) {
    return ScratchQuery(baze, QStringLiteral("SELECT password FROM employees WHERE username=:u"),
                        {{QStringLiteral(":u"), user}})
        .Scalar()
        .toString();
}

}  // namespace

class TestStaffScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }

    void administratorKeepsTheStaff() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        QVERIFY(!window.icons->btnMenuEmployee->isVisible());
        LogIn(station, QStringLiteral("admin"), QStringLiteral("admin"));
        QVERIFY(station.prompts->errors.isEmpty());
        QVERIFY(window.icons->btnMenuEmployee->isVisible());
        QVERIFY(window.topMenus->isVisible());
        QCOMPARE(window.icons->btnMenuAdministration->toolTip(), station.Line(121));
        QCOMPARE(window.LabelINFO->text(), station.Line(141) + QStringLiteral(" Administrator "));

        QTest::mouseClick(window.icons->btnMenuEmployee, Qt::LeftButton);
        EmployeeScreen* screen = window.employeeScreen;
        QVERIFY(screen->isVisible());
        QCOMPARE(window.screenType, 2);
        AddEmployee(station, QStringLiteral("Ana"), QStringLiteral("Zorić"), QStringLiteral("ana"),
                    QStringLiteral("pw-ana"), false, QStringLiteral("52000"));
        QCOMPARE(window.labelError->text(), station.Line(148));
        AddEmployee(station, QStringLiteral("Marko"), QStringLiteral("Babić"),
                    QStringLiteral("marko"), QStringLiteral("pw-marko"), true,
                    QStringLiteral("12.5"));
        QVERIFY2(station.prompts->errors.isEmpty(), qPrintable(station.prompts->errors.join(',')));
        QCOMPARE(ListedFirstNames(screen),
                 (QStringList{QStringLiteral("Administrator"), QStringLiteral("Ana"),
                              QStringLiteral("Marko")}));
        // Typed passwords are never stored as typed.
        QVERIFY(StoredPassword(*station.context->Baze(), QStringLiteral("ana"))
                    .startsWith(QStringLiteral("$argon2id$")));
        ClickRow(screen->gridEmployeeList, RowOf(screen, QStringLiteral("Marko")));
        QVERIFY(screen->rbEmployeeProcenat->isChecked());
        QCOMPARE(screen->edEmployeePlata->text(), QStringLiteral("12.5"));
        QVERIFY(screen->edEmployeePassword->text().isEmpty());
        QVERIFY(screen->btnEmployeeDelete->isVisible());

        // The filter and the sort order, through the search timer.
        Type(screen->edEmployeeFirstNameSort, QStringLiteral("zor"));
        QTRY_COMPARE(ListedFirstNames(screen), QStringList{QStringLiteral("Ana")});
        Type(screen->edEmployeeFirstNameSort, QString());
        screen->cbEmployeeSortBy->setCurrentIndex(1);
        Q_EMIT screen->cbEmployeeSortBy->activated(1);
        QTRY_COMPARE(ListedFirstNames(screen),
                     (QStringList{QStringLiteral("Administrator"), QStringLiteral("Marko"),
                                  QStringLiteral("Ana")}));
    }

    void savingRulesAreShownOnTheScreen_data() {
        QTest::addColumn<bool>("percentage");
        QTest::addColumn<QString>("salary");
        QTest::addColumn<int>("line");
        QTest::newRow("percentage of 100") << true << "100" << 147;
        QTest::newRow("fixed salary of 0") << false << "0" << 146;
        QTest::newRow("salary not a number") << false << "lots" << 146;
    }
    void savingRulesAreShownOnTheScreen() {
        QFETCH(bool, percentage);
        QFETCH(QString, salary);
        QFETCH(int, line);
        test::StationFixture station;
        LogIn(station, QStringLiteral("admin"), QStringLiteral("admin"));
        station.Window().OpenScreen(2);
        AddEmployee(station, QStringLiteral("Iva"), QStringLiteral("Kos"), QStringLiteral("iva"),
                    QStringLiteral("pw"), percentage, salary);
        QCOMPARE(station.prompts->errors, QStringList{station.Line(line)});
        QCOMPARE(ListedFirstNames(station.Window().employeeScreen).size(), 1);
        QVERIFY(station.Window().employeeScreen->edEmployeePlata->hasFocus());
    }

    void waitersLogInAndOut() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        EmployeeStore store(*station.context->Baze());
        test::SaveWaiter(*station.context->Baze(), QStringLiteral("Ana"), QStringLiteral("Zorić"),
                         QStringLiteral("ana"), QStringLiteral("pw-ana"));

        LogIn(station, QStringLiteral("ana"), QStringLiteral("wrong"));
        QCOMPARE(station.prompts->errors, QStringList{station.Line(140)});
        QVERIFY(!station.context->Users().CurrentUser().has_value());
        QVERIFY(!window.icons->btnMenuSank->isVisible());

        LogIn(station, QStringLiteral("ADMIN"), QStringLiteral("admin"));
        LogIn(station, QStringLiteral("ana"), QStringLiteral("pw-ana"));
        LogIn(station, QStringLiteral("ana"), QStringLiteral("pw-ana"));  // twice: one row
        EmployeeLoginList& logins = station.context->Logins();
        QCOMPARE(logins.LoggedInCount(), 2);
        QCOMPARE(window.icons->btnMenuAdministration->toolTip(), station.Line(200));
        QCOMPARE(
            ScratchQuery(*station.context->Baze(),
                         QStringLiteral("SELECT count(*) FROM work_time WHERE date_exit IS NULL"))
                .Scalar()
                .toInt(),
            2);

        station.prompts->Clear();
        QVERIFY(LogOut(station, QStringLiteral("Administrator "), QStringLiteral("nope")));
        QCOMPARE(station.prompts->errors, QStringList{QStringLiteral("Pogresan password")});
        QCOMPARE(logins.LoggedInCount(), 2);
        QVERIFY(LogOut(station, QStringLiteral("Administrator "), QStringLiteral("admin")));
        QCOMPARE(logins.LoggedInCount(), 1);
        QVERIFY(!window.icons->btnMenuEmployee->isVisible());
        QVERIFY(!window.topMenus->isVisible());
        QVERIFY(window.icons->btnMenuSank->isVisible());
        QVERIFY(window.icons->btnMenuProdato->isVisible());
        QVERIFY(!station.context->Users().AdminMode());

        QVERIFY(LogOut(station, QStringLiteral("Ana Zorić"), QStringLiteral("pw-ana")));
        QCOMPARE(logins.LoggedInCount(), 0);
        QVERIFY(!window.icons->btnMenuSank->isVisible());
        QVERIFY(!window.icons->btnMenuProdato->isVisible());
        QVERIFY(window.icons->btnMenuAdministration->isVisible());
        QCOMPARE(
            ScratchQuery(*station.context->Baze(),
                         QStringLiteral("SELECT count(*) FROM work_time WHERE date_exit IS NULL"))
                .Scalar()
                .toInt(),
            0);
    }

    void clearTextPasswordIsProtectedAtFirstLogin() {
        test::StationFixture station;
        ScratchQuery(*station.context->Baze(),
                     QStringLiteral("UPDATE employees SET password='old-secret' WHERE id=1"))
            .Exec();
        LogIn(station, QStringLiteral("admin"), QStringLiteral("old-secret"));
        QVERIFY(station.prompts->errors.isEmpty());
        const QString stored = StoredPassword(*station.context->Baze(), QStringLiteral("admin"));
        QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!stored.contains(QStringLiteral("old-secret")));
    }

    void deletionAndSavingRefusals() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        EmployeeStore store(*station.context->Baze());
        const Tbaze& baze = *station.context->Baze();
        const int luka = test::SaveWaiter(baze, QStringLiteral("Luka"), QStringLiteral("Perić"),
                                          QStringLiteral("luka"), QStringLiteral("pw-luka"));
        const int mira = test::SaveWaiter(baze, QStringLiteral("Mira"), QStringLiteral("Perić"),
                                          QStringLiteral("mira"), QStringLiteral("pw-luka"));
        RecordWriter(*station.context->Baze())
            .Insert(QStringLiteral("bill"), QStringLiteral("bill_id"),
                    {{QStringLiteral("f_emp_id"), mira},
                     {QStringLiteral("f_table_id"), 1},
                     {QStringLiteral("date_enter"), QDateTime::currentDateTime()},
                     {QStringLiteral("suma"), 10.0}});
        LogIn(station, QStringLiteral("admin"), QStringLiteral("admin"));
        LogIn(station, QStringLiteral("luka"), QStringLiteral("pw-luka"));
        window.OpenScreen(2);
        EmployeeScreen* screen = window.employeeScreen;
        station.prompts->Clear();
        station.prompts->answer = true;

        ClickRow(screen->gridEmployeeList, RowOf(screen, QStringLiteral("Administrator")));
        QTest::mouseClick(screen->btnEmployeeDelete, Qt::LeftButton);
        QCOMPARE(station.prompts->errors.takeLast(), station.Line(196));

        ClickRow(screen->gridEmployeeList, RowOf(screen, QStringLiteral("Luka")));
        QCOMPARE(screen->EditedId(), luka);
        QTest::mouseClick(screen->btnEmployeeDelete, Qt::LeftButton);
        QCOMPARE(station.prompts->errors.takeLast(), station.Line(194));
        QTest::mouseClick(screen->btnEmployeeSave, Qt::LeftButton);
        QCOMPARE(station.prompts->errors.takeLast(), station.Line(195));

        ClickRow(screen->gridEmployeeList, RowOf(screen, QStringLiteral("Mira")));
        QCOMPARE(screen->EditedId(), mira);
        QTest::mouseClick(screen->btnEmployeeDelete, Qt::LeftButton);
        QCOMPARE(station.prompts->criticals, QStringList{station.Line(185)});
        QCOMPARE(ListedFirstNames(screen).size(), 3);
        QVERIFY(station.prompts->questions.size() == 1);  // asked once, refused after
    }

    void anotherStationsChangeIsShownAfterTheConflict() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        EmployeeStore store(*station.context->Baze());
        const int goran =
            test::SaveWaiter(*station.context->Baze(), QStringLiteral("Goran"),
                             QStringLiteral("Ilić"), QStringLiteral("goran"), QStringLiteral("pw"));
        LogIn(station, QStringLiteral("admin"), QStringLiteral("admin"));
        window.OpenScreen(2);
        EmployeeScreen* screen = window.employeeScreen;
        ClickRow(screen->gridEmployeeList, RowOf(screen, QStringLiteral("Goran")));

        // The other station renames him meanwhile.
        auto other = station.OtherStation();
        EmployeeStore otherStore(*other);
        TEmployee changed = *otherStore.LoadEmployee(goran);
        changed.SetCity(QStringLiteral("Niš"));
        changed.SetPassword(QString());
        otherStore.SaveEmployee(changed, 1);

        Type(screen->edEmployeeCity, QStringLiteral("Subotica"));
        station.prompts->Clear();
        QTest::mouseClick(screen->btnEmployeeSave, Qt::LeftButton);
        QCOMPARE(station.prompts->errors, QStringList{station.Line(255)});
        QCOMPARE(screen->edEmployeeCity->text(), QStringLiteral("Niš"));  // the stored value
        Type(screen->edEmployeeCity, QStringLiteral("Subotica"));
        QTest::mouseClick(screen->btnEmployeeSave, Qt::LeftButton);
        QCOMPARE(station.prompts->errors.size(), 1);
        QCOMPARE(store.LoadEmployee(goran)->City(), QStringLiteral("Subotica"));

        // Deleted meanwhile: line 254.
        ClickRow(screen->gridEmployeeList, RowOf(screen, QStringLiteral("Goran")));
        otherStore.DeleteEmployee(goran);
        QTest::mouseClick(screen->btnEmployeeSave, Qt::LeftButton);
        QCOMPARE(station.prompts->errors.last(), station.Line(254));
    }

    void loginListHasHeadingsAndNoEmptyRow_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "english.dat";
        QTest::newRow("Serbian") << "serbian.dat";
    }
    void loginListHasHeadingsAndNoEmptyRow() {
        QFETCH(QString, language);
        test::StationFixture station({}, false);
        station.SetUserValue(QStringLiteral("language"), language);
        station.Start();
        QTableView* grid = station.Window().loginScreen->EmployeeLoginGrid;
        QAbstractItemModel* model = grid->model();
        const int lines[] = {93, 47, 8};
        for (int column = 1; column <= 3; ++column) {
            const QString heading = model->headerData(column, Qt::Horizontal).toString();
            QVERIFY(!heading.isEmpty());
            QCOMPARE(heading, station.Line(lines[column - 1]));
        }
        QCOMPARE(model->rowCount(), 0);  // nobody logged in: no row at all
        LogIn(station, QStringLiteral("admin"), QStringLiteral("admin"));
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("Administrator "));
        QVERIFY(LogOut(station, QStringLiteral("Administrator "), QStringLiteral("admin")));
        QCOMPARE(model->rowCount(), 0);
    }

    void passwordEditsShowHashes() {
        test::StationFixture station;
        LoginScreen* login = station.Window().loginScreen;
        EmployeeScreen* employees = station.Window().employeeScreen;
        for (QLineEdit* edit :
             {login->edLoginPassword, login->edLogoutPassword, employees->edEmployeePassword}) {
            edit->setText(QStringLiteral("pw-ana"));
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
            QCOMPARE(edit->displayText(), QStringLiteral("######"));
            QCOMPARE(edit->text(), QStringLiteral("pw-ana"));
        }
    }

    void savingAndDeletingReturnToTheScreenTitle() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        LogIn(station, QStringLiteral("admin"), QStringLiteral("admin"));
        window.OpenScreen(2);
        EmployeeScreen* screen = window.employeeScreen;
        AddEmployee(station, QStringLiteral("Ana"), QStringLiteral("Zorić"), QStringLiteral("ana"),
                    QStringLiteral("pw-ana"), false, QStringLiteral("52000"));
        // The caches were refreshed: the new employee is in the other screens' boxes.
        QVERIFY(window.workTimeScreen->cbEmployeeWorkTime->findText(QStringLiteral("Ana Zorić")) >=
                0);
        ClickRow(screen->gridEmployeeList, RowOf(screen, QStringLiteral("Ana")));
        QVERIFY(window.LabelINFO->text().startsWith(station.Line(150)));
        Type(screen->edEmployeeCity, QStringLiteral("Novi Sad"));
        QTest::mouseClick(screen->btnEmployeeSave, Qt::LeftButton);
        QCOMPARE(window.labelError->text(), station.Line(148));
        QCOMPARE(window.LabelINFO->text(), station.Line(120));
        QVERIFY(!screen->btnEmployeeDelete->isVisible());

        ClickRow(screen->gridEmployeeList, RowOf(screen, QStringLiteral("Ana")));
        QVERIFY(window.LabelINFO->text().startsWith(station.Line(150)));
        station.prompts->answer = true;
        QTest::mouseClick(screen->btnEmployeeDelete, Qt::LeftButton);
        QCOMPARE(window.labelError->text(), station.Line(149));
        QCOMPARE(window.LabelINFO->text(), station.Line(120));
        QCOMPARE(window.workTimeScreen->cbEmployeeWorkTime->findText(QStringLiteral("Ana Zorić")),
                 -1);
    }

    void workTimeShowsSecondsAndTheWholeYear_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Serbian") << QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia)
                                 << "14.12.2026. 16:29:05";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                                << "14.12.2026 16:29:05";
    }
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
        ScratchQuery(*other,
                     QStringLiteral("INSERT INTO work_time (f_emp_id, date_enter) "
                                    "VALUES (:e, :d)"),
                     {{QStringLiteral(":e"), remoteId},
                      {QStringLiteral(":d"), QDateTime::currentDateTime().addSecs(-60)}})
            .Exec();

        LogIn(station, QStringLiteral("admin"), QStringLiteral("admin"));
        QTest::mouseClick(window.icons->btnMenuWorkTime, Qt::LeftButton);
        WorkTimeScreen* screen = window.workTimeScreen;
        QVERIFY(screen->isVisible());
        QCOMPARE(screen->List()->rowCount(), 2);
        // The other station's new employee reached this station's selection box.
        QVERIFY(screen->cbEmployeeWorkTime->findText(QStringLiteral("Remote Waiter")) >= 0);

        station.prompts->answer = true;
        QTest::mouseClick(screen->btnWorkTimeDeletAll, Qt::LeftButton);
        QCOMPARE(screen->List()->rowCount(), 1);  // this station's open row is spared
        QCOMPARE(screen->List()->Value(0, QStringLiteral("pname")).toString(),
                 QStringLiteral("Administrator "));

        // Closing the station closes its open rows.
        window.close();
        QCOMPARE(ScratchQuery(*other, QStringLiteral(
                                          "SELECT count(*) FROM work_time WHERE date_exit IS NULL"))
                     .Scalar()
                     .toInt(),
                 0);
    }
};

QTEST_MAIN(TestStaffScreens)
#include "tst_StaffScreens.moc"
