// corvena-test: database
// corvena-test: gui
// Two stations and a log server on loopback: what the waiters do at each station reaches
// the log as the server's entries, in order per station, with the user of the moment.
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "core/logserver/LogServerThread.h"
#include "gui/bar/BarScreen.h"
#include "gui/bar/TGroupButton.h"
#include "gui/bar/TKonobarButton.h"
#include "gui/bar/TMenuItemButton.h"
#include "gui/bar/TTableButton.h"
#include "gui/staff/LoginScreen.h"
#include "support/BarFixture.h"
#include "support/GuardedTestMain.h"
#include "support/Named.h"
#include "support/StationFixture.h"
#include "support/Waiters.h"

using namespace corvena;
using test::Named;

namespace {

// QTest::mouseClick with no position presses and releases the left button at the centre of the
// widget, which is enough to fire a button's clicked signal.
void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// The init file of a station in network mode with the activity log on, whose database
// is the one in its own folder.
QByteArray InitFile(const QString& station, const QString& databaseFolder, quint16 port,
                    bool activityLog) {
    // QString::arg fills the lowest-numbered placeholder still left, so the chain fills %1 and %2,
    // then %3, then %4; for ("Bar1", folder, 5000, true) the text holds name=Bar1,
    // folder=<folder>, port=5000 and log=enabled, always on host 127.0.0.1.
    return QStringLiteral(
               "name=%1\nformat=#,##0.00\nnet=enabled\nfolder=%2\nhost=127.0.0.1\n"
               "port=%3\nprint=\nlog=%4\nstock=enabled\n")
        .arg(station, databaseFolder)
        .arg(port)
        .arg(activityLog ? QStringLiteral("enabled") : QStringLiteral("disabled"))
        .toUtf8();
}

// One station with a waiter, a table and a menu item, sending to `port`.
struct Station {
    // The seed rows and the init file are put in place before fixture.Start(), so the started
    // station reads this data and this configuration.
    Station(const QString& name, quint16 port, bool activityLog = true) : fixture({}, false) {
        const Tbaze& baze = *fixture.context->Baze();
        const int drinks = test::AddCategory(baze, QStringLiteral("Drinks"));
        // Priced 250, which is the amount the log reports as "Order saved: Ana Zoric, T1, 250" for
        // a single Beer.
        test::AddMenuItem(baze, QStringLiteral("Beer"), 250, drinks);
        test::AddTable(baze, QStringLiteral("T1"));
        // The login name and password are "ana" and "pw-ana"; the log shows the login name as the
        // user and "Ana Zoric" in order messages.
        test::SaveWaiter(baze, QStringLiteral("Ana"), QStringLiteral("Zoric"),
                         QStringLiteral("ana"), QStringLiteral("pw-ana"));
        fixture.folder.Write(
            QStringLiteral("initFile.vl"),
            InitFile(name, fixture.context->Folders().database, port, activityLog));
        fixture.Start();
        fixture.prompts->password = QStringLiteral("pw-ana");  // a payment may ask for it
        fixture.prompts->answer = false;                       // no grand-total bill
    }
    LoginScreen* Login() { return fixture.Window().Screens().Login(); }
    // Fills both fields and calls Login() directly rather than clicking a button, so a wrong
    // password leaves the fields set and just fails that login.
    void LogIn(const QString& user, const QString& password) {
        Named<QLineEdit>(Login(), QStringLiteral("edLoginUserName"))->setText(user);
        Named<QLineEdit>(Login(), QStringLiteral("edLoginPassword"))->setText(password);
        Login()->Login();
    }
    // Opens the bar screen, picks table T1 and the group, adds Beer, picks the waiter and saves
    // the order, then selects the first order listed for the table and pays it. This is one "Order
    // saved" and one "Order paid" event per call.
    void SaveAndPayAnOrder() {
        Click(Named<QToolButton>(&fixture.Window(), QStringLiteral("btnMenuSank")));
        BarScreen* bar = fixture.Window().Screens().Bar();
        Click(Named<TTableButton>(bar, QStringLiteral("table1")));
        Click(Named<TGroupButton>(bar, QStringLiteral("group1")));
        // findChildren returns every menu item button on the screen, hidden ones included, so only
        // a visible Beer button is clicked.
        for (TMenuItemButton* item : bar->findChildren<TMenuItemButton*>()) {
            if (item->itemName == QLatin1String("Beer") && item->isVisible()) {
                Click(item);
            }
        }
        Click(Named<TKonobarButton>(bar, QStringLiteral("konobar1")));
        Click(Named<QToolButton>(bar, QStringLiteral("btnSankSnimi")));
        auto* grid = Named<QTableView>(bar, QStringLiteral("gridSpisakTuraZaSto"));
        // A view takes mouse input through its viewport, so the click goes to the viewport at the
        // centre of cell (0, 1). That selects the first listed order for the pay button.
        const QRect cell = grid->visualRect(grid->model()->index(0, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        Click(Named<QToolButton>(bar, QStringLiteral("btnSankNaplatiTuru")));
    }
    // Picks the first entry of the logout list and confirms it with the password.
    void LogOut(const QString& password) {
        Login()->ChooseForLogout(0);
        Named<QLineEdit>(Login(), QStringLiteral("edLogoutPassword"))->setText(password);
        Login()->Logout();
    }

    test::StationFixture fixture;
};

struct Log {
    // ServerLimits{} and an empty second argument give a server with default settings. The test
    // reads the bound port back with Port() instead of fixing one.
    explicit Log(quint16 port = 0) : server(ServerLimits{}, {}) {
        // With receiver as the context object, Qt runs the lambda in receiver's thread, so texts
        // is only appended from the test thread even when the server signals from elsewhere.
        QObject::connect(&server.Server(), &LogServer::Entries, &receiver,
                         [this](const LogEntries& batch) {
                             for (const LogEntry& entry : batch) {
                                 texts << entry.text;
                             }
                         });
        // An empty error string is what the tests check for as a successful listen.
        error = server.Listen(QHostAddress::LocalHost, port);
    }
    // The entries of one station, in order.
    QStringList Of(const QString& station) const {
        QStringList mine;
        for (const QString& text : texts) {
            // The trailing space keeps "Bar1" from matching entries of a station such as "Bar10".
            // The prefix is cut off, so "Bar1 connected" comes back as "connected".
            if (text.startsWith(station + QLatin1Char(' '))) {
                mine << text.mid(station.size() + 1);
            }
        }
        return mine;
    }
    LogServerThread server;
    QObject receiver;
    QStringList texts;
    QString error;
};

// Each event is expected as four entries of its own, from connected to disconnected, carrying the
// user and the message in between.
QStringList Report(const QString& user, const QString& message) {
    return {QStringLiteral("connected"), QStringLiteral("--> User:") + user,
            QStringLiteral("--> Message:") + message, QStringLiteral("disconnected")};
}

}  // namespace

class TestActivityLogStations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }

    void twoStationsReportTheirEvening() {
        Log log;
        QVERIFY(log.error.isEmpty());
        // Both stations send to the same server port.
        const quint16 port = log.server.Port();
        Station first(QStringLiteral("Bar1"), port);
        Station second(QStringLiteral("Bar2"), port);
        first.LogIn(QStringLiteral("ana"), QStringLiteral("pw-ana"));
        second.LogIn(QStringLiteral("ana"), QStringLiteral("pw-ana"));
        first.SaveAndPayAnOrder();
        second.SaveAndPayAnOrder();
        // A failed login leaves no current user: the logout goes as NOT LOGGED though
        // Ana is still logged in.
        first.LogIn(QStringLiteral("ana"), QStringLiteral("wrong"));
        first.LogOut(QStringLiteral("pw-ana"));
        second.LogOut(QStringLiteral("pw-ana"));
        // Four events per station make 16 entries each; Bar1's logout carries NOT LOGGED because
        // of the failed login before it.
        const QStringList firstExpected =
            Report("ana", "Login: ana") + Report("ana", "Order saved: Ana Zoric, T1, 250") +
            Report("ana", "Order paid: Ana Zoric, 1") + Report("NOT LOGGED", "Logout: ana");
        const QStringList secondExpected =
            Report("ana", "Login: ana") + Report("ana", "Order saved: Ana Zoric, T1, 250") +
            Report("ana", "Order paid: Ana Zoric, 1") + Report("ana", "Logout: ana");
        // Waiting for the counts first, for up to 20 s each, lets every entry arrive before the
        // exact comparison of contents below.
        QTRY_COMPARE_WITH_TIMEOUT(log.Of(QStringLiteral("Bar1")).size(), firstExpected.size(),
                                  20000);
        QTRY_COMPARE_WITH_TIMEOUT(log.Of(QStringLiteral("Bar2")).size(), secondExpected.size(),
                                  20000);
        QCOMPARE(log.Of(QStringLiteral("Bar1")), firstExpected);
        QCOMPARE(log.Of(QStringLiteral("Bar2")), secondExpected);
        // The whole log holds exactly eight entries with empty text; Of never returns them, since
        // they carry no station prefix.
        QCOMPARE(log.texts.count(QString()), 8);
        // Prompts may hold other messages; only those starting with "ERROR:" fail the test.
        for (Station* station : {&first, &second}) {
            for (const QString& error : station->fixture.prompts->errors) {
                QVERIFY2(!error.startsWith(QStringLiteral("ERROR:")), qPrintable(error));
            }
        }
    }

    // Without the activity log nothing is sent, and a station that cannot reach the server
    // shows one error box and keeps its lines for the next start.
    void offOrUnreachable() {
        Log log;
        const quint16 port = log.server.Port();
        {
            // With the log disabled and scoped to this block, the quiet station is gone before a
            // second station with the same name starts.
            Station quiet(QStringLiteral("Bar1"), port, false);
            quiet.LogIn(QStringLiteral("ana"), QStringLiteral("pw-ana"));
            // The 200 ms wait gives any wrongly sent entry time to reach the server before texts
            // is checked.
            QTest::qWait(200);
            QVERIFY(log.texts.isEmpty());
        }
        // After Stop the station is left with a port that nothing listens on.
        log.server.Stop(0);
        Station station(QStringLiteral("Bar1"), port);
        station.LogIn(QStringLiteral("ana"), QStringLiteral("pw-ana"));
        station.LogOut(QStringLiteral("pw-ana"));
        // Two events are left unsent, the login and the logout, yet only one error box may appear.
        QTRY_COMPARE_WITH_TIMEOUT(station.fixture.prompts->errors.size(), 1, 10000);
        QVERIFY(station.fixture.prompts->errors.first().startsWith(
            QStringLiteral("ERROR:Error connection to Kelvane server :")));
        // Both events stay queued in the station, one for the login and one for the logout.
        QCOMPARE(station.fixture.Context().Activity().Queued(), 2);
        station.fixture.Window().close();
        // After the window is closed, the spool file in the station's folder must hold the queued
        // events as two lines.
        QFile spool(station.fixture.folder.Path() + QStringLiteral("activity-queue.log"));
        QVERIFY(spool.open(QIODevice::ReadOnly));
        QCOMPARE(spool.readAll().count('\n'), 2);
    }
};

CORVENA_GUARDED_TEST_MAIN(TestActivityLogStations)
#include "tst_ActivityLogStations.moc"
