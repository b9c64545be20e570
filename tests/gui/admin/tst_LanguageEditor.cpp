// corvena-test: database
#include <unistd.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QtTest>

#include "core/language/LanguageFile.h"
#include "core/staff/LoggedInUsers.h"
#include "gui/main/TopMenus.h"
#include "support/GuardedTestMain.h"
#include "support/Named.h"
#include "support/StationFixture.h"

using namespace corvena;

namespace {

// An unreadable file gives "<missing>" rather than empty bytes, so a comparison against an empty
// expected file cannot pass by accident.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A 280-line language file in windows-1250 with CR LF line ends: a few known lines at the
// top, "x N" below.
QByteArray TestLanguage(int count = LanguageFile::kLineCount) {
    QList<QByteArray> lines = {"Alpha", "beta", "Gamma", "alphabet",
                               "\x8A"
                               "e\xE6"
                               "er"};  // "Šećer"
    for (int i = static_cast<int>(lines.size()); i < count; ++i) {
        lines << "x " + QByteArray::number(i);
    }
    // mid trims the fixed lines when count is below five; every line ends in CR LF, the last one
    // included.
    return lines.mid(0, count).join("\r\n") + "\r\n";
}

// A station on the languages page with the language "probna" loaded.
struct LanguageStation {
    // The fixture is built unstarted, so the constructor can first write the language file and the
    // user setting and only then call Start.
    test::StationFixture station{QByteArray(), false};

    // The user setting names the file as given, so a caller can pass another letter case, as
    // listNamesTheLoadedLanguage does.
    explicit LanguageStation(const QByteArray& userLanguage = "probna.dat") {
        station.folder.Write(QStringLiteral("language/probna.dat"), TestLanguage());
        station.SetUserValue(QStringLiteral("language"), QString::fromLatin1(userLanguage));
        station.Start();
        Open();
    }
    // Turns on admin mode and opens the languages menu; tests call it again after a restart.
    void Open() {
        station.Context().Users().SetAdminMode(true);
        station.Window().Menus()->Item(QStringLiteral("Jezici1"))->trigger();
    }
    template <typename T>
    T* Get(const char* name) {
        // Lookups search the whole window rather than a single screen.
        return test::Named<T>(&station.Window(), QString::fromLatin1(name));
    }
    QListWidget* List() { return Get<QListWidget>("JEZIK"); }
    QString Edit() { return Get<QLineEdit>("EditJezik")->text(); }
    QString Number() { return Get<QLabel>("LabelBrojLinije")->text(); }
    void Click(const char* button) { QTest::mouseClick(Get<QPushButton>(button), Qt::LeftButton); }
    void Type(const char* edit, const QString& text) {
        // Clears the edit with select-all and Backspace, then sends each character in a separate
        // keyClicks call.
        QLineEdit* e = Get<QLineEdit>(edit);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        for (const QChar c : text) {
            QTest::keyClicks(e, QString(c));
        }
    }
    void ChangeLine(int row, const QString& text) {
        // Selecting the row first makes the edit apply to it; Return commits the text to the list
        // and to the station's texts, as Line(2) shows in showsAndChangesLines.
        List()->setCurrentRow(row);
        Get<QLineEdit>("EditJezik")->setText(text);
        QTest::keyClick(Get<QLineEdit>("EditJezik"), Qt::Key_Return);
    }
    void Pick(const QString& language) {
        QComboBox* box = Get<QComboBox>("cbLanguage");
        const int index = box->findText(language);
        QVERIFY(index >= 0);
        // setCurrentIndex does not emit activated, since Qt sends that signal only for user picks,
        // so it is emitted here by hand to load the language.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    QString LanguageFile(const QString& name) {
        return station.folder.File(QStringLiteral("language/") + name);
    }
    test::RecordingPrompts& Prompts() { return *station.prompts; }
};

// Makes a file unwritable also for root (immutable), and undoes it at the end.
struct ReadOnlyFile {
    QString path;
    // root ignores permission bits, so under euid 0 the file is made immutable with chattr, and
    // for other users only owner read is left.
    bool immutable = geteuid() == 0;
    explicit ReadOnlyFile(QString file) : path(std::move(file)) {
        if (immutable) {
            QCOMPARE(QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}), 0);
        } else {
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        }
    }
    // Clears the immutable flag if it was set and restores owner read and write in either case.
    ~ReadOnlyFile() {
        if (immutable) {
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        }
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
};

}  // namespace

class TestLanguageEditor : public QObject {
    Q_OBJECT

private slots:
    // init runs before every test, so each test needs the database.
    void init() { CORVENA_REQUIRE_DATABASE(); }

    void showsAndChangesLines() {
        LanguageStation s;
        QCOMPARE(s.Get<QComboBox>("cbLanguage")->currentText(), QStringLiteral("probna"));
        QCOMPARE(s.List()->count(), LanguageFile::kLineCount);
        // The captions come from the language (its lines read "x N" here).
        QCOMPARE(s.Get<QLabel>("Label4")->text(), QStringLiteral("x 21"));
        QCOMPARE(s.Get<QPushButton>("ButtonSnimiJezikOdmah")->text(), QStringLiteral("x 18"));
        QCOMPARE(s.Get<QPushButton>("btnNewLanguage")->text(), QStringLiteral("x 25"));
        QCOMPARE(s.Get<QFrame>("panJeziciBottom")->height(), 130);
        s.List()->setCurrentRow(4);
        // Row 4 shows its code page bytes decoded, and the number label shows the row index.
        QCOMPARE(s.Edit(), QStringLiteral("Šećer"));
        QCOMPARE(s.Number(), QStringLiteral("4"));
        s.ChangeLine(2, QStringLiteral("Delta"));
        QCOMPARE(s.List()->item(2)->text(), QStringLiteral("Delta"));
        // Line(2) reads "Delta" straight after the edit, with no save.
        QCOMPARE(s.station.Line(2), QStringLiteral("Delta"));  // every message sees it
        // FlatButton5 appends a line: the list, the current row and the station's text count all
        // move to 281.
        s.Click("FlatButton5");
        QCOMPARE(s.List()->count(), LanguageFile::kLineCount + 1);
        QCOMPARE(s.List()->currentRow(), LanguageFile::kLineCount);
        QCOMPARE(s.station.Context().Texts().Count(), LanguageFile::kLineCount + 1);
    }

    // Each row starts with row 2 selected and matches a whole line's start in any case: "alpha"
    // hits 3 "alphabet", one FindNext wraps to 0 "Alpha", and a second comes back to 3.
    void find_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("next");  // -2: FindNext not pressed
        QTest::addColumn<int>("row");
        QTest::newRow("prefix from entry 1") << "al" << -2 << 3;
        QTest::newRow("any case") << "ALPHA" << -2 << 3;
        QTest::newRow("next wraps to entry 0") << "alpha" << 1 << 0;
        QTest::newRow("next twice comes back") << "alpha" << 2 << 3;
        QTest::newRow("no line starts so") << "zz" << -2 << -1;
        QTest::newRow("within a line is no match") << "eta" << -2 << -1;
    }

    void find() {
        QFETCH(QString, text);
        QFETCH(int, next);
        QFETCH(int, row);
        LanguageStation s;
        s.List()->setCurrentRow(2);
        s.Type("EditFindInJezik", text);
        // For next = -2 this loop never runs, so that row covers typing alone.
        for (int i = 0; i < next; ++i) {
            s.Click("FlatButton6");
        }
        QCOMPARE(s.List()->currentRow(), row);
        if (row >= 0) {
            QCOMPARE(s.Edit(), s.List()->item(row)->text());
            QCOMPARE(s.Number(), QString::number(row));
        } else {
            // With no match the selection is cleared, but the edit and number still show row 2.
            QVERIFY(s.List()->selectedItems().isEmpty());
            QCOMPARE(s.Edit(), QStringLiteral("Gamma"));  // kept
            QCOMPARE(s.Number(), QStringLiteral("2"));
        }
    }

    // Lines run 0 to 279, so "279" is found and "280" is not; a hit shows "#" and loads the line,
    // while a miss or a non-number shows "?" and clears the edit and number.
    void goToLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("number");
        QTest::newRow("a line") << "3"
                                << "#"
                                << "alphabet"
                                << "3";
        QTest::newRow("the last line") << "279"
                                       << "#"
                                       << "x 279"
                                       << "279";
        QTest::newRow("past the end") << "9999"
                                      << "?"
                                      << ""
                                      << "";
        QTest::newRow("280 lines end at 279") << "280"
                                              << "?"
                                              << ""
                                              << "";
        QTest::newRow("not a number") << "abc"
                                      << "?"
                                      << ""
                                      << "";
    }

    void goToLine() {
        QFETCH(QString, text);
        QFETCH(QString, marker);
        QFETCH(QString, edit);
        QFETCH(QString, number);
        LanguageStation s;
        s.List()->setCurrentRow(1);
        // Setting the text is enough to make the jump; no key is pressed.
        s.Get<QLineEdit>("FlatEditGoToLine")->setText(text);
        QCOMPARE(s.Get<QLabel>("LabelnumberLine")->text(), marker);
        QCOMPARE(s.Edit(), edit);
        QCOMPARE(s.Number(), number);
        if (marker == QStringLiteral("#")) {
            QCOMPARE(s.List()->currentRow(), text.toInt());
        }
    }

    // A Serbian line edited, saved and read back byte-exact in windows-1250.
    void savesInTheCodePage() {
        LanguageStation s;
        const QByteArray before = ReadFile(s.LanguageFile(QStringLiteral("probna.dat")));
        s.ChangeLine(10, QStringLiteral("Čaša šljive, ćevapi i žito"));
        s.Click("ButtonSnimiJezikOdmah");
        QVERIFY(s.Prompts().errors.isEmpty());
        QByteArray expected = before;
        // The replacement bytes are the windows-1250 form of the text given to ChangeLine above.
        expected.replace("x 10\r\n",
                         "\xC8"
                         "a\x9A"
                         "a \x9Alj"
                         "ive, \xE6"
                         "evapi i \x9Eito\r\n");
        QCOMPARE(ReadFile(s.LanguageFile(QStringLiteral("probna.dat"))), expected);
        // The unsaved edit is dropped when the same language is picked again, and both non-ASCII
        // lines decode as before.
        s.ChangeLine(10, QStringLiteral("not saved"));
        s.Pick(QStringLiteral("probna"));  // read back from the file
        QCOMPARE(s.List()->item(10)->text(), QStringLiteral("Čaša šljive, ćevapi i žito"));
        QCOMPARE(s.List()->item(4)->text(), QStringLiteral("Šećer"));
    }

    void refusesLinesTheCodePageLacks() {
        LanguageStation s;
        const QByteArray before = ReadFile(s.LanguageFile(QStringLiteral("probna.dat")));
        s.ChangeLine(7, QStringLiteral("Жито"));
        s.ChangeLine(9, QStringLiteral("Ж"));
        s.Click("ButtonSnimiJezikOdmah");
        QCOMPARE(s.Prompts().errors.size(), 1);
        QVERIFY2(s.Prompts().errors.first().contains(QStringLiteral("Line 7 ")),
                 qPrintable(s.Prompts().errors.first()));
        QCOMPARE(ReadFile(s.LanguageFile(QStringLiteral("probna.dat"))), before);
    }

    void unreadableBytesBlockSaving() {
        LanguageStation s;
        QByteArray bytes = TestLanguage();
        bytes.replace("x 12\r\n", "bad \x81 byte\r\n");  // 0x81 is not in windows-1250
        s.station.folder.Write(QStringLiteral("language/losa.dat"), bytes);
        // Refilling the language list makes "losa" selectable for Pick.
        s.station.Window().FillLanguageList(
            {QStringLiteral("english.dat"), QStringLiteral("losa.dat"),
             QStringLiteral("probna.dat")},
            QStringLiteral("probna.dat"));
        s.Pick(QStringLiteral("losa"));
        QCOMPARE(s.List()->item(12)->text(), QStringLiteral("bad \uFFFD byte"));
        QCOMPARE(s.Prompts().infos.size(), 1);
        QVERIFY(s.Prompts().infos.first().contains(QStringLiteral("Line 12 ")));
        s.Click("ButtonSnimiJezikOdmah");
        QCOMPARE(s.Prompts().errors.size(), 1);
        QVERIFY(s.Prompts().errors.first().contains(QStringLiteral("Line 12 ")));
        QCOMPARE(ReadFile(s.LanguageFile(QStringLiteral("losa.dat"))), bytes);
        s.ChangeLine(12, QStringLiteral("good"));
        s.Click("ButtonSnimiJezikOdmah");
        QCOMPARE(s.Prompts().errors.size(), 1);
        QVERIFY(ReadFile(s.LanguageFile(QStringLiteral("losa.dat"))).contains("\r\ngood\r\n"));
    }

    void readOnlyFileKeepsFileAndEdits() {
        LanguageStation s;
        const QString file = s.LanguageFile(QStringLiteral("probna.dat"));
        const QByteArray before = ReadFile(file);
        // The lock lasts until the end of the test, when the destructor undoes it.
        ReadOnlyFile locked(file);
        s.ChangeLine(10, QStringLiteral("edited"));
        s.Click("ButtonSnimiJezikOdmah");
        // The failed save gives one error naming the file and "read-only", leaves the file's bytes
        // as they were, and keeps the edit in the texts and the list.
        QCOMPARE(s.Prompts().errors.size(), 1);
        QVERIFY2(s.Prompts().errors.first().contains(QStringLiteral("probna.dat")) &&
                     s.Prompts().errors.first().contains(QStringLiteral("read-only")),
                 qPrintable(s.Prompts().errors.first()));
        QCOMPARE(ReadFile(file), before);
        QCOMPARE(s.station.Line(10), QStringLiteral("edited"));
        QCOMPARE(s.List()->item(10)->text(), QStringLiteral("edited"));
    }

    void shortFileLoadsWithItsCount() {
        LanguageStation s;
        // A 100-line file loads with its own count; one info message mentions "100 lines", and the
        // combo switches to the short language.
        s.station.folder.Write(QStringLiteral("language/kratak.dat"), TestLanguage(100));
        s.station.Window().FillLanguageList(
            {QStringLiteral("english.dat"), QStringLiteral("kratak.dat"),
             QStringLiteral("probna.dat")},
            QStringLiteral("probna.dat"));
        s.Pick(QStringLiteral("kratak"));
        QCOMPARE(s.List()->count(), 100);
        QCOMPARE(s.Prompts().infos.size(), 1);
        QVERIFY(s.Prompts().infos.first().contains(QStringLiteral("100 lines")));
        QCOMPARE(s.Get<QComboBox>("cbLanguage")->currentText(), QStringLiteral("kratak"));
    }

    // After a failed pick the list names the language the table holds, and "Snimi"
    // writes there.
    void failedPickKeepsListAndTable() {
        LanguageStation s;
        s.station.folder.Write(QStringLiteral("language/nestao.dat"), TestLanguage());
        s.station.Window().FillLanguageList(
            {QStringLiteral("english.dat"), QStringLiteral("nestao.dat"),
             QStringLiteral("probna.dat")},
            QStringLiteral("probna.dat"));
        // The file is removed after being listed, so picking it fails.
        s.station.folder.Remove(QStringLiteral("language/nestao.dat"));
        s.ChangeLine(10, QStringLiteral("kept"));
        s.Pick(QStringLiteral("nestao"));
        QCOMPARE(s.Prompts().errors.size(), 1);
        // The combo goes back to "probna", which the table still holds, so a later save writes
        // probna.dat and does not create nestao.dat.
        QCOMPARE(s.Get<QComboBox>("cbLanguage")->currentText(), QStringLiteral("probna"));
        QCOMPARE(s.List()->item(10)->text(), QStringLiteral("kept"));
        s.Click("ButtonSnimiJezikOdmah");
        QVERIFY(!QFileInfo::exists(s.LanguageFile(QStringLiteral("nestao.dat"))));
        QVERIFY(ReadFile(s.LanguageFile(QStringLiteral("probna.dat"))).contains("\r\nkept\r\n"));
    }

    // The stored name differs in letter case from the file: the list still names it.
    void listNamesTheLoadedLanguage() {
        LanguageStation s("PROBNA.dat");
        QCOMPARE(s.station.Line(0), QStringLiteral("Alpha"));
        QCOMPARE(s.Get<QComboBox>("cbLanguage")->currentText(), QStringLiteral("probna"));
    }

    void newLanguageNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");  // "144": line 144 and " ..."
        QTest::newRow("four characters") << "abcd"
                                         << "Minimum 5 characters!";
        QTest::newRow("empty") << ""
                               << "Minimum 5 characters!";
        QTest::newRow("five characters") << "abcde"
                                         << "";
        for (const char* c : {".", ",", "{", "}", "[", "]", "@", "!", "\\", "?", "/"}) {
            // Each character goes into "abcde", e.g. "ab.cde", so the name has six characters and
            // only the character can cause the rejection.
            QTest::newRow(c) << QStringLiteral("ab%1cde").arg(QString::fromLatin1(c)) << "144";
        }
    }

    void newLanguageNames() {
        QFETCH(QString, name);
        QFETCH(QString, error);
        LanguageStation s;
        s.Prompts().typedText = name;
        const int languages = s.Get<QComboBox>("cbLanguage")->count();
        const QString prompt = s.station.Line(143) + QLatin1Char('|') + s.station.Line(23);
        s.Click("btnNewLanguage");
        QCOMPARE(s.Prompts().textPrompts, QStringList{prompt});
        if (!error.isEmpty()) {
            QCOMPARE(s.Prompts().errors,
                     QStringList{error == QStringLiteral("144")
                                     ? s.station.Line(144) + QStringLiteral(" ...")
                                     : error});
            // A rejected name adds no combo entry and leaves probna loaded.
            QCOMPARE(s.Get<QComboBox>("cbLanguage")->count(), languages);
            QCOMPARE(s.station.Line(0), QStringLiteral("Alpha"));
            return;
        }
        QVERIFY(s.Prompts().errors.isEmpty());
        QCOMPARE(ReadFile(s.LanguageFile(name + QStringLiteral(".dat"))),
                 ReadFile(s.LanguageFile(QStringLiteral("english.dat"))));
        QCOMPARE(ReadFile(s.LanguageFile(name + QStringLiteral(".server"))),
                 ReadFile(s.LanguageFile(QStringLiteral("english.server"))));
        QCOMPARE(s.Get<QComboBox>("cbLanguage")->currentText(), name);
        QCOMPARE(s.Get<QComboBox>("cbLanguage")->count(), languages + 1);
        QCOMPARE(s.List()->count(), LanguageFile::kLineCount);
        QVERIFY(s.station.Line(0) != QStringLiteral("Alpha"));
    }

    void newLanguageOverExistingFile_data() {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("no keeps it") << false;
        QTest::newRow("yes copies both files") << true;
    }

    void newLanguageOverExistingFile() {
        QFETCH(bool, overwrite);
        LanguageStation s;
        // A probna.server of its own makes it possible to tell No, which keeps the file, from Yes,
        // which copies english.server over it.
        s.station.folder.Write(QStringLiteral("language/probna.server"), "own\r\n");
        const int languages = s.Get<QComboBox>("cbLanguage")->count();
        s.Prompts().typedText = QStringLiteral("probna");
        s.Prompts().answer = overwrite;
        s.Click("btnNewLanguage");
        QCOMPARE(s.Prompts().questions, QStringList{QStringLiteral("File exists! Overwrite?")});
        const QString english = QStringLiteral("english");
        QCOMPARE(ReadFile(s.LanguageFile(QStringLiteral("probna.dat"))),
                 overwrite ? ReadFile(s.LanguageFile(english + QStringLiteral(".dat")))
                           : TestLanguage());
        QCOMPARE(ReadFile(s.LanguageFile(QStringLiteral("probna.server"))),
                 overwrite ? ReadFile(s.LanguageFile(english + QStringLiteral(".server")))
                           : QByteArray("own\r\n"));
        QCOMPARE(s.Get<QComboBox>("cbLanguage")->count(), languages + 1);  // listed again
        QCOMPARE(s.station.Line(0) == QStringLiteral("Alpha"), !overwrite);
    }

    // A new language set as default has both its files and starts after a restart.
    void newLanguageStartsAsDefault() {
        LanguageStation s;
        // The name contains a space, and the saved setting keeps it with ".dat" appended.
        s.Prompts().typedText = QStringLiteral("Novi jezik");
        s.Click("btnNewLanguage");
        s.ChangeLine(10, QStringLiteral("Izmenjeno"));
        s.Click("ButtonSnimiJezikOdmah");
        s.Click("btnSetAsDefaultLanguage");
        QVERIFY(s.Prompts().errors.isEmpty());
        QCOMPARE(QSettings(s.station.folder.UserSettingsFile(), QSettings::IniFormat)
                     .value(QStringLiteral("language"))
                     .toString(),
                 QStringLiteral("Novi jezik.dat"));
        s.station.Start();
        QVERIFY2(s.Prompts().infos.isEmpty(), qPrintable(s.Prompts().infos.join('\n')));
        QVERIFY(s.station.Context().startupNotice.isEmpty());
        QCOMPARE(s.station.Line(10), QStringLiteral("Izmenjeno"));
        QCOMPARE(s.station.Context().ActivityTexts(),
                 LanguageFile::Read(s.LanguageFile(QStringLiteral("english.server")), 238));
        // Start brings up a fresh window, so the languages page has to be opened again.
        s.Open();
        QCOMPARE(s.Get<QComboBox>("cbLanguage")->currentText(), QStringLiteral("Novi jezik"));
    }

    // Edited lines go on the windows at once, and are gone at the next start without
    // "Snimi".
    void setAsDefaultAppliesUnsavedLines() {
        LanguageStation s;
        const auto languagesTab = [&s] {
            auto* tabs = s.Get<QTabWidget>("PageControl1");
            return tabs->tabText(tabs->indexOf(s.Get<QWidget>("TabSheet4")));
        };
        QCOMPARE(languagesTab(), QStringLiteral("x 53"));
        s.ChangeLine(53, QStringLiteral("Jezici i prevodi"));
        QCOMPARE(languagesTab(), QStringLiteral("x 53"));  // captions follow the apply only
        s.Click("btnSetAsDefaultLanguage");
        QCOMPARE(languagesTab(), QStringLiteral("Jezici i prevodi"));
        s.station.Start();
        s.Open();
        QCOMPARE(languagesTab(), QStringLiteral("x 53"));
    }

    void characterSetIsStored() {
        LanguageStation s;
        QComboBox* box = s.Get<QComboBox>("ComboCharSet");
        // Picking index 1 and emitting activated stores 1 as the user's character set.
        box->setCurrentIndex(1);
        emit box->activated(1);
        QCOMPARE(s.station.Context().User().CharSet(), 1);  // "Western"
    }
};

CORVENA_GUARDED_TEST_MAIN(TestLanguageEditor)
#include "tst_LanguageEditor.moc"
