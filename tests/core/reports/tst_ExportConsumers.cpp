/*
 * Writes a small grid with the HTML, XLS and RTF writers, then has LibreOffice's headless soffice
 * convert the files to check that every cell reads back unchanged. initTestCase finds soffice and
 * checks the temporary folder that all tests share. Convert runs soffice on the given files with a
 * profile kept inside that folder and puts the results in its out subfolder. The spreadsheet test
 * turns the HTML page and the XLS file into CSV. The writer test turns RTF into HTML and reads the
 * cells out with xmllint.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "core/reports/ExportGrid.h"
#include "core/reports/GridWriters.h"

using namespace corvena;

// The programs people open exports with read them back: LibreOffice converts each file
// (its own profile per test) and every cell text must come back as it was.
namespace {

// Three columns with pixel widths. The cells hold markup characters, braces, a backslash and
// non-ASCII letters that each format must escape, and a semicolon rather than a comma so that
// CompactRows can split on commas.
ExportGrid Grid() {
    ExportGrid g;
    g.columns = {{QStringLiteral("Item"), 180},
                 {QStringLiteral("Amount"), 100},
                 {QStringLiteral("Note"), 300}};
    g.rows = {{QStringLiteral("A & <b>"), QStringLiteral("Čaša"), QStringLiteral("{x}\\")},
              {QStringLiteral("Tea"), QStringLiteral("2.50"), QStringLiteral("hot; with milk")}};
    g.font.name = QStringLiteral("DejaVu Sans");
    g.font.pointSize = 9;
    g.font.family = ExportFont::Family::Swiss;
    return g;
}

// A fixed moment passed to the HTML writer, so each run gets the same input.
const QDateTime kNow(QDate(2026, 3, 5), QTime(14, 7, 9));

// The rows of a CSV file without quotes, each cell trimmed and empty cells left out
// (Calc spreads the page's tables over a common grid of columns).
QStringList CompactRows(const QString& csv) {
    // Splits on every comma and ignores quotes, so a cell holding a comma would be broken apart;
    // the grid's texts hold none. An empty line comes out as an empty string.
    QStringList rows;
    for (const QString& line : csv.split(QLatin1Char('\n'))) {
        QStringList cells;
        for (const QString& cell : line.split(QLatin1Char(','))) {
            if (!cell.trimmed().isEmpty()) {
                cells << cell.trimmed();
            }
        }
        rows << cells.join(QLatin1Char(','));
    }
    return rows;
}

QString ReadText(const QString& path) {
    QFile f(path);
    // A missing or unreadable file gives an empty string, which the checks then report as missing
    // text.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

class TestExportConsumers : public QObject {
    Q_OBJECT

private:
    // Shared by all tests: it holds the profile, the files written and the out folder that soffice
    // converts into.
    QTemporaryDir dir_;
    QString soffice_;

    // soffice --convert-to with a private profile; returns its output.
    QString Convert(const QString& inFilter, const QString& to, const QStringList& files) {
        QProcess p;
        // Merged so that the returned log also carries soffice's error messages for the failure
        // texts.
        p.setProcessChannelMode(QProcess::MergedChannels);
        // soffice takes the profile location as a file URL.
        const QString profile =
            QUrl::fromLocalFile(dir_.filePath(QStringLiteral("profile"))).toString();
        QStringList args{QStringLiteral("--headless"),
                         QStringLiteral("-env:UserInstallation=") + profile};
        if (!inFilter.isEmpty()) {
            args << QStringLiteral("--infilter=") + inFilter;
        }
        args << QStringLiteral("--convert-to") << to << QStringLiteral("--outdir")
             << dir_.filePath(QStringLiteral("out"));
        p.start(soffice_, args + files);
        // Waits up to 180 seconds. On timeout the process is killed and reaped, and a marker text
        // is returned in place of the log, so the checks that follow fail with it.
        if (!p.waitForFinished(180000)) {
            p.kill();
            p.waitForFinished();
            return QStringLiteral("soffice did not finish");
        }
        return QString::fromUtf8(p.readAll());
    }

private Q_SLOTS:
    void initTestCase() {
        soffice_ = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        // Every test needs soffice, so without it the whole case fails here.
        QVERIFY2(!soffice_.isEmpty(),
                 "LibreOffice (libreoffice-calc-nogui, "
                 "libreoffice-writer-nogui) is needed");
        QVERIFY(dir_.isValid());
    }

    void spreadsheetReadsHtmlAndXls() {
        const ExportGrid g = Grid();
        GridWriters::WriteGridHtml(g, QStringLiteral("Sold <items>"), QStringLiteral("End"),
                                   dir_.filePath(QStringLiteral("page.html")), {}, kNow);
        GridWriters::WriteGridXls(QStringLiteral("Sold"), QStringLiteral("End"), g,
                                  dir_.filePath(QStringLiteral("sheet.xls")));
        // Both conversions use the same CSV target. The XLS file is read through the CSV text
        // filter with the options given, so its tab-separated text is what gets checked.
        const QString csv = QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76");
        QString log = Convert(QStringLiteral("HTML (StarCalc)"), csv,
                              {dir_.filePath(QStringLiteral("page.html"))});
        log += Convert(QStringLiteral("Text - txt - csv (StarCalc):9,34,76"), csv,
                       {dir_.filePath(QStringLiteral("sheet.xls"))});
        const QStringList page =
            CompactRows(ReadText(dir_.filePath(QStringLiteral("out/page.csv"))));
        const QStringList sheet =
            ReadText(dir_.filePath(QStringLiteral("out/sheet.csv"))).split(QLatin1Char('\n'));
        // Only this first check prints the conversion log as well, so a failed soffice run shows
        // its cause.
        QVERIFY2(page.contains(QStringLiteral("Item,Amount,Note")),
                 qPrintable(log + page.join(QLatin1Char('\n'))));
        QVERIFY2(page.contains(QStringLiteral("A & <b>,Čaša,{x}\\")),
                 qPrintable(page.join(QLatin1Char('\n'))));
        // Calc reads 2.50 as a number and writes it back as 2.5, here and in the sheet.
        QVERIFY2(page.contains(QStringLiteral("Tea,2.5,hot; with milk")),
                 qPrintable(page.join(QLatin1Char('\n'))));
        QVERIFY(page.contains(QStringLiteral("Sold <items>")));
        QVERIFY(page.contains(QStringLiteral("End")));
        QVERIFY2(sheet.size() >= 4, qPrintable(log));
        // The XLS sheet comes back line for line: the title and the footer each fill the first
        // cell of a row padded to three columns.
        QCOMPARE(sheet.at(0), QStringLiteral("Sold,,"));
        QCOMPARE(sheet.at(1), QStringLiteral("A & <b>,Čaša,{x}\\"));
        QVERIFY(sheet.at(2).startsWith(QStringLiteral("Tea,2.5")));
        QCOMPARE(sheet.at(3), QStringLiteral("End,,"));
    }

    void writerReadsRtf() {
        const ExportGrid g = Grid();
        // A copy with no rows, to check that an empty grid still gives a table with its heading
        // row.
        ExportGrid empty = g;
        empty.rows.clear();
        GridWriters::WriteGridRtf(g, QStringLiteral("Sold"), QStringLiteral("The end"),
                                  dir_.filePath(QStringLiteral("doc.rtf")), 96);
        GridWriters::WriteGridRtf(empty, QStringLiteral("None"), {},
                                  dir_.filePath(QStringLiteral("none.rtf")), 96);
        const QString log = Convert(
            {}, QStringLiteral("html"),
            {dir_.filePath(QStringLiteral("doc.rtf")), dir_.filePath(QStringLiteral("none.rtf"))});
        const QString html = ReadText(dir_.filePath(QStringLiteral("out/doc.html")));
        QVERIFY2(!html.isEmpty(), qPrintable(log));
        // The cells' texts, read by an HTML parser so that entities are undone.
        const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        QVERIFY(!xmllint.isEmpty());
        QStringList cells;
        // Three rows by three columns: the heading row, then both data rows, with each cell asked
        // for in its own xmllint XPath call.
        for (int row = 1; row <= 3; ++row) {
            for (int col = 1; col <= 3; ++col) {
                QProcess p;
                p.start(
                    xmllint,
                    {QStringLiteral("--html"), QStringLiteral("--xpath"),
                     QStringLiteral("normalize-space(//table//tr[%1]/td[%2])").arg(row).arg(col),
                     dir_.filePath(QStringLiteral("out/doc.html"))});
                QVERIFY(p.waitForFinished(60000));
                cells << QString::fromUtf8(p.readAllStandardOutput()).trimmed();
            }
        }
        QCOMPARE(cells, (QStringList{"Item", "Amount", "Note", "A & <b>", "Čaša", "{x}\\", "Tea",
                                     "2.50", "hot; with milk"}));
        QVERIFY(html.contains(QStringLiteral("Sold")));
        QVERIFY(html.contains(QStringLiteral("The end")));
        // The columns keep the grid's widths (in pixels, less the cell padding).
        const QRegularExpression col(QStringLiteral("<col width=\"(\\d+)\""));
        QList<int> widths;
        for (auto it = col.globalMatch(html); it.hasNext();) {
            widths << it.next().captured(1).toInt();
        }
        QCOMPARE(widths.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // Each column may differ from the grid's width by at most 20 px.
            QVERIFY2(qAbs(widths.at(i) - g.columns.at(i).widthPx) <= 20,
                     qPrintable(QStringLiteral("column %1 is %2 px").arg(i).arg(widths.at(i))));
        }
        const QString none = ReadText(dir_.filePath(QStringLiteral("out/none.html")));
        QVERIFY(none.contains(QStringLiteral("None")));
        // The empty grid yields only the heading row.
        QCOMPARE(none.count(QStringLiteral("<tr")), 1);
    }
};

QTEST_GUILESS_MAIN(TestExportConsumers)
#include "tst_ExportConsumers.moc"
