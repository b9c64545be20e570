// corvena-test: database
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>
#include <cmath>

#include "core/staff/LoggedInUsers.h"
#include "gui/admin/AdministrationScreen.h"
#include "gui/bar/BarScreen.h"
#include "gui/main/TopMenus.h"
#include "gui/shell/TfHelp.h"
#include "gui/shell/TfVlMessageBox.h"
#include "support/GuardedTestMain.h"
#include "support/Named.h"
#include "support/StationFixture.h"

using namespace corvena;

// Drives the main window through a started station: menu navigation and the administrator check,
// function keys, the timed message line, the own message box's layout, help pages, and the frame's
// geometry on resize, start and maximise.
class TestMainWindowShell : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a menu entry's object name, the screen it must open, the text-table index
    // shown in LabelINFO as that screen's title, and for Administration the tab that must become
    // current; the six Administration entries share title 121 and differ only in the tab.
    void menuItemsOpenTheirScreens_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<int>("titleLine");
        QTest::addColumn<QString>("page");
        QTest::newRow("sold") << "Prodatekolicine1" << Screen::Sold << 125 << "";
        QTest::newRow("takings") << "Zarada1" << Screen::Takings << 123 << "";
        QTest::newRow("stock") << "Stanjeumagacinu1" << Screen::Stock << 124 << "";
        QTest::newRow("salaries") << "Plate1" << Screen::Salaries << 126 << "";
        QTest::newRow("work time") << "Dolasciiodlascisaposla1" << Screen::WorkTime << 122 << "";
        QTest::newRow("printed bills")
            << "Pregledkreiranihracuna1" << Screen::PrintedBills << 127 << "";
        QTest::newRow("employees") << "Zaposleni1" << Screen::Employees << 120 << "";
        QTest::newRow("menu items") << "Stavkeumeniju1" << Screen::MenuItems << 115 << "";
        QTest::newRow("bar") << "Sank1" << Screen::Bar << 119 << "";
        QTest::newRow("backup") << "Arhiviranje1" << Screen::Administration << 121 << "TabSheet6";
        QTest::newRow("firm") << "Firma1" << Screen::Administration << 121 << "TabSheet2";
        QTest::newRow("logo") << "Logo1" << Screen::Administration << 121 << "TabSheet3";
        QTest::newRow("languages") << "Jezici1" << Screen::Administration << 121 << "TabSheet4";
        QTest::newRow("bill layout")
            << "Izgledracuna1" << Screen::Administration << 121 << "TabSheet1";
        QTest::newRow("about") << "Autor1" << Screen::Administration << 121 << "TabSheet5";
    }
    void menuItemsOpenTheirScreens() {
        QFETCH(QString, item);
        QFETCH(Screen, screen);
        QFETCH(int, titleLine);
        QFETCH(QString, page);
        test::StationFixture station;
        // Admin mode is switched on directly, because Administration entries are refused otherwise
        // (see administrationNeedsAnAdministrator).
        station.Context().Users().SetAdminMode(true);
        TfMainMenu& window = station.Window();
        QAction* action = window.Menus()->Item(item);
        QVERIFY(action != nullptr);
        action->trigger();
        QCOMPARE(window.CurrentScreen(), screen);
        // Exactly one screen may be visible after the switch: the one the entry opened.
        for (StationScreen* s : window.Screens()) {
            QCOMPARE(s->isVisible(), s->ScreenType() == screen);
        }
        QCOMPARE(test::Named<QLabel>(&window, QStringLiteral("LabelINFO"))->text(),
                 station.Line(titleLine));
        if (!page.isEmpty()) {
            QCOMPARE(test::Named<QTabWidget>(window.Screens().Administration(),
                                             QStringLiteral("PageControl1"))
                         ->currentWidget()
                         ->objectName(),
                     page);
        }
        QVERIFY(station.prompts->errors.isEmpty());
    }

    // Without admin mode, an Administration entry leaves the window on the Login screen and the
    // Administration screen stays hidden.
    void administrationNeedsAnAdministrator() {
        test::StationFixture station;
        station.Window().Menus()->Item(QStringLiteral("Firma1"))->trigger();
        QCOMPARE(station.Window().CurrentScreen(), Screen::Login);
        QVERIFY(!station.Window().Screens().Administration()->isVisible());
    }

    void administrationShowsFirmDataAndLogo() {
        test::StationFixture station;
        station.Context().Users().SetAdminMode(true);
        station.Window().OpenScreen(Screen::Administration);
        AdministrationScreen* admin = station.Window().Screens().Administration();
        // The fixture's firm data is expected to include "Street", so a memo holding it shows the
        // firm record was loaded.
        QVERIFY(test::Named<QPlainTextEdit>(admin, QStringLiteral("memoAdminFirma"))
                    ->toPlainText()
                    .contains(QStringLiteral("Street")));
        QVERIFY(!test::Named<QLabel>(admin, QStringLiteral("imgAdminLogo"))->pixmap().isNull());
        // Without logo.jpg the administrator is told so.
        station.folder.Remove(QStringLiteral("logo.jpg"));
        station.Window().OpenScreen(Screen::Administration);
        QCOMPARE(station.prompts->errors, QStringList{station.Line(244)});
    }

    // F2 clicks the bar's pay button only while the Bar screen is current and the button is
    // visible; the counter hangs on clicked, so each real click is counted once.
    void functionKeysNeedTheBarScreenAndAVisibleButton() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        // The bar's pay button; with no order listed a click does nothing else.
        auto* pay =
            test::Named<QToolButton>(window.Screens().Bar(), QStringLiteral("btnSankNaplatiTuru"));
        QVERIFY(pay != nullptr);
        int clicks = 0;
        connect(pay, &QToolButton::clicked, this, [&clicks] { ++clicks; });
        window.OpenScreen(Screen::Employees);
        QTest::keyClick(&window, Qt::Key_F2);
        QCOMPARE(clicks, 0);  // not the bar screen
        window.OpenScreen(Screen::Bar);
        // The button is shown by hand here, because its visibility is the second condition being
        // tested.
        pay->show();
        QTest::keyClick(&window, Qt::Key_F2);
        QCOMPARE(clicks, 1);
        pay->hide();
        QTest::keyClick(&window, Qt::Key_F2);
        QCOMPARE(clicks, 1);  // hidden button: nothing
        // F10 readies the scanner edit on the bar screen only.
        test::Named<QLineEdit>(&window, QStringLiteral("edSankBarKod"))
            ->setText(QStringLiteral("stale"));
        QTest::keyClick(&window, Qt::Key_F10);
        QVERIFY(test::Named<QLineEdit>(&window, QStringLiteral("edSankBarKod"))->text().isEmpty());
        window.OpenScreen(Screen::Stock);
        test::Named<QLineEdit>(&window, QStringLiteral("edSankBarKod"))
            ->setText(QStringLiteral("kept"));
        QTest::keyClick(&window, Qt::Key_F10);
        QCOMPARE(test::Named<QLineEdit>(&window, QStringLiteral("edSankBarKod"))->text(),
                 QStringLiteral("kept"));
    }

    // A message hides the title label and shows labelError for about two seconds; a second message
    // 600 ms later must restart the timer instead of inheriting the 1.4 s left of the first.
    void secondMessageGetsItsOwnTwoSeconds() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        window.ShowTitle(QStringLiteral("Title"));
        window.ShowMessageLine(QStringLiteral("first"));
        QVERIFY(test::Named<QLabel>(&window, QStringLiteral("labelError"))->isVisible());
        QVERIFY(!test::Named<QLabel>(&window, QStringLiteral("LabelINFO"))->isVisible());
        QTest::qWait(600);
        window.ShowMessageLine(QStringLiteral("second"));
        QCOMPARE(test::Named<QLabel>(&window, QStringLiteral("labelError"))->text(),
                 QStringLiteral("second"));
        // The timer started again: far more than the 1.4 s left of the first message.
        QVERIFY(test::Named<QTimer>(&window, QStringLiteral("messageTimer"))->isActive());
        QVERIFY(test::Named<QTimer>(&window, QStringLiteral("messageTimer"))->remainingTime() >
                1600);
        // After the timer runs out, the message label hides and LabelINFO comes back with the
        // title set before the messages.
        QTRY_VERIFY_WITH_TIMEOUT(
            !test::Named<QLabel>(&window, QStringLiteral("labelError"))->isVisible(), 5000);
        QVERIFY(test::Named<QLabel>(&window, QStringLiteral("LabelINFO"))->isVisible());
        QCOMPARE(test::Named<QLabel>(&window, QStringLiteral("LabelINFO"))->text(),
                 QStringLiteral("Title"));
    }

    // Text is added until it is at least 900 px wide, which is wider than the label, so the box
    // must switch to word wrap at its fixed width.
    void ownBoxWrapsLongMessages() {
        TfVlMessageBox box;
        const QLabel* lab = test::Named<QLabel>(&box, QStringLiteral("lab"));
        const QPushButton* btnOk = test::Named<QPushButton>(&box, QStringLiteral("btnOk"));
        QString text;
        const QFontMetrics metrics(lab->font());
        while (metrics.horizontalAdvance(text) < 900) {
            text += QStringLiteral("Order cannot be saved ");
        }
        box.Prepare(text);
        QVERIFY(lab->wordWrap());
        QCOMPARE(lab->width(), 700);
        QCOMPARE(box.width(), 780);
        // The box is 780 wide, so its centre is at 390; the 700-wide label is centred there (390 -
        // 350 = 40) and then moved a further 20 to x = 60.
        QCOMPARE(lab->x(), 390 - 350 + 20);
        // The OK button's left edge is 45 px left of the box's centre.
        QCOMPARE(btnOk->x(), 390 - 45);
        const int twoLines = lab->height();
        box.Prepare(QStringLiteral("Saved"));
        QVERIFY(!lab->wordWrap());
        // Short text does not wrap: the box is the label's width plus 80, but never narrower than
        // 100.
        QCOMPARE(box.width(), std::max(100, lab->width() + 80));
        // The long text's label is at least twice as tall as a single line, so it wrapped onto two
        // lines or more.
        QVERIFY(twoLines >= 2 * lab->height());
    }

    // Help opens the page that help/helpIndex.vl maps to the current screen's key; a screen whose
    // key the index lacks falls back to the contents page without an info prompt.
    void helpOpensThePageOfTheScreen() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        window.OpenScreen(Screen::Bar);
        window.ShowHelp(false);
        auto* help = window.findChild<TfHelp*>();
        QVERIFY(help != nullptr);
        QVERIFY(help->isVisible());
        QVERIFY(help->wb->source().toLocalFile().endsWith(QStringLiteral("/help/english/bar.htm")));
        // A screen whose key the index lacks opens the contents page.
        station.folder.Write(QStringLiteral("help/helpIndex.vl"), "Sank=bar.htm\r\n");
        window.OpenScreen(Screen::Salaries);
        window.ShowHelp(false);
        QVERIFY(help->wb->source().toLocalFile().endsWith(QStringLiteral("/english/index.htm")));
        QVERIFY(station.prompts->infos.isEmpty());
    }

    // A mapped page that does not exist is reported as an info with its full path; a missing index
    // is reported with the index's path, and in that case no help window is created.
    void missingHelpFilesAreReported() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        station.folder.Write(QStringLiteral("help/helpIndex.vl"), "Sank=gone.htm\r\n");
        window.OpenScreen(Screen::Bar);
        window.ShowHelp(false);
        QCOMPARE(station.prompts->infos,
                 QStringList{QStringLiteral("ERROR:Can not find help file ") +
                             station.folder.File(QStringLiteral("help/english/gone.htm"))});
        station.folder.Remove(QStringLiteral("help/helpIndex.vl"));
        window.ShowHelp(false);
        QCOMPARE(station.prompts->infos.last(),
                 QStringLiteral("ERROR:Can not find help file ") +
                     station.folder.File(QStringLiteral("help/helpIndex.vl")));
        QVERIFY(window.findChild<TfHelp*>() == nullptr);
    }

    // The screen panel keeps a 9 px margin left, right and bottom under a 77 px top strip: at
    // 900x640 it is 882x554 at (9, 77).
    void resizeKeepsTheScreenAndPlacesTheFrame() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        window.OpenScreen(Screen::WorkTime);
        window.resize(900, 640);
        QVERIFY(window.ScreenPanel(Screen::WorkTime)->isVisible());
        QCOMPARE(window.ScreenPanel(Screen::WorkTime)->geometry(),
                 QRect(9, 77, 900 - 18, 640 - 86));
        QVERIFY(test::Named<QToolButton>(&window, QStringLiteral("btnHelp"))->x() <
                test::Named<QToolButton>(&window, QStringLiteral("btnMinimize"))->x());
    }

    void frameButtonsSitAtTheRightEdge_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("design width") << 782;
        QTest::newRow("wider") << 900;
        QTest::newRow("narrowest") << 500;
    }
    // From the right edge: close 2 px in, maximise right against close, minimise 2 px further
    // left, and help 5 px left of minimise; the rows cover the design width, a wider window and
    // the narrowest width.
    void frameButtonsSitAtTheRightEdge() {
        QFETCH(int, width);
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        window.resize(width, 600);
        const int close = test::Named<QToolButton>(&window, QStringLiteral("btnClose"))->width();
        const int maximize =
            test::Named<QToolButton>(&window, QStringLiteral("btnMaximize"))->width();
        const int minimize =
            test::Named<QToolButton>(&window, QStringLiteral("btnMinimize"))->width();
        QCOMPARE(test::Named<QToolButton>(&window, QStringLiteral("btnClose"))->x(),
                 width - close - 2);
        QCOMPARE(test::Named<QToolButton>(&window, QStringLiteral("btnMaximize"))->x(),
                 width - close - maximize - 2);
        QCOMPARE(test::Named<QToolButton>(&window, QStringLiteral("btnMinimize"))->x(),
                 width - close - minimize - maximize - 4);
        QCOMPARE(test::Named<QToolButton>(&window, QStringLiteral("btnHelp"))->x(),
                 test::Named<QToolButton>(&window, QStringLiteral("btnMinimize"))->x() -
                     test::Named<QToolButton>(&window, QStringLiteral("btnHelp"))->width() - 5);
    }

    // At start the window has the design size and is centred in the screen's available area, each
    // half rounded with lround, e.g. an odd width of 1365 gives a half of 683.
    void windowIsCentredAtStart() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        QCOMPARE(window.size(), QSize(TfMainMenu::kDesignWidth, TfMainMenu::kDesignHeight));
        const QRect area = window.screen()->availableGeometry();
        const auto half = [](int value) { return static_cast<int>(std::lround(value / 2.0)); };
        QCOMPARE(window.pos(), QPoint(area.x() + half(area.width()) - half(window.width()),
                                      area.y() + half(area.height()) - half(window.height())));
        // This rules out a window that merely sits at the area's top-left corner.
        QVERIFY(window.pos() != area.topLeft());
    }

    // The maximise button toggles: its tooltip becomes entry 166 while maximised, and a second
    // click restores 790x600 with tooltip 165; the Bar panel stays visible both times.
    void maximiseToggleKeepsTheScreen() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        window.OpenScreen(Screen::Bar);
        test::Named<QToolButton>(&window, QStringLiteral("btnMaximize"))->click();
        QVERIFY(window.ScreenPanel(Screen::Bar)->isVisible());
        QCOMPARE(test::Named<QToolButton>(&window, QStringLiteral("btnMaximize"))->toolTip(),
                 station.Line(166));
        test::Named<QToolButton>(&window, QStringLiteral("btnMaximize"))->click();
        QCOMPARE(window.size(), QSize(790, 600));
        QCOMPARE(test::Named<QToolButton>(&window, QStringLiteral("btnMaximize"))->toolTip(),
                 station.Line(165));
        QVERIFY(window.ScreenPanel(Screen::Bar)->isVisible());
    }
};

CORVENA_GUARDED_TEST_MAIN(TestMainWindowShell)
#include "tst_MainWindowShell.moc"
