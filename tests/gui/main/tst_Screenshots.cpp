// corvena-test: database
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QSet>
#include <QtTest>

#include "core/staff/LoggedInUsers.h"
#include "gui/staff/LoginScreen.h"
#include "support/Named.h"
#include "support/StationFixture.h"

using namespace corvena;

// Pictures of the station as a user sees it, in English and in Serbian, written to
// CORVENA_SCREENSHOT_DIR (default: screenshots/ beside the test).
class TestScreenshots : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the language file stored in the user settings, a screen code and the PNG base
    // name. Code 0 prepares the administration screen and code 4 logs in and opens the bar. Any
    // other code, such as the 1 of the login rows, takes no extra step, so the picture shows
    // whatever screen the started station shows first.
    void screens_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("name");
        QTest::newRow("login, English") << "english.dat" << 1 << "login-english";
        QTest::newRow("login, Serbian") << "serbian.dat" << 1 << "login-serbian";
        QTest::newRow("firm, English") << "english.dat" << 0 << "administration-english";
        QTest::newRow("firm, Serbian") << "serbian.dat" << 0 << "administration-serbian";
        QTest::newRow("bar, English") << "english.dat" << 4 << "bar-english";
        QTest::newRow("bar, Serbian") << "serbian.dat" << 4 << "bar-serbian";
    }
    void screens() {
        QFETCH(QString, language);
        QFETCH(int, screen);
        QFETCH(QString, name);
        // The language value is written between making the fixture and calling Start, so the start
        // already finds it.
        test::StationFixture station({}, false);
        station.SetUserValue(QStringLiteral("language"), language);
        station.Start();
        TfMainMenu& window = station.Window();
        if (screen == 0) {
            // Admin mode alone is not relied on to reveal the menu. Each child whose object name
            // starts with btnMenu, and panelTopMenu, is shown by hand before the screen opens, so
            // they appear in the picture.
            station.Context().Users().SetAdminMode(true);
            for (QWidget* icon : window.findChildren<QWidget*>()) {
                if (icon->objectName().startsWith(QStringLiteral("btnMenu"))) {
                    icon->show();
                }
            }
            window.findChild<QWidget*>(QStringLiteral("panelTopMenu"))->show();
            window.OpenScreen(Screen::Administration);
        }
        if (screen == 4) {
            // Logged in before the bar screen is first shown, as a shift starts.
            LoginScreen* login = window.Screens().Login();
            test::Named<QLineEdit>(login, QStringLiteral("edLoginUserName"))
                ->setText(QStringLiteral("admin"));
            test::Named<QLineEdit>(login, QStringLiteral("edLoginPassword"))
                ->setText(QStringLiteral("admin"));
            login->Login();
            window.OpenScreen(Screen::Bar);
        }
        // A single pass of pending events lets queued layout and paint work from the steps above
        // take effect before the window is grabbed.
        QCoreApplication::processEvents();
        const QImage image = window.grab().toImage();
        QCOMPARE(image.size(), window.size());
        // More than 50 distinct colours even on a coarse sample: a blank or half-drawn
        // window has few.
        QSet<QRgb> colours;
        // Sampling every seventh pixel on both axes keeps the set small. An 800 by 600 window
        // gives 115 × 86 = 9890 samples.
        for (int y = 0; y < image.height(); y += 7) {
            for (int x = 0; x < image.width(); x += 7) {
                colours.insert(image.pixel(x, y));
            }
        }
        QVERIFY2(colours.size() > 50,
                 qPrintable(QStringLiteral("only %1 distinct colours").arg(colours.size())));
        // If the variable is set it is used as it stands; otherwise the folder is screenshots
        // under the current working directory.
        const QString folder = qEnvironmentVariableIsSet("CORVENA_SCREENSHOT_DIR")
                                   ? qEnvironmentVariable("CORVENA_SCREENSHOT_DIR")
                                   : QDir::currentPath() + QStringLiteral("/screenshots");
        // mkpath also makes missing parent folders and does nothing if the folder already exists.
        // Its result is not checked, so a folder that cannot be made shows up as the failed save
        // below.
        QDir().mkpath(folder);
        QVERIFY(image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
};

QTEST_MAIN(TestScreenshots)
#include "tst_Screenshots.moc"
