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
#include "support/StationFixture.h"

using namespace corvena;

class TestMainWindowShell : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menuItemsOpenTheirScreens_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("titleLine");
        QTest::addColumn<QString>("page");
        QTest::newRow("sold") << "Prodatekolicine1" << 8 << 125 << "";
        QTest::newRow("takings") << "Zarada1" << 6 << 123 << "";
        QTest::newRow("stock") << "Stanjeumagacinu1" << 7 << 124 << "";
        QTest::newRow("salaries") << "Plate1" << 9 << 126 << "";
        QTest::newRow("work time") << "Dolasciiodlascisaposla1" << 5 << 122 << "";
        QTest::newRow("printed bills") << "Pregledkreiranihracuna1" << 10 << 127 << "";
        QTest::newRow("employees") << "Zaposleni1" << 2 << 120 << "";
        QTest::newRow("menu items") << "Stavkeumeniju1" << 3 << 115 << "";
        QTest::newRow("bar") << "Sank1" << 4 << 119 << "";
        QTest::newRow("backup") << "Arhiviranje1" << 0 << 121 << "TabSheet6";
        QTest::newRow("firm") << "Firma1" << 0 << 121 << "TabSheet2";
        QTest::newRow("logo") << "Logo1" << 0 << 121 << "TabSheet3";
        QTest::newRow("languages") << "Jezici1" << 0 << 121 << "TabSheet4";
        QTest::newRow("bill layout") << "Izgledracuna1" << 0 << 121 << "TabSheet1";
        QTest::newRow("about") << "Autor1" << 0 << 121 << "TabSheet5";
    }
    void menuItemsOpenTheirScreens() {
        QFETCH(QString, item);
        QFETCH(int, screen);
        QFETCH(int, titleLine);
        QFETCH(QString, page);
        test::StationFixture station;
        station.Context().Users().SetAdminMode(true);
        TfMainMenu& window = station.Window();
        QAction* action = window.topMenus->Item(item);
        QVERIFY(action != nullptr);
        action->trigger();
        QCOMPARE(window.screenType, screen);
        for (StationScreen* s : window.Screens()) {
            QCOMPARE(s->isVisible(), s->ScreenType() == screen);
        }
        QCOMPARE(window.LabelINFO->text(), station.Line(titleLine));
        if (!page.isEmpty()) {
            QCOMPARE(window.administrationScreen->PageControl1->currentWidget()->objectName(),
                     page);
        }
        QVERIFY(station.prompts->errors.isEmpty());
    }

    void administrationNeedsAnAdministrator() {
        test::StationFixture station;
        station.Window().topMenus->Item(QStringLiteral("Firma1"))->trigger();
        QCOMPARE(station.Window().screenType, 1);
        QVERIFY(!station.Window().administrationScreen->isVisible());
    }

    void administrationShowsFirmDataAndLogo() {
        test::StationFixture station;
        station.Context().Users().SetAdminMode(true);
        station.Window().OpenScreen(0);
        AdministrationScreen* admin = station.Window().administrationScreen;
        QVERIFY(admin->memoAdminFirma->toPlainText().contains(QStringLiteral("Street")));
        QVERIFY(!admin->imgAdminLogo->pixmap().isNull());
        // Without logo.jpg the administrator is told so.
        station.folder.Remove(QStringLiteral("logo.jpg"));
        station.Window().OpenScreen(0);
        QCOMPARE(station.prompts->errors, QStringList{station.Line(244)});
    }

    void functionKeysNeedTheBarScreenAndAVisibleButton() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        // A stand-in for the bar's pay button, so that only the key dispatch is tested.
        auto* pay = new QPushButton(window.barScreen);
        pay->setObjectName(QStringLiteral("btnSankNaplatiTuru"));
        int clicks = 0;
        connect(pay, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        window.OpenScreen(2);
        QTest::keyClick(&window, Qt::Key_F2);
        QCOMPARE(clicks, 0);  // not the bar screen
        window.OpenScreen(4);
        pay->show();
        QTest::keyClick(&window, Qt::Key_F2);
        QCOMPARE(clicks, 1);
        pay->hide();
        QTest::keyClick(&window, Qt::Key_F2);
        QCOMPARE(clicks, 1);  // hidden button: nothing
        // F10 readies the scanner edit on the bar screen only.
        window.edSankBarKod->setText(QStringLiteral("stale"));
        QTest::keyClick(&window, Qt::Key_F10);
        QVERIFY(window.edSankBarKod->text().isEmpty());
        window.OpenScreen(7);
        window.edSankBarKod->setText(QStringLiteral("kept"));
        QTest::keyClick(&window, Qt::Key_F10);
        QCOMPARE(window.edSankBarKod->text(), QStringLiteral("kept"));
    }

    void secondMessageGetsItsOwnTwoSeconds() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        window.ShowTitle(QStringLiteral("Title"));
        window.ShowMessageLine(QStringLiteral("first"));
        QVERIFY(window.labelError->isVisible());
        QVERIFY(!window.LabelINFO->isVisible());
        QTest::qWait(600);
        window.ShowMessageLine(QStringLiteral("second"));
        QCOMPARE(window.labelError->text(), QStringLiteral("second"));
        // The timer started again: far more than the 1.4 s left of the first message.
        QVERIFY(window.messageTimer->isActive());
        QVERIFY(window.messageTimer->remainingTime() > 1600);
        QTRY_VERIFY_WITH_TIMEOUT(!window.labelError->isVisible(), 5000);
        QVERIFY(window.LabelINFO->isVisible());
        QCOMPARE(window.LabelINFO->text(), QStringLiteral("Title"));
    }

    void ownBoxWrapsLongMessages() {
        TfVlMessageBox box;
        QString text;
        const QFontMetrics metrics(box.lab->font());
        while (metrics.horizontalAdvance(text) < 900) {
            text += QStringLiteral("Order cannot be saved ");
        }
        box.Prepare(text);
        QVERIFY(box.lab->wordWrap());
        QCOMPARE(box.lab->width(), 700);
        QCOMPARE(box.width(), 780);
        QCOMPARE(box.lab->x(), 390 - 350 + 20);
        QCOMPARE(box.btnOk->x(), 390 - 45);
        const int twoLines = box.lab->height();
        box.Prepare(QStringLiteral("Saved"));
        QVERIFY(!box.lab->wordWrap());
        QCOMPARE(box.width(), std::max(100, box.lab->width() + 80));
        QVERIFY(twoLines >= 2 * box.lab->height());
    }

    void helpOpensThePageOfTheScreen() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        window.OpenScreen(4);
        window.ShowHelp(false);
        auto* help = window.findChild<TfHelp*>();
        QVERIFY(help != nullptr);
        QVERIFY(help->isVisible());
        QVERIFY(help->wb->source().toLocalFile().endsWith(QStringLiteral("/help/english/bar.htm")));
        // A screen whose key the index lacks opens the contents page.
        station.folder.Write(QStringLiteral("help/helpIndex.vl"), "Sank=bar.htm\r\n");
        window.OpenScreen(9);
        window.ShowHelp(false);
        QVERIFY(help->wb->source().toLocalFile().endsWith(QStringLiteral("/english/index.htm")));
        QVERIFY(station.prompts->infos.isEmpty());
    }

    void missingHelpFilesAreReported() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        station.folder.Write(QStringLiteral("help/helpIndex.vl"), "Sank=gone.htm\r\n");
        window.OpenScreen(4);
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

    void resizeKeepsTheScreenAndPlacesTheFrame() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        window.OpenScreen(5);
        window.resize(900, 640);
        QVERIFY(window.Screen(5)->isVisible());
        QCOMPARE(window.Screen(5)->geometry(), QRect(9, 77, 900 - 18, 640 - 86));
        QVERIFY(window.btnHelp->x() < window.btnMinimize->x());
    }

    void frameButtonsSitAtTheRightEdge_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("design width") << 782;
        QTest::newRow("wider") << 900;
        QTest::newRow("narrowest") << 500;
    }
    void frameButtonsSitAtTheRightEdge() {
        QFETCH(int, width);
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        window.resize(width, 600);
        const int close = window.btnClose->width();
        const int maximize = window.btnMaximize->width();
        const int minimize = window.btnMinimize->width();
        QCOMPARE(window.btnClose->x(), width - close - 2);
        QCOMPARE(window.btnMaximize->x(), width - close - maximize - 2);
        QCOMPARE(window.btnMinimize->x(), width - close - minimize - maximize - 4);
        QCOMPARE(window.btnHelp->x(), window.btnMinimize->x() - window.btnHelp->width() - 5);
    }

    void windowIsCentredAtStart() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        QCOMPARE(window.size(), QSize(TfMainMenu::kDesignWidth, TfMainMenu::kDesignHeight));
        const QRect area = window.screen()->availableGeometry();
        const auto half = [](int value) { return static_cast<int>(std::lround(value / 2.0)); };
        QCOMPARE(window.pos(), QPoint(area.x() + half(area.width()) - half(window.width()),
                                      area.y() + half(area.height()) - half(window.height())));
        QVERIFY(window.pos() != area.topLeft());
    }

    void maximiseToggleKeepsTheScreen() {
        test::StationFixture station;
        TfMainMenu& window = station.Window();
        window.OpenScreen(4);
        window.btnMaximize->click();
        QVERIFY(window.Screen(4)->isVisible());
        QCOMPARE(window.btnMaximize->toolTip(), station.Line(166));
        window.btnMaximize->click();
        QCOMPARE(window.size(), QSize(790, 600));
        QCOMPARE(window.btnMaximize->toolTip(), station.Line(165));
        QVERIFY(window.Screen(4)->isVisible());
    }
};

QTEST_MAIN(TestMainWindowShell)
#include "tst_MainWindowShell.moc"
