/*
 * Drives QtPrintPlatform and BillPrinter against a live CUPS server whose queues include PDF, BAR,
 * KITCHEN and RAW, and every test is skipped without CUPS. Page jobs are read back as text through
 * PrintedPdfs, and each test stamps its output with a fresh marker so it finds only its own job in
 * a shared queue. Raw ESC/POS jobs are caught by a local TCP server. Print-program cases run a
 * script from a temporary folder and wait for it to finish. Some tests create and delete throwaway
 * queues with lpadmin.
 */
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include "core/bills/BillPrinter.h"
#include "core/bills/BillTextBuilder.h"
#include "core/bills/EscPos.h"
#include "gui/bills/QtPrintPlatform.h"
#include "support/PrintedPdfs.h"
#include "support/RecordingPrompts.h"
#include "support/TestProgramFolder.h"

using namespace corvena;
using test::PrintedPdfs;

namespace {

// "M" plus 12 hex digits of a new UUID, unique enough to tell jobs apart in a shared queue; also
// used as a suffix for throwaway queue names.
QString Marker() {
    return QStringLiteral("M") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// True only when lpadmin finishes within 30 s with exit code 0; a start failure or timeout yields
// false.
bool Lpadmin(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral("lpadmin"), arguments);
    return p.waitForFinished(30000) && p.exitCode() == 0;
}

}  // namespace

class tst_CupsPrinting : public QObject {
    Q_OBJECT

private slots:
    // init runs before every test function, so each test is skipped separately when CUPS is
    // absent.
    void init() { CORVENA_REQUIRE_CUPS(); }

    void queuesOfThePrintServer() {
        QtPrintPlatform platform;
        const QStringList queues = platform.Queues();
        for (const char* queue : {"PDF", "BAR", "KITCHEN", "RAW"}) {
            QVERIFY2(queues.contains(QLatin1String(queue)), queue);
        }
        QCOMPARE(platform.DefaultQueue(), QStringLiteral("PDF"));
        QVERIFY(platform.QueueExists(QStringLiteral("BAR")));
        QVERIFY(!platform.QueueExists(QStringLiteral("NO-SUCH-QUEUE")));
    }

    // An empty font string stands for the system fixed-pitch font.
    void textJobReachesItsQueue_data() {
        QTest::addColumn<QString>("font");
        QTest::newRow("named font") << QStringLiteral("Courier new");
        QTest::newRow("system fixed-pitch font") << QString();
    }

    void textJobReachesItsQueue() {
        QFETCH(QString, font);
        const QString marker = Marker();
        // The accented line checks that non-ASCII letters survive. The padded "Steak
        // 1,200.00" is expected back with a single space.
        const QStringList lines = {marker, QStringLiteral("Steak      1,200.00"),
                                   QStringLiteral("Café Müller ß é"),
                                   QStringLiteral("Sum 1,200.00")};
        QtPrintPlatform platform;
        platform.PrintLines(QStringLiteral("KITCHEN"), lines, font, 10);
        const QList<QStringList> printed = PrintedPdfs::On(QStringLiteral("KITCHEN"), marker);
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed.at(0),
                 (QStringList{marker, QStringLiteral("Steak 1,200.00"),
                              QStringLiteral("Café Müller ß é"), QStringLiteral("Sum 1,200.00")}));
    }

    // 150 numbered lines at size 10 cannot fit on one page, so the drawing must break pages. The
    // first line mixes Latin and Cyrillic letters.
    void ownPdfKeepsEveryLetterAndContinuesOnTheNextPage() {
        QTemporaryDir dir;
        QPdfWriter printer(dir.filePath(QStringLiteral("bill.pdf")));
        printer.setResolution(1200);
        QStringList lines = {QStringLiteral("Čaj đak Ђурђевак Чай")};
        for (int i = 1; i <= 150; ++i) {
            lines << QStringLiteral("line %1").arg(i);
        }
        QtPrintPlatform::DrawLines(printer, lines, QString(), 10);
        const QStringList text = PrintedPdfs::Text(dir.filePath(QStringLiteral("bill.pdf")));
        QCOMPARE(text.first(), lines.first());
        QVERIFY(text.contains(QStringLiteral("<page>")));
        QCOMPARE(text.last(), QStringLiteral("line 150"));
        // Every line plus one "<page>" entry per break. With one break, 151 lines give 152
        // entries, so no line is lost or doubled.
        QCOMPARE(text.size(), lines.size() + text.count(QStringLiteral("<page>")));
    }

    void rawJobReachesTheReceiptPrinterAsBytes() {
        QTcpServer server;
        // qEnvironmentVariableIntValue yields 0 when the variable is unset or not a number, which
        // selects the fallback port.
        const quint16 port =
            static_cast<quint16>(qEnvironmentVariableIntValue("CORVENA_TEST_RAW_PORT"));
        QVERIFY2(server.listen(QHostAddress::LocalHost, port ? port : 56190),
                 qPrintable(server.errorString()));
        QByteArray received;
        QTcpSocket* client = nullptr;
        bool closed = false;
        // Handles a single connection. On disconnect, any unread bytes are taken before closed is
        // set, so the final chunk is not lost.
        connect(&server, &QTcpServer::newConnection, &server, [&] {
            client = server.nextPendingConnection();
            connect(client, &QTcpSocket::readyRead, client, [&] { received += client->readAll(); });
            connect(client, &QTcpSocket::disconnected, client, [&] {
                received += client->readAll();
                closed = true;
            });
        });
        // A receipt printer row: the bill goes out as one raw job in its code page.
        QtPrintPlatform platform;
        // The RAW queue is declared as an 80 mm ESC/POS printer with the PC858 code page, so its
        // bills are sent as bytes rather than drawn pages.
        const PrinterList printers = PrinterList::FromQueues(
            platform.Queues(), {{QStringLiteral("RAW"), QStringLiteral("RECEIPT"),
                                 PrinterKind::EscPos80, QStringLiteral("PC858")}});
        BillPrinter printer(platform, printers, {QString(), QString(), 10, QString()});
        PrintReport report;
        // The first line has trailing spaces, but the expected job is built from "Čaj 2.00", so
        // BillPrinter is expected to drop them.
        printer.PrintLines(QStringLiteral("RAW"),
                           {QStringLiteral("Čaj 2.00  "), QStringLiteral("Đak €")}, report);
        QCOMPARE(report.failures, QStringList());
        const QByteArray job = EscPos::Job({QStringLiteral("Čaj 2.00"), QStringLiteral("Đak €")},
                                           QStringLiteral("PC858"));
        // The socket backend here connects on its second try, five seconds later.
        QTRY_VERIFY_WITH_TIMEOUT(closed, 30000);
        QCOMPARE(received, job);
        // Pins the encoded bytes independently of EscPos::Job, so a change to both at once is
        // still caught.
        QVERIFY(received.contains("Caj 2.00\nDak \xD5\n"));
    }

    void programPathWithTheShippedPrintReachesTheDefaultQueue() {
        QTemporaryDir folder;
        const QString print = folder.filePath(QStringLiteral("print"));
        QVERIFY(QFile::copy(test::TestProgramFolder::SourceData(QStringLiteral("print")), print));
        QVERIFY(QFileInfo(print).isExecutable());
        const QString marker = Marker();
        QtPrintPlatform platform;
        PrinterList printers = PrinterList::FromQueues(platform.Queues(), {});
        // The print folder is the temporary copy's folder, so BillPrinter runs the shipped print
        // program from there.
        BillPrinter printer(platform, printers,
                            {QStringLiteral("2"), QString(), 10, folder.path()});
        BillTemplate layout;
        layout.header = marker + QStringLiteral(" @BILL_ID@");
        layout.body = QStringLiteral("@NAME@ @AMOUNT@");
        layout.footer = {};
        layout.itemWidth = 8;
        BillData bill;
        bill.billId = 12;
        bill.lines.append({OrderLine{1, QStringLiteral("Čaj"), 1, 2}, Money::FromCents(200)});
        bill.total = Money::FromCents(200);
        const BillTextBuilder builder(layout, QStringLiteral("#,##0.00"), 0);
        const QStringList text = builder.BuildBillText(bill);
        const PrintReport report = printer.Print(text, builder, bill, nullptr);
        QCOMPARE(report.failures, QStringList());
        QVERIFY(platform.WaitForProgram(30000));
        QFile file(folder.filePath(QStringLiteral("racun.vl")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The body "@NAME@ @AMOUNT@" with itemWidth 8 gives "Čaj" padded to 8, a space, then 200
        // cents as "2.00". The empty footer adds no sum line.
        QCOMPARE(file.readAll(), (marker + QStringLiteral(" 12\nČaj      2.00\n")).toUtf8());
        const QList<QStringList> printed = PrintedPdfs::On(QStringLiteral("PDF"), marker);
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed.at(0).first(), marker + QStringLiteral(" 12"));
        QCOMPARE(printed.at(0).size(), 2);
        // Only the tail of the item line is checked.
        QVERIFY(printed.at(0).at(1).endsWith(QStringLiteral("aj 2.00")));
    }

    void printProgramFailuresAreReported_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<QString>("started");
        QTest::addColumn<QString>("ended");
        QTest::newRow("missing") << QByteArray() << false << QStringLiteral("it does not exist")
                                 << QString();
        QTest::newRow("not executable") << QByteArray("#!/bin/sh\nexit 0\n") << false
                                        << QStringLiteral("it is not executable") << QString();
        QTest::newRow("lp refuses")
            << QByteArray("#!/bin/sh\necho 'lp: The printer or class does not exist.'\nexit 1\n")
            << true << QString() << QStringLiteral("lp: The printer or class does not exist.");
    }

    // A program that cannot start is reported at once in report.failures with no prompt. A program
    // that starts and then fails is reported later through the prompts, leaving report.failures
    // empty.
    void printProgramFailuresAreReported() {
        QFETCH(QByteArray, script);
        QFETCH(bool, executable);
        QFETCH(QString, started);
        QFETCH(QString, ended);
        test::PromptScope prompts;
        QTemporaryDir folder;
        const QString print = folder.filePath(QStringLiteral("print"));
        if (!script.isEmpty()) {
            QFile file(print);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(script);
            file.close();
            QVERIFY(file.setPermissions(executable ? QFile::ReadOwner | QFile::ExeOwner
                                                   : QFile::ReadOwner));
        }
        QtPrintPlatform platform;
        const PrinterList printers;
        BillPrinter printer(platform, printers,
                            {QStringLiteral("2"), QString(), 10, folder.path()});
        const BillTextBuilder builder(BillTemplate::BuiltIn(), QStringLiteral("#,##0.00"), 0);
        const PrintReport report =
            printer.Print({QStringLiteral("x")}, builder, BillData(), nullptr);
        // Waits for the print program to finish so its failure, if any, has reached the prompts.
        QVERIFY(platform.WaitForProgram(30000));
        if (started.isEmpty()) {
            QCOMPARE(report.failures, QStringList());
            QCOMPARE(prompts->errors,
                     QStringList{QStringLiteral("The print program %1 did not print the bill (%2).")
                                     .arg(print, ended)});
        } else {
            QCOMPARE(report.failures,
                     QStringList{QStringLiteral("The print program %1 could not be started: %2")
                                     .arg(print, started)});
            QVERIFY(prompts->errors.isEmpty());
        }
    }

    void aRefusedPageJobIsReportedWithItsPrinter() {
        const QString closed = QStringLiteral("CLOSED") + Marker();
        // Creates a cups-pdf queue that will then be set to refuse jobs with cupsreject.
        QVERIFY(Lpadmin({QStringLiteral("-p"), closed, QStringLiteral("-E"), QStringLiteral("-v"),
                         QStringLiteral("cups-pdf:/") + closed, QStringLiteral("-m"),
                         QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd")}));
        QProcess reject;
        reject.start(QStringLiteral("cupsreject"), {closed});
        QVERIFY(reject.waitForFinished(30000) && reject.exitCode() == 0);
        test::PromptScope prompts;
        QtPrintPlatform platform;
        platform.PrintLines(closed, {QStringLiteral("Steak")}, QString(), 10);
        // The refusal arrives only after the job is handled, so the test waits for jobs and then
        // polls for the error.
        QVERIFY(platform.WaitForJobs(30000));
        QTRY_COMPARE(prompts->errors.size(), 1);
        QVERIFY2(prompts->errors.at(0).startsWith(
                     QStringLiteral("Printer %1 did not print the bill: ").arg(closed)),
                 qPrintable(prompts->errors.at(0)));
        QVERIFY(prompts->errors.at(0).endsWith(
            QStringLiteral("Destination \"%1\" is not accepting jobs.").arg(closed)));
        QVERIFY(Lpadmin({QStringLiteral("-x"), closed}));
    }

    void aQueueDeletedAfterStartIsReportedAndTheOthersPrint() {
        const QString gone = QStringLiteral("GONE") + Marker();
        QVERIFY(Lpadmin({QStringLiteral("-p"), gone, QStringLiteral("-E"), QStringLiteral("-v"),
                         QStringLiteral("cups-pdf:/") + gone, QStringLiteral("-m"),
                         QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd")}));
        QtPrintPlatform platform;
        // The row's queue name is the upper-cased queue name, yet FindPrinter below must still
        // find GRILL. The row is built while the queue exists and the queue is removed afterwards.
        PrinterList printers = PrinterList::FromQueues(
            platform.Queues(), {{gone.toUpper(), QStringLiteral("GRILL")},
                                {QStringLiteral("BAR"), QStringLiteral("BAR")}});
        QVERIFY(printers.FindPrinter(QStringLiteral("GRILL")).has_value());
        QVERIFY(Lpadmin({QStringLiteral("-x"), gone}));

        const QString marker = Marker();
        BillTemplate layout;
        layout.header = marker;
        layout.body = QStringLiteral("@NAME@");
        layout.footer = {};
        BillData bill;
        bill.billId = 5;
        bill.lines.append({OrderLine{1, QStringLiteral("Beer"), 1, 2}, Money::FromCents(200)});
        bill.lines.append({OrderLine{2, QStringLiteral("Grill"), 1, 2}, Money::FromCents(200)});
        const BillTextBuilder builder(layout, QStringLiteral("#,##0.00"), 0);
        BillPrinter printer(platform, printers, {QString(), QString(), 10, QString()});
        const QList<QPair<int, QString>> routes = {{1, QStringLiteral("BAR")},
                                                   {2, QStringLiteral("GRILL")}};
        const PrintReport report =
            printer.Print(builder.BuildBillText(bill), builder, bill, &routes);
        // The failure names the queue as CUPS knew it, not the upper-cased name from the row.
        QCOMPARE(
            report.failures,
            QStringList{QStringLiteral("Printer %1 is not installed; its bill was not printed.")
                            .arg(gone)});
        QCOMPARE(PrintedPdfs::On(QStringLiteral("BAR"), marker),
                 {(QStringList{marker, QStringLiteral("Beer")})});
        // The default queue still gets the whole bill, including the line whose printer was gone.
        QCOMPARE(PrintedPdfs::On(QStringLiteral("PDF"), marker),
                 {(QStringList{marker, QStringLiteral("Beer"), QStringLiteral("Grill")})});
    }
};

QTEST_MAIN(tst_CupsPrinting)
#include "tst_CupsPrinting.moc"
