// corvena-test: database
#include <QThread>
#include <QtTest>

#include "core/bar/PaymentStore.h"
#include "core/bar/TSpisakTuraZaStoModel.h"
#include "core/bar/TStringGridTuraModel.h"
#include "core/common/NoId.h"
#include "core/common/TextFormat.h"
#include "core/common/UserError.h"
#include "core/db/EChangedException.h"
#include "core/db/TransactionGuard.h"
#include "support/BarFixture.h"
#include "support/TestDatabase.h"

using namespace corvena;
using test::AddBill;

namespace QTest {
// Lets QCOMPARE print a Money that differs as its cents, such as "2050 cents"; QtTest frees the
// qstrdup copy after printing it.
template <>
inline char* toString(const Money& money) {
    return qstrdup(QByteArray::number(money.Cents()).append(" cents").constData());
}
}  // namespace QTest
using test::CountOf;

namespace {

// All orders fall on one fixed day, so their order in the list depends only on the hour and minute
// given here.
QDateTime At(int hour, int minute = 0) {
    return QDateTime(QDate(2026, 5, 8), QTime(hour, minute));
}

// Two tables with orders in every state, served by two waiters.
struct Tables {
    test::BarLines lines;
    test::TestDatabase db;
    // Every helper below writes and reads through this station; a test that needs a second station
    // opens another from db with the same lines.
    std::unique_ptr<Tbaze> baze = db.OpenStation(lines);
    int ana = test::AddEmployee(*baze, QStringLiteral("ana"));
    int ivo = test::AddEmployee(*baze, QStringLiteral("ivo"));
    int t1 = test::AddTable(*baze, QStringLiteral("T1"));
    int t2 = test::AddTable(*baze, QStringLiteral("T2"));
    int group = test::AddCategory(*baze, QStringLiteral("Food"));
    // Soup costs 5 and Steak 20.5. The expected totals in the tests are built from these prices,
    // for example 60 steaks making 1230.
    int soup = test::AddMenuItem(*baze, QStringLiteral("Soup"), 5, group);
    int steak = test::AddMenuItem(*baze, QStringLiteral("Steak"), 20.5, group);

    // Reads the bill's payed column as an int: 0 while unpaid, 1 once collected.
    int Paid(int bill) const {
        return CountOf(*baze, QStringLiteral("SELECT payed FROM bill WHERE bill_id=:b"),
                       {{QStringLiteral(":b"), bill}});
    }
    // The column name is pasted into the SQL with arg(), so only a literal column name belongs
    // here; the bill id is still bound as :b.
    int Column(int bill, const QString& column) const {
        return CountOf(*baze, QStringLiteral("SELECT %1 FROM bill WHERE bill_id=:b").arg(column),
                       {{QStringLiteral(":b"), bill}});
    }
    // Reads the milisecond value of the BILL row in tabele. A test reads it before and after a
    // step; a changed value shows the step wrote bills, and an unchanged one shows nothing was
    // written.
    int Stamp() const {
        return CountOf(*baze, QStringLiteral("SELECT milisecond FROM tabele WHERE ime='BILL'"));
    }
};

// Row 0 is the title row and the last row is empty, so only rows 1 to RowCount()-2 hold bills.
// With RowCount() 4, rows 1 and 2 are read.
QList<int> ListedIds(const TSpisakTuraZaStoModel& list) {
    QList<int> ids;
    for (int row = 1; row < list.RowCount() - 1; ++row) {
        ids << list.RowBillId(row);
    }
    return ids;
}

// "A:2@5 B:1@80.5" -> lines of menu items A and B.
QList<QPair<int, QPair<double, double>>> Order(const QString& text, int a, int b) {
    QList<QPair<int, QPair<double, double>>> lines;
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Any part that does not start with 'A' is taken as item b.
        const int menu = part.startsWith(QLatin1Char('A')) ? a : b;
        const QString rest = part.mid(2);
        const qsizetype at = rest.indexOf(QLatin1Char('@'));
        // Each entry is a menu id paired with {quantity, price}, the same shape AddBill takes.
        lines.append({menu, {rest.left(at).toDouble(), rest.mid(at + 1).toDouble()}});
    }
    return lines;
}

}  // namespace

// Each test builds its own Tables, so bills added in one test do not reach another.
class TestOrderList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }

    // loadOrders runs once listing only unpaid orders and once listing all of them.
    void loadOrders_data() {
        QTest::addColumn<bool>("showAll");
        QTest::newRow("unpaid only") << false;
        QTest::newRow("all") << true;
    }
    // Of the six bills, the cleared one, the one whose employee does not exist and the one on T2
    // are never listed for T1. The paid one appears only with showAll. The rest are listed newest
    // first.
    void loadOrders() {
        QFETCH(bool, showAll);
        Tables t;
        const int early = AddBill(*t.baze, t.t1, t.ana, At(10), {{t.soup, {2, 5}}});
        const int paid = AddBill(*t.baze, t.t1, t.ivo, At(11), {{t.steak, {1, 20.5}}}, 1);
        // The two trailing 1s mark the bill as paid and as cleared.
        AddBill(*t.baze, t.t1, t.ana, At(12), {{t.soup, {1, 5}}}, 1, 1);  // cleared
        AddBill(*t.baze, t.t1, 999, At(12, 30), {{t.soup, {1, 5}}});      // employee gone
        const int late = AddBill(*t.baze, t.t1, t.ivo, At(13), {{t.steak, {60, 20.5}}});
        AddBill(*t.baze, t.t2, t.ana, At(14), {{t.soup, {1, 5}}});

        TSpisakTuraZaStoModel list;
        list.ApplyLanguage(t.lines);
        QCOMPARE(list.Hint(), QStringLiteral("line 197"));
        list.LoadOrders(t.t1, showAll, *t.baze);
        QCOMPARE(list.ShowAll(), showAll);
        const QList<int> expected =
            showAll ? QList<int>{late, paid, early} : QList<int>{late, early};
        QCOMPARE(ListedIds(list), expected);
        // Two extra rows: the title row and the empty last row.
        QCOMPARE(list.RowCount(), static_cast<int>(expected.size()) + 2);
        QCOMPARE(list.Cell(TSpisakTuraZaStoModel::ColPaidText, 1), QStringLiteral("NO"));
        // The newest bill is 60 × 20.5 = 1230, shown without decimals.
        QCOMPARE(list.Cell(TSpisakTuraZaStoModel::ColAmount, 1), QStringLiteral("1230"));
        QCOMPARE(list.Cell(TSpisakTuraZaStoModel::ColEmployee, 1), QStringLiteral("ivo"));
        QVERIFY(list.Cell(TSpisakTuraZaStoModel::ColTime, 1).startsWith(QStringLiteral("13:00")));
        QCOMPARE(list.Cell(TSpisakTuraZaStoModel::ColPaidFlag, 1), QStringLiteral("0"));
        QCOMPARE(list.headerData(1, Qt::Horizontal).toString(), QStringLiteral("line 5"));
        if (showAll) {
            QCOMPARE(list.Cell(TSpisakTuraZaStoModel::ColPaidText, 2), QStringLiteral("YES"));
            QVERIFY(list.RowPaid(2));
            QCOMPARE(list.RowAmount(2), std::optional<Money>(Money::FromCents(2050)));
        }
        // Only unpaid rows count: 1230 + 2 × 5 = 1240. The paid 20.5 is left out even when it is
        // listed.
        QCOMPARE(list.UnpaidTotal(), 1240.0);
        // Two lines, as a tooltip shows them: it breaks on a line feed, not on a lone CR.
        QCOMPARE(list.Hint(), QStringLiteral("line 172%1\nline 1731,240.00")
                                  .arg(showAll ? QStringLiteral("20.50") : QStringLiteral("0.00")));
        QCOMPARE(list.Hint().split(QLatin1Char('\n')).size(), 2);
        QVERIFY(!list.Hint().contains(QLatin1Char('\r')));
        // Beyond the list and on the empty last row there is no bill.
        QCOMPARE(list.RowBillId(list.RowCount() - 1), NO_ID);
        QVERIFY(!list.RowAmount(list.RowCount() + 3).has_value());
        QVERIFY(!list.RowAmount(0).has_value());  // the title row
        QVERIFY(!list.RowPaid(list.RowCount() + 3));

        // The sum of both table ids plus 50 is not the id of either table, so the table has no
        // orders.
        list.LoadOrders(t.t1 + t.t2 + 50, showAll, *t.baze);
        // Only the title row and the empty last row remain.
        QCOMPARE(list.RowCount(), 2);
        QCOMPARE(list.UnpaidTotal(), 0.0);
        QCOMPARE(list.Hint(), QStringLiteral("line 1720.00\nline 1730.00"));
    }

    void payRow() {
        Tables t;
        const int first = AddBill(*t.baze, t.t1, t.ana, At(10), {{t.soup, {2, 5}}});
        const int second = AddBill(*t.baze, t.t1, t.ana, At(11), {{t.soup, {1, 5}}});
        const int third = AddBill(*t.baze, t.t1, t.ana, At(12), {{t.soup, {3, 5}}});
        TSpisakTuraZaStoModel list;
        list.ApplyLanguage(t.lines);
        list.LoadOrders(t.t1, true, *t.baze);
        QCOMPARE(ListedIds(list), (QList<int>{third, second, first}));

        // Collected by ivo: the bill names him and gets a new row stamp.
        QCOMPARE(list.PayRow(3, t.t1, t.ivo, *t.baze), TSpisakTuraZaStoModel::PayRowResult::Paid);
        QCOMPARE(t.Paid(first), 1);
        QCOMPARE(t.Column(first, QStringLiteral("f_emp_id")), t.ivo);
        QVERIFY(t.Column(first, QStringLiteral("random")) != 505);
        // Paying a row keeps the list in show-all mode, and the row now reads YES.
        QVERIFY(list.ShowAll());
        QCOMPARE(list.Cell(TSpisakTuraZaStoModel::ColPaidText, 3), QStringLiteral("YES"));
        QCOMPARE(list.UnpaidTotal(), 20.0);

        // Already paid: the screen shows line 171 and nothing is written.
        const int stamp = t.Column(first, QStringLiteral("random"));
        QCOMPARE(list.PayRow(3, t.t1, t.ana, *t.baze),
                 TSpisakTuraZaStoModel::PayRowResult::AlreadyPaid);
        QCOMPARE(list.AlreadyPaidMessage(), QStringLiteral("line 171"));
        QCOMPARE(t.Column(first, QStringLiteral("random")), stamp);
        QCOMPARE(t.Column(first, QStringLiteral("f_emp_id")), t.ivo);

        // Another station collects the second order after it was listed: nothing changes
        // here, and no error.
        auto other = t.db.OpenStation(t.lines);
        // Station other pays second behind the list's back; the list still shows it as unpaid.
        QVERIFY(PaymentStore(*other).PayBill(second, t.ana));
        // The list's PayBill reports false and leaves ana as the collector, because the bill is
        // already paid in the database.
        QVERIFY(!list.PayBill(second, t.t1, t.ivo, false, *t.baze));
        QCOMPARE(t.Column(second, QStringLiteral("f_emp_id")), t.ana);

        // Another station deletes the third order: the vanished message (line 254).
        ScratchQuery(*other, QStringLiteral("DELETE FROM bill WHERE bill_id=:b"),
                     {{QStringLiteral(":b"), third}})
            .Exec();
        for (const int row : {1, list.RowCount() - 1}) {  // also the empty last row
            try {
                list.PayRow(row, t.t1, t.ivo, *t.baze);
                QFAIL("a vanished order was collected");
            } catch (const EChangedException& e) {
                QCOMPARE(e.Line(), 254);
                QCOMPARE(e.Text(), QStringLiteral("line 254"));
            }
        }
        QCOMPARE(list.VanishedMessage(), QStringLiteral("line 254"));
    }

    // The list is loaded while first is unpaid, so the test checks that PayAllListed re-checks
    // each bill and does not pay a later, unlisted one.
    void payAllListedCollectsOnlyWhatItPaid() {
        Tables t;
        const int first = AddBill(*t.baze, t.t1, t.ana, At(10), {{t.soup, {2, 5}}});
        const int second = AddBill(*t.baze, t.t1, t.ana, At(11), {{t.steak, {60, 20.5}}});
        const int paid = AddBill(*t.baze, t.t1, t.ana, At(9), {{t.soup, {1, 5}}}, 1);
        TSpisakTuraZaStoModel list;
        list.LoadOrders(t.t1, true, *t.baze);
        QCOMPARE(ListedIds(list), (QList<int>{second, first, paid}));

        // After listing, another station collects the first order and saves a new one.
        auto other = t.db.OpenStation(t.lines);
        PaymentStore(*other).PayBill(first, t.ana);
        const int later = AddBill(*other, t.t1, t.ana, At(12), {{t.soup, {1, 5}}});

        // Only second is still unpaid among the listed bills, so the return value is 60 × 20.5 =
        // 1230. First keeps ana as its collector.
        QCOMPARE(list.PayAllListed(t.t1, t.ivo, *t.baze), 1230.0);
        QCOMPARE(t.Column(second, QStringLiteral("f_emp_id")), t.ivo);
        QCOMPARE(t.Column(first, QStringLiteral("f_emp_id")), t.ana);
        QCOMPARE(t.Paid(later), 0);  // not listed, not collected
        // After collecting, the list is reloaded and shows the newer bill at the top. Its 5 is the
        // only unpaid amount left.
        QCOMPARE(ListedIds(list), (QList<int>{later, second, first, paid}));
        QCOMPARE(list.UnpaidTotal(), 5.0);

        list.LoadOrders(t.t1, false, *t.baze);
        PaymentStore(*other).PayBill(later, t.ana);
        // -1 means nothing was collected. Here the one listed bill was paid elsewhere; on the
        // second call nothing is listed at all.
        QCOMPARE(list.PayAllListed(t.t1, t.ivo, *t.baze), -1.0);  // collected elsewhere
        QCOMPARE(list.PayAllListed(t.t1, t.ivo, *t.baze), -1.0);  // nothing listed
    }

    // The amounts are held in cents, so the total is exactly 150. Had doubles been summed,
    // 1.4999999999999998 would format as "1" under "#,##0" instead of "2".
    void sumsAreExact() {
        // Listed newest first, the amounts add up as doubles to 1.4999999999999998.
        Tables t;
        AddBill(*t.baze, t.t1, t.ana, At(10), {{t.soup, {1, 0.2}}});
        AddBill(*t.baze, t.t1, t.ana, At(11), {{t.soup, {1, 0.7}}});
        AddBill(*t.baze, t.t1, t.ana, At(12), {{t.soup, {1, 0.6}}});
        TSpisakTuraZaStoModel list;
        list.LoadOrders(t.t1, false, *t.baze);
        QCOMPARE(list.UnpaidAmount(), Money::FromCents(150));
        QVERIFY(list.UnpaidTotal() == 1.5);
        QCOMPARE(FormatNumber(QStringLiteral("#,##0"), list.UnpaidTotal()), QStringLiteral("2"));
        const double collected = list.PayAllListed(t.t1, t.ivo, *t.baze);
        QVERIFY2(collected == 1.5, qPrintable(QString::number(collected, 'g', 17)));
    }

    // Deleting first after the list was loaded makes PayAllListed throw. The transaction must be
    // closed and second left unpaid, so no bill is paid when any listed bill has vanished.
    void payAllListedStopsWholeOnAVanishedOrder() {
        Tables t;
        const int first = AddBill(*t.baze, t.t1, t.ana, At(10), {{t.soup, {2, 5}}});
        const int second = AddBill(*t.baze, t.t1, t.ana, At(11), {{t.soup, {1, 5}}});
        TSpisakTuraZaStoModel list;
        list.LoadOrders(t.t1, false, *t.baze);
        ScratchQuery(*t.baze, QStringLiteral("DELETE FROM bill WHERE bill_id=:b"),
                     {{QStringLiteral(":b"), first}})
            .Exec();
        QVERIFY_THROWS_EXCEPTION(EChangedException, list.PayAllListed(t.t1, t.ivo, *t.baze));
        QVERIFY(!t.baze->InTransaction());
        QCOMPARE(t.Paid(second), 0);
    }

    // ClearPaid marks only T1's paid bills with stanje = 1 and deletes no rows. The list then
    // hides them and stays in show-all mode; the paid bill on T2 is untouched.
    void clearPaidHidesPaidOrders() {
        Tables t;
        const int unpaid = AddBill(*t.baze, t.t1, t.ana, At(10), {{t.soup, {2, 5}}});
        const int paid = AddBill(*t.baze, t.t1, t.ana, At(11), {{t.soup, {1, 5}}}, 1);
        const int elsewhere = AddBill(*t.baze, t.t2, t.ana, At(11), {{t.soup, {1, 5}}}, 1);
        TSpisakTuraZaStoModel list;
        list.LoadOrders(t.t1, true, *t.baze);
        QCOMPARE(ListedIds(list), (QList<int>{paid, unpaid}));
        list.ClearPaid(t.t1, *t.baze);
        QCOMPARE(ListedIds(list), (QList<int>{unpaid}));
        QVERIFY(list.ShowAll());
        QCOMPARE(t.Column(paid, QStringLiteral("stanje")), 1);
        QCOMPARE(t.Column(unpaid, QStringLiteral("stanje")), 0);
        QCOMPARE(t.Column(elsewhere, QStringLiteral("stanje")), 0);
        QCOMPARE(CountOf(*t.baze, QStringLiteral("SELECT count(*) FROM bill")), 3);
    }

    // Each entry in orders becomes one bill. The grid merges lines with the same item and price by
    // adding their quantities, and keeps different prices on separate lines. For example, 3.5 ×
    // 1.5 = 5.25 plus 0.5 makes 575 cents.
    void grandTotal_data() {
        QTest::addColumn<QStringList>("orders");
        QTest::addColumn<QString>("expected");  // lines of the grand-total grid
        QTest::addColumn<QString>("amounts");   // their amount cells
        QTest::addColumn<qint64>("cents");      // the bill's total, what was collected
        QTest::newRow("prices as charged")
            << QStringList{QStringLiteral("A:1@80.5 B:1@81.5")} << "A:1@80.5 B:1@81.5"
            << "80.5 81.5" << qint64(16200);
        QTest::newRow("price 80.6") << QStringList{QStringLiteral("A:1@80.6")} << "A:1@80.6"
                                    << "80.6" << qint64(8060);
        QTest::newRow("two orders of one item")
            << QStringList{QStringLiteral("A:2@5"), QStringLiteral("A:1@5")} << "A:3@5"
            << "15" << qint64(1500);
        QTest::newRow("summed quantity 2.5")
            << QStringList{QStringLiteral("A:0.5@4"), QStringLiteral("A:2@4")} << "A:2.5@4"
            << "10" << qint64(1000);
        QTest::newRow("summed quantity 3.5")
            << QStringList{QStringLiteral("A:1.5@4"), QStringLiteral("A:2@4")} << "A:3.5@4"
            << "14" << qint64(1400);
        QTest::newRow("one item at two prices")
            << QStringList{QStringLiteral("A:1@5"), QStringLiteral("A:2@6 B:1@3")}
            << "A:1@5 A:2@6 B:1@3"
            << "5 12 3" << qint64(2000);
        // Prices under 1 and halves of a portion are printed as they were charged.
        QTest::newRow("espresso and water")
            << QStringList{QStringLiteral("A:3@1.5 B:1@0.5"), QStringLiteral("A:0.5@1.5")}
            << "A:3.5@1.5 B:1@0.5"
            << "5.25 0.5" << qint64(575);
        QTest::newRow("tenths") << QStringList{QStringLiteral("A:0.1@3"), QStringLiteral("A:0.2@3")}
                                << "A:0.3@3"
                                << "0.9" << qint64(90);
    }
    // Bills are saved an hour apart from 10:00, in the order given. The already paid bill at 8:00
    // and the T2 bill at 9:00 must stay out of the grand total.
    void grandTotal() {
        QFETCH(QStringList, orders);
        QFETCH(QString, expected);
        QFETCH(QString, amounts);
        QFETCH(qint64, cents);
        Tables t;
        QList<int> bills;
        for (const QString& order : orders) {
            const auto lines = Order(order, t.soup, t.steak);
            bills << AddBill(*t.baze, t.t1, t.ana, At(10 + static_cast<int>(bills.size())), lines);
        }
        const int paidBefore = AddBill(*t.baze, t.t1, t.ana, At(8), {{t.soup, {7, 5}}}, 1);
        const int otherTable = AddBill(*t.baze, t.t2, t.ana, At(9), {{t.soup, {7, 5}}});
        const int stamp = t.Stamp();

        TSpisakTuraZaStoModel list;
        list.LoadOrders(t.t1, true, *t.baze);
        TStringGridTuraModel grid;
        QVERIFY(PaymentStore(*t.baze).HasUnpaidLines(t.t1));
        // Collects every unpaid T1 bill in one step under ivo and fills grid with the merged lines
        // of the bill.
        const GrandTotal total = list.CollectWithGrandTotal(t.t1, t.ivo, grid, *t.baze);

        // billIds lists the bills oldest first, in the order they were saved, even though the list
        // itself shows them newest first.
        QCOMPARE(total.billIds, bills);
        QCOMPARE(total.collected, Money::FromCents(cents));
        QStringList shown;
        QStringList shownAmounts;
        for (const OrderLine& line : grid.Lines()) {
            shown << QStringLiteral("%1:%2@%3")
                         .arg(line.menuId == t.soup ? QLatin1Char('A') : QLatin1Char('B'))
                         .arg(line.quantity)
                         .arg(line.price);
        }
        for (int row = 1; row < grid.RowCount() - 1; ++row) {
            shownAmounts << grid.Cell(TStringGridTuraModel::ColAmount, row);
        }
        QCOMPARE(shown.join(QLatin1Char(' ')), expected);
        QCOMPARE(shownAmounts.join(QLatin1Char(' ')), amounts);
        // The bill adds up to exactly what was collected.
        QCOMPARE(grid.TotalAmount(), total.collected);
        QCOMPARE(grid.TableId(), t.t1);
        QCOMPARE(grid.EmployeeId(), t.ivo);
        // The grand-total grid stands for no single saved bill, so it carries NO_ID.
        QCOMPARE(grid.BillId(), NO_ID);
        for (const int bill : std::as_const(bills)) {
            QCOMPARE(t.Paid(bill), 1);
            // Each collected bill is counted as printed once; the bill that was already paid keeps
            // 0.
            QCOMPARE(t.Column(bill, QStringLiteral("printCounter")), 1);
            QCOMPARE(t.Column(bill, QStringLiteral("f_emp_id")), t.ivo);
        }
        QCOMPARE(t.Column(paidBefore, QStringLiteral("printCounter")), 0);
        QCOMPARE(t.Paid(otherTable), 0);
        // A changed stamp shows the collection wrote to the bill table.
        QVERIFY(t.Stamp() != stamp);
        QCOMPARE(list.UnpaidTotal(), 0.0);  // the list was reloaded

        // Nothing left to collect: line 217, nothing written.
        QVERIFY(!PaymentStore(*t.baze).HasUnpaidLines(t.t1));
        const int stampAfter = t.Stamp();
        try {
            list.CollectWithGrandTotal(t.t1, t.ivo, grid, *t.baze);
            QFAIL("an empty grand total was collected");
        } catch (const UserError& e) {
            QCOMPARE(e.Line(), 217);
        }
        QCOMPARE(t.Stamp(), stampAfter);
        QCOMPARE(t.Column(bills.first(), QStringLiteral("printCounter")), 1);
    }

    void grandTotalPaysExactlyWhatItSummed() {
        // Station A collects with a grand total while station B saves an order for the
        // same table. B's order must end either on A's bill and paid, or unpaid and off
        // the bill; never paid without being summed.
        Tables t;
        const int first = AddBill(*t.baze, t.t1, t.ana, At(10), {{t.soup, {2, 5}}});
        const int second = AddBill(*t.baze, t.t1, t.ana, At(11), {{t.steak, {1, 20.5}}});
        // The screen first asks whether there is anything to collect.
        QVERIFY(PaymentStore(*t.baze).HasUnpaidLines(t.t1));

        int late = 0;
        // Station B runs on its own thread with its own connection and saves 4 soups for T1 while
        // A's collection is still open.
        QThread* stationB = QThread::create([&] {
            test::BarLines lines;
            auto b = t.db.OpenStation(lines);
            TStringGridTuraModel order;
            order.AddLine(t.soup, QStringLiteral("Soup"), 5, 4);
            order.SetTable(t.t1);
            order.SetEmployee(t.ana);
            late = order.SaveBill(*b, true);
        });
        GrandTotal total;
        TStringGridTuraModel grid;
        TSpisakTuraZaStoModel list;
        {
            // A's collection is held open while B saves: on PostgreSQL B's order commits
            // inside A's transaction; on SQLite B waits for A's write lock.
            TransactionGuard open(*t.baze);
            total = list.CollectWithGrandTotal(t.t1, t.ivo, grid, *t.baze);
            stationB->start();
            // On SQLite B blocks on A's write lock until A commits, so waiting for B here would
            // never end. Only other databases wait for B inside the transaction.
            if (!t.baze->Dialect().IsSqlite()) {
                QVERIFY(stationB->wait(QDeadlineTimer(60000)));
                QVERIFY(late > 0);
            }
            open.Commit();
        }
        // Waiting after the commit lets B finish on every database. QThread::create gives a thread
        // with no parent, so it is deleted here.
        QVERIFY(stationB->wait(QDeadlineTimer(60000)));
        delete stationB;
        QVERIFY(late > 0);

        QCOMPARE(total.billIds, (QList<int>{first, second}));
        // The total is soup 2 × 5 plus steak 20.5, which is 3050 cents. B's order is not part of
        // it.
        QCOMPARE(total.collected, Money::FromCents(3050));
        QCOMPARE(grid.TotalAmount(), total.collected);  // soup 2 x 5, steak 1 x 20.5
        QCOMPARE(t.Paid(first), 1);
        QCOMPARE(t.Paid(second), 1);
        // B's order is neither paid nor printed, so reloading the unpaid list shows it alone.
        QCOMPARE(t.Paid(late), 0);
        QCOMPARE(t.Column(late, QStringLiteral("printCounter")), 0);
        list.LoadOrders(t.t1, false, *t.baze);
        QCOMPARE(ListedIds(list), (QList<int>{late}));
    }
};

// Runs the tests with a console application and no GUI.
QTEST_GUILESS_MAIN(TestOrderList)
#include "tst_OrderList.moc"
