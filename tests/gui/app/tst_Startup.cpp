/*
 * Starts a station on a throwaway program folder and checks what startup does. A new station gets
 * its SQLite database, a zip folder, default user values, and only the login screen visible.
 * Missing or damaged language and init files lead to prompts or a termination request. A database
 * that cannot be opened still leaves the window running. Each test builds a Station, whose context
 * reads the folder and whose main menu is made from that context and the window list. The
 * PromptScope records the messages that the tests then compare, so no dialog has to be answered.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QtTest>

#include "app/AdministrationScreen.h"
#include "app/StationContext.h"
#include "app/StationWindows.h"
#include "app/TfMainMenu.h"
#include "db/Tbaze.h"
#include "staff/EmployeeScreen.h"
#include "staff/LoginScreen.h"
#include "support/RecordingPrompts.h"
#include "support/TestProgramFolder.h"

using namespace corvena;

namespace {

// One start of a station on a test program folder.
struct Station {
    // Members are built in declaration order, so the context and the window list exist before the
    // main menu that is given them.
    explicit Station(const test::TestProgramFolder& folder)
        : context(folder.Path(), false, folder.UserSettingsFile()),
          window(std::make_unique<TfMainMenu>(context, windows)) {}
    StationContext context;
    StationWindows windows;
    // Declared last, the window is destroyed first, before the window list and context it was
    // built from.
    std::unique_ptr<TfMainMenu> window;
};

// Returns the whole log as UTF-8 text, or an empty string when the file cannot be opened, so a
// missing log reads the same as an empty one.
QString DebugLogText(const test::TestProgramFolder& folder) {
    QFile file(folder.File(QStringLiteral("debuglog.txt")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Each call returns a new QSettings on the folder's user settings file in INI format, so a test
// reads what the station stored there.
QSettings UserValues(const test::TestProgramFolder& folder) {
    return QSettings(folder.UserSettingsFile(), QSettings::IniFormat);
}

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An empty debuglog.txt is written before startup so that the create steps get logged; the end
    // of the test reads them back.
    void newStationCreatesItsDatabaseAndShowsLogin() {
        test::TestProgramFolder folder;
        folder.Write(QStringLiteral("debuglog.txt"), {});
        test::PromptScope prompts;
        Station station(folder);
        QVERIFY(!station.context.terminateRequested);
        // On a new station the data module creates database/cafedb.sqlite inside the program
        // folder.
        QVERIFY(station.context.CreateDataModule());
        QVERIFY(QFile::exists(folder.File(QStringLiteral("database/cafedb.sqlite"))));
        station.window->show();
        // Activation runs from the event loop after show(), so the check polls with QTRY_VERIFY
        // instead of checking once.
        QTRY_VERIFY(station.window->Activated());
        QCOMPARE(station.window->screenType, 1);
        QVERIFY(station.window->loginScreen->isVisible());
        QVERIFY(station.window->loginScreen->panelLoginLogo->isVisible());
        // Comparing each screen's visibility with whether it is the login screen checks both
        // halves at once: that screen shown, every other one hidden.
        for (StationScreen* screen : station.window->Screens()) {
            QCOMPARE(screen->isVisible(), screen == station.window->loginScreen);
        }
        QVERIFY(station.window->loginScreen->Ll3->text().contains(QStringLiteral("admin")));
        // A clean first start raises no information prompt.
        QVERIFY(prompts->infos.isEmpty());
        // The first start stores the version text 4.0 in the user values and creates the zip
        // folder.
        QCOMPARE(UserValues(folder).value(QStringLiteral("verzija")).toString(),
                 QStringLiteral("4.0"));
        QVERIFY(QDir(folder.File(QStringLiteral("zip"))).exists());
        const QString log = DebugLogText(folder);
        // The log must hold a " - create stepN" line for each listed step; the failure message
        // names the missing step number.
        for (int step : {1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 37}) {
            QVERIFY2(log.contains(QStringLiteral(" - create step%1\n").arg(step)),
                     qPrintable(QString::number(step)));
        }
        // These strings lack the leading dash and the newline, so they also match longer step
        // numbers that begin with 15 or 38, and those fail the test too.
        QVERIFY(!log.contains(QStringLiteral("create step15")));
        QVERIFY(!log.contains(QStringLiteral("create step38")));
    }

    // Two user values are written inside a block, so that the QSettings is destroyed, and its
    // changes written out, before the station reads the file.
    void userValuesGetDefaultsAndDriveTheControls() {
        test::TestProgramFolder folder;
        {
            QSettings values = UserValues(folder);
            values.setValue(QStringLiteral("password"), QStringLiteral("yes"));
            values.setValue(QStringLiteral("CharSet"), 0);
        }
        test::PromptScope prompts;
        Station station(folder);
        AdministrationScreen* admin = station.window->administrationScreen;
        QVERIFY(!admin->checkPotrebnaSifra->isChecked());  // only "@#S" means yes
        // printBill was never set, so the check box starts checked, and the default value is
        // written back to the file, as the reads below show.
        QVERIFY(admin->checkPrintNewBill->isChecked());
        QCOMPARE(admin->ComboCharSet->currentIndex(), -1);  // 0 is not in the table
        QSettings values = UserValues(folder);
        // Missing keys get their defaults written during startup: english.dat for the language and
        // a marker text for printBill.
        QCOMPARE(values.value(QStringLiteral("language")).toString(),
                 QStringLiteral("english.dat"));
        QCOMPARE(values.value(QStringLiteral("printBill")).toString(), QStringLiteral("@#S"));
        // Clicking the check box writes its value at once.
        admin->checkPrintNewBill->click();
        // Unchecking the box stores a different marker text in the same key.
        QCOMPARE(UserValues(folder).value(QStringLiteral("printBill")).toString(),
                 QStringLiteral("#@*&^"));
        // Picking the first character set stores 238.
        admin->ComboCharSet->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which is the signal the screen stores the value
        // on, so the test emits it by hand.
        Q_EMIT admin->ComboCharSet->activated(0);
        QCOMPARE(UserValues(folder).value(QStringLiteral("CharSet")).toInt(), 238);
        // The sort box offers the first and last name captions of the language.
        QCOMPARE(station.window->employeeScreen->cbEmployeeSortBy->count(), 2);
        QCOMPARE(station.window->employeeScreen->cbEmployeeSortBy->itemText(0),
                 station.context.Line(94));
    }

    // The port in the init file is not a number. The station name and the net switch are still
    // taken, and the port reads 99. One error prompt naming the bad value appears once
    // FormActivate has run.
    void damagedInitFileIsReportedAtActivation() {
        test::TestProgramFolder folder;
        folder.Write(QStringLiteral("initFile.vl"),
                     "name=Terrace\nformat=#,##0.00\nnet=disabled\nfolder=\nhost=h\nport=x\n");
        test::PromptScope prompts;
        Station station(folder);
        QCOMPARE(station.context.Settings().stationName, QStringLiteral("Terrace"));
        QVERIFY(!station.context.Settings().networkMode);
        QCOMPARE(station.context.Settings().logServerPort, 99);
        QVERIFY(station.context.CreateDataModule());
        // FormActivate is called directly instead of showing the window, so no event loop is
        // needed.
        station.window->FormActivate();
        QCOMPARE(prompts->infos.size(), 1);
        QCOMPARE(prompts->infos.first(),
                 QStringLiteral("error reading initFile.vl:'x' is not a valid integer value"));
        QCOMPARE(station.window->screenType, 1);
        // Network mode off: the database lies in the program's own database folder.
        QVERIFY(QFile::exists(folder.File(QStringLiteral("database/cafedb.sqlite"))));
    }

    // The user value names a language file that does not exist. Startup reports it, rewrites the
    // value to english.dat and loads that file's 280 texts and 5 activity texts.
    void missingChosenLanguageFallsBack() {
        test::TestProgramFolder folder;
        // The temporary QSettings is destroyed at the end of this statement, which writes the
        // value out before the station starts.
        UserValues(folder).setValue(QStringLiteral("language"), QStringLiteral("klingon.dat"));
        test::PromptScope prompts;
        Station station(folder);
        QCOMPARE(prompts->infos,
                 QStringList{QStringLiteral(
                     "File klingon.dat does not exist. Default language will be loaded.")});
        QCOMPARE(UserValues(folder).value(QStringLiteral("language")).toString(),
                 QStringLiteral("english.dat"));
        QCOMPARE(station.context.Texts().Count(), 280);
        QCOMPARE(station.context.ActivityTexts().size(), 5);
    }

    // Without english.dat there is no language to fall back to, so the context sets
    // terminateRequested and shows one info prompt.
    void missingBasicLanguageEndsTheProgram() {
        test::TestProgramFolder folder;
        folder.Remove(QStringLiteral("language/english.dat"));
        test::PromptScope prompts;
        Station station(folder);
        QVERIFY(station.context.terminateRequested);
        QCOMPARE(
            prompts->infos,
            QStringList{QStringLiteral("File english.dat must exists on hard as basic language")});
    }

    // The language files are removed after the data module exists but before activation, so only
    // the check in FormActivate sees it. That check reports an error, not an info, and requests
    // termination.
    void noLanguageFileAtActivationEndsTheProgram() {
        test::TestProgramFolder folder;
        test::PromptScope prompts;
        Station station(folder);
        QVERIFY(station.context.CreateDataModule());
        // entryList returns bare file names, hence the language/ prefix when removing.
        for (const QString& f : QDir(folder.File(QStringLiteral("language")))
                                    .entryList({QStringLiteral("*.dat")}, QDir::Files)) {
            folder.Remove(QStringLiteral("language/") + f);
        }
        station.window->FormActivate();
        QCOMPARE(
            prompts->errors,
            QStringList{QStringLiteral("There is not language support in /language directory")});
        QVERIFY(station.context.terminateRequested);
    }

    // Network mode points the database at a folder that does not exist. CreateDataModule fails
    // with a message and creates no file there, yet the window still shows and activates.
    void unopenableDatabaseKeepsTheStationRunning() {
        test::TestProgramFolder folder;
        folder.Write(QStringLiteral("initFile.vl"),
                     "name=A\nformat=\nnet=enabled\nfolder=/nonexistent/share/\n");
        test::PromptScope prompts;
        Station station(folder);
        QString error;
        // The optional out-parameter receives the reason for the failure.
        QVERIFY(!station.context.CreateDataModule(&error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(QStringLiteral("/nonexistent/share/cafedb.sqlite")));
        station.window->show();
        QTRY_VERIFY(station.window->Activated());
        QVERIFY(station.window->isVisible());
    }

    // Without a debuglog.txt in the folder, a full start, activation and close must not create
    // one.
    void noDebugLogWithoutItsFile() {
        test::TestProgramFolder folder;
        test::PromptScope prompts;
        Station station(folder);
        QVERIFY(station.context.CreateDataModule());
        station.window->FormActivate();
        // Closing goes through the window's close path, which must not create the log either.
        station.window->close();
        QVERIFY(!QFile::exists(folder.File(QStringLiteral("debuglog.txt"))));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_Startup.moc"
