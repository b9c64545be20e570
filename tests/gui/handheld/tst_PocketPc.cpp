// corvena-test: database
// The station started for a handheld: the handheld window is the only one shown, a
// waiter's whole round by widget names, its layout at phone sizes, and its edge cases.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "core/bar/TSpisakTuraZaStoModel.h"
#include "core/bar/TStringGridTuraModel.h"
#include "core/logserver/LogServerThread.h"
#include "core/staff/EmployeeLoginList.h"
#include "core/staff/LoggedInUsers.h"
#include "core/station/UserSettings.h"
#include "gui/bar/TLCDLabel.h"
#include "gui/handheld/TfPocketPc.h"
#include "support/BarFixture.h"
#include "support/GuardedTestMain.h"
#include "support/Named.h"
#include "support/StationFixture.h"
#include "support/Waiters.h"

using namespace corvena;

namespace {

// Text forms of the yes and no values of UserSettings, used to write and compare the "password"
// and "printBill" entries in the station's INI settings file.
const QString kYes = QString::fromLatin1(UserSettings::kYes);
const QString kNo = QString::fromLatin1(UserSettings::kNo);

// A station started with "pocketPc": the handheld window first and shown, the main
// window created after it and never shown, as the program does it.
class PocketStation {
public:
    // Under Postgres, a test database is made first and its connection options are written to
    // database/connectString.vl. Without a pocketInit, initPocketPCFile.vl is never written; the
    // "no file" row of windowSize relies on that. The two user values are written before any Start
    // creates a context. With seedDatabase, the station is started hidden and then seeded. The
    // caller's own Start() later replaces that context, because Start stops first. With false,
    // nothing is started or seeded.
    explicit PocketStation(const QByteArray& pocketInit = {}, bool seedDatabase = true) {
        if (test::TestDatabase::Engine() == DatabaseEngine::Postgres) {
            database = std::make_unique<test::TestDatabase>();
            folder.Write(QStringLiteral("database/connectString.vl"),
                         database->Config().postgresOptions.toUtf8());
        }
        folder.Write(QStringLiteral("debuglog.txt"), {});
        if (!pocketInit.isEmpty()) {
            folder.Write(QStringLiteral("initPocketPCFile.vl"), pocketInit);
        }
        SetUserValue(QStringLiteral("password"), kYes);
        SetUserValue(QStringLiteral("printBill"), kNo);
        if (seedDatabase) {
            Start(false);
            Seed();
        }
    }
    // Stop releases the windows and the context in its own order in the body, before the members
    // are destroyed in reverse declaration order, with folder last.
    ~PocketStation() { Stop(); }

    // Each call opens the INI file anew. The temporary QSettings writes the value when it is
    // destroyed at the end of the statement, so a later StoredUserValue or Start sees it.
    void SetUserValue(const QString& key, const QVariant& value) const {
        QSettings(folder.UserSettingsFile(), QSettings::IniFormat).setValue(key, value);
    }
    QString StoredUserValue(const QString& key) const {
        return QSettings(folder.UserSettingsFile(), QSettings::IniFormat).value(key).toString();
    }

    // The handheld window and the main window were built over *context, so both are reset before
    // it. Clearing windows leaves no pointer to the destroyed handheld window. Calling it again is
    // harmless, since resetting an empty unique_ptr does nothing.
    void Stop() {
        pocket.reset();
        mainMenu.reset();
        context.reset();
        windows = StationWindows{};
    }

    // The second constructor argument is true here and false in desktopStartStillAsks, so it
    // selects the handheld start. The print platform is handed to the context, and printing keeps
    // only a raw pointer to it, valid until the next Stop. The handheld window is made and
    // registered in windows before the main window and before the data module. With show, the call
    // waits until the window reports itself activated.
    void Start(bool show = true) {
        Stop();
        context = std::make_unique<StationContext>(folder.Path(), true, folder.UserSettingsFile());
        auto recording = std::make_unique<test::RecordingPrintPlatform>();
        recording->queues = {QStringLiteral("PDF")};
        recording->defaultQueue = QStringLiteral("PDF");
        printing = recording.get();
        context->SetPrinting(std::move(recording));
        pocket = std::make_unique<TfPocketPc>(*context, windows);
        windows.pocketPc = pocket.get();
        mainMenu = std::make_unique<TfMainMenu>(*context, windows);
        context->CreateDataModule();
        if (show) {
            pocket->show();
            QTRY_VERIFY(pocket->Activated());
        }
    }

    // T1 is added before A2, so waiterRound can see that the table combo sorts by name. Keg starts
    // at 10, and Beer uses 0.5 of it: one saved Beer leaves 9.5. Tea costs 1.125, so totals must
    // round to the cent. The id of Soda is kept so a test can delete it behind the window's back.
    void Seed() {
        const Tbaze& baze = *context->Baze();
        test::SaveWaiter(baze, QStringLiteral("Ana"), QStringLiteral("Zoric"),
                         QStringLiteral("ana"), QStringLiteral("pw-ana"));
        bob = test::SaveWaiter(baze, QStringLiteral("Bob"), QStringLiteral("Ras"),
                               QStringLiteral("bob"), QStringLiteral("pw-bob"));
        table = test::AddTable(baze, QStringLiteral("T1"));
        test::AddTable(baze, QStringLiteral("A2"));
        const int drinks = test::AddCategory(baze, QStringLiteral("Drinks"));
        keg = test::AddWarehouseItem(baze, QStringLiteral("Keg"), 10);
        beer = test::AddMenuItem(baze, QStringLiteral("Beer"), 250, drinks);
        test::AddRecipe(baze, beer, keg, 0.5);
        test::AddMenuItem(baze, QStringLiteral("Juice"), 120, drinks);
        test::AddMenuItem(baze, QStringLiteral("Tea"), 1.125, drinks);
        soda = test::AddMenuItem(baze, QStringLiteral("Soda"), 90, drinks);
    }

    template <typename T>
    T* Named(const QString& name) const {
        return test::Named<T>(pocket.get(), name);
    }
    const Tbaze& Baze() const { return *context->Baze(); }
    QString Line(int n) const { return context->Line(n); }
    // Returns an empty string when debuglog.txt cannot be opened, so a missing log reads as one
    // with none of the expected steps.
    QString Log() const {
        QFile file(folder.File(QStringLiteral("debuglog.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Fills both fields and clicks the button. A wrong pair leaves the login panel shown, as
    // waiterRound checks.
    void LogIn(const QString& user, const QString& password) {
        Named<QLineEdit>(QStringLiteral("edLoginUserName"))->setText(user);
        Named<QLineEdit>(QStringLiteral("edLoginPassword"))->setText(password);
        QTest::mouseClick(Named<QPushButton>(QStringLiteral("btnLogin")), Qt::LeftButton);
    }
    // Fails with the wanted text as message when the combo lacks it. Otherwise the current index
    // is set directly, as a user's choice would.
    void Choose(const QString& box, const QString& text) {
        auto* combo = Named<QComboBox>(box);
        const int at = combo->findText(text);
        QVERIFY2(at >= 0, qPrintable(text));
        combo->setCurrentIndex(at);
    }
    // Exactly one exact match is required. The item is scrolled into view first, because a click
    // at a rect outside the viewport would reach no item.
    void TapItem(const QString& name) {
        auto* list = Named<QListWidget>(QStringLiteral("lbMenuItems"));
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.first()).center());
    }
    // `row` counts as the grid does: row 0 is the title, which the view shows as header.
    void TapRow(const QString& grid, int row) {
        // Example: TapRow(grid, 1) clicks model row 0 in column 1, after scrolling it into view.
        auto* view = Named<QTableView>(grid);
        const QModelIndex index = view->model()->index(row - 1, 1);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }
    // Fails, naming the button, when it is not visible, so a test cannot press a button the
    // current panel does not show.
    void Press(const QString& button) {
        auto* b = Named<QAbstractButton>(button);
        QVERIFY2(b->isVisible(), qPrintable(button));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // An order of the logged-in waiter at T1, through the order panel.
    void SaveOrder(const QStringList& items) {
        // btnSwitch moves between the order panel and the orders panel. It is pressed only when
        // panelSank is hidden, because pressing it on the order panel would leave that panel.
        if (!Named<QWidget>(QStringLiteral("panelSank"))->isVisible()) {
            Press(QStringLiteral("btnSwitch"));
        }
        Choose(QStringLiteral("cbTables"), QStringLiteral("T1"));
        for (const QString& item : items) {
            TapItem(item);
        }
        Press(QStringLiteral("btnSankSnimi"));
    }
    // Text of the unpaid-total display; waiterRound shows it right-justified to 14 characters.
    QString Lcd() const { return Named<TLCDLabel>(QStringLiteral("lcdNenaplaceno"))->Text(); }
    int Count(const QString& sql) const { return test::CountOf(Baze(), sql); }

    test::TestProgramFolder folder;
    std::unique_ptr<test::TestDatabase> database;
    // Records the critical messages and password prompts shown, and supplies the answer given to
    // questions, as the tests read and set them through prompts.
    test::PromptScope prompts;
    StationWindows windows;
    std::unique_ptr<StationContext> context;
    std::unique_ptr<TfPocketPc> pocket;
    std::unique_ptr<TfMainMenu> mainMenu;
    // Points into the platform owned by context; it is set by each Start and left dangling after
    // Stop.
    test::RecordingPrintPlatform* printing = nullptr;
    // Ids filled by Seed; they stay 0 when the station is made with seedDatabase false.
    int bob = 0;
    int table = 0;
    int keg = 0;
    int beer = 0;
    int soda = 0;
};

// The log server on loopback collecting the texts it receives.
struct LogCollector {
    // receiver is the context object of the connection, so the lambda, which captures this, is
    // disconnected when the collector is destroyed. Port 0 lets the system choose a free port,
    // which the test reads back through Port() for the init file. error stays empty when Listen
    // succeeds.
    LogCollector() : server(ServerLimits{}, {}) {
        QObject::connect(&server.Server(), &corvena::LogServer::Entries, &receiver,
                         [this](const LogEntries& batch) {
                             for (const LogEntry& entry : batch) {
                                 texts << entry.text;
                             }
                         });
        error = server.Listen(QHostAddress::LocalHost, 0);
    }
    LogServerThread server;
    QObject receiver;
    QStringList texts;
    QString error;
};

// The station name "hand" is what the collected log texts must start with. host and port point the
// station's log at the collector, and folder is the database folder of the context the station
// already has.
QByteArray StationInit(const QString& databaseFolder, quint16 port) {
    return QStringLiteral(
               "name=hand\nformat=#,##0.00\nnet=enabled\nfolder=%1\nhost=127.0.0.1\n"
               "port=%2\nprint=\nlog=enabled\nstock=enabled\n")
        .arg(databaseFolder)
        .arg(port)
        .toUtf8();
}

// Both rects are mapped into window coordinates, so widgets under different parents are compared
// in one system. QRect::intersects is false for rects that only share an edge, so controls that
// sit flush against each other pass.
bool Overlap(const QWidget* a, const QWidget* b, const QWidget* window) {
    const QRect ra(a->mapTo(window, QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(window, QPoint(0, 0)), b->size());
    return ra.intersects(rb);
}

}  // namespace

class TestPocketPc : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }

    // The collector must listen before the init file is written, since its port goes into that
    // file. The constructor's hidden start gives the context whose database folder is used.
    // Start() then makes a fresh context that reads initFile.vl and shows the handheld window.
    void waiterRound() {
        LogCollector log;
        QVERIFY2(log.error.isEmpty(), qPrintable(log.error));
        PocketStation s;
        s.folder.Write(QStringLiteral("initFile.vl"),
                       StationInit(s.context->Folders().database, log.server.Port()));
        s.Start();
        auto& prompts = *s.prompts;
        // Only the handheld is shown; the main window never is.
        QVERIFY(s.pocket->isVisible());
        QVERIFY(!s.mainMenu->isVisible());
        // The main window counts as activated though never shown.
        QVERIFY(s.mainMenu->Activated());
        QCOMPARE(s.pocket->windowTitle(), QStringLiteral("Cafe - Pocket PC version"));
        QVERIFY(!s.Named<QWidget>(QStringLiteral("panelTop"))->isVisible());

        // Focus is put on the password field, so the check below proves that a failed login moves
        // it back to the user name.
        s.Named<QLineEdit>(QStringLiteral("edLoginPassword"))->setFocus();
        s.LogIn(QStringLiteral("ana"), QStringLiteral("wrong"));
        QCOMPARE(prompts.criticals, QStringList{s.Line(140)});
        QCOMPARE(s.pocket->focusWidget(), s.Named<QWidget>(QStringLiteral("edLoginUserName")));
        QVERIFY(s.Named<QWidget>(QStringLiteral("panelLogin"))->isVisible());

        // Enter on the user name moves to the password; Enter there logs in.
        QTest::keyClick(s.Named<QLineEdit>(QStringLiteral("edLoginUserName")), Qt::Key_Return);
        QCOMPARE(s.pocket->focusWidget(), s.Named<QWidget>(QStringLiteral("edLoginPassword")));
        // The user name is set again, so the login does not depend on what the field kept after
        // the failed attempt.
        s.Named<QLineEdit>(QStringLiteral("edLoginUserName"))->setText(QStringLiteral("ana"));
        s.Named<QLineEdit>(QStringLiteral("edLoginPassword"))->setText(QStringLiteral("pw-ana"));
        QTest::keyClick(s.Named<QLineEdit>(QStringLiteral("edLoginPassword")), Qt::Key_Return);
        QCOMPARE(s.pocket->windowTitle(), s.Line(141) + QStringLiteral(" Ana Zoric"));
        QVERIFY(s.Named<QLineEdit>(QStringLiteral("edLoginPassword"))->text().isEmpty());
        // A handheld login writes no work_time row and adds no one to the logged-in list.
        QCOMPARE(s.Count(QStringLiteral("SELECT COUNT(*) FROM work_time")), 0);
        QCOMPARE(s.context->Users().List().LoggedInCount(), 0);
        QCOMPARE(s.Named<QLabel>(QStringLiteral("panelTop"))->text(), QStringLiteral("Sink"));
        QVERIFY(s.Named<QWidget>(QStringLiteral("panelSank"))->isVisible());

        // An item before a table.
        prompts.Clear();
        s.TapItem(QStringLiteral("Beer"));
        QCOMPARE(prompts.criticals, QStringList{s.Line(154)});
        QCOMPARE(s.pocket->Order()->Lines().size(), 0);

        // Tables by name, whatever order they were made in.
        auto* tables = s.Named<QComboBox>(QStringLiteral("cbTables"));
        QCOMPARE(tables->count(), 2);
        QCOMPARE(tables->itemText(0), QStringLiteral("A2"));
        QCOMPARE(tables->itemText(1), QStringLiteral("T1"));
        s.Choose(QStringLiteral("cbTables"), QStringLiteral("T1"));
        s.Choose(QStringLiteral("cbGroup"), QStringLiteral("Drinks"));
        // An item another station removed after the list was read adds nothing.
        ScratchQuery(s.Baze(), QStringLiteral("DELETE FROM menu WHERE menu_id=:id"),
                     {{QStringLiteral(":id"), s.soda}})
            .Exec();
        s.TapItem(QStringLiteral("Soda"));
        QCOMPARE(s.pocket->Order()->Lines().size(), 0);
        QCOMPARE(prompts.criticals.size(), 1);
        for (const QString& item : {QStringLiteral("Beer"), QStringLiteral("Juice"),
                                    QStringLiteral("Beer"), QStringLiteral("Tea")}) {
            s.TapItem(item);
        }
        QCOMPARE(s.pocket->Order()->LineQuantity(1), 2.0);
        s.TapRow(QStringLiteral("gridTura"), 1);  // Beer: one less
        QCOMPARE(s.pocket->Order()->LineQuantity(1), 1.0);
        // 250 + 120 + 1.125 charged to the cent
        QCOMPARE(s.pocket->windowTitle(),
                 QStringLiteral("ana   ") + s.Line(3) + QStringLiteral("= 371.13"));

        // Saving writes one unpaid bill for T1 and ana with three bill_data lines. Stock goes from
        // 10 to 9.5 for the one Beer left, and the order is emptied. The log entries travel over
        // the network, so the first check waits for them.
        s.Press(QStringLiteral("btnSankSnimi"));
        QCOMPARE(s.Count(QStringLiteral("SELECT COUNT(*) FROM bill WHERE payed=0 AND f_table_id=%1 "
                                        "AND f_emp_id=(SELECT id FROM employees WHERE "
                                        "username='ana')")
                             .arg(s.table)),
                 1);
        QCOMPARE(s.Count(QStringLiteral("SELECT COUNT(*) FROM bill_data")), 3);
        QCOMPARE(test::StockOf(s.Baze(), s.keg), 9.5);
        QCOMPARE(s.pocket->Order()->Lines().size(), 0);
        QTRY_VERIFY(std::any_of(log.texts.cbegin(), log.texts.cend(), [](const QString& t) {
            return t.startsWith(QStringLiteral("hand ")) &&
                   t.endsWith(QStringLiteral("ana, T1, 371.13"));
        }));
        // A second entry, ending with the user name alone, must also be among the collected texts.
        QVERIFY(std::any_of(log.texts.cbegin(), log.texts.cend(), [](const QString& t) {
            return t.startsWith(QStringLiteral("hand ")) && t.endsWith(QStringLiteral("ana"));
        }));

        // The table's orders.
        s.Press(QStringLiteral("btnSwitch"));
        QCOMPARE(s.Named<QLabel>(QStringLiteral("panelTop"))->text(), QStringLiteral("Orders"));
        s.Choose(QStringLiteral("cbTables1"), QStringLiteral("T1"));
        // 371.13 right-justified to the display's 14 characters.
        QCOMPARE(s.Lcd().size(), 14);
        QCOMPARE(s.Lcd(), QStringLiteral("371.13").rightJustified(14));

        // A tap shows the order read-only; printing it counts one print.
        QVERIFY(!s.Named<QWidget>(QStringLiteral("btnPrintCurrentBill"))->isVisible());
        s.TapRow(QStringLiteral("gridSpisakTuraZaSto"), 1);
        QVERIFY(s.pocket->Order()->IsReadOnly());
        QCOMPARE(s.pocket->Order()->Lines().size(), 3);
        const qsizetype jobs = s.printing->jobs.size();
        s.Press(QStringLiteral("btnPrintCurrentBill"));
        QCOMPARE(s.printing->jobs.size(), jobs + 1);
        QCOMPARE(s.Count(QStringLiteral("SELECT SUM(printCounter) FROM bill")), 1);

        // Another waiter's order is not printed here.
        test::AddBill(s.Baze(), s.table, s.bob, QDateTime::currentDateTime().addSecs(60),
                      {{s.beer, {1, 250}}});
        prompts.Clear();
        s.Choose(QStringLiteral("cbTables1"), QStringLiteral("A2"));
        s.Choose(QStringLiteral("cbTables1"), QStringLiteral("T1"));
        QCOMPARE(s.pocket->Orders()->RowCount(), 4);
        s.TapRow(QStringLiteral("gridSpisakTuraZaSto"), 1);  // newest first: Bob's
        QCOMPARE(s.pocket->Order()->EmployeeId(), s.bob);
        s.Press(QStringLiteral("btnPrintCurrentBill"));
        // The refusal adds no print job: the count is still the one from Ana's print.
        QCOMPARE(prompts.criticals,
                 QStringList{QStringLiteral("You may print only bills you created")});
        QCOMPARE(s.printing->jobs.size(), jobs + 1);

        // Collect one: Ana's.
        s.TapRow(QStringLiteral("gridSpisakTuraZaSto"), 2);
        s.Press(QStringLiteral("btnSankNaplatiTuru"));
        QCOMPARE(s.Count(QStringLiteral("SELECT COUNT(*) FROM bill WHERE payed=1")), 1);
        QCOMPARE(s.Lcd().trimmed(), QStringLiteral("250.00"));
        QVERIFY(!s.Named<QWidget>(QStringLiteral("btnPrintCurrentBill"))->isVisible());

        // Two more orders, collected bill by bill.
        s.SaveOrder({QStringLiteral("Juice")});
        s.SaveOrder({QStringLiteral("Juice")});
        s.Press(QStringLiteral("btnSwitch"));
        QCOMPARE(s.Lcd().trimmed(), QStringLiteral("490.00"));
        prompts.answer = false;
        s.Press(QStringLiteral("btnSankNaplatiSve"));
        QCOMPARE(s.Lcd().trimmed(), QStringLiteral("0.00"));
        QCOMPARE(s.Named<QLabel>(QStringLiteral("panelTop"))->text(),
                 s.Line(157) + QStringLiteral(" 490.00"));
        QTRY_COMPARE_WITH_TIMEOUT(s.Named<QLabel>(QStringLiteral("panelTop"))->text(),
                                  QStringLiteral("Orders"), 6000);
        QCOMPARE(s.Count(QStringLiteral("SELECT COUNT(*) FROM bill WHERE payed=0")), 0);

        // Two more, with one grand-total bill: both teas on one line of two.
        s.SaveOrder({QStringLiteral("Tea")});
        s.SaveOrder({QStringLiteral("Tea")});
        s.Press(QStringLiteral("btnSwitch"));
        prompts.answer = true;
        s.Press(QStringLiteral("btnSankNaplatiSve"));
        QCOMPARE(s.Count(QStringLiteral("SELECT COUNT(*) FROM bill WHERE payed=0")), 0);
        QCOMPARE(s.printing->jobs.size(), jobs + 2);
        const QString grandTotal = s.printing->jobs.last().lines.join(QLatin1Char('\n'));
        const QStringList teaLines = s.printing->jobs.last().lines.filter(QStringLiteral("Tea"));
        QCOMPARE(teaLines.size(), 1);
        QVERIFY2(teaLines.first().contains(QStringLiteral(" 2.00 ")), qPrintable(grandTotal));
        QCOMPARE(s.Lcd().trimmed(), QStringLiteral("0.00"));

        // Clear paid.
        s.Press(QStringLiteral("btnSankClear"));
        QCOMPARE(s.pocket->Orders()->RowCount(), 2);
        QCOMPARE(s.Count(QStringLiteral("SELECT COUNT(*) FROM bill WHERE stanje=0")), 0);

        // No password was asked, and the station's stored choice is as it was.
        QVERIFY(prompts.passwordTitles.isEmpty());
        QCOMPARE(s.StoredUserValue(QStringLiteral("password")), kYes);
        QVERIFY(!s.context->User().PasswordRequired());
        QVERIFY(UserSettings(s.folder.UserSettingsFile()).PasswordRequired());

        // Closing the handheld ends the program's loop with code 0.
        QTimer::singleShot(0, s.pocket.get(), [&s] { s.pocket->close(); });
        QTimer::singleShot(10000, [] { QCoreApplication::exit(7); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    void desktopStartStillAsks() {
        // A handheld start, then a desktop start on the same settings: collecting asks.
        PocketStation s;
        s.Start();
        QVERIFY(!s.context->User().PasswordRequired());
        s.Stop();
        // false makes a desktop context over the same folder and settings file; it reads the
        // password as required.
        StationContext again(s.folder.Path(), false, s.folder.UserSettingsFile());
        QVERIFY(again.User().PasswordRequired());
    }

    void desktopStationMakesTheHandheldControlsWhenShown() {
        // A desktop station makes the handheld window and never shows it: its controls
        // are made when it is first shown, with the language the station applied before.
        test::StationFixture station({}, false);
        station.SetUserValue(QStringLiteral("language"), QStringLiteral("serbian.dat"));
        station.Start(false);
        TfPocketPc pocket(station.Context(), station.windows);
        station.windows.pocketPc = &pocket;
        station.Window().show();
        QTRY_VERIFY(station.Window().Activated());
        // Showing the main window has not made the handheld controls yet.
        QCOMPARE(pocket.findChild<QLineEdit*>(QStringLiteral("edLoginUserName")), nullptr);
        pocket.show();
        QCOMPARE(test::Named<QLabel>(&pocket, QStringLiteral("LabelLoginUserName"))->text(),
                 QStringLiteral("Korisničko ime"));
        QCOMPARE(test::Named<QCheckBox>(&pocket, QStringLiteral("checkSankSamoNeplaceni"))->text(),
                 QStringLiteral("Prikaži samo nenaplaćene narudžbine"));
        QVERIFY(test::Named<QLineEdit>(&pocket, QStringLiteral("edLoginUserName"))->isVisible());
        pocket.close();
        // station outlives the local pocket, so its pointer is cleared before the window is
        // destroyed.
        station.windows.pocketPc = nullptr;
    }

    // Each row gives the content of initPocketPCFile.vl, the expected window size, and whether the
    // log must hold step8. A non-number width or a missing height falls back to 480x800 and logs
    // step8. The oversized row expects 800x800.
    void windowSize_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("step8");
        QTest::newRow("no file") << QByteArray() << QSize(480, 800) << false;
        QTest::newRow("sized") << QByteArray("w=400\nh=600\n") << QSize(400, 600) << false;
        QTest::newRow("not a number") << QByteArray("w=wide\nh=600\n") << QSize(480, 800) << true;
        QTest::newRow("one line") << QByteArray("w=400\n") << QSize(480, 800) << true;
        QTest::newRow("larger than the screen")
            << QByteArray("w=2000\nh=3000\n") << QSize(800, 800) << false;
    }
    void windowSize() {
        QFETCH(QByteArray, file);
        QFETCH(QSize, size);
        QFETCH(bool, step8);
        // No seeding and no hidden start, so the only log lines come from the shown start.
        PocketStation s(file, false);
        s.Start();
        QCOMPARE(s.pocket->size(), size);
        const QRect free = s.pocket->screen()->availableGeometry();
        // Centred; the window system's frame may shift it by its border.
        const QPoint off = s.pocket->frameGeometry().center() - free.center();
        QVERIFY2(qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
        const QString log = s.Log();
        QVERIFY(log.contains(QStringLiteral("create pocketPc - step1")));
        QVERIFY(log.contains(QStringLiteral("create pocketPc - step2")));
        // Example: "sized" logs step3 and not step8, "one line" logs step8 and not step3, and "no
        // file" logs neither.
        QCOMPARE(log.contains(QStringLiteral("create pocketPc - step8")), step8);
        QCOMPARE(log.contains(QStringLiteral("create pocketPc - step3")),
                 !step8 && !file.isEmpty());
    }

    // Both orientations in both languages, with the expected login label and unpaid-only checkbox
    // texts.
    void layout_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("unpaidOnly");
        QTest::newRow("portrait english")
            << QSize(480, 800) << QStringLiteral("english.dat") << QStringLiteral("User name")
            << QStringLiteral("Show only unpaid orders");
        QTest::newRow("landscape english")
            << QSize(800, 480) << QStringLiteral("english.dat") << QStringLiteral("User name")
            << QStringLiteral("Show only unpaid orders");
        QTest::newRow("portrait serbian")
            << QSize(480, 800) << QStringLiteral("serbian.dat") << QStringLiteral("Korisničko ime")
            << QStringLiteral("Prikaži samo nenaplaćene narudžbine");
        QTest::newRow("landscape serbian")
            << QSize(800, 480) << QStringLiteral("serbian.dat") << QStringLiteral("Korisničko ime")
            << QStringLiteral("Prikaži samo nenaplaćene narudžbine");
    }
    void layout() {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        QFETCH(QString, userName);
        QFETCH(QString, unpaidOnly);
        // The window file gives exactly the row's size, and the language is written before Start,
        // so the controls are made in it.
        PocketStation s(
            QStringLiteral("w=%1\nh=%2\n").arg(size.width()).arg(size.height()).toUtf8());
        s.SetUserValue(QStringLiteral("language"), language);
        s.Start();
        QCOMPARE(s.pocket->size(), size);
        QCOMPARE(s.Named<QLabel>(QStringLiteral("LabelLoginUserName"))->text(), userName);
        QCOMPARE(s.Named<QCheckBox>(QStringLiteral("checkSankSamoNeplaceni"))->text(), unpaidOnly);
        const QString shots = qEnvironmentVariableIsSet("CORVENA_SCREENSHOT_DIR")
                                  ? qEnvironmentVariable("CORVENA_SCREENSHOT_DIR")
                                  : QDir::currentPath() + QStringLiteral("/screenshots");
        QDir().mkpath(shots);
        // Example: 480x800 with "english.dat" gives "pocket-480x800-english".
        const QString tag = QStringLiteral("pocket-%1x%2-%3")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(language.section(QLatin1Char('.'), 0, 0));
        // Collects named, visible controls of the window, excluding panelTop and Qt's internal
        // "qt_" children, and requires at least four. Each one must lie inside the window and have
        // text of at least kTextPixels. Buttons, combos and edits must be at least kTarget tall,
        // and buttons other than checkboxes at least kTarget wide. No two of them may overlap
        // unless one contains the other. A screenshot of each panel is saved under the tag.
        const auto check = [&](const QString& panel) {
            QWidget* window = s.pocket.get();
            QList<QWidget*> controls;
            for (QWidget* w : window->findChildren<QWidget*>()) {
                const QString name = w->objectName();
                const bool control =
                    qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                    qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                    qobject_cast<TLCDLabel*>(w) ||
                    (qobject_cast<QLabel*>(w) && name != QStringLiteral("panelTop"));
                if (control && !name.isEmpty() && !name.startsWith(QStringLiteral("qt_")) &&
                    w->isVisibleTo(window) && w->isVisible()) {
                    controls << w;
                }
            }
            QVERIFY2(controls.size() >= 4, qPrintable(panel));
            for (QWidget* w : controls) {
                const QString what = panel + QLatin1Char('/') + w->objectName();
                const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
                QVERIFY2(window->rect().contains(r), qPrintable(what));
                // pixelSize() is -1 for a font set in points, so points are converted as
                // pt*dpi/72: 9 pt at 96 dpi gives 12 pixels.
                QVERIFY2(
                    w->font().pixelSize() >= TfPocketPc::kTextPixels ||
                        w->font().pointSizeF() * w->logicalDpiY() / 72.0 >= TfPocketPc::kTextPixels,
                    qPrintable(what));
                if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                    qobject_cast<QLineEdit*>(w)) {
                    QVERIFY2(w->height() >= TfPocketPc::kTarget, qPrintable(what));
                }
                if (qobject_cast<QAbstractButton*>(w) && !qobject_cast<QCheckBox*>(w)) {
                    QVERIFY2(w->width() >= TfPocketPc::kTarget, qPrintable(what));
                }
                for (QWidget* other : controls) {
                    if (other != w && !w->isAncestorOf(other) && !other->isAncestorOf(w)) {
                        QVERIFY2(!Overlap(w, other, window),
                                 qPrintable(what + QStringLiteral(" over ") + other->objectName()));
                    }
                }
            }
            QVERIFY(window->grab().save(shots + QLatin1Char('/') + tag + QLatin1Char('-') + panel +
                                        QStringLiteral(".png")));
        };
        check(QStringLiteral("login"));
        s.LogIn(QStringLiteral("ana"), QStringLiteral("pw-ana"));
        // With no table chosen yet, the order panel's label shows the same Line(154) used for the
        // item-before-table message.
        QCOMPARE(s.Named<QLabel>(QStringLiteral("Flabel26"))->text(), s.Line(154));
        s.Choose(QStringLiteral("cbTables"), QStringLiteral("T1"));
        for (const QString& item :
             {QStringLiteral("Beer"), QStringLiteral("Juice"), QStringLiteral("Tea")}) {
            s.TapItem(item);
        }
        auto* grid = s.Named<QTableView>(QStringLiteral("gridTura"));
        // Row 1 is the second row of the view; three items give it one to measure.
        QVERIFY(grid->rowHeight(1) >= TfPocketPc::kTarget);
        auto* list = s.Named<QListWidget>(QStringLiteral("lbMenuItems"));
        QVERIFY(list->visualItemRect(list->item(0)).height() >= TfPocketPc::kTarget);
        check(QStringLiteral("sink"));
        // The first order is saved, and a Juice order is added, so T1 has orders to tap on the
        // orders panel.
        s.Press(QStringLiteral("btnSankSnimi"));
        s.SaveOrder({QStringLiteral("Juice")});
        s.Press(QStringLiteral("btnSwitch"));
        s.Choose(QStringLiteral("cbTables1"), QStringLiteral("T1"));
        s.TapRow(QStringLiteral("gridSpisakTuraZaSto"), 1);
        check(QStringLiteral("orders"));
        // Landscape puts the lists beside their strips; portrait stacks them.
        const auto* orders = s.Named<QWidget>(QStringLiteral("gridSpisakTuraZaSto"));
        const auto* lcd = s.Named<QWidget>(QStringLiteral("lcdNenaplaceno"));
        const QPoint o = orders->mapTo(s.pocket.get(), QPoint(0, 0));
        const QPoint l = lcd->mapTo(s.pocket.get(), QPoint(0, 0));
        // Landscape: the display starts at or right of the orders grid's right edge. Portrait: it
        // starts at or below its bottom edge.
        if (size.width() > size.height()) {
            QVERIFY(l.x() >= o.x() + orders->width());
        } else {
            QVERIFY(l.y() >= o.y() + orders->height());
        }
    }

    void smallWindowScrolls() {
        // The stylus size of old: the panel scrolls, the targets keep their size.
        PocketStation s("w=240\nh=320\n");
        s.Start();
        s.LogIn(QStringLiteral("ana"), QStringLiteral("pw-ana"));
        QCOMPARE(s.pocket->size(), QSize(240, 320));
        auto* scroll = s.Named<QScrollArea>(QStringLiteral("scrollPocket"));
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        for (const QString& name : {QStringLiteral("btnSankSnimi"), QStringLiteral("cbTables"),
                                    QStringLiteral("cbGroup")}) {
            QVERIFY2(s.Named<QWidget>(name)->height() >= TfPocketPc::kTarget, qPrintable(name));
        }
    }

    void dialogsFitTheWindow_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("portrait") << QSize(480, 800);
        QTest::newRow("landscape") << QSize(800, 480);
    }
    void dialogsFitTheWindow() {
        QFETCH(QSize, size);
        PocketStation s(
            QStringLiteral("w=%1\nh=%2\n").arg(size.width()).arg(size.height()).toUtf8());
        s.Start();
        // A long question made of repeated lines, parented to the handheld window, must wrap to
        // fit the window's width and height. Its two buttons must still be kTarget in both
        // directions.
        QMessageBox box(QMessageBox::Question, QStringLiteral("Cafe"),
                        s.Line(218) + QLatin1Char(' ') + s.Line(217) + QLatin1Char(' ') +
                            s.Line(218) + QLatin1Char(' ') + s.Line(217),
                        QMessageBox::Yes | QMessageBox::No, s.pocket.get());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY2(box.width() <= size.width(), qPrintable(QString::number(box.width())));
        QVERIFY(box.height() <= size.height());
        const QList<QAbstractButton*> buttons = box.buttons();
        QCOMPARE(buttons.size(), 2);
        for (const QAbstractButton* button : buttons) {
            QVERIFY(button->height() >= TfPocketPc::kTarget);
            QVERIFY(button->width() >= TfPocketPc::kTarget);
        }
        box.close();
    }

    // Although "password" is stored as yes, collecting everything on a handheld start asks for no
    // password. Answering no collects the single bill, and the stored value is unchanged.
    void collectAllAsksNoPassword() {
        PocketStation s;
        s.Start();
        s.LogIn(QStringLiteral("ana"), QStringLiteral("pw-ana"));
        s.SaveOrder({QStringLiteral("Beer")});
        s.Press(QStringLiteral("btnSwitch"));
        s.Choose(QStringLiteral("cbTables1"), QStringLiteral("T1"));
        s.prompts->answer = false;
        s.Press(QStringLiteral("btnSankNaplatiSve"));
        QVERIFY(s.prompts->passwordTitles.isEmpty());
        QCOMPARE(s.Count(QStringLiteral("SELECT COUNT(*) FROM bill WHERE payed=1")), 1);
        QCOMPARE(s.StoredUserValue(QStringLiteral("password")), kYes);
    }
};

CORVENA_GUARDED_TEST_MAIN(TestPocketPc)
#include "tst_PocketPc.moc"
