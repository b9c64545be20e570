// corvena-test: database
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "core/bar/TStringGridTuraModel.h"
#include "core/bills/BillPrintService.h"
#include "core/bills/BillPrinter.h"
#include "core/bills/BillTemplateStore.h"
#include "core/bills/BillTextBuilder.h"
#include "core/bills/EscPos.h"
#include "core/bills/PrinterListStore.h"
#include "core/common/Clock.h"
#include "core/db/DatabaseError.h"
#include "core/db/SchemaInstaller.h"
#include "core/db/SqlValue.h"
#include "support/BarFixture.h"
#include "support/RecordingPrintPlatform.h"
#include "support/TestDatabase.h"

using namespace corvena;
using test::CountOf;

namespace {

// Runs one raw SQL statement on the station's connection and fails the test with the driver's
// error text if it does not execute; QVERIFY2 returns only from this helper, so the calling test
// goes on.
void Ddl(const Tbaze& baze, const QString& sql) {
    QSqlQuery q(baze.Database());
    QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
}

// A small restaurant with a bar and a kitchen printer and one saved order of a drink, a
// meal and an item no printer is named for.
struct Restaurant {
    // Members are initialised in declaration order, so lines and db must come before baze, and
    // baze before the rows added through it; the bill needs the waiter, table and menu items above
    // it.
    test::BarLines lines;
    test::TestDatabase db;
    std::unique_ptr<Tbaze> baze = db.OpenStation(lines);
    int waiter = test::AddEmployee(*baze, QStringLiteral("ana"));
    int table = test::AddTable(*baze, QStringLiteral("Terrace"));
    int group = test::AddCategory(*baze, QStringLiteral("All"));
    int beer = test::AddMenuItem(*baze, QStringLiteral("Beer"), 3, group);
    int steak = test::AddMenuItem(*baze, QStringLiteral("Steak"), 1200, group);
    int bread = test::AddMenuItem(*baze, QStringLiteral("Bread"), 1, group);
    // Each pair is quantity and price, so the bill comes to 2 × 3 + 1 × 1200 + 1 × 1 = 1207, the
    // "Sum 1,207.00" that every printed copy expects.
    int bill = test::AddBill(*baze, table, waiter, QDateTime(QDate(2026, 12, 14), QTime(20, 0)),
                             {{beer, {2, 3}}, {steak, {1, 1200}}, {bread, {1, 1}}});
    test::RecordingPrintPlatform platform;
    PrinterList printers;
    QTemporaryDir folder;
    BillTemplate layout;
    TStringGridTuraModel grid;
    QStringList billText;

    // Fills in the waiter's full name, gives beer and steak a printer description, sets up three
    // queues with PDF as default, and loads the saved bill into the grid that Print reads.
    Restaurant() {
        ScratchQuery(*baze,
                     QStringLiteral("UPDATE employees SET first_name='Ana', last_name='Anic' "
                                    "WHERE id=:id"),
                     {{QStringLiteral(":id"), waiter}})
            .Exec();
        // The leading blank and lower case are kept on purpose; the routing tests expect beer to
        // reach the Bar queue, so descriptions are compared after trimming and upper-casing.
        Describe(beer, QStringLiteral(" bar"));
        Describe(steak, QStringLiteral("Kitchen"));
        // Bread gets no description, so routing sends it to no printer; it appears only on the
        // default queue's whole bill.
        platform.queues = {QStringLiteral("PDF"), QStringLiteral("Kitchen-1"),
                           QStringLiteral("Bar")};
        platform.defaultQueue = QStringLiteral("PDF");
        // The list has one row per queue in queue order, so Rows()[2] is the Bar queue; PDF has no
        // saved row and still gets a row of its own.
        printers = PrinterList::FromQueues(
            platform.queues, {{QStringLiteral("BAR"), QStringLiteral("BAR")},
                              {QStringLiteral("KITCHEN-1"), QStringLiteral("KITCHEN")}});
        // With item width 5 and "1,200.00" as the widest amount, the body makes "Beer " + " " + "
        // 6.00" + three trailing blanks.
        layout.header = QStringLiteral("Bill @BILL_ID@");
        layout.body = QStringLiteral("@NAME@ @AMOUNT@   ");
        layout.footer = QStringLiteral("Sum @SUM@");
        layout.itemWidth = 5;
        grid.LoadBill(bill, *baze);
    }

    void Describe(int menu, const QString& description) const {
        ScratchQuery(*baze, QStringLiteral("UPDATE menu SET printerDesc=:d WHERE menu_id=:id"),
                     {{QStringLiteral(":d"), description}, {QStringLiteral(":id"), menu}})
            .Exec();
    }

    // Builds a fresh printer for each call from the mode, font, 10 and the temporary folder, with
    // a tax rate of 0, and leaves the whole bill's text in billText for the tests to compare.
    PrintReport Print(const QString& mode, bool route,
                      const std::function<void(const QString&)>& trace = {}) {
        BillPrinter printer(platform, printers,
                            {mode, QStringLiteral("Courier new"), 10, folder.path()});
        printer.traceLine = trace;
        const BillTextBuilder builder(layout, QStringLiteral("#,##0.00"), 0);
        return BillPrintService::PrintBill(*baze, grid, route, builder, printer, billText);
    }

    // printCounter counts how many times the saved bill went through PrintBill, whether or not a
    // printer took the job.
    int PrintCounter() const {
        return CountOf(*baze, QStringLiteral("SELECT printCounter FROM bill WHERE bill_id=:id"),
                       {{QStringLiteral(":id"), bill}});
    }
    // A missing file gives a marker instead of empty bytes, so a comparison against expected text
    // fails visibly.
    QByteArray BillFile() const {
        QFile f(folder.filePath(QStringLiteral("racun.vl")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// The body's three trailing blanks are gone here, as the queues receive the lines; billText keeps
// them.
const QStringList kWholeBill = {QStringLiteral("Bill %1"), QStringLiteral("Beer      6.00"),
                                QStringLiteral("Steak 1,200.00"), QStringLiteral("Bread     1.00"),
                                QStringLiteral("Sum 1,207.00")};

QStringList WholeBill(int bill) {
    QStringList lines = kWholeBill;
    lines[0] = lines[0].arg(bill);
    return lines;
}

}  // namespace

class tst_BillPrinting : public QObject {
    Q_OBJECT

private slots:
    void init() { CORVENA_REQUIRE_DATABASE(); }
    // Resets the clock after every test so a fixed time set by one test does not leak into the
    // next.
    void cleanup() { Clock::Reset(); }

    // A new database must already hold the built-in layout, with item width 15 and no saved time
    // because no one has saved it yet.
    void newDatabaseHoldsTheBuiltInLayout() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const std::optional<BillTemplate> stored = BillTemplateStore(*baze).LoadTemplate();
        QVERIFY(stored);
        const BillTemplate builtIn = BillTemplate::BuiltIn();
        QCOMPARE(stored->header, builtIn.header);
        QCOMPARE(stored->body, builtIn.body);
        QCOMPARE(stored->footer, builtIn.footer);
        QCOMPARE(stored->itemWidth, 15);
        QVERIFY(!stored->savedAt.isValid());
    }

    // The inner block builds an older schema, with no layout row, no kind or codePage columns and
    // version 1, then closes that connection; reopening must upgrade it and give the old printer
    // row Page kind and PC437.
    void olderDatabaseGetsTheLayoutRowAndPrinterKinds() {
        test::TestDatabase db;
        {
            auto baze = db.OpenStation();
            Ddl(*baze, QStringLiteral("DELETE FROM bill_template"));
            Ddl(*baze, QStringLiteral("ALTER TABLE printers DROP COLUMN kind"));
            Ddl(*baze, QStringLiteral("ALTER TABLE printers DROP COLUMN codePage"));
            Ddl(*baze, QStringLiteral("INSERT INTO printers (printer, description) "
                                      "VALUES ('P1', 'BAR')"));
            Ddl(*baze, QStringLiteral("UPDATE schema_version SET version=1"));
        }
        auto baze = db.OpenStation();
        QCOMPARE(SchemaInstaller::StoredVersion(*baze), SchemaInstaller::CurrentVersion());
        QCOMPARE(CountOf(*baze, QStringLiteral("SELECT count(*) FROM bill_template")), 1);
        QCOMPARE(BillTemplateStore(*baze).LoadTemplate()->body, BillTemplate::BuiltIn().body);
        const QList<PrinterRow> rows = PrinterListStore(*baze).LoadPrinters();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).description, QStringLiteral("BAR"));
        QCOMPARE(rows.at(0).kind, PrinterKind::Page);
        QCOMPARE(rows.at(0).codePage, QStringLiteral("PC437"));
    }

    // Saving twice must update the single row, with the second width and time winning; reading
    // through a new connection shows what reached the database, not what was cached.
    void savedLayoutReadsBackAndStaysOneRow() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        BillTemplate layout;
        layout.header = QStringLiteral("Čaj bar\n@DATE@");
        layout.body = QStringLiteral("@NAME@\n\n");
        layout.footer = QString();
        layout.itemWidth = 22;
        const QDateTime now(QDate(2026, 12, 14), QTime(21, 5, 7));
        BillTemplateStore(*baze).SaveTemplate(layout, now);
        layout.itemWidth = 23;
        BillTemplateStore(*baze).SaveTemplate(layout, now.addSecs(60));
        QCOMPARE(CountOf(*baze, QStringLiteral("SELECT count(*) FROM bill_template")), 1);
        const BillTemplate stored = *BillTemplateStore(*db.OpenStation()).LoadTemplate();
        QCOMPARE(stored.header, layout.header);
        QCOMPARE(stored.body, layout.body);
        QCOMPARE(stored.footer, QString());
        QCOMPARE(stored.itemWidth, 23);
        QCOMPARE(stored.savedAt, now.addSecs(60));
    }

    // FromQueues keeps each queue's own spelling ("kitchen") while matching the saved "KITCHEN"
    // row and taking its kind and code page; "GONE" has no queue and is dropped.
    void printerListKeepsQueueNamesAndSavesInOneTransaction() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        PrinterList list =
            PrinterList::FromQueues({QStringLiteral("Bar"), QStringLiteral("kitchen")},
                                    {{QStringLiteral("KITCHEN"), QStringLiteral("KUHINJA"),
                                      PrinterKind::EscPos80, QStringLiteral("PC852")},
                                     {QStringLiteral("GONE"), QStringLiteral("OLD")}});
        QCOMPARE(list.Rows().size(), 2);
        QCOMPARE(list.Rows().at(1).queue, QStringLiteral("kitchen"));
        QCOMPARE(list.Rows().at(1).kind, PrinterKind::EscPos80);
        list.Rows()[0].description = QStringLiteral("  drinks ");
        list.Rows()[1].description = QString();
        // Normalised trims and upper-cases descriptions, and an empty description falls back to
        // the upper-cased queue name, as "KITCHEN" shows.
        const QList<PrinterRow> saved = list.Normalised();
        QCOMPARE(saved.at(0).description, QStringLiteral("DRINKS"));
        QCOMPARE(saved.at(1).description, QStringLiteral("KITCHEN"));
        PrinterListStore(*baze).SavePrinterList(saved);
        QCOMPARE(PrinterListStore(*baze).LoadPrinters(),
                 (QList<PrinterRow>{{QStringLiteral("BAR"), QStringLiteral("DRINKS")},
                                    {QStringLiteral("KITCHEN"), QStringLiteral("KITCHEN"),
                                     PrinterKind::EscPos80, QStringLiteral("PC852")}}));
        // The lookup normalises its argument the same way, so " drinks" finds the Bar queue.
        QCOMPARE(list.FindPrinter(QStringLiteral(" drinks"))->queue, QStringLiteral("Bar"));

        // A write that fails half-way leaves the list as it was.
        Ddl(*baze, QStringLiteral("CREATE UNIQUE INDEX printers_once ON printers (printer)"));
        // The second row breaks the new unique index after the first would have been written;
        // still finding the two earlier rows proves the save rolls back as a whole.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, PrinterListStore(*baze).SavePrinterList(
                                                    {{QStringLiteral("A"), QStringLiteral("X")},
                                                     {QStringLiteral("a"), QStringLiteral("Y")}}));
        QCOMPARE(PrinterListStore(*baze).LoadPrinters().size(), 2);
    }

    // With routing on there are three jobs: the whole bill on the default queue and a copy for
    // each described printer holding only its items between the full header and footer.
    void routingSendsEachPrinterItsItems() {
        Restaurant r;
        const PrintReport report = r.Print(QString(), true);
        QCOMPARE(report.failures, QStringList());
        QCOMPARE(report.notices, QStringList());
        QCOMPARE(r.platform.jobs.size(), 3);
        QCOMPARE(r.platform.LinesOn(QStringLiteral("PDF")), {WholeBill(r.bill)});
        const QString id = QString::number(r.bill);
        QCOMPARE(r.platform.LinesOn(QStringLiteral("Bar")),
                 {(QStringList{QStringLiteral("Bill ") + id, QStringLiteral("Beer      6.00"),
                               QStringLiteral("Sum 1,207.00")})});
        QCOMPARE(r.platform.LinesOn(QStringLiteral("Kitchen-1")),
                 {(QStringList{QStringLiteral("Bill ") + id, QStringLiteral("Steak 1,200.00"),
                               QStringLiteral("Sum 1,207.00")})});
        QCOMPARE(r.platform.jobs.at(0).fontName, QStringLiteral("Courier new"));
        // billText keeps the body's trailing blanks that the queue lines lose.
        QCOMPARE(r.billText.at(1), QStringLiteral("Beer      6.00   "));
        QCOMPARE(r.PrintCounter(), 1);
    }

    // An unmatched description gives a notice with the upper-cased name, not a failure, and the
    // other printers still get their copies.
    void unknownDescriptionIsNamedAndTheOthersPrint() {
        Restaurant r;
        r.Describe(r.bread, QStringLiteral("grill"));
        const PrintReport report = r.Print(QString(), true);
        QCOMPARE(report.notices,
                 QStringList{QStringLiteral("Can not find printer GRILL in printer list!")});
        QCOMPARE(r.platform.LinesOn(QStringLiteral("Bar")).size(), 1);
        QCOMPARE(r.platform.LinesOn(QStringLiteral("Kitchen-1")).size(), 1);
        QCOMPARE(r.platform.LinesOn(QStringLiteral("PDF")).size(), 1);
    }

    // Printers were resolved at start, but the platform's queues changed since; the failure names
    // the missing queue, and the existence check asks for it by name.
    void aQueueRemovedSinceStartIsReportedByName() {
        Restaurant r;
        // A queue added before the bar's queue would shift positions; names stay right.
        r.platform.queues = {QStringLiteral("New"), QStringLiteral("PDF"), QStringLiteral("Bar")};
        const PrintReport report = r.Print(QString(), true);
        QCOMPARE(report.failures,
                 QStringList{QStringLiteral(
                     "Printer Kitchen-1 is not installed; its bill was not printed.")});
        QCOMPARE(r.platform.LinesOn(QStringLiteral("Bar")).size(), 1);
        QCOMPARE(r.platform.LinesOn(QStringLiteral("PDF")).size(), 1);
        QVERIFY(r.platform.LinesOn(QStringLiteral("New")).isEmpty());
        QVERIFY(r.platform.existenceChecks.contains(QStringLiteral("Kitchen-1")));
        // The counter still goes up once even though one copy failed.
        QCOMPARE(r.PrintCounter(), 1);
    }

    // Each row gives the default queue, the queues that refuse jobs, and the failure text expected
    // for the whole bill.
    void failuresNameThePrinter_data() {
        QTest::addColumn<QString>("defaultQueue");
        QTest::addColumn<QStringList>("refusing");
        QTest::addColumn<QStringList>("failures");
        QTest::newRow("no default printer")
            << QString() << QStringList()
            << QStringList{
                   QStringLiteral("The bill was not printed: there is no default printer.")};
        QTest::newRow("the printer refuses the job")
            << QStringLiteral("PDF") << QStringList{QStringLiteral("PDF")}
            << QStringList{
                   QStringLiteral("Printer PDF did not print the bill: client-error-not-possible")};
    }

    void failuresNameThePrinter() {
        QFETCH(QString, defaultQueue);
        QFETCH(QStringList, refusing);
        QFETCH(QStringList, failures);
        Restaurant r;
        r.platform.defaultQueue = defaultQueue;
        r.platform.refusing = refusing;
        // Only the whole bill's failure is reported; the routed copies to Bar and Kitchen-1 still
        // go out.
        QCOMPARE(r.Print(QString(), true).failures, failures);
        // The routed bills are printed all the same.
        QCOMPARE(r.platform.LinesOn(QStringLiteral("Bar")).size(), 1);
        QCOMPARE(r.PrintCounter(), 1);
    }

    // Making the Bar row a 58 mm ESC/POS printer with PC852 must turn its copy into one raw job
    // built by EscPos::Job from the same lines.
    void receiptPrinterGetsOneRawJob() {
        Restaurant r;
        r.printers.Rows()[2].kind = PrinterKind::EscPos58;
        r.printers.Rows()[2].codePage = QStringLiteral("PC852");
        // Width 5 gives "Beer " and a literal " Čaj", and the trailing blanks are dropped, so the
        // line is "Beer  Čaj".
        r.layout.body = QStringLiteral("@NAME@ Čaj   ");
        r.Print(QString(), true);
        const auto bar = std::find_if(r.platform.jobs.begin(), r.platform.jobs.end(),
                                      [](const auto& job) { return job.queue == "Bar"; });
        QVERIFY(bar != r.platform.jobs.end());
        QCOMPARE(bar->raw,
                 EscPos::Job({QStringLiteral("Bill ") + QString::number(r.bill),
                              QStringLiteral("Beer  Čaj"), QStringLiteral("Sum 1,207.00")},
                             QStringLiteral("PC852")));
        // The accented letter must arrive as a single byte of the chosen code page rather than
        // UTF-8, and the line must end with a line feed.
        QVERIFY(
            bar->raw.contains("Beer  \xAC"
                              "aj\x0A"));
    }

    // Mode "0" hands each line of the whole bill to traceLine between two '|' marks, so trailing
    // blanks would show, and still prints to the default queue.
    void traceModeShowsEveryLineBoxed() {
        Restaurant r;
        QStringList shown;
        r.Print(QStringLiteral("0"), false, [&shown](const QString& line) { shown << line; });
        QStringList boxed;
        for (const QString& line : WholeBill(r.bill)) {
            boxed << QLatin1Char('|') + line + QLatin1Char('|');
        }
        QCOMPARE(shown, boxed);
        QCOMPARE(r.platform.LinesOn(QStringLiteral("PDF")), {WholeBill(r.bill)});
    }

    // Mode "1" writes billText to racun.vl as UTF-8 with a '\n' after every line and prints that
    // file as one default-queue job; routing is asked for but no routed copies appear.
    void fileModePrintsTheFileAsItStands() {
        Restaurant r;
        r.Print(QStringLiteral("1"), true);
        QByteArray expected;
        for (const QString& line : r.billText) {
            expected += line.toUtf8() + '\n';
        }
        QCOMPARE(r.BillFile(), expected);
        QCOMPARE(r.platform.jobs.size(), 1);
        QCOMPARE(r.platform.jobs.at(0).queue, QStringLiteral("PDF"));
        QCOMPARE(r.platform.jobs.at(0).lines, r.billText);  // trailing blanks kept
    }

    // Mode "2" writes the same file, Č becoming its two UTF-8 bytes, then starts the folder's
    // "print" program with the folder as working directory and sends no queue jobs.
    void programModeWritesTheFileThenStartsPrint() {
        Restaurant r;
        r.layout.header = QStringLiteral("Čaj @BILL_ID@");
        QVERIFY(r.Print(QStringLiteral("2"), true).failures.isEmpty());
        QByteArray expected;
        for (const QString& line : r.billText) {
            expected += line.toUtf8() + '\n';
        }
        QVERIFY(
            expected.startsWith("\xC4\x8C"
                                "aj "));
        QCOMPARE(r.BillFile(), expected);
        QCOMPARE(r.platform.started, QStringList{r.folder.filePath(QStringLiteral("print"))});
        QCOMPARE(r.platform.startedIn, QStringList{r.folder.path()});
        QVERIFY(r.platform.jobs.isEmpty());
        // The wait recorded by the platform is 10000 ms, matching the printer's setting of 10.
        QCOMPARE(r.platform.waitedMsecs, 10000);
    }

    // While the earlier program still runs, the second print fails with a message naming the
    // program, leaves the first file untouched and starts nothing; the counter still reaches 2.
    void programModeWaitsForThePreviousPrint() {
        Restaurant r;
        r.Print(QStringLiteral("2"), false);
        const QByteArray first = r.BillFile();
        r.platform.programRunning = true;
        r.layout.header = QStringLiteral("Second @BILL_ID@");
        const PrintReport report = r.Print(QStringLiteral("2"), false);
        QCOMPARE(report.failures.size(), 1);
        QVERIFY(report.failures.at(0).contains(QStringLiteral("print")));
        QCOMPARE(r.BillFile(), first);
        QCOMPARE(r.platform.started.size(), 1);
        QCOMPARE(r.PrintCounter(), 2);
    }

    // The failure carries the program's full path and the system error text.
    void programThatCannotStartIsReported() {
        Restaurant r;
        r.platform.startFails = true;
        const PrintReport report = r.Print(QStringLiteral("2"), false);
        QCOMPARE(report.failures,
                 QStringList{QStringLiteral("The print program %1 could not be started: No such "
                                            "file or directory")
                                 .arg(r.folder.filePath(QStringLiteral("print")))});
    }

    // Two prints 125 seconds apart: the counter is 2 and printedDate holds the later fixed time.
    void printingTwiceCountsTwoAtTheSecondTime() {
        Restaurant r;
        const QDateTime first(QDate(2026, 12, 14), QTime(21, 0, 0));
        Clock::SetFixed(first);
        r.Print(QString(), false);
        Clock::SetFixed(first.addSecs(125));
        r.Print(QString(), false);
        QCOMPARE(r.PrintCounter(), 2);
        const QVariant printed =
            ScratchQuery(*r.baze, QStringLiteral("SELECT printedDate FROM bill WHERE bill_id=:id"),
                         {{QStringLiteral(":id"), r.bill}})
                .Scalar();
        QCOMPARE(SqlValue::ToDateTime(printed), first.addSecs(125));
    }

    // A grand-total model has no bill id, so the header reads "Total", the counter stays 0 because
    // no bill row is touched, and the money column is only as wide as "6.00".
    void grandTotalBillSaysTotalAndCountsNothing() {
        Restaurant r;
        TStringGridTuraModel total;
        total.AddLineOfItsOwn({r.beer, QStringLiteral("Beer"), 2, 3}, Money::FromCents(600));
        total.SetEmployee(r.waiter);
        total.SetTable(r.table);
        BillPrinter printer(r.platform, r.printers, {QString(), {}, 10, r.folder.path()});
        const BillTextBuilder builder(r.layout, QStringLiteral("#,##0.00"), 0);
        BillPrintService::PrintBill(*r.baze, total, false, builder, printer, r.billText);
        QCOMPARE(r.platform.LinesOn(QStringLiteral("PDF")),
                 {(QStringList{QStringLiteral("Bill Total"), QStringLiteral("Beer  6.00"),
                               QStringLiteral("Sum 6.00")})});
        QCOMPARE(r.PrintCounter(), 0);
    }

    // ReadBill joins first and last name and looks up the table name; the total 120700 cents is
    // the 1207 worked out above.
    void billReadsNamesFromTheDatabase() {
        Restaurant r;
        const BillData bill = BillPrintService::ReadBill(r.grid, *r.baze);
        QCOMPARE(bill.employeeName, QStringLiteral("Ana Anic"));
        QCOMPARE(bill.tableName, QStringLiteral("Terrace"));
        QCOMPARE(bill.total, Money::FromCents(120700));
        QCOMPARE(bill.lines.size(), 3);
        // For ids not in the database the employee becomes "NONE" and the table falls back to its
        // id as text.
        TStringGridTuraModel orphan;
        orphan.SetEmployee(9999);
        orphan.SetTable(4321);
        const BillData missing = BillPrintService::ReadBill(orphan, *r.baze);
        QCOMPARE(missing.employeeName, QStringLiteral("NONE"));
        QCOMPARE(missing.tableName, QStringLiteral("4321"));
    }
};

QTEST_GUILESS_MAIN(tst_BillPrinting)
#include "tst_BillPrinting.moc"
