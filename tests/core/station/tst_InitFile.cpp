/*
 * These tests cover reading the station's startup settings into a StartupSettings that starts from
 * Defaults. InitFile::Apply reads lines by position, not by label. Each value is the text after
 * the first '=', trimmed and cut to 250 characters. At the first missing line or bad integer,
 * Apply stops and returns an error text, keeping the values taken before it. InitFile::Load reads
 * the file from disk (CRLF endings, an optional byte-order mark, a character set number), writes
 * steps to a DebugLog only when that log's file already exists, and leaves the settings alone when
 * the file is missing. PocketInitFile::Load reads a width and a height the same way.
 */
#include <QtTest>

#include "core/common/DebugLog.h"
#include "core/station/InitFile.h"
#include "core/station/PocketInitFile.h"
#include "support/TestProgramFolder.h"

using namespace corvena;

namespace {

// A complete init file whose values differ from every default.
QStringList FullFile() {
    // The labels are for readers only: Apply goes by index, so index 5 is the port whatever its
    // label says, as partialReads shows by cutting the list.
    return {
        QStringLiteral("station=Bar 2"),     QStringLiteral("format=#,##0.000"),
        QStringLiteral("network= ENABLED "), QStringLiteral("folder=//server/cafe"),
        QStringLiteral("log host=10.0.0.5"), QStringLiteral("log port=4099"),
        QStringLiteral("print=file"),        QStringLiteral("activity=Enabled"),
        QStringLiteral("stock=disabled"),    QStringLiteral("routing=enabled"),
        QStringLiteral("edition=tst"),       QStringLiteral("vat=1"),
        QStringLiteral("vat percent=20.5"),  QStringLiteral("unused=whatever"),
        QStringLiteral("width=120"),         QStringLiteral("height=40"),
        QStringLiteral("align=TOP"),         QStringLiteral("font=DejaVu Sans Mono"),
        QStringLiteral("size=12"),
    };
}

StartupSettings Defaults() {
    // Besides the database folder given here, the defaults include log port 99, network mode on,
    // stock check on, print font "Courier new" at size 10, and an empty print mode and edition
    // marker.
    return StartupSettings::Defaults(QStringLiteral("/prog/database/"));
}

}  // namespace

class TestInitFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // With all 19 lines present Apply returns an empty string. Some values are normalised: "
    // ENABLED " and "Enabled" count as on and "disabled" as off, the folder gets a trailing "/",
    // print mode is upper-cased and picture alignment lower-cased.
    void takesEveryLineByPosition() {
        StartupSettings s = Defaults();
        QCOMPARE(InitFile::Apply(FullFile(), s), QString());
        QCOMPARE(s.stationName, QStringLiteral("Bar 2"));
        QCOMPARE(s.numberFormat, QStringLiteral("#,##0.000"));
        QVERIFY(s.networkMode);
        QCOMPARE(s.databaseFolder, QStringLiteral("//server/cafe/"));
        QCOMPARE(s.logServerHost, QStringLiteral("10.0.0.5"));
        QCOMPARE(s.logServerPort, 4099);
        QCOMPARE(s.printMode, QStringLiteral("FILE"));
        QVERIFY(s.activityLog);
        QVERIFY(!s.stockCheck);
        QVERIFY(s.printerRouting);
        QCOMPARE(s.editionMarker, QStringLiteral("tst"));
        QCOMPARE(s.vatPlaceholders, QStringLiteral("1"));
        QCOMPARE(s.vatPercent, 20.5);
        QCOMPARE(s.menuButtonWidth, 120);
        QCOMPARE(s.menuButtonHeight, 40);
        QCOMPARE(s.pictureAlign, QStringLiteral("top"));
        QCOMPARE(s.printFontName, QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(s.printFontSize, 12);
    }

    void lineValue_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("value");
        QTest::newRow("label and value") << "name=Bar"
                                         << "Bar";
        QTest::newRow("no equals sign") << "  Bar 3  "
                                        << "Bar 3";
        QTest::newRow("second equals kept") << "a=b=c"
                                            << "b=c";
        QTest::newRow("blanks and controls trimmed") << "x=\t ENABLED \x01"
                                                     << "ENABLED";
        QTest::newRow("empty value") << "x="
                                     << "";
        QTest::newRow("cut at 250")
            << ("x=" + QString(300, QLatin1Char('a'))) << QString(250, QLatin1Char('a'));
    }
    // The value is the text after the first '=', or the whole line when there is none. Blanks and
    // control characters are trimmed from both ends, and the result is cut to 250 characters, so
    // 300 'a's come back as 250.
    void lineValue() {
        QFETCH(QString, line);
        QFETCH(QString, value);
        QCOMPARE(InitFile::Value(line), value);
    }

    // An empty station name keeps the default name, while an empty number format is taken as
    // empty. "yes" does not switch network mode on, an empty folder stays empty without a
    // separator, and an empty VAT percent reads as 0.0.
    void valueRules() {
        QStringList lines = FullFile();
        lines[0] = QStringLiteral("station=");
        lines[1] = QStringLiteral("format=");
        lines[2] = QStringLiteral("network=yes");
        lines[3] = QStringLiteral("folder=");
        lines[12] = QStringLiteral("vat percent=");
        StartupSettings s = Defaults();
        const QString computer = s.stationName;
        QCOMPARE(InitFile::Apply(lines, s), QString());
        QCOMPARE(s.stationName, computer);    // empty keeps the computer name
        QCOMPARE(s.numberFormat, QString());  // empty is taken
        QVERIFY(!s.networkMode);
        QCOMPARE(s.databaseFolder, QString());
        QCOMPARE(s.vatPercent, 0.0);
    }

    // A folder already ending in a backslash gets no "/" added.
    void folderSeparatorNotDoubled() {
        QStringList lines = FullFile();
        lines[3] = QStringLiteral("folder=\\\\server\\cafe\\");
        StartupSettings s = Defaults();
        InitFile::Apply(lines, s);
        QCOMPARE(s.databaseFolder, QStringLiteral("\\\\server\\cafe\\"));
    }

    void partialReads_data() {
        QTest::addColumn<int>("keep");  // lines kept from the full file
        QTest::addColumn<QString>("badLine5");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("portTaken");
        QTest::addColumn<bool>("editionTaken");
        QTest::addColumn<bool>("sizeTaken");
        QTest::newRow("12 lines") << 12 << QString() << "List index out of bounds (12)" << true
                                  << true << false;
        QTest::newRow("3 lines") << 3 << QString() << "List index out of bounds (3)" << false
                                 << false << false;
        QTest::newRow("port not a number")
            << 19 << "port=ninety"
            << "'ninety' is not a valid integer value" << false << false << false;
    }
    // The error names how many lines were present: 12 lines reach the port (index 5) and the
    // edition (index 10) but not the font size (index 18), while 3 lines reach neither. A bad port
    // stops reading at index 5, so nothing after it is taken. The number format at index 1 and the
    // font name at index 17 come out the same in every row.
    void partialReads() {
        QFETCH(int, keep);
        QFETCH(QString, badLine5);
        QFETCH(QString, error);
        QFETCH(bool, portTaken);
        QFETCH(bool, editionTaken);
        QFETCH(bool, sizeTaken);
        QStringList lines = FullFile().mid(0, keep);
        if (!badLine5.isEmpty()) {
            lines[5] = badLine5;
        }
        StartupSettings s = Defaults();
        QCOMPARE(InitFile::Apply(lines, s), error);
        QCOMPARE(s.numberFormat, QStringLiteral("#,##0.000"));  // taken before the error
        QCOMPARE(s.logServerPort, portTaken ? 4099 : 99);
        QCOMPARE(s.editionMarker, editionTaken ? QStringLiteral("tst") : QString());
        QCOMPARE(s.printFontSize, sizeTaken ? 12 : 10);
        QCOMPARE(s.printFontName, QStringLiteral("Courier new"));
    }

    // Reading stops at the first non-numeric integer, and the settings after it keep their
    // defaults.
    void nonNumericPortKeepsLinesBeforeIt() {
        QStringList lines = FullFile();
        lines[5] = QStringLiteral("port=x");
        StartupSettings s = Defaults();
        InitFile::Apply(lines, s);
        QCOMPARE(s.logServerHost, QStringLiteral("10.0.0.5"));  // line 4 taken
        QCOMPARE(s.printMode, QString());                       // line 6 not
        QVERIFY(s.stockCheck);
    }

    void fileWithCrLfAndDebugSteps() {
        test::TestProgramFolder folder;
        // An empty debuglog.txt is written first, because DebugLog only writes to a file that
        // already exists, as debugLogNeverCreatesItsFile shows.
        folder.Write(QStringLiteral("debuglog.txt"), {});
        // Twelve CRLF-ended lines make Load stop with the same out-of-bounds error as Apply, after
        // logging steps 6 to 8.
        QByteArray content = FullFile().mid(0, 12).join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
        folder.Write(QStringLiteral("initFile.vl"), content);
        DebugLog log(folder.Path());
        StartupSettings s = Defaults();
        QCOMPARE(InitFile::Load(folder.File(QStringLiteral("initFile.vl")), s, &log),
                 QStringLiteral("List index out of bounds (12)"));
        QFile file(log.FilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.contains(QStringLiteral(" - create step6\n")));
        QVERIFY(text.contains(QStringLiteral(" - create step7\n")));
        QVERIFY(text.contains(QStringLiteral(" - create step8\n")));
    }

    void codePageOfTheCharacterSet_data() {
        QTest::addColumn<QByteArray>("line0");
        QTest::addColumn<int>("charSet");
        QTest::addColumn<QString>("station");
        // "Šank 1" in windows-1250 (0x8A), in UTF-8, and "Бар" in windows-1251.
        QTest::newRow("windows-1250") << QByteArray(
                                             "station=\x8A"
                                             "ank 1")
                                      << 238 << QStringLiteral("\u0160ank 1");
        QTest::newRow("utf-8 whatever the set") << QByteArray(
                                                       "station=\xC5\xA0"
                                                       "ank 1")
                                                << 204 << QStringLiteral("\u0160ank 1");
        QTest::newRow("utf-8 with a byte-order mark") << QByteArray(
                                                             "\xEF\xBB\xBFstation=\xC5\xA0"
                                                             "ank 1")
                                                      << 238 << QStringLiteral("\u0160ank 1");
        QTest::newRow("windows-1251")
            << QByteArray("station=\xC1\xE0\xF0") << 204 << QStringLiteral("\u0411\u0430\u0440");
    }
    // The file holds only two lines, so Load always ends with the "(2)" error, after the station
    // name at index 0 has been read. UTF-8 bytes are read as UTF-8 even with the set number that
    // reads Cyrillic in the last row, and the byte-order mark is dropped so the name keeps no
    // leading character.
    void codePageOfTheCharacterSet() {
        QFETCH(QByteArray, line0);
        QFETCH(int, charSet);
        QFETCH(QString, station);
        test::TestProgramFolder folder;
        folder.Write(QStringLiteral("initFile.vl"), line0 + "\r\nformat=#,##0.00\r\n");
        StartupSettings s = Defaults();
        QCOMPARE(InitFile::Load(folder.File(QStringLiteral("initFile.vl")), s, nullptr, charSet),
                 QStringLiteral("List index out of bounds (2)"));
        QCOMPARE(s.stationName, station);
    }

    void missingFileChangesNothing() {
        StartupSettings s = Defaults();
        // A missing file is not an error: Load returns an empty string and every default stays as
        // it was.
        QCOMPARE(InitFile::Load(QStringLiteral("/nonexistent/initFile.vl"), s), QString());
        QCOMPARE(s.logServerPort, 99);
        QVERIFY(s.networkMode);
        QCOMPARE(s.databaseFolder, QStringLiteral("/prog/database/"));
    }

    void debugLogNeverCreatesItsFile() {
        test::TestProgramFolder folder;
        DebugLog log(folder.Path());
        log.Write(QStringLiteral("hello"));
        // Writing to a DebugLog whose file does not exist creates no file.
        QVERIFY(!QFile::exists(folder.File(QStringLiteral("debuglog.txt"))));
    }

    // The pocket file is read by position as well: two lines give a 240 by 320 size, and one line
    // gives the "(1)" out-of-bounds error.
    void pocketFile() {
        test::TestProgramFolder folder;
        folder.Write(QStringLiteral("initPocketPCFile.vl"), "width=240\nheight=320\n");
        PocketInitFile read =
            PocketInitFile::Load(folder.File(QStringLiteral("initPocketPCFile.vl")));
        QVERIFY(read.found);
        QCOMPARE(read.size, QSize(240, 320));
        folder.Write(QStringLiteral("initPocketPCFile.vl"), "width=240\n");
        read = PocketInitFile::Load(folder.File(QStringLiteral("initPocketPCFile.vl")));
        QCOMPARE(read.error, QStringLiteral("List index out of bounds (1)"));
    }
};

QTEST_GUILESS_MAIN(TestInitFile)
#include "tst_InitFile.moc"
