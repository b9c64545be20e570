/*
 * Checks the grid writers byte for byte. XML, tab-separated XLS text, HTML and RTF are built in
 * memory from a small ExportGrid and compared with the expected output, and TCtrlToRTF's cell
 * boundaries and escaping are checked on their own. The Write functions are checked for what they
 * leave on disk: a failed or cancelled save leaves the existing file as it was, and an
 * ExportProgress counts the data rows written. Last, xmllint parses the written XML and HTML to
 * show that the escaped output reads back as the original text.
 */
#include <array>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "core/common/UserError.h"
#include "core/reports/ExportGrid.h"
#include "core/reports/ExportProgress.h"
#include "core/reports/GridWriters.h"
#include "core/reports/TCtrlToRTF.h"

using namespace corvena;

namespace {

// Two columns. The second data row has an empty amount, which each format must still write as a
// cell.
ExportGrid TwoColumns() {
    ExportGrid g;
    g.columns = {{QStringLiteral("Item"), 180}, {QStringLiteral("Amount"), 100}};
    g.rows = {{QStringLiteral("Tea"), QStringLiteral("2.50")},
              {QStringLiteral("Coffee"), QString()}};
    return g;
}

QString ReadText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Runs a consumer and returns its exit code and merged output.
QPair<int, QString> Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // On timeout the exit code is -1 and the output is a marker text, so the caller's checks fail
    // with it.
    if (!p.waitForFinished(120000)) {
        return {-1, QStringLiteral("did not finish")};
    }
    return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

// A fixed moment passed to GridHtml, so each run gets the same input.
const QDateTime kNow(QDate(2026, 3, 5), QTime(14, 7, 9));

}  // namespace

class TestGridWriters : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void xmlItemsAndCrLf() {
        const QByteArray xml = GridWriters::GridXml(QStringLiteral("sold"), TwoColumns());
        // Each row becomes one item element named by the first argument, with one element per
        // column named by the column title. Each text sits on its own line, and every tag line is
        // followed by a blank CRLF line; the empty amount still gives an opening and a closing
        // tag.
        QCOMPARE(xml, QByteArray("<?xml version=\"1.0\"?>\r\n\r\n"
                                 "<sold_Data>\r\n\r\n"
                                 "<sold>\r\n\r\n<Item>\r\nTea\r\n</Item>\r\n\r\n"
                                 "<Amount>\r\n2.50\r\n</Amount>\r\n\r\n</sold>\r\n\r\n"
                                 "<sold>\r\n\r\n<Item>\r\nCoffee\r\n</Item>\r\n\r\n"
                                 "<Amount>\r\n\r\n</Amount>\r\n\r\n</sold>\r\n\r\n"
                                 "</sold_Data>\r\n\r\n"));
    }

    void emptyGrids() {
        ExportGrid g = TwoColumns();
        g.rows.clear();
        // With no rows the XML holds only the _Data wrapper around nothing.
        QCOMPARE(
            GridWriters::GridXml(QStringLiteral("bill"), g),
            QByteArray("<?xml version=\"1.0\"?>\r\n\r\n<bill_Data>\r\n\r\n</bill_Data>\r\n\r\n"));
        // The XLS text starts with a UTF-8 byte order mark; with no rows it holds only the title
        // line and the footer line.
        QCOMPARE(GridWriters::GridXls(QStringLiteral("Title"), QStringLiteral("Foot"), g),
                 QByteArray("\xEF\xBB\xBFTitle\r\nFoot\r\n"));
        const QString html =
            QString::fromUtf8(GridWriters::GridHtml(g, QStringLiteral("T"), {}, {}, kNow));
        // HTML and RTF still write the heading row with the column titles, and no data rows.
        QCOMPARE(html.count(QStringLiteral("<tr class=\"rowHeader\">")), 1);
        QCOMPARE(html.count(QStringLiteral("<tr class=\"rowData\">")), 0);
        QVERIFY(
            html.contains(QStringLiteral("         <td nowrap>Amount</td>\r\n\r\n   </tr>\r\n")));
        const QByteArray rtf = GridWriters::GridRtf(g, QStringLiteral("T"), {}, 96);
        QCOMPARE(rtf.count("\\row}"), 1);
        QVERIFY(rtf.contains("Item\\cell Amount\\cell }"));
    }

    void xlsRowsEndWithTabAndFieldsStayOnTheirLine() {
        ExportGrid g = TwoColumns();
        g.rows.append({QStringLiteral("a\tb"), QStringLiteral("line1\r\nline2")});
        // A tab inside a field becomes a blank, and CR and LF each become a blank, so
        // "line1\r\nline2" gives two blanks and no field breaks its tab-separated row. Every data
        // row ends with a tab; the title and footer lines do not.
        QCOMPARE(GridWriters::GridXls(QStringLiteral("Sold"), QStringLiteral("End"), g),
                 QByteArray("\xEF\xBB\xBFSold\r\nTea\t2.50\t\r\nCoffee\t\t\r\n"
                            "a b\tline1  line2\t\r\nEnd\r\n"));
    }

    void htmlRowsEscapesAndEncoding() {
        ExportGrid g = TwoColumns();
        g.rows = {{QStringLiteral("A & <b> \"q\""), QStringLiteral("Čaša")}};
        const QString html = QString::fromUtf8(GridWriters::GridHtml(
            g, QStringLiteral("T<1>"), QStringLiteral("F&"), QStringLiteral(".header{}"), kNow));
        // The title is escaped, the style text goes into the head unchanged, and the charset is
        // UTF-8, so Č is written as it is.
        QVERIFY(html.startsWith(QStringLiteral(
            "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
            "charset=utf-8\">\r\n<title>T&lt;1&gt;</title>\r\n\r\n.header{}\r\n</head>\r\n\r\n")));
        QVERIFY(html.contains(QStringLiteral(
            "   <tr class=\"rowData\">\r\n\r\n         <td nowrap>\r\nA &amp; &lt;b&gt; "
            "&quot;q&quot;\r\n         </td>\r\n\r\n         <td nowrap>\r\nČaša\r\n")));
        // The footer is escaped and centered, with a blank on each side.
        QVERIFY(html.contains(QStringLiteral("align=\"center\"> F&amp; </td>\r\n")));
        QVERIFY(html.endsWith(QStringLiteral("</table>\r\n\r\n</body></html>\r\n")));
        // An empty cell: the entity with its semicolon.
        const QString empty =
            QString::fromUtf8(GridWriters::GridHtml(TwoColumns(), {}, {}, {}, kNow));
        QVERIFY(empty.contains(QStringLiteral("<td nowrap>\r\n&nbsp;\r\n")));
    }

    void xmlTags_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("tag");
        // Title to element name: each blank or character not allowed in a name becomes one
        // underscore ("Price (€)/kg" gets five between Price and kg). Letters outside ASCII stay,
        // and a name that would start with a digit or a dash, or would be empty, gets a leading
        // underscore.
        QTest::newRow("plain") << "Amount"
                               << "Amount";
        QTest::newRow("blanks") << "Sold amount here"
                                << "Sold_amount_here";
        QTest::newRow("digit first") << "2nd"
                                     << "_2nd";
        QTest::newRow("empty") << ""
                               << "_";
        QTest::newRow("punctuation") << "Price (€)/kg"
                                     << "Price_____kg";
        QTest::newRow("letters kept") << "Količina"
                                      << "Količina";
        QTest::newRow("dash first") << "-x"
                                    << "_-x";
        QTest::newRow("colon") << "a:b"
                               << "a_b";
    }
    void xmlTags() {
        QFETCH(QString, title);
        QFETCH(QString, tag);
        QCOMPARE(GridWriters::XmlTag(title), tag);
    }

    void xmlTextEscapesAndDropsForbidden() {
        // &, < and > become entities, the control character U+0001 and the non-character U+FFFE
        // are dropped, and the tab is kept.
        QCOMPARE(GridWriters::XmlText(QStringLiteral("a&b<c>d") + QChar(0x1) + QChar(0xFFFE) +
                                      QStringLiteral("\te")),
                 QStringLiteral("a&amp;b&lt;c&gt;d\te"));
    }

    void rtfBoundaries_data() {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<double>("ppi");
        QTest::addColumn<QList<int>>("edges");
        // Each edge is the running sum of pixel widths times 1440/ppi, plus 108 twips: 300 px at
        // 96 ppi gives 4500+108=4608, then 420 px gives 6408, and 730 px gives 11058.
        QTest::newRow("running sum")
            << QList<int>{300, 120, 310} << 96.0 << QList<int>{4608, 6408, 11058};
        // Widths of 50 and 99 count as 110 while 100 stays as it is: 110 px gives 1758, 210 px
        // gives 3258, and 320 px gives 4908.
        QTest::newRow("narrow as 110")
            << QList<int>{50, 100, 99} << 96.0 << QList<int>{1758, 3258, 4908};
        // At 120 ppi one pixel is 12 twips, so 120 px gives 1440+108=1548.
        QTest::newRow("other ppi") << QList<int>{120} << 120.0 << QList<int>{1548};
    }
    void rtfBoundaries() {
        QFETCH(QList<int>, widths);
        QFETCH(double, ppi);
        QFETCH(QList<int>, edges);
        QCOMPARE(TCtrlToRTF::CellBoundaries(widths, ppi), edges);
    }

    void rtfSameBoundariesInHeadingAndDataRows() {
        ExportGrid g = TwoColumns();
        const QByteArray rtf = GridWriters::GridRtf(g, {}, {}, 96);
        // 180 -> 2808; 100 is wide enough in every row: 280 -> 4308.
        QCOMPARE(rtf.count("\\cellx2808"), 3);
        QCOMPARE(rtf.count("\\cellx4308"), 3);
        QCOMPARE(rtf.count("\\cellx"), 6);
    }

    void rtfFontWords_data() {
        QTest::addColumn<ExportFont>("font");
        QTest::addColumn<QByteArray>("words");
        QTest::addColumn<QByteArray>("fontEntry");
        ExportFont bold;
        bold.name = QStringLiteral("DejaVu Sans");
        bold.pointSize = 8;
        bold.bold = true;
        bold.hasColor = true;
        bold.family = ExportFont::Family::Swiss;
        // 8 pt is written as \fs16, in half points. A colour found in the colour table gives \cf
        // with its index (black 0, navy 4), bold adds \b, and the font table entry names the
        // family and the character set.
        QTest::newRow("bold black 8") << bold << QByteArray(" {\\f0\\fs16\\b\\cf0\\cgrid0")
                                      << QByteArray("{\\f0\\fswiss\\fcharset0 DejaVu Sans;}");
        ExportFont system = bold;
        system.bold = false;
        system.italic = true;
        system.underline = true;
        system.strikeOut = true;
        system.hasColor = false;
        // 10.5 pt becomes \fs21. Italic, underline and strike-out each add a word, no \cf is
        // written without a colour, and with character set 238 the font entry has no \fcharset.
        system.pointSize = 10.5;
        system.family = ExportFont::Family::Modern;
        system.charSet = 238;
        QTest::newRow("system colour")
            << system << QByteArray(" {\\f0\\fs21\\i\\ul\\strike\\cgrid0")
            << QByteArray("{\\f0\\fmodern DejaVu Sans;}");
        ExportFont navy = bold;
        navy.bold = false;
        navy.red = 0;
        navy.green = 0;
        navy.blue = 128;
        navy.family = ExportFont::Family::Roman;
        navy.charSet = 2;
        QTest::newRow("navy") << navy << QByteArray(" {\\f0\\fs16\\cf4\\cgrid0")
                              << QByteArray("{\\f0\\froman\\fcharset2 DejaVu Sans;}");
        // A red value of 1 is not a colour in the table, so no \cf is written.
        ExportFont odd = bold;
        odd.red = 1;
        odd.family = ExportFont::Family::Decorative;
        odd.charSet = 128;
        QTest::newRow("no table colour")
            << odd << QByteArray(" {\\f0\\fs16\\b\\cgrid0")
            << QByteArray("{\\f0\\fdecorative\\fcharset128 DejaVu Sans;}");
    }
    void rtfFontWords() {
        QFETCH(ExportFont, font);
        QFETCH(QByteArray, words);
        QFETCH(QByteArray, fontEntry);
        ExportGrid g = TwoColumns();
        g.font = font;
        const QByteArray rtf = GridWriters::GridRtf(g, {}, {}, 96);
        // The font words open the heading row and each of the two data rows, hence three.
        QCOMPARE(rtf.count(words), 3);
        // In every row the colour table begins with black and then a dark red, whatever the font's
        // colour.
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl" +
                               fontEntry +
                               "}{\\colortbl\\red0\\green0\\blue0;\\red128\\green0\\blue0;"));
    }

    void rtfDocumentShape() {
        ExportGrid g = TwoColumns();
        g.font.name = QStringLiteral("Sans");
        const QByteArray rtf =
            GridWriters::GridRtf(g, QStringLiteral("Title"), QStringLiteral("Foot"), 96);
        // Title and footer are centered paragraphs in the grid's font at its size, and a blank
        // centered paragraph follows the title before the table.
        QVERIFY(
            rtf.contains("\\par \\pard\\qc\\plain\\f0\\fs16 Title\\par \\pard\\qc\\plain\\f0\\fs16 "
                         "\\par \\pard\\plain\\cgrid{\\stylesheet"));
        QVERIFY(rtf.contains("Tea\\cell 2.50\\cell }"));
        QVERIFY(
            rtf.endsWith("\\pard\\nowidctlpar\\widctlpar\\adjustright {"
                         "\\par \\pard\\qc\\plain\\f0\\fs16 Foot\r\n}}"));
        // The CRLF before the closing braces is the only line break in the file.
        QCOMPARE(rtf.count('\n'), 1);
    }

    void rtfEscapes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("rtf");
        // Braces and the backslash each get a backslash in front.
        QTest::newRow("braces") << "{x}\\" << QByteArray("\\{x\\}\\\\");
        QTest::newRow("latin") << "Čaša" << QByteArray("\\u268?a\\u353?a");
        // 0xE9AA is 59818, above 32767, so 65536 is taken off: -5718.
        QTest::newRow("high") << QString(QChar(0xE9AA)) << QByteArray("\\u-5718?");
        // CRLF and a lone LF each become one \line.
        QTest::newRow("breaks") << "a\r\nb\nc" << QByteArray("a\\line b\\line c");
    }
    void rtfEscapes() {
        QFETCH(QString, text);
        QFETCH(QByteArray, rtf);
        QCOMPARE(TCtrlToRTF::Escape(text), rtf);
    }

    void failedSaveLeavesTheOldFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.xml"));
        GridWriters::WriteGridXml(QStringLiteral("a"), TwoColumns(), path);
        const QString before = ReadText(path);
        QVERIFY(before.contains(QStringLiteral("<Item>")));
        // The target folder does not exist, so the save throws UserError, and the earlier file at
        // the other path must stay untouched.
        QVERIFY_THROWS_EXCEPTION(
            UserError, GridWriters::WriteGridXml(QStringLiteral("a"), TwoColumns(),
                                                 dir.filePath(QStringLiteral("none/list.xml"))));
        QCOMPARE(ReadText(path), before);
    }

    // Each writer counts its rows; a cancelled export stops the writer and leaves the file
    // there before it as it was.
    void progressCountsRowsAndCancelSavesNothing_data() {
        QTest::addColumn<int>("format");
        for (int f = 0; f < 4; ++f) {
            // The row names follow the order of the switch below: 0 HTML, 1 XML, 2 XLS, 3 RTF.
            QTest::newRow(std::array{"html", "xml", "xls", "rtf"}.at(f)) << f;
        }
    }

    void progressCountsRowsAndCancelSavesNothing() {
        QFETCH(int, format);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list"));
        const auto write = [&](ExportProgress* progress) {
            const ExportGrid g = TwoColumns();
            const QString t = QStringLiteral("T");
            switch (format) {
                case 0:
                    return GridWriters::WriteGridHtml(g, t, t, path, {}, kNow, progress);
                case 1:
                    return GridWriters::WriteGridXml(t, g, path, progress);
                case 2:
                    return GridWriters::WriteGridXls(t, t, g, path, progress);
                default:
                    return GridWriters::WriteGridRtf(g, t, t, path, 96, progress);
            }
        };
        // Set up for the grid's two rows; after the write, Done must be 2.
        ExportProgress counted(2);
        write(&counted);
        QCOMPARE(counted.Done(), 2);
        const QString before = ReadText(path);
        QVERIFY(before.contains(QStringLiteral("Coffee")));

        // Replaced by a file with known contents, so the test can show that the cancelled write
        // leaves it alone.
        QFile::remove(path);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        ExportProgress cancelled(2);
        // Cancelled before the write, so the writer must throw ExportProgress::Cancelled and keep
        // the old file.
        cancelled.Cancel();
        QVERIFY_THROWS_EXCEPTION(ExportProgress::Cancelled, write(&cancelled));
        QCOMPARE(ReadText(path), QStringLiteral("old"));
    }

    void xmllintReadsXmlAndHtml() {
        const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        QVERIFY2(!xmllint.isEmpty(), "xmllint (libxml2-utils) is needed");
        ExportGrid g = TwoColumns();
        // A third column whose title starts with a digit and holds blanks and brackets, so its XML
        // tag must be rewritten.
        g.columns.append({QStringLiteral("2 odd (title)"), 90});
        g.rows = {{QStringLiteral("A & <b>"), QStringLiteral("Čaša"), QStringLiteral("{x}\\")},
                  {QString(), QStringLiteral("x") + QChar(0x2) + QStringLiteral("y"),
                   QStringLiteral("\"q\"")}};
        QTemporaryDir dir;
        const QString xml = dir.filePath(QStringLiteral("a.xml"));
        const QString html = dir.filePath(QStringLiteral("a.html"));
        GridWriters::WriteGridXml(QStringLiteral("sold item"), g, xml);
        GridWriters::WriteGridHtml(g, QStringLiteral("<T>"), QStringLiteral("&"), html, {}, kNow);
        auto r = Run(xmllint, {QStringLiteral("--noout"), xml});
        // Exit code 0 and no output mean the XML is well-formed.
        QVERIFY2(r.first == 0 && r.second.isEmpty(), qPrintable(r.second));
        r = Run(xmllint, {QStringLiteral("--html"), QStringLiteral("--noout"), html});
        // For HTML only the output is checked, so any parser warning fails the test.
        QVERIFY2(r.second.isEmpty(), qPrintable(r.second));
        // The text comes back as written, the non-ASCII letters included.
        r = Run(xmllint, {QStringLiteral("--xpath"),
                          QStringLiteral("normalize-space(//sold_item[1]/Amount)"), xml});
        QCOMPARE(r.second.trimmed(), QStringLiteral("Čaša"));
        r = Run(xmllint, {QStringLiteral("--html"), QStringLiteral("--xpath"),
                          QStringLiteral("normalize-space(//tr[2]/td[1])"), html});
        QCOMPARE(r.second.trimmed(), QStringLiteral("A & <b>"));
        r = Run(xmllint, {QStringLiteral("--html"), QStringLiteral("--xpath"),
                          QStringLiteral("normalize-space(//tr[2]/td[2])"), html});
        QCOMPARE(r.second.trimmed(), QStringLiteral("Čaša"));
    }
};

// Needed so that ExportFont can serve as a QTest data column in rtfFontWords_data.
Q_DECLARE_METATYPE(corvena::ExportFont)

QTEST_GUILESS_MAIN(TestGridWriters)
#include "tst_GridWriters.moc"
