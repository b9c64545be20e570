/*
 * Checks how language files become lines of text and back, and how startup loads a chosen
 * language. Each test builds a scratch program folder with test::TestProgramFolder, then writes or
 * removes files in it. It calls LanguageFile, LanguageStartup, TextTable or HelpIndex and compares
 * the result. Reading takes a character-set number and decodes the bytes with its code page,
 * unless the bytes are valid UTF-8; writing encodes back with CRLF line ends. Startup loading
 * fills a TextTable and an activity list, and falls back to the basic English files where the
 * chosen language lacks lines or its companion file.
 */
#include <QtTest>

#include "core/common/UserError.h"
#include "core/language/CodePage.h"
#include "core/language/LanguageFile.h"
#include "core/language/LanguageIndexError.h"
#include "core/language/LanguageStartup.h"
#include "core/language/TextTable.h"
#include "core/station/HelpIndex.h"
#include "core/station/ProgramFolders.h"
#include "core/station/UserSettings.h"
#include "support/TestProgramFolder.h"

using namespace corvena;

class TestLanguageFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs raw file bytes with the character-set number to read them with and the single
    // line expected. The UTF-8 row shows that valid UTF-8 is taken as such whatever number is
    // passed. The last row shows that a byte the code page leaves undefined becomes U+FFFD.
    void readsTheCodePageOfTheCharacterSet_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("charSet");
        QTest::addColumn<QString>("text");
        QTest::newRow("Serbian in windows-1250") << QByteArray(
                                                        "\xC8"
                                                        "a\x9A"
                                                        "a \xE8"
                                                        "a\x9E"
                                                        "a \xF0"
                                                        "ak\r\n")
                                                 << 238 << QString::fromUtf8("Čaša čaža đak");
        QTest::newRow("Cyrillic in windows-1251")
            << QByteArray("\xD1\xF2\xEE\r\n") << 204 << QString::fromUtf8("Сто");
        QTest::newRow("UTF-8 wins over the character set") << QByteArray(
                                                                  "\xC4\x8C"
                                                                  "a\xC5\xA1"
                                                                  "a\n")
                                                           << 204 << QString::fromUtf8("Čaša");
        QTest::newRow("undefined byte")
            << QByteArray("a\x98z\n") << 204 << QString::fromUtf8("a\uFFFDz");
    }
    void readsTheCodePageOfTheCharacterSet() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, charSet);
        QFETCH(QString, text);
        test::TestProgramFolder folder;
        folder.Write(QStringLiteral("language/x.dat"), bytes);
        const QStringList lines =
            LanguageFile::Read(folder.File(QStringLiteral("language/x.dat")), charSet);
        // The line end after the text closes the only line, so exactly one line comes back and not
        // a second empty one.
        QCOMPARE(lines, QStringList{text});
    }

    void lineEnds() {
        // CRLF, a lone CR and a lone LF each end one line, and an empty line between two breaks is
        // kept as an empty string.
        QCOMPARE(LanguageFile::SplitLines(QStringLiteral("a\r\nb\rc\n\nd")),
                 (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                              QString(), QStringLiteral("d")}));
        // A break at the very end adds no empty last line.
        QCOMPARE(LanguageFile::SplitLines(QStringLiteral("a\r\n")),
                 QStringList{QStringLiteral("a")});
    }

    void writesCrLfInTheCodePage() {
        test::TestProgramFolder folder;
        const QString path = folder.File(QStringLiteral("language/new.dat"));
        // The empty second line still gets its own CRLF, so the file ends with two line ends.
        // Reading it back restores both lines, the empty one included.
        LanguageFile::Write(path, {QString::fromUtf8("Šank"), QString()}, 238);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("\x8A"
                                            "ank\r\n\r\n"));
        QCOMPARE(LanguageFile::Read(path, 238),
                 (QStringList{QString::fromUtf8("Šank"), QString()}));
    }

    void deliveredLanguagesAreComplete_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("english") << "english";
        QTest::newRow("serbian") << "serbian";
    }
    void deliveredLanguagesAreComplete() {
        QFETCH(QString, file);
        const QString folder = test::TestProgramFolder::SourceData(QStringLiteral("language/"));
        // The shipped language files must hold exactly 280 lines, and their .server companions 5,
        // when read with character set 238.
        QCOMPARE(LanguageFile::Read(folder + file + QStringLiteral(".dat"), 238).size(), 280);
        QCOMPARE(LanguageFile::Read(folder + file + QStringLiteral(".server"), 238).size(), 5);
    }

    void companionAndCaseInsensitiveLookup() {
        QCOMPARE(LanguageFile::CompanionName(QStringLiteral("english.dat")),
                 QStringLiteral("english.server"));
        test::TestProgramFolder folder;
        const QString languages = folder.File(QStringLiteral("language/"));
        // FindFile matches the name regardless of letter case and returns the name as it is on
        // disk. A name that reaches outside the folder, or names no file, gives an empty string.
        QCOMPARE(LanguageStartup::FindFile(languages, QStringLiteral("ENGLISH.DAT")),
                 languages + QStringLiteral("english.dat"));
        QVERIFY(LanguageStartup::FindFile(languages, QStringLiteral("../english.dat")).isEmpty());
        QVERIFY(LanguageStartup::FindFile(languages, QStringLiteral("none.dat")).isEmpty());
    }

    void missingCompanionFallsBackToTheBasicOne_data() {
        QTest::addColumn<bool>("basicCompanion");
        QTest::addColumn<int>("activityLines");
        QTest::addColumn<QString>("notice");
        // Row data: whether english.server stays in the folder, how many activity lines must then
        // be loaded, and the notice Load must report.
        QTest::newRow("basic companion there")
            << true << 5
            << "File short.server does not exist. Activity texts of english.server are used.";
        QTest::newRow("no companion at all")
            << false << 0 << "File short.server does not exist. Activity texts are empty.";
    }
    void missingCompanionFallsBackToTheBasicOne() {
        QFETCH(bool, basicCompanion);
        QFETCH(int, activityLines);
        QFETCH(QString, notice);
        test::TestProgramFolder folder;
        QByteArray shortLanguage;
        // 150 lines, fewer than the 280 of the basic language, so the table must take the rest
        // from english.dat.
        for (int i = 0; i < 150; ++i) {
            shortLanguage += "short " + QByteArray::number(i) + "\r\n";
        }
        folder.Write(QStringLiteral("language/short.dat"), shortLanguage);
        if (!basicCompanion) {
            folder.Remove(QStringLiteral("language/english.server"));
        }
        UserSettings user(folder.UserSettingsFile());
        user.SetLanguage(QStringLiteral("short.dat"));
        TextTable table;
        // Starts non-empty, so the test shows that Load replaces the activity list rather than
        // appending to it; with no companion at all the list ends empty.
        QStringList activity{QStringLiteral("left over")};
        const LanguageStartup::Result result =
            LanguageStartup::Load(ProgramFolders::From(folder.Path()), user, table, activity);
        // A missing companion is only a notice: the load still succeeds and leaves the error
        // message empty.
        QCOMPARE(result.outcome, LanguageStartup::Outcome::Loaded);
        QCOMPARE(result.message, QString());
        QCOMPARE(result.notice, notice);
        QCOMPARE(activity.size(), activityLines);
        if (basicCompanion) {
            QCOMPARE(activity, LanguageFile::Read(
                                   folder.File(QStringLiteral("language/english.server")), 238));
        }
        // The short language's own lines, and the basic language behind the lines it lacks.
        QCOMPARE(table.Count(), 150);
        QCOMPARE(table.LineOrFallback(149), QStringLiteral("short 149"));
        const QStringList english =
            LanguageFile::Read(folder.File(QStringLiteral("language/english.dat")), 238);
        QCOMPARE(table.LineOrFallback(184), english.at(184));
        QVERIFY_THROWS_EXCEPTION(LanguageIndexError, table.Line(184));
        // Indexes beyond both tables, or negative ones, give an empty string rather than an
        // exception.
        QCOMPARE(table.LineOrFallback(100000), QString());
        QCOMPARE(table.LineOrFallback(-1), QString());
    }

    void textTableRaisesBeyondItsEnd() {
        TextTable table;
        table.SetLines({QStringLiteral("zero"), QStringLiteral("one")});
        QCOMPARE(table.Line(1), QStringLiteral("one"));
        try {
            table.Line(2);
            QFAIL("line 2 was read");
        } catch (const LanguageIndexError& e) {
            // The exception carries the bad index and a message that repeats it in parentheses.
            QCOMPARE(e.Index(), 2);
            QCOMPARE(e.Text(), QStringLiteral("List index out of bounds (2)"));
        }
    }

    void helpIndexLookup_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("page");
        // The index lines are key=page pairs: the second line has no '=', and the third has blanks
        // on both sides of its key.
        const QStringList index{QStringLiteral("Menu=menu.htm"), QStringLiteral("no equals here"),
                                QStringLiteral("  Sank  = bar.htm")};
        // The key is matched after trimming and regardless of letter case, while the page keeps
        // the blank that followed '='. A key that is missing, has no '=' line, or is empty gives
        // index.htm.
        QTest::newRow("blanks around the key, page as it stands") << index << "Sank"
                                                                  << " bar.htm";
        QTest::newRow("other letter case") << index << "MENU"
                                           << "menu.htm";
        QTest::newRow("missing key") << index << "PlataList"
                                     << "index.htm";
        QTest::newRow("line without =") << index << "no equals here"
                                        << "index.htm";
        QTest::newRow("no key") << index << ""
                                << "index.htm";
    }
    void helpIndexLookup() {
        QFETCH(QStringList, lines);
        QFETCH(QString, key);
        QFETCH(QString, page);
        QCOMPARE(HelpIndex::PageFor(lines, key), page);
    }

    void helpKeys() {
        // Screen 9 and dialog 4 have help keys; screen 12 has none and gives an empty string.
        QCOMPARE(HelpIndex::KeyOfScreen(9), QStringLiteral("PlataList"));
        QCOMPARE(HelpIndex::KeyOfScreen(12), QString());
        QCOMPARE(HelpIndex::KeyOfDialog(4), QStringLiteral("PrikaziTuru"));
        // The page path is the help folder, then the language file name without .dat as a
        // subfolder, then the page.
        QCOMPARE(HelpIndex::PagePath(QStringLiteral("/p/help/"), QStringLiteral("english.dat"),
                                     QStringLiteral("bar.htm")),
                 QStringLiteral("/p/help/english/bar.htm"));
    }
};

QTEST_GUILESS_MAIN(TestLanguageFile)
#include "tst_LanguageFile.moc"
