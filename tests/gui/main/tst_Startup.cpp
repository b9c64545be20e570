// corvena-test: database
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QtTest>

#include "core/db/ConnectionConfig.h"
#include "core/db/ScratchQuery.h"
#include "core/db/Tbaze.h"
#include "core/language/LanguageFile.h"
#include "core/language/TextTable.h"
#include "core/station/StationContext.h"
#include "core/station/UserSettings.h"
#include "gui/admin/AdministrationScreen.h"
#include "gui/main/StartupSequence.h"
#include "gui/main/StationWindows.h"
#include "gui/main/TfMainMenu.h"
#include "gui/shell/TfPopUpDefault.h"
#include "gui/staff/EmployeeScreen.h"
#include "gui/staff/LoginScreen.h"
#include "gui/staff/WorkTimeScreen.h"
#include "support/Named.h"
#include "support/RecordingPrompts.h"
#include "support/StationFixture.h"
#include "support/TestProgramFolder.h"

using namespace corvena;

namespace {

// One start of a station on a test program folder.
struct Station {
    // Members are built in the order they are declared, so context and windows exist before
    // TfMainMenu receives them. Declaring window above them would hand it objects not yet built.
    // In reverse order, the window is also destroyed first.
    explicit Station(const test::TestProgramFolder& folder)
        : context(folder.Path(), false, folder.UserSettingsFile()),
          window(std::make_unique<TfMainMenu>(context, windows)) {}
    StationContext context;
    StationWindows windows;
    std::unique_ptr<TfMainMenu> window;
};

// Returns an empty string when the log cannot be opened, so a missing log makes every contains
// check below fail instead of crashing.
QString DebugLogText(const test::TestProgramFolder& folder) {
    QFile file(folder.File(QStringLiteral("debuglog.txt")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Each call opens a fresh INI view of the settings file. A temporary made in a statement writes
// its change out when it is destroyed at the end of that statement, and a later call reads what
// the station has put on disk.
QSettings UserValues(const test::TestProgramFolder& folder) {
    return QSettings(folder.UserSettingsFile(), QSettings::IniFormat);
}

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newStationCreatesItsDatabaseAndShowsLogin() {
        test::TestProgramFolder folder;
        // An empty debuglog.txt is put in place so the start writes its steps there;
        // noDebugLogWithoutItsFile shows that no log appears without it.
        folder.Write(QStringLiteral("debuglog.txt"), {});
        test::PromptScope prompts;
        Station station(folder);
        QVERIFY(!station.context.terminateRequested);
        // The database file is made in the program folder's own database folder, checked right
        // after.
        station.context.CreateDataModule();
        QVERIFY(QFile::exists(folder.File(QStringLiteral("database/cafedb.sqlite"))));
        station.window->show();
        // QTRY_VERIFY keeps running the event loop, up to its timeout, until the activation that
        // follows show has run.
        QTRY_VERIFY(station.window->Activated());
        QCOMPARE(station.window->CurrentScreen(), Screen::Login);
        QVERIFY(station.window->Screens().Login()->isVisible());
        const auto* logo = test::Named<QLabel>(station.window->Screens().Login(),
                                               QStringLiteral("panelLoginLogo"));
        QVERIFY(logo->isVisible());
        // The delivered logo.jpg, read on a worker thread while the screen was made.
        QCOMPARE(logo->pixmap().size(), QSize(300, 150));
        // The comparison is true for a screen only when it is the login screen, so this requires
        // login to be visible and every other screen hidden.
        for (StationScreen* screen : station.window->Screens()) {
            QCOMPARE(screen->isVisible(), screen == station.window->Screens().Login());
        }
        QVERIFY(test::Named<QLabel>(station.window->Screens().Login(), QStringLiteral("Ll3"))
                    ->text()
                    .contains(QStringLiteral("admin")));
        QVERIFY(prompts->infos.isEmpty());
        QCOMPARE(UserValues(folder).value(QStringLiteral("verzija")).toString(),
                 QStringLiteral("4.0"));
        QVERIFY(QDir(folder.File(QStringLiteral("zip"))).exists());
        const QString log = DebugLogText(folder);
        // The trailing newline keeps a short step from matching a longer one: " - create step1\n"
        // is not found inside " - create step10\n". The steps listed are required; 15 and 38 must
        // be absent.
        for (int step : {1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 37}) {
            QVERIFY2(log.contains(QStringLiteral(" - create step%1\n").arg(step)),
                     qPrintable(QString::number(step)));
        }
        QVERIFY(!log.contains(QStringLiteral("create step15")));
        QVERIFY(!log.contains(QStringLiteral("create step38")));
    }

    void userValuesGetDefaultsAndDriveTheControls() {
        test::TestProgramFolder folder;
        {
            QSettings values = UserValues(folder);
            values.setValue(QStringLiteral("password"), QStringLiteral("yes"));
            values.setValue(QStringLiteral("CharSet"), 0);
        }
        test::PromptScope prompts;
        Station station(folder);
        AdministrationScreen* admin = station.window->Screens().Administration();
        QVERIFY(!test::Named<QCheckBox>(admin, QStringLiteral("checkPotrebnaSifra"))
                     ->isChecked());  // only "@#S" means yes
        // printBill was never set, so the start gives it the value checked below and the box
        // starts checked.
        QVERIFY(test::Named<QCheckBox>(admin, QStringLiteral("checkPrintNewBill"))->isChecked());
        QCOMPARE(test::Named<QComboBox>(admin, QStringLiteral("ComboCharSet"))->currentIndex(),
                 -1);  // 0 is not in the table
        QSettings values = UserValues(folder);
        // The language value, also unset, is filled in with english.dat and written back to the
        // file.
        QCOMPARE(values.value(QStringLiteral("language")).toString(),
                 QStringLiteral("english.dat"));
        QCOMPARE(values.value(QStringLiteral("printBill")).toString(), QStringLiteral("@#S"));
        // Clicking the check box writes its value at once.
        test::Named<QCheckBox>(admin, QStringLiteral("checkPrintNewBill"))->click();
        // Because the box started checked, one click unchecks it, and the new value is already in
        // the file when it is read back.
        QCOMPARE(UserValues(folder).value(QStringLiteral("printBill")).toString(),
                 QStringLiteral("#@*&^"));
        // Picking the first character set stores 238.
        test::Named<QComboBox>(admin, QStringLiteral("ComboCharSet"))->setCurrentIndex(0);
        // setCurrentIndex alone does not emit activated, since Qt emits that signal only for user
        // interaction. It is emitted by hand so the handler that stores the character set runs.
        Q_EMIT test::Named<QComboBox>(admin, QStringLiteral("ComboCharSet"))->activated(0);
        QCOMPARE(UserValues(folder).value(QStringLiteral("CharSet")).toInt(), 238);
        // The sort box offers the first and last name captions of the language.
        QCOMPARE(test::Named<QComboBox>(station.window->Screens().Employees(),
                                        QStringLiteral("cbEmployeeSortBy"))
                     ->count(),
                 2);
        // The first sort entry is the text at index 94 of the loaded language.
        QCOMPARE(test::Named<QComboBox>(station.window->Screens().Employees(),
                                        QStringLiteral("cbEmployeeSortBy"))
                     ->itemText(0),
                 station.context.Line(94));
    }

    void damagedInitFileIsReportedAtActivation() {
        test::TestProgramFolder folder;
        // The port value x cannot be read as an integer. The fields before it are still taken, and
        // the port keeps 99, as checked below.
        folder.Write(QStringLiteral("initFile.vl"),
                     "name=Terrace\nformat=#,##0.00\nnet=disabled\nfolder=\nhost=h\nport=x\n");
        test::PromptScope prompts;
        Station station(folder);
        QCOMPARE(station.context.Settings().stationName, QStringLiteral("Terrace"));
        QVERIFY(!station.context.Settings().networkMode);
        QCOMPARE(station.context.Settings().logServerPort, 99);
        station.context.CreateDataModule();
        // The read error is checked only after FormActivate, which shows it as exactly one info
        // prompt; the station still ends on the login screen.
        station.window->FormActivate();
        QCOMPARE(prompts->infos.size(), 1);
        QCOMPARE(prompts->infos.first(),
                 QStringLiteral("error reading initFile.vl:'x' is not a valid integer value"));
        QCOMPARE(station.window->CurrentScreen(), Screen::Login);
        // Network mode off: the database lies in the program's own database folder.
        QVERIFY(QFile::exists(folder.File(QStringLiteral("database/cafedb.sqlite"))));
    }

    void missingChosenLanguageFallsBack() {
        test::TestProgramFolder folder;
        // The temporary QSettings is destroyed at the end of the statement, so klingon.dat is on
        // disk before the Station reads it.
        UserValues(folder).setValue(QStringLiteral("language"), QStringLiteral("klingon.dat"));
        test::PromptScope prompts;
        Station station(folder);
        QCOMPARE(prompts->infos,
                 QStringList{QStringLiteral(
                     "File klingon.dat does not exist. Default language will be loaded.")});
        QCOMPARE(UserValues(folder).value(QStringLiteral("language")).toString(),
                 QStringLiteral("english.dat"));
        // After the fallback, both text sets hold English counts: 280 lines and 5 activity texts.
        QCOMPARE(station.context.Texts().Count(), 280);
        QCOMPARE(station.context.ActivityTexts().size(), 5);
    }

    // Removing english.dat before the Station is made means the constructor already asks to
    // terminate. No data module is created and no window is shown.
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

    // Here construction succeeds and the language files are deleted afterwards, so the missing
    // language is found only by FormActivate. It reports an error prompt rather than an info
    // prompt and also asks to terminate.
    void noLanguageFileAtActivationEndsTheProgram() {
        test::TestProgramFolder folder;
        test::PromptScope prompts;
        Station station(folder);
        station.context.CreateDataModule();
        // entryList returns bare file names matching *.dat, so the language/ prefix is added
        // before removal.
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

    void unopenableDatabaseKeepsTheStationRunning() {
        test::TestProgramFolder folder;
        // The share is there, but what lies there under the database's name is a folder.
        const QString share = folder.File(QStringLiteral("share"));
        // mkpath makes a directory named cafedb.sqlite inside the share, so a path exists under
        // the database's name but cannot be opened as a file.
        QVERIFY(QDir().mkpath(share + QStringLiteral("/cafedb.sqlite")));
        folder.Write(QStringLiteral("initFile.vl"),
                     "name=A\nformat=\nnet=enabled\nfolder=" + share.toUtf8() + "\n");
        test::PromptScope prompts;
        Station station(folder);
        // No question is asked because something already exists at the path. The single critical
        // message must name the full database path.
        QVERIFY(!StartupSequence::OpenDatabase(station.context));
        QCOMPARE(prompts->questions, QStringList());
        QCOMPARE(prompts->criticals.size(), 1);
        QVERIFY2(prompts->criticals.first().contains(share + QStringLiteral("/cafedb.sqlite")),
                 qPrintable(prompts->criticals.first()));
        // The window is still shown and activated after the failure; only the login screen is kept
        // from it.
        station.window->show();
        QTRY_VERIFY(station.window->Activated());
        QVERIFY(station.window->isVisible());
        // Without a database nobody can log in: no login screen is offered.
        QVERIFY(!station.window->Screens().Login()->isVisible());
        QVERIFY(station.window->CurrentScreen() != Screen::Login);
    }

    // Each row holds the options written to connectString.vl, the text expected once the password
    // is removed, and a fragment of the password that must never reach the message.
    void postgresErrorsNameTheConnectionWithoutPassword_data() {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("secret");
        QTest::newRow("key and value")
            << "host=/nonexistent port=1 user=bar password=s3cret dbname=cafe"
            << "host=/nonexistent port=1 user=bar dbname=cafe"
            << "s3cret";
        // The value is quoted with blanks around the equals sign and holds an escaped quote. The
        // fragment checked is the part before the escape, so a message that leaks even the start
        // of the password fails.
        QTest::newRow("quoted, blanks around =")
            << "host=/nonexistent port=1 password = 'se cr\\'et' user=bar"
            << "host=/nonexistent port=1 user=bar"
            << "se cr";
        // The engine refuses a URI here and quotes it in its message.
        QTest::newRow("uri") << "postgresql://bar:s3cret@/cafe?host=/nonexistent&port=1"
                             << "postgresql://bar@/cafe?host=/nonexistent&port=1"
                             << "s3cret";
    }
    // WithoutPassword is first checked on its own. Then the same options are written as the
    // station's connection string, so OpenDatabase fails against host /nonexistent and port 1, and
    // its one critical message must show the cleaned text and none of the secret.
    void postgresErrorsNameTheConnectionWithoutPassword() {
        QFETCH(QString, options);
        QFETCH(QString, shown);
        QFETCH(QString, secret);
        QCOMPARE(ConnectionConfig::WithoutPassword(options), shown);
        test::TestProgramFolder folder;
        folder.Write(QStringLiteral("database/connectString.vl"), options.toUtf8());
        test::PromptScope prompts;
        Station station(folder);
        QVERIFY(!StartupSequence::OpenDatabase(station.context));
        QCOMPARE(prompts->criticals.size(), 1);
        const QString message = prompts->criticals.first();
        QVERIFY2(message.contains(shown), qPrintable(message));
        QVERIFY2(!message.contains(secret), qPrintable(message));
    }

    // The columns are: whether the share is the program's own database folder, the prompt's
    // answer, whether a question is expected, and whether the database should end up created.
    void networkFolderWithoutDatabase_data() {
        QTest::addColumn<bool>("ownFolder");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("created");
        QTest::newRow("answered no") << false << false << true << false;
        QTest::newRow("answered yes") << false << true << true << true;
        // When the share is the program's own folder, no question is asked and the database is
        // made, even though the prompt would answer no.
        QTest::newRow("the program's own folder") << true << false << false << true;
    }
    void networkFolderWithoutDatabase() {
        QFETCH(bool, ownFolder);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, created);
        test::TestProgramFolder folder;
        const QString share = ownFolder ? folder.File(QStringLiteral("database"))
                                        : folder.File(QStringLiteral("share"));
        // The share folder exists but is empty, so the database file is missing from it.
        QVERIFY(QDir().mkpath(share));
        folder.Write(QStringLiteral("initFile.vl"),
                     "name=A\nformat=\nnet=enabled\nfolder=" + share.toUtf8() + "\n");
        test::PromptScope prompts;
        // The answer is set before the Station is made, so any question during OpenDatabase gets
        // it.
        prompts->answer = answer;
        Station station(folder);
        const QString file = share + QStringLiteral("/cafedb.sqlite");
        QCOMPARE(StartupSequence::OpenDatabase(station.context), created);
        QCOMPARE(QFile::exists(file), created);
        QCOMPARE(prompts->questions.size(), asked ? 1 : 0);
        if (asked) {
            QVERIFY2(prompts->questions.first().contains(file),
                     qPrintable(prompts->questions.first()));
        }
        if (created) {
            QVERIFY(prompts->criticals.isEmpty());
            QCOMPARE(station.context.Baze()->Config().sqliteFile, file);
        } else {
            QCOMPARE(prompts->criticals.size(), 1);
            QVERIFY2(prompts->criticals.first().contains(share),
                     qPrintable(prompts->criticals.first()));
            // A declined question leaves nothing behind: the share stays empty.
            QVERIFY(QDir(share).isEmpty());
        }
    }

    void shortLanguageStillReachesTheLogin() {
        test::TestProgramFolder folder;
        folder.Write(QStringLiteral("debuglog.txt"), {});
        QByteArray shortLanguage;
        // This gives 150 CRLF-ended lines, "short 0" to "short 149", against the 280 that an
        // English file yields.
        for (int i = 0; i < 150; ++i) {
            shortLanguage += "short " + QByteArray::number(i) + "\r\n";
        }
        folder.Write(QStringLiteral("language/short.dat"), shortLanguage);
        // Five lines, the same count as the English activity texts.
        folder.Write(QStringLiteral("language/short.server"), "a\r\nb\r\nc\r\nd\r\ne\r\n");
        UserValues(folder).setValue(QStringLiteral("language"), QStringLiteral("short.dat"));
        test::PromptScope prompts;
        Station station(folder);
        station.context.CreateDataModule();
        station.window->show();
        QTRY_VERIFY(station.window->Activated());
        QCOMPARE(station.window->CurrentScreen(), Screen::Login);
        QVERIFY(station.window->Screens().Login()->isVisible());
        // The selection boxes were filled: their none entry comes from the basic language.
        const QStringList english = LanguageFile::Read(
            folder.File(QStringLiteral("language/english.dat")), UserSettings::kDefaultCharSet);
        auto* employees = station.window->Screens().WorkTime()->findChild<QComboBox*>(
            QStringLiteral("cbEmployeeWorkTime"));
        QVERIFY(employees != nullptr);
        // Index 184 is past the 150 lines of short.dat, so the none entry takes its text from
        // english.dat, read here with the default character set.
        QCOMPARE(employees->itemText(0), QStringLiteral("-- %1 --").arg(english.at(184)));
        // Only the apply stopped at the first line the language lacks.
        QCOMPARE(prompts->infos, QStringList());
        QCOMPARE(prompts->errors.size(), 1);
        // With 150 lines, the first index the language lacks is 150. The check pins only the
        // opening "(1" of the index in the message.
        QVERIFY2(prompts->errors.first().startsWith(QStringLiteral("List index out of bounds (1")),
                 qPrintable(prompts->errors.first()));
        const QString log = DebugLogText(folder);
        // The start got as far as step 37 and did not log step 38.
        QVERIFY(!log.contains(QStringLiteral("create step38")));
        QVERIFY(log.contains(QStringLiteral(" - create step37\n")));
    }

    void languageWithoutCompanionKeepsTheUserValues() {
        test::TestProgramFolder folder;
        folder.Remove(QStringLiteral("language/serbian.server"));
        UserValues(folder).setValue(QStringLiteral("language"), QStringLiteral("serbian.dat"));
        test::PromptScope prompts;
        Station station(folder);
        // No start message is kept at construction; the missing companion is reported later on
        // labelError, and not as a prompt.
        QCOMPARE(station.context.StartupMessages(), QString());
        AdministrationScreen* admin = station.window->Screens().Administration();
        QVERIFY(test::Named<QCheckBox>(admin, QStringLiteral("checkPotrebnaSifra"))->isChecked());
        QVERIFY(test::Named<QCheckBox>(admin, QStringLiteral("checkPrintNewBill"))->isChecked());
        QCOMPARE(station.context.Texts().Count(), 280);
        QCOMPARE(
            station.context.Line(0),
            LanguageFile::Read(folder.File(QStringLiteral("language/serbian.dat")), 238).at(0));
        // Ordinary texts come from serbian.dat, while activity texts come from english.server,
        // read with character set 238.
        QCOMPARE(station.context.ActivityTexts(),
                 LanguageFile::Read(folder.File(QStringLiteral("language/english.server")), 238));
        station.context.CreateDataModule();
        station.window->show();
        QTRY_VERIFY(station.window->Activated());
        QVERIFY(station.window->Screens().Login()->isVisible());
        QVERIFY(
            test::Named<QLabel>(station.window.get(), QStringLiteral("labelError"))->isVisible());
        QCOMPARE(test::Named<QLabel>(station.window.get(), QStringLiteral("labelError"))->text(),
                 QStringLiteral("File serbian.server does not exist. Activity texts of "
                                "english.server are used."));
        QCOMPARE(prompts->infos, QStringList());
    }

    void exitMenuClosesTheWorkTime() {
        test::StationFixture station;
        LoginScreen* login = station.Window().Screens().Login();
        test::Named<QLineEdit>(login, QStringLiteral("edLoginUserName"))
            ->setText(QStringLiteral("admin"));
        test::Named<QLineEdit>(login, QStringLiteral("edLoginPassword"))
            ->setText(QStringLiteral("admin"));
        QTest::mouseClick(test::Named<QPushButton>(login, QStringLiteral("btnLogin")),
                          Qt::LeftButton);
        // The count is taken afresh on each call, so it shows the open work_time rows at that
        // moment. Login opens one row, and the Izlaz1 action closes it.
        const auto open = [&] {
            return ScratchQuery(
                       *station.context->Baze(),
                       QStringLiteral("SELECT count(*) FROM work_time WHERE date_exit IS NULL"))
                .Scalar()
                .toInt();
        };
        QCOMPARE(open(), 1);
        auto* exit = station.Window().findChild<QAction*>(QStringLiteral("Izlaz1"));
        QVERIFY(exit != nullptr);
        exit->trigger();
        QCOMPARE(open(), 0);
        QVERIFY(!station.Window().isVisible());
    }

    // Asking the print system is slow: the start leaves the printer list until it is
    // first asked for, then reads it once; reading it on purpose reads it again.
    void printerListIsReadWhenFirstAskedFor() {
        test::StationFixture station;
        QVERIFY(station.Window().Activated());
        // The queues are set after activation, so the list is filled on the first call to Rows and
        // not during the start.
        station.printing->queues = {QStringLiteral("PDF"), QStringLiteral("Added later")};
        const auto queues = [&] {
            QStringList names;
            for (const PrinterRow& row : station.Context().Printers().Rows()) {
                names << row.queue;
            }
            return names;
        };
        QCOMPARE(queues(), (QStringList{QStringLiteral("PDF"), QStringLiteral("Added later")}));
        station.printing->queues = {QStringLiteral("PDF")};
        // Changing the print system's queues is not seen while the list already read is kept.
        QCOMPARE(queues(), (QStringList{QStringLiteral("PDF"), QStringLiteral("Added later")}));
        // LoadPrinterList reads the queues again, so the removed queue disappears.
        station.Window().LoadPrinterList();
        QCOMPARE(queues(), QStringList{QStringLiteral("PDF")});
    }

    void popUpDefaultTakesTheLanguageAtCreation() {
        TextTable texts;
        QStringList lines;
        // This fills 280 lines, "text 0" to "text 279", so index 168 exists for the first dialog.
        for (int i = 0; i < 280; ++i) {
            lines << QStringLiteral("text %1").arg(i);
        }
        texts.SetLines(lines);
        TfPopUpDefault dialog(nullptr, &texts);
        QCOMPARE(test::Named<QToolButton>(&dialog, QStringLiteral("btnClose"))->toolTip(),
                 QStringLiteral("text 168"));
        // isVisibleTo is used because the dialog is never shown; it tells whether the label would
        // be visible once the dialog is shown.
        QVERIFY(!test::Named<QLabel>(&dialog, QStringLiteral("labelError"))->isVisibleTo(&dialog));
        // A language without the line: the dialog says so on its message line.
        texts.SetLines(lines.mid(0, 100));
        TfPopUpDefault shortOne(nullptr, &texts);
        QCOMPARE(test::Named<QToolButton>(&shortOne, QStringLiteral("btnClose"))->toolTip(),
                 QString());
        QVERIFY(
            test::Named<QLabel>(&shortOne, QStringLiteral("labelError"))->isVisibleTo(&shortOne));
        QCOMPARE(test::Named<QLabel>(&shortOne, QStringLiteral("labelError"))->text(),
                 QStringLiteral("List index out of bounds (168)"));
    }

    // With no debuglog.txt present, the whole sequence of creating the data module, activating and
    // closing leaves no log file behind.
    void noDebugLogWithoutItsFile() {
        test::TestProgramFolder folder;
        test::PromptScope prompts;
        Station station(folder);
        station.context.CreateDataModule();
        station.window->FormActivate();
        station.window->close();
        QVERIFY(!QFile::exists(folder.File(QStringLiteral("debuglog.txt"))));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_Startup.moc"
