// corvena-test: database
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QUuid>
#include <QtTest>

#include "core/bar/TSpisakTuraZaStoModel.h"
#include "core/bar/TStringGridTuraModel.h"
#include "core/bills/PrinterListStore.h"
#include "core/db/ScratchQuery.h"
#include "gui/bar/BarScreen.h"
#include "gui/bar/TGroupButton.h"
#include "gui/bar/TKonobarButton.h"
#include "gui/bar/TMenuItemButton.h"
#include "gui/bar/TTableButton.h"
#include "gui/bills/QtPrintPlatform.h"
#include "gui/staff/LoginScreen.h"
#include "support/BarFixture.h"
#include "support/GuardedTestMain.h"
#include "support/Named.h"
#include "support/PrintedPdfs.h"
#include "support/StationFixture.h"
#include "support/Waiters.h"

using namespace corvena;
using test::Named;

namespace {

const QByteArray kRoutingOn =
    "name=Bar\nformat=#,##0.00\nnet=disabled\nfolder=\nhost=\nport=99\nprint=\nlog=\n"
    "stock=disabled\nrouting=enabled\nedition=\nvat=\npercent=\nunused=\nwidth=90\nheight=30\n"
    "align=left\nfont=Courier new\nsize=10\n";

// A failing QVERIFY here records the failure but returns only from this helper, so the calling
// test keeps running after a missing button.
void Click(QAbstractButton* button) {
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Matches the exact item name and skips hidden buttons; returns null when no visible button
// matches, which Click then reports as a failure.
TMenuItemButton* ItemButton(BarScreen* bar, const QString& name) {
    for (TMenuItemButton* b : bar->findChildren<TMenuItemButton*>()) {
        if (b->itemName == name && b->isVisible()) {
            return b;
        }
    }
    return nullptr;
}

// A bar with a drink for the bar printer, a meal for the kitchen and bread for nobody,
// two waiters, and a print system with a default, a bar and a kitchen queue.
struct RoutedBar {
    // realPrinting swaps the fixture's recorded queues for QtPrintPlatform on the print server, so
    // the test then needs CUPS.
    explicit RoutedBar(bool realPrinting = false);

    // Members initialise in declaration order: station must come first because baze refers to it,
    // and group must exist before the items that use it.
    test::StationFixture station{kRoutingOn};
    const Tbaze& baze = *station.context->Baze();
    int group = test::AddCategory(baze, QStringLiteral("All"));
    // Prices give 250 + 1200 + 50 = 1500, which the tests expect as "Sum 1,500.00" on every bill,
    // including the partial ones.
    int beer = test::AddMenuItem(baze, QStringLiteral("Beer"), 250, group);
    int steak = test::AddMenuItem(baze, QStringLiteral("Steak"), 1200, group);
    int bread = test::AddMenuItem(baze, QStringLiteral("Bread"), 50, group);
    // A fresh UUID-based table name keeps each run's table apart from rows left in the same
    // database by earlier runs.
    QString tableName = QStringLiteral("T") + QUuid::createUuid().toString(QUuid::Id128).left(10);
    int table = test::AddTable(baze, tableName);
    int ana = test::SaveWaiter(baze, QStringLiteral("Ana"), QStringLiteral("Zoric"),
                               QStringLiteral("ana"), QStringLiteral("pw-ana"));
    int marko = test::SaveWaiter(baze, QStringLiteral("Marko"), QStringLiteral("Kos"),
                                 QStringLiteral("marko"), QStringLiteral("pw-marko"));
    // Stays null until the constructor has logged in and opened the bar screen.
    BarScreen* bar = nullptr;

    // Takes the first table, group and waiter buttons by object name and adds one of each item. It
    // returns the largest bill_id, so it assumes the just-saved bill has the highest id.
    int SaveOrder() {
        Click(Named<TTableButton>(bar, QStringLiteral("table1")));
        Click(Named<TGroupButton>(bar, QStringLiteral("group1")));
        for (const char* item : {"Beer", "Steak", "Bread"}) {
            Click(ItemButton(bar, QString::fromLatin1(item)));
        }
        Click(Named<TKonobarButton>(bar, QStringLiteral("konobar1")));
        Click(Named<QToolButton>(bar, QStringLiteral("btnSankSnimi")));
        return test::CountOf(baze, QStringLiteral("SELECT max(bill_id) FROM bill"));
    }
    int PrintCounter(int bill) const {
        return test::CountOf(baze,
                             QStringLiteral("SELECT printCounter FROM bill WHERE bill_id=:id"),
                             {{QStringLiteral(":id"), bill}});
    }
    // The click goes to the viewport at the cell's centre, because the view's mouse handling
    // receives events through its viewport.
    void ShowOrder(int row) {
        QTableView* grid = Named<QTableView>(bar, QStringLiteral("gridSpisakTuraZaSto"));
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

RoutedBar::RoutedBar(bool realPrinting) {
    // Beer is routed to "bar" in lower case while the saved list uses "BAR"; the first test still
    // expects it on Bar-1. Bread is left untouched, so it appears only on the default queue.
    for (const auto& [menu, description] :
         {std::pair{beer, QStringLiteral("bar")}, std::pair{steak, QStringLiteral("KITCHEN")}}) {
        ScratchQuery(baze, QStringLiteral("UPDATE menu SET printerDesc=:d WHERE menu_id=:id"),
                     {{QStringLiteral(":d"), description}, {QStringLiteral(":id"), menu}})
            .Exec();
    }
    if (realPrinting) {
        // The private print server's queues PDF (the default), BAR and KITCHEN.
        station.context->SetPrinting(std::make_unique<QtPrintPlatform>());
        // From here station.printing is null, so a test built with realPrinting must read output
        // through PrintedPdfs.
        station.printing = nullptr;
        PrinterListStore(baze).SavePrinterList(
            {{QStringLiteral("BAR"), QStringLiteral("BAR")},
             {QStringLiteral("KITCHEN"), QStringLiteral("KITCHEN")}});
    } else {
        // The recorded platform offers these queues; the tests expect the full bill on PDF, the
        // first entry.
        station.printing->queues = {QStringLiteral("PDF"), QStringLiteral("Bar-1"),
                                    QStringLiteral("Kitchen")};
        PrinterListStore(baze).SavePrinterList(
            {{QStringLiteral("BAR-1"), QStringLiteral("BAR")},
             {QStringLiteral("KITCHEN"), QStringLiteral("KITCHEN")}});
    }
    // Must follow SavePrinterList so the window loads the list just written.
    station.Window().LoadPrinterList();
    BillTemplate& layout = station.context->BillLayout();
    layout.header = QStringLiteral("Bill @BILL_ID@ @TABLE@");
    layout.body = QStringLiteral("@NAME@@AMOUNT@");
    layout.footer = QStringLiteral("Sum @SUM@");
    // In the expected lines each item line is 14 wide: the name is padded to 6 and the amount
    // right-aligned, e.g. "Beer  " + "  250.00" and "Steak " + "1,200.00".
    layout.itemWidth = 6;

    LoginScreen* login = station.Window().Screens().Login();
    Named<QLineEdit>(login, QStringLiteral("edLoginUserName"))->setText(QStringLiteral("ana"));
    Named<QLineEdit>(login, QStringLiteral("edLoginPassword"))->setText(QStringLiteral("pw-ana"));
    // Logs in as ana, so ana becomes the owner of every order these tests save.
    Click(Named<QPushButton>(login, QStringLiteral("btnLogin")));
    Click(Named<QToolButton>(&station.Window(), QStringLiteral("btnMenuSank")));
    bar = station.Window().Screens().Bar();
}

}  // namespace

class tst_BarPrinting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Skips the whole class when no test database is available.
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }

    void savedOrderGoesToEachPrinterAndF3AsksItsWaiter() {
        RoutedBar r;
        const int bill = r.SaveOrder();
        QCOMPARE(r.station.prompts->errors, QStringList());
        const QString head = QStringLiteral("Bill %1 %2").arg(bill).arg(r.tableName);
        const QString sum = QStringLiteral("Sum 1,500.00");
        // The default queue gets every line; Bar-1 and Kitchen each get only their routed item
        // between the same header and full sum.
        QCOMPARE(
            r.station.printing->LinesOn(QStringLiteral("PDF")),
            {(QStringList{head, QStringLiteral("Beer    250.00"), QStringLiteral("Steak 1,200.00"),
                          QStringLiteral("Bread    50.00"), sum})});
        QCOMPARE(r.station.printing->LinesOn(QStringLiteral("Bar-1")),
                 {(QStringList{head, QStringLiteral("Beer    250.00"), sum})});
        QCOMPARE(r.station.printing->LinesOn(QStringLiteral("Kitchen")),
                 {(QStringList{head, QStringLiteral("Steak 1,200.00"), sum})});
        QCOMPARE(r.PrintCounter(bill), 1);

        // F3 on the listed order: another waiter's right password is refused.
        r.ShowOrder(0);
        QVERIFY(Named<QToolButton>(r.bar, QStringLiteral("btnPrintCurrentBill"))->isVisible());
        // The prompt will answer with marko's valid password, yet the order belongs to ana.
        r.station.prompts->password = QStringLiteral("pw-marko");
        QTest::keyClick(&r.station.Window(), Qt::Key_F3);
        // The password prompt's title names the owning waiter's login between slashes.
        QCOMPARE(r.station.prompts->passwordTitles.last(),
                 r.station.Line(90) + QStringLiteral(" /ana/"));
        QCOMPARE(r.station.prompts->errors, QStringList{r.station.Line(193)});
        // The refused reprint sends no job and leaves printCounter unchanged.
        QCOMPARE(r.station.printing->jobs.size(), 3);
        QCOMPARE(r.PrintCounter(bill), 1);

        r.station.prompts->password = QStringLiteral("pw-ana");
        QTest::keyClick(&r.station.Window(), Qt::Key_F3);
        // The accepted reprint repeats all three jobs (3 to 6), adds a second kitchen bill and
        // raises printCounter to 2.
        QCOMPARE(r.station.printing->jobs.size(), 6);
        QCOMPARE(r.station.printing->LinesOn(QStringLiteral("Kitchen")).size(), 2);
        QCOMPARE(r.PrintCounter(bill), 2);
    }

    void grandTotalBillGoesToTheDefaultPrinterOnly() {
        RoutedBar r;
        r.SaveOrder();
        // Clears the save's jobs so only those from the grand-total action are counted.
        r.station.printing->jobs.clear();
        // The kitchen's queue was the last one used; the whole bill still goes to the default.
        r.station.prompts->password = QStringLiteral("pw-ana");
        // Preset answers for the password and confirmation prompts that the grand-total button
        // raises.
        r.station.prompts->answer = true;
        Click(Named<QToolButton>(r.bar, QStringLiteral("btnSankNaplatiSve")));
        QCOMPARE(r.station.printing->jobs.size(), 1);
        QCOMPARE(r.station.printing->jobs.at(0).queue, QStringLiteral("PDF"));
        // With header "Bill @BILL_ID@ @TABLE@", the expected first line shows the bill-id
        // placeholder filled with "Total".
        QCOMPARE(r.station.printing->jobs.at(0).lines.first(),
                 QStringLiteral("Bill Total ") + r.tableName);
        QCOMPARE(r.station.printing->jobs.at(0).lines.last(), QStringLiteral("Sum 1,500.00"));
    }

    void failedPrintKeepsTheOrderAndServesTheOthers() {
        RoutedBar r;
        // Dropping the queue after the fixture saved its printer list leaves the KITCHEN row
        // pointing at a queue that no longer exists.
        r.station.printing->queues.removeAll(QStringLiteral("Kitchen"));  // deleted after start
        const int bill = r.SaveOrder();
        QCOMPARE(r.station.prompts->errors,
                 QStringList{QStringLiteral(
                     "Printer Kitchen is not installed; its bill was not printed.")});
        QCOMPARE(r.station.printing->LinesOn(QStringLiteral("Bar-1")).size(), 1);
        QCOMPARE(r.station.printing->LinesOn(QStringLiteral("PDF")).size(), 1);
        // The saved order is still listed even though one of its prints failed.
        QCOMPARE(r.bar->Orders()->RowCount(), 3);  // title, the saved order, the empty row
        QCOMPARE(r.bar->Orders()->RowBillId(1), bill);
        QCOMPARE(r.bar->Order()->RowCount(), 2);  // cleared for the next order
    }

    void realPrintersGetTheirBills() {
        CORVENA_REQUIRE_CUPS();
        RoutedBar r(true);
        const int bill = r.SaveOrder();
        QCOMPARE(r.station.prompts->errors, QStringList());
        const QString head = QStringLiteral("Bill %1 %2").arg(bill).arg(r.tableName);
        const QString sum = QStringLiteral("Sum 1,500.00");
        // Text read back from the PDFs shows a single space where the recorded lines had padding,
        // e.g. "Beer 250.00".
        QCOMPARE(
            test::PrintedPdfs::On(QStringLiteral("PDF"), head),
            {(QStringList{head, QStringLiteral("Beer 250.00"), QStringLiteral("Steak 1,200.00"),
                          QStringLiteral("Bread 50.00"), sum})});
        QCOMPARE(test::PrintedPdfs::On(QStringLiteral("BAR"), head),
                 {(QStringList{head, QStringLiteral("Beer 250.00"), sum})});
        QCOMPARE(test::PrintedPdfs::On(QStringLiteral("KITCHEN"), head),
                 {(QStringList{head, QStringLiteral("Steak 1,200.00"), sum})});

        r.ShowOrder(0);
        r.station.prompts->password = QStringLiteral("pw-ana");
        QTest::keyClick(&r.station.Window(), Qt::Key_F3);
        QCOMPARE(r.station.prompts->errors, QStringList());
        QCOMPARE(r.PrintCounter(bill), 2);
        // After the reprint, both kitchen bills with this header are found.
        QCOMPARE(test::PrintedPdfs::On(QStringLiteral("KITCHEN"), head, 2).size(), 2);

        r.station.prompts->answer = true;
        Click(Named<QToolButton>(r.bar, QStringLiteral("btnSankNaplatiSve")));
        const QString total = QStringLiteral("Bill Total ") + r.tableName;
        const QList<QStringList> whole = test::PrintedPdfs::On(QStringLiteral("PDF"), total);
        QCOMPARE(whole.size(), 1);
        QCOMPARE(whole.at(0).last(), sum);
        // The grand-total bill must not reach the BAR queue.
        QVERIFY(test::PrintedPdfs::On(QStringLiteral("BAR"), total, 1, 3000).isEmpty());
    }
};

CORVENA_GUARDED_TEST_MAIN(tst_BarPrinting)
#include "tst_BarPrinting.moc"
