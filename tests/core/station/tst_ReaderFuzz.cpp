/*
 * Fuzzes the init-file and language readers with seeded random input and checks that they fail
 * only in expected ways. Inputs draws from one QRandomGenerator, so a given seed replays the same
 * byte strings. A quarter of these are pure noise; the rest are a good file damaged in one to six
 * places and rejoined with mixed line ends. Each test feeds thousands of them to the splitting and
 * applying functions directly, or every tenth round through a file written in a test folder. It
 * then checks line counts, error texts and which settings kept their defaults. A last test points
 * both readers at folders to get their readable errors.
 */
#include <QRandomGenerator>
#include <QtTest>

#include "core/common/UserError.h"
#include "core/language/LanguageFile.h"
#include "core/language/LanguageIndexError.h"
#include "core/language/LanguageStartup.h"
#include "core/language/TextTable.h"
#include "core/station/InitFile.h"
#include "core/station/ProgramFolders.h"
#include "core/station/UserSettings.h"
#include "support/TestProgramFolder.h"

using namespace corvena;

namespace {

// A fixed seed makes every run draw the same inputs, so a failing round number can be replayed.
constexpr quint32 kSeed = 20261214U;
// Rounds per fuzz test; the startup test uses its own count of 100 because each round writes files
// and runs a full language load.
constexpr int kRounds = 3000;

// Character sets of one byte per character, of several, and one outside the table.
const int kCharSets[] = {238, 1, 204, 128, 134, 130, 0};

// A believable init file, in bytes.
QByteArray GoodInitFile() {
    return "station=\x8A"
           "ank 1\r\nformat=#,##0.00\r\nnetwork=disabled\r\nfolder=\r\nhost=127.0.0.1\r\n"
           "port=99\r\nprint=\r\nactivity=disabled\r\nstock=enabled\r\nrouting=disabled\r\n"
           "edition=\r\nvat=\r\nvat percent=\r\nunused=\r\nwidth=90\r\nheight=30\r\n"
           "align=left\r\nfont=Courier new\r\nsize=10\r\n";
}

const char* const kOddValues[] = {
    "99999999999999999999999",
    "-2147483649",
    "1e309",
    "NaN",
    "-0",
    "0x10",
    " 12 ",
    "\xC3\x28",
    "\xFF\xFE",
    "\x80",
    "\xE2\x82",
    "\xF0\x9F\x98",
    "=",
    "==",
    "\0\0",
};
// Split lines keep the CR of the good file's CR LF, so joining with these gives mixtures. For
// example, "width=90\r" joined with "\n\r" becomes "width=90\r\n\r".
const char* const kLineEnds[] = {"\r\n", "\n", "\r", "\n\r", "\r\r\n"};

class Inputs {
public:
    explicit Inputs(quint32 seed) : random_(seed) {}

    // Returns a value in [0, n). Every caller here passes n of at least 1, since sizes are taken
    // from non-empty lists or given a +1.
    int Below(int n) { return static_cast<int>(random_.bounded(static_cast<quint32>(n))); }

    QByteArray RandomBytes(int maxLength) {
        // The length is from 0 to maxLength inclusive, so an empty result is possible.
        QByteArray bytes(Below(maxLength + 1), '\0');
        for (char& c : bytes) {
            c = static_cast<char>(Below(256));
        }
        return bytes;
    }

    // A good file, broken in a few random places.
    QByteArray Mutated(const QByteArray& good) {
        // Splitting the CR LF good file on '\n' leaves a '\r' on each line and an empty last
        // element after the final line end.
        QList<QByteArray> lines = good.split('\n');
        const int changes = 1 + Below(6);
        // The loop stops early once a truncation or removal empties the list, which also keeps
        // Below(lines.size()) from being called with 0.
        for (int k = 0; k < changes && !lines.isEmpty(); ++k) {
            const int at = Below(static_cast<int>(lines.size()));
            switch (Below(8)) {
                case 0:  // truncated file
                    // Keeps only the lines before the chosen one; with at == 0 nothing is left and
                    // no more changes are made.
                    lines = lines.mid(0, at);
                    break;
                case 1:  // no '='
                    lines[at].replace('=', ' ');
                    break;
                case 2:  // an odd value
                    // When the line has no '=', indexOf gives -1 and left(0) is empty, so the
                    // whole line becomes the odd value.
                    lines[at] = lines[at].left(lines[at].indexOf('=') + 1) +
                                QByteArray(kOddValues[Below(std::size(kOddValues))]);
                    break;
                case 3:  // a cut line
                    // Cuts to any length from 0 to the full size, so the line may become empty.
                    lines[at].truncate(Below(static_cast<int>(lines[at].size()) + 1));
                    break;
                case 4:  // a very long line
                    lines[at] += QByteArray(Below(20000), 'x');
                    break;
                case 5:  // random bytes inside
                    lines[at].insert(Below(static_cast<int>(lines[at].size()) + 1), RandomBytes(8));
                    break;
                case 6:  // an extra line
                    lines.insert(at, RandomBytes(40));
                    break;
                default:  // a line dropped
                    lines.removeAt(at);
                    break;
            }
        }
        QByteArray out;
        for (const QByteArray& line : lines) {
            out += line;
            // Each line, including the empty last element from the split, gets its own randomly
            // chosen line end.
            out += kLineEnds[Below(std::size(kLineEnds))];
        }
        if (!out.isEmpty() && Below(3) == 0) {
            // Removes 0, 1 or 2 bytes; cutting one byte from "\r\n" leaves a lone "\r".
            out.chop(Below(3));  // no final line end, or half of one
        }
        return out;
    }

    QByteArray Next(const QByteArray& good) {
        // One input in four is pure noise, up to 64 or up to 4000 bytes with equal odds; the other
        // three are mutations of the good file.
        return Below(4) == 0 ? RandomBytes(Below(2) == 0 ? 64 : 4000) : Mutated(good);
    }

private:
    QRandomGenerator random_;
};

bool IsIndexError(const QString& error) {
    // Matches the reader's index error by its fixed prefix; the test then compares the full text,
    // including the index.
    return error.startsWith(QStringLiteral("List index out of bounds ("));
}

bool IsConversionError(const QString& error) {
    // A failed number conversion is recognised by either of these two endings, whatever value text
    // comes before them.
    return error.endsWith(QStringLiteral("is not a valid integer value")) ||
           error.endsWith(QStringLiteral("is not a valid floating point value"));
}

// A language of `count` numbered lines, as bytes with CR LF line ends.
QByteArray NumberedLanguage(int count) {
    // For count 3 this gives "text 0\r\ntext 1\r\ntext 2\r\n", so line i always reads "text i".
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        bytes += "text " + QByteArray::number(i) + "\r\n";
    }
    return bytes;
}

}  // namespace

class TestReaderFuzz : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initFileReaderNeverFailsUnclearly() {
        Inputs inputs(kSeed);
        test::TestProgramFolder folder;
        const QString path = folder.File(QStringLiteral("initFile.vl"));
        // A fresh copy of these defaults is used each round, so a field that equals its default
        // proves the reader never set it.
        const StartupSettings defaults = StartupSettings::Defaults(QStringLiteral("/p/db/"));
        for (int round = 0; round < kRounds; ++round) {
            const QByteArray bytes = inputs.Next(GoodInitFile());
            const int charSet = kCharSets[inputs.Below(std::size(kCharSets))];
            // The lines are split here even on file rounds, so the checks below use the same lines
            // that Load would see.
            const QStringList lines = InitFile::SplitLines(bytes, charSet);
            StartupSettings s = defaults;
            QString error;
            if (round % 10 == 0) {  // through the file now and then
                folder.Write(QStringLiteral("initFile.vl"), bytes);
                error = InitFile::Load(path, s, nullptr, charSet);
            } else {
                error = InitFile::Apply(lines, s);
            }
            const QString context = QStringLiteral("round %1: %2").arg(round).arg(error);
            for (const QString& line : lines) {
                // Whatever mix of CR and LF the input had, none may survive inside a split line.
                QVERIFY2(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')),
                         qPrintable(context));
            }
            if (error.isEmpty()) {
                // Success is only allowed when the input held at least the full count of lines.
                QVERIFY2(lines.size() >= InitFile::kLineCount, qPrintable(context));
            } else {
                QVERIFY2(IsIndexError(error) || IsConversionError(error), qPrintable(context));
                if (IsIndexError(error)) {
                    // The reported index must equal the number of lines, so the reader stopped at
                    // the first line that was missing.
                    QCOMPARE(error,
                             QStringLiteral("List index out of bounds (%1)").arg(lines.size()));
                }
                // The last line was not taken: its setting keeps the default.
                QCOMPARE(s.printFontSize, defaults.printFontSize);
            }
            // In the good file the port is the sixth line; with fewer than six lines the port must
            // keep its default.
            if (lines.size() < 6) {
                QCOMPARE(s.logServerPort, defaults.logServerPort);
            }
            // Pointers let one loop check five text fields of different names without copying
            // them.
            for (const QString* value : {&s.stationName, &s.numberFormat, &s.databaseFolder,
                                         &s.logServerHost, &s.printFontName}) {
                // 250 characters, a separator, and upper-casing may double one (ß)
                QVERIFY2(value->size() <= 501, qPrintable(context));
            }
        }
    }

    void languageReaderNeverFailsUnclearly() {
        // Each test uses its own seed, so the three fuzz tests draw different inputs.
        Inputs inputs(kSeed + 1);
        test::TestProgramFolder folder;
        const QString path = folder.File(QStringLiteral("language/fuzz.dat"));
        // The good language has exactly kLineCount lines, which the fallback table below relies
        // on.
        const QByteArray good = NumberedLanguage(LanguageFile::kLineCount);
        for (int round = 0; round < kRounds; ++round) {
            const QByteArray bytes = inputs.Next(good);
            const int charSet = kCharSets[inputs.Below(std::size(kCharSets))];
            QStringList lines;
            if (round % 10 == 0) {  // through the file now and then
                folder.Write(QStringLiteral("language/fuzz.dat"), bytes);
                lines = LanguageFile::Read(path, charSet);
            } else {
                lines = LanguageFile::Lines(bytes, charSet);
            }
            // Every line end ends one line; text after the last one is a line of its own.
            qsizetype ends = 0;
            // A lone '\r' ends a line, but a '\r' right before '\n' does not, so "\r\n" counts
            // once and "\n\r" twice. For example, "a\r\r\nb" gives 2 ends plus a tail, which is 3
            // lines.
            for (qsizetype i = 0; i < bytes.size(); ++i) {
                if (bytes.at(i) == '\n' ||
                    (bytes.at(i) == '\r' && (i + 1 == bytes.size() || bytes.at(i + 1) != '\n'))) {
                    ++ends;
                }
            }
            // Bytes after the last line end, such as "b" in "a\nb", form one more line.
            const bool tail = !bytes.isEmpty() && bytes.back() != '\n' && bytes.back() != '\r';
            // No code page takes a line-end byte into a character.
            QCOMPARE(lines.size(), ends + (tail ? 1 : 0));
            TextTable table;
            table.SetLines(lines);
            // The fallback is the undamaged numbered language, so any fallback line N must read
            // "text N".
            table.SetFallback(LanguageFile::SplitLines(QString::fromLatin1(good)));
            // The indices probe the first line, lines inside the table and an index far beyond any
            // input.
            for (const int index : {0, 150, 184, 279, 280, 100000}) {
                if (index < lines.size()) {
                    QCOMPARE(table.Line(index), lines.at(index));
                } else {
                    // Asking for a line that the damaged file did not provide throws rather than
                    // returning an empty string.
                    QVERIFY_THROWS_EXCEPTION(LanguageIndexError, table.Line(index));
                }
                const QString fallback = table.LineOrFallback(index);
                // The fallback text is only checked for indices missing from the damaged lines but
                // still inside the good language.
                QVERIFY(index < lines.size() || index >= LanguageFile::kLineCount ||
                        fallback == QStringLiteral("text %1").arg(index));
            }
        }
    }

    // Each round writes a damaged language file, sometimes with a server file of random bytes, and
    // runs the whole startup load.
    void languageStartupOnDamagedFiles() {
        Inputs inputs(kSeed + 2);
        test::TestProgramFolder folder;
        const ProgramFolders folders = ProgramFolders::From(folder.Path());
        for (int round = 0; round < 100; ++round) {
            // The user settings are rebuilt each round so the language and character set are
            // always the ones set here.
            UserSettings user(folder.UserSettingsFile());
            user.SetLanguage(QStringLiteral("fuzz.dat"));
            user.SetCharSet(kCharSets[inputs.Below(std::size(kCharSets))]);
            folder.Write(QStringLiteral("language/fuzz.dat"),
                         inputs.Next(NumberedLanguage(LanguageFile::kLineCount)));
            if (inputs.Below(2) == 0) {
                folder.Write(QStringLiteral("language/fuzz.server"), inputs.RandomBytes(200));
            } else {
                folder.Remove(QStringLiteral("language/fuzz.server"));
            }
            TextTable table;
            QStringList activity;
            const LanguageStartup::Result result =
                LanguageStartup::Load(folders, user, table, activity);
            // Damage in the language file never stops the load; the startup still reports Loaded.
            QCOMPARE(result.outcome, LanguageStartup::Outcome::Loaded);
            // The basic language stands behind every line the damaged one lacks.
            QVERIFY(!table.LineOrFallback(184).isEmpty() || table.Count() > 184);
            // A notice appears exactly when no server file exists beside the language, whatever
            // that file holds.
            QCOMPARE(result.notice.isEmpty(),
                     QFile::exists(folder.File(QStringLiteral("language/fuzz.server"))));
        }
    }

    // A folder where a file is expected cannot be read; both readers must report the path rather
    // than fail silently.
    void unreadableFilesGiveAClearError() {
        test::TestProgramFolder folder;
        QDir().mkpath(folder.File(QStringLiteral("language/folder.dat")));
        try {
            LanguageFile::Read(folder.File(QStringLiteral("language/folder.dat")), 238);
            QFAIL("a folder read as a language file");
        } catch (const UserError& error) {
            // The error text must name the path it could not read, so the user can find it.
            QVERIFY(error.Text().contains(folder.File(QStringLiteral("language/folder.dat"))));
        }
        QDir().mkpath(folder.File(QStringLiteral("initFile.vl")));
        StartupSettings s = StartupSettings::Defaults(QStringLiteral("/p/db/"));
        // The init reader reports an error as a returned text, not as an exception.
        QVERIFY(!InitFile::Load(folder.File(QStringLiteral("initFile.vl")), s).isEmpty());
        // Nothing was read, so the port still holds 99.
        QCOMPARE(s.logServerPort, 99);
    }
};

QTEST_GUILESS_MAIN(TestReaderFuzz)
#include "tst_ReaderFuzz.moc"
