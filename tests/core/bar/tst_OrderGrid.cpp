// corvena-test: database
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <algorithm>

#include "core/bar/TStringGridTuraModel.h"
#include "core/common/NoId.h"
#include "core/common/TextFormat.h"
#include "core/common/UserError.h"
#include "core/db/DatabaseError.h"
#include "core/db/SqlValue.h"
#include "support/BarFixture.h"
#include "support/TestDatabase.h"

using namespace corvena;
using test::AddRecipe;
using test::CountOf;
using test::StockOf;

namespace {

// Schema statements cannot be prepared on every engine: they run as plain text.
void Ddl(const Tbaze& baze, const QString& sql) {
    // A statement that fails fails the running test with the driver's error text.
    QSqlQuery q(baze.Database());
    QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
}

// A restaurant with one waiter, one table and two drinks drawing on shared stock.
struct Restaurant {
    // Members are initialised in declaration order, so lines and db must stay above baze, and baze
    // must stay above every id added through it.
    test::BarLines lines;
    test::TestDatabase db;
    std::unique_ptr<Tbaze> baze = db.OpenStation(lines);
    int waiter = test::AddEmployee(*baze, QStringLiteral("ana"));
    int table = test::AddTable(*baze, QStringLiteral("T1"));
    int group = test::AddCategory(*baze, QStringLiteral("Drinks"));
    // Rum is kept scarce: one Cuba libre takes 0.05 and one daiquiri 0.06, so any two drinks
    // together need more than 0.08.
    int rum = test::AddWarehouseItem(*baze, QStringLiteral("Rum"), 0.08);
    int lime = test::AddWarehouseItem(*baze, QStringLiteral("Lime"), 10);
    int cola = test::AddWarehouseItem(*baze, QStringLiteral("Cola"), 5);
    int cubaLibre = test::AddMenuItem(*baze, QStringLiteral("Cuba libre"), 4.5, group);
    int daiquiri = test::AddMenuItem(*baze, QStringLiteral("Daiquiri"), 6, group);

    // Recipes are added in the body because they need the ids set by the member initialisers
    // above.
    Restaurant() {
        AddRecipe(*baze, cubaLibre, rum, 0.05);
        AddRecipe(*baze, cubaLibre, cola, 0.2);
        AddRecipe(*baze, daiquiri, rum, 0.06);
        AddRecipe(*baze, daiquiri, lime, 0.5);
    }

    // These counts cover the whole database, so a failed or refused save can be checked to have
    // written nothing.
    int Bills() const { return CountOf(*baze, QStringLiteral("SELECT count(*) FROM bill")); }
    int BillLines() const {
        return CountOf(*baze, QStringLiteral("SELECT count(*) FROM bill_data"));
    }
};

// The save as it was written before: one statement at a time, a line insert per line and
// a stock update per line and recipe line, in the order of the stock keys. The new save
// must leave the same rows.
int StatementAtATimeSave(const Tbaze& baze, int waiter, int table,
                         const TStringGridTuraModel& grid) {
    // This reference save issues one bill insert, one insert per grid line, then one stock update
    // per recipe line of every grid line.
    const QList<OrderLine> lines = grid.Lines();
    // One timestamp serves both date columns, so RowsOf can check that the printed date equals the
    // entered one.
    const QDateTime now = QDateTime::currentDateTime();
    ScratchQuery bill(baze,
                      QStringLiteral("INSERT INTO bill (f_emp_id, suma, payed, f_table_id, "
                                     "date_enter, stanje, printCounter, printedDate) VALUES "
                                     "(:e, :s, 0, :t, :d, 0, 0, :p) RETURNING bill_id"),
                      {{QStringLiteral(":e"), waiter},
                       {QStringLiteral(":s"), grid.TotalAmount().ToDouble()},
                       {QStringLiteral(":t"), table},
                       {QStringLiteral(":d"), SqlValue::FromDateTime(now)},
                       {QStringLiteral(":p"), SqlValue::FromDateTime(now)}});
    // RETURNING hands back the generated bill_id as the single result value.
    const int id = bill.Scalar().toInt();
    // There is one entry per recipe line, holding the grid quantity times the recipe amount; for
    // example, 1.5 daiquiri with 0.06 rum each gives (rum, 0.09).
    QList<QPair<int, double>> decrements;
    for (const OrderLine& l : lines) {
        ScratchQuery(baze,
                     QStringLiteral("INSERT INTO bill_data (f_bill_id, f_menu_id, price, col) "
                                    "VALUES (:b, :m, :p, :c)"),
                     {{QStringLiteral(":b"), id},
                      {QStringLiteral(":m"), l.menuId},
                      {QStringLiteral(":p"), l.price},
                      {QStringLiteral(":c"), l.quantity}})
            .Exec();
        // Recipe lines come in id order, so for a given item the decrements follow the order the
        // recipe was written in.
        ScratchQuery recipe(baze,
                            QStringLiteral("SELECT f_mag_id, col FROM menu_data WHERE "
                                           "f_menu_id = :m ORDER BY id"),
                            {{QStringLiteral(":m"), l.menuId}});
        recipe.Exec();
        while (recipe.Next()) {
            decrements.append({recipe.Value(0).toInt(), l.quantity * recipe.Value(1).toDouble()});
        }
    }
    // Sorting by warehouse id groups the updates by item, and stable_sort keeps the line order
    // within one item. Since floating-point subtraction depends on order, this fixes the sequence
    // of subtractions each stock row goes through.
    std::stable_sort(decrements.begin(), decrements.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [mag, amount] : std::as_const(decrements)) {
        // The cast types the bound amount as double precision for the subtraction.
        ScratchQuery(baze,
                     QStringLiteral("UPDATE mag SET mag_count = mag_count - CAST(:q AS DOUBLE "
                                    "PRECISION) WHERE mag_id = :m"),
                     {{QStringLiteral(":q"), amount}, {QStringLiteral(":m"), mag}})
            .Exec();
    }
    return id;
}

// Every row a save can touch, as text; stamps only as present or not, stock to the
// fifteen digits it is shown with.
QStringList RowsOf(const Tbaze& baze, const QDateTime& from, const QDateTime& to) {
    // Bills, then bill lines, then stock rows are collected, each in key order, so two databases
    // can be compared as plain string lists.
    QStringList rows;
    ScratchQuery bills(baze, QStringLiteral("SELECT bill_id, f_emp_id, f_table_id, suma, payed, "
                                            "stanje, printCounter, random, date_enter, "
                                            "printedDate FROM bill ORDER BY bill_id"));
    bills.Exec();
    while (bills.Next()) {
        const QDateTime entered = SqlValue::ToDateTime(bills.Value(8));
        // The entered date counts as in range with one second of slack at either end of the window
        // taken around the save.
        rows << QStringLiteral(
                    "bill %1 emp %2 table %3 sum %4 paid %5 state %6 prints %7 "
                    "stamp %8 entered in range %9 printed as entered %10")
                    .arg(bills.Value(0).toInt())
                    .arg(bills.Value(1).toInt())
                    .arg(bills.Value(2).toInt())
                    .arg(GeneralNumber(bills.Value(3).toDouble()))
                    .arg(bills.Value(4).toInt())
                    .arg(bills.Value(5).toInt())
                    .arg(bills.Value(6).toInt())
                    .arg(SqlValue::IsNull(bills.Value(7)) ? QStringLiteral("none")
                                                          : QStringLiteral("set"))
                    .arg(entered >= from.addSecs(-1) && entered <= to.addSecs(1))
                    .arg(SqlValue::ToDateTime(bills.Value(9)) == entered);
    }
    // The rows are ordered by line id, so the order in which lines were inserted is part of what
    // is compared.
    ScratchQuery lines(baze, QStringLiteral("SELECT f_bill_id, f_menu_id, price, col FROM "
                                            "bill_data ORDER BY id"));
    lines.Exec();
    while (lines.Next()) {
        rows << QStringLiteral("line of %1: menu %2 price %3 quantity %4")
                    .arg(lines.Value(0).toInt())
                    .arg(lines.Value(1).toInt())
                    .arg(GeneralNumber(lines.Value(2).toDouble()))
                    .arg(GeneralNumber(lines.Value(3).toDouble()));
    }
    // All stock rows are listed, touched or not, so an update to the wrong item shows up as a
    // difference.
    ScratchQuery stock(baze, QStringLiteral("SELECT mag_id, mag_count, random FROM mag ORDER BY "
                                            "mag_id"));
    stock.Exec();
    while (stock.Next()) {
        rows << QStringLiteral("stock %1: %2 stamp %3")
                    .arg(stock.Value(0).toInt())
                    .arg(GeneralNumber(stock.Value(1).toDouble()))
                    .arg(stock.Value(2).toInt());
    }
    return rows;
}

}  // namespace

// The slots test in-memory line handling first, then saving, loading and printing against the
// database that Restaurant builds.
class TestOrderGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all slots, including those that use no database.
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }

    // Three Tea at 2.5 plus one more Tea make one line of 4 at 2.5, amount 10; Cake is 0.5 x 3.2 =
    // 1.6, so the total is 11.6.
    void addingAnItemAgainRaisesItsLineAtTheFirstPrice() {
        TStringGridTuraModel grid;
        // An empty grid still has two rows: the title and the empty last row.
        QCOMPARE(grid.RowCount(), 2);
        QCOMPARE(grid.Total(), 0.0);
        for (int i = 0; i < 3; ++i) {
            grid.AddLine(7, QStringLiteral("Tea"), 2.5, 1);
        }
        grid.AddLine(9, QStringLiteral("Cake"), 3.2, 0.5);
        grid.AddLine(7, QStringLiteral("Tea again"), 99, 1);  // the passed price is ignored
        QCOMPARE(grid.RowCount(), 4);
        QCOMPARE(grid.Cell(TStringGridTuraModel::ColMenuId, 1), QStringLiteral("7"));
        QCOMPARE(grid.Cell(TStringGridTuraModel::ColName, 1), QStringLiteral("Tea"));
        QCOMPARE(grid.Cell(TStringGridTuraModel::ColQuantity, 1), QStringLiteral("4"));
        QCOMPARE(grid.Cell(TStringGridTuraModel::ColPrice, 1), QStringLiteral("2.5"));
        QCOMPARE(grid.Cell(TStringGridTuraModel::ColAmount, 1), QStringLiteral("10"));
        QCOMPARE(grid.Cell(TStringGridTuraModel::ColAmount, 2), QStringLiteral("1.6"));
        QCOMPARE(grid.LineMenuId(3), NO_ID);  // the empty last row
        QCOMPARE(grid.Total(), 11.6);
        // The model shows three rows because the title row is not a model row.
        QCOMPARE(grid.rowCount(), 3);
        // Model row 1 is grid row 2, the Cake line, so its quantity shows as 0.5.
        QCOMPARE(grid.data(grid.index(1, TStringGridTuraModel::ColQuantity)).toString(),
                 QStringLiteral("0.5"));
    }

    // Each row starts a single line at the given quantity, lowers it by the given amount and gives
    // the quantity expected to remain.
    void decreaseLine_data() {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("by");
        QTest::addColumn<QString>("left");  // empty: the line is gone
        QTest::newRow("one of three") << 3.0 << 1.0 << "2";
        QTest::newRow("last one") << 1.0 << 1.0 << "";
        QTest::newRow("half is not lowered by a click") << 0.5 << 1.0 << "0.5";
        QTest::newRow("half of two and a half") << 2.5 << 0.5 << "2";
        QTest::newRow("half of one") << 1.0 << 0.5 << "0.5";
        // Lowering by more than the quantity leaves it as it was; only lowering by exactly the
        // quantity removes the line, as in the last one row.
        QTest::newRow("by more than there is") << 2.0 << 3.0 << "2";
    }
    void decreaseLine() {
        QFETCH(double, quantity);
        QFETCH(double, by);
        QFETCH(QString, left);
        TStringGridTuraModel grid;
        grid.AddLine(4, QStringLiteral("Juice"), 3, quantity);
        grid.DecreaseLine(1, by);
        if (left.isEmpty()) {
            QCOMPARE(grid.RowCount(), 2);
            QCOMPARE(grid.LineMenuId(1), NO_ID);
            QCOMPARE(grid.Total(), 0.0);
        } else {
            QCOMPARE(grid.RowCount(), 3);
            QCOMPARE(grid.Cell(TStringGridTuraModel::ColQuantity, 1), left);
            // With price 3 the total follows what is left; for example, 2.5 - 0.5 = 2 gives 6.
            QCOMPARE(grid.Total(), left.toDouble() * 3);
        }
        grid.DecreaseLine(grid.RowCount() - 1, 1);  // the empty row: nothing happens
        // Row 17 lies beyond the grid and is ignored as well.
        grid.DecreaseLine(17, 1);
        QCOMPARE(grid.RowCount(), left.isEmpty() ? 2 : 3);
    }

    void removeLineMovesRowsUpAndKeepsTheEmptyRow() {
        TStringGridTuraModel grid;
        grid.AddLine(1, QStringLiteral("A"), 1, 1);
        grid.AddLine(2, QStringLiteral("B"), 2, 1);
        grid.AddLine(3, QStringLiteral("C"), 3, 1);
        // Removing B at row 2 moves C up into row 2, so the title, A, C and the empty row make 4.
        grid.RemoveLine(2);
        QCOMPARE(grid.RowCount(), 4);
        QCOMPARE(grid.LineName(2), QStringLiteral("C"));
        grid.RemoveLine(0);                    // the title row
        grid.RemoveLine(grid.RowCount() - 1);  // the empty row stays
        QCOMPARE(grid.RowCount(), 4);
        // The ignored removals changed nothing: A at 1 and C at 3 still total 4.
        QCOMPARE(grid.Total(), 4.0);
        // A has quantity 1, so the first call removes it and C moves to row 1; the second call
        // removes C.
        grid.DecreaseLine(1, 1);
        grid.DecreaseLine(1, 1);
        QCOMPARE(grid.RowCount(), 2);
        QCOMPARE(grid.Total(), 0.0);
    }

    void clearOrderResetsTheHeader() {
        TStringGridTuraModel grid;
        grid.AddLine(1, QStringLiteral("A"), 1, 1);
        grid.SetTable(3);
        grid.SetEmployee(4);
        grid.SetPaid(1);
        // ClearOrder drops the lines and also resets the table, waiter, bill id, paid flag and
        // read-only state.
        grid.ClearOrder();
        QCOMPARE(grid.RowCount(), 2);
        QCOMPARE(grid.TableId(), NO_ID);
        QCOMPARE(grid.EmployeeId(), NO_ID);
        QCOMPARE(grid.BillId(), NO_ID);
        QCOMPARE(grid.Paid(), 0);
        QVERIFY(!grid.IsReadOnly());
    }

    // Each row leaves out exactly one of line, table and waiter.
    void saveBill_preconditions_data() {
        QTest::addColumn<bool>("withLine");
        QTest::addColumn<bool>("withTable");
        QTest::addColumn<bool>("withWaiter");
        QTest::newRow("no line") << false << true << true;
        QTest::newRow("no table") << true << false << true;
        QTest::newRow("no waiter") << true << true << false;
    }
    void saveBill_preconditions() {
        QFETCH(bool, withLine);
        QFETCH(bool, withTable);
        QFETCH(bool, withWaiter);
        Restaurant r;
        TStringGridTuraModel grid;
        if (withLine) {
            grid.AddLine(r.daiquiri, QStringLiteral("Daiquiri"), 6, 1);
        }
        if (withTable) {
            grid.SetTable(r.table);
        }
        if (withWaiter) {
            grid.SetEmployee(r.waiter);
        }
        // The second argument turns the stock check on. A missing precondition returns -1 before
        // anything is written, so lime keeps its 10.
        QCOMPARE(grid.SaveBill(*r.baze, true), -1);
        QCOMPARE(r.Bills(), 0);
        QCOMPARE(StockOf(*r.baze, r.lime), 10.0);
    }

    // The two daiquiri additions merge into one line of 1.5 at 6, so the bill has 2 lines and a
    // sum of 1.5 x 6 + 4.5 = 13.5.
    void saveBillWritesBillLinesAndExactStock() {
        Restaurant r;
        TStringGridTuraModel grid;
        grid.AddLine(r.daiquiri, QStringLiteral("Daiquiri"), 6, 1);
        grid.AddLine(r.cubaLibre, QStringLiteral("Cuba libre"), 4.5, 1);
        grid.AddLine(r.daiquiri, QStringLiteral("Daiquiri"), 6, 0.5);
        grid.SetTable(r.table);
        grid.SetEmployee(r.waiter);
        // Each rum line fits the stock of 0.08 alone (0.09 and 0.05 do not together,
        // and 1.5 x 0.06 = 0.09 does not either): turn the check off to save it all.
        const int id = grid.SaveBill(*r.baze, false);
        // SaveBill returns the new bill id, and the grid keeps it.
        QVERIFY(id > 0);
        QCOMPARE(grid.BillId(), id);
        // A saved bill stays editable, unlike a loaded one.
        QVERIFY(!grid.IsReadOnly());
        QCOMPARE(grid.SaveBill(*r.baze, false), -1);  // the grid holds a saved bill now
        QCOMPARE(r.Bills(), 1);
        {
            ScratchQuery bill(
                *r.baze,
                QStringLiteral(
                    "SELECT f_emp_id, f_table_id, suma, payed, stanje, printCounter, date_enter "
                    "FROM bill WHERE bill_id=:id"),
                {{QStringLiteral(":id"), id}});
            bill.Exec();
            QVERIFY(bill.Next());
            QCOMPARE(bill.Value(0).toInt(), r.waiter);
            QCOMPARE(bill.Value(1).toInt(), r.table);
            QCOMPARE(bill.Value(2).toDouble(), 13.5);
            // The next three columns all start at 0 for a fresh bill.
            QCOMPARE(bill.Value(3).toInt(), 0);
            QCOMPARE(bill.Value(4).toInt(), 0);
            QCOMPARE(bill.Value(5).toInt(), 0);
            QVERIFY(SqlValue::ToDateTime(bill.Value(6)).isValid());
        }
        // The merged daiquiri line is stored once, with quantity 1.5 at the first price of 6.
        QCOMPARE(CountOf(*r.baze,
                         QStringLiteral("SELECT count(*) FROM bill_data WHERE "
                                        "f_bill_id=:id AND f_menu_id=:m AND col=1.5 "
                                        "AND price=6"),
                         {{QStringLiteral(":id"), id}, {QStringLiteral(":m"), r.daiquiri}}),
                 1);
        QCOMPARE(r.BillLines(), 2);
        // Rum ends at 0.08 - 0.09 - 0.05 = -0.06, which the disabled check allows; lime ends at
        // 9.25 and cola at 4.8.
        QCOMPARE(StockOf(*r.baze, r.rum), 0.08 - 1.5 * 0.06 - 0.05);
        QCOMPARE(StockOf(*r.baze, r.lime), 10 - 1.5 * 0.5);
        QCOMPARE(StockOf(*r.baze, r.cola), 5 - 0.2);
    }

    // Two Cuba libre need 2 x 0.05 = 0.1 rum against 0.08 in stock, so the checked save throws
    // before writing anything.
    void stockShortageNamesTheItemAndSavesNothing() {
        Restaurant r;
        TStringGridTuraModel grid;
        grid.AddLine(r.cubaLibre, QStringLiteral("Cuba libre"), 4.5, 2);  // 2 x 0.05 of 0.08
        grid.SetTable(r.table);
        grid.SetEmployee(r.waiter);
        try {
            grid.SaveBill(*r.baze, true);
            QFAIL("the shortage was not reported");
        } catch (const UserError& e) {
            QCOMPARE(e.Line(), 270);
            QCOMPARE(e.Text(), QStringLiteral("Only 0.08 of Rum left, 0.1 needed for Cuba libre."));
        }
        QCOMPARE(r.Bills(), 0);
        // The failed save leaves the grid without a bill id, so it can be saved again below.
        QCOMPARE(grid.BillId(), NO_ID);
        QCOMPARE(StockOf(*r.baze, r.rum), 0.08);
        QCOMPARE(StockOf(*r.baze, r.cola), 5.0);
        // Without the check the same order is saved and the stock goes below zero.
        QVERIFY(grid.SaveBill(*r.baze, false) > 0);
        // Saving 0.1 of rum from 0.08 leaves it at -0.02.
        QVERIFY(StockOf(*r.baze, r.rum) < 0);
    }

    // Two drinks draw on one stock of rum; the order's summed need is what must fit.
    void stockCheckAddsUpLinesSharingAnItem_data() {
        QTest::addColumn<double>("stock");
        QTest::addColumn<QString>("lines");     // "quantity x recipe quantity" of drinks A, B
        QTest::addColumn<QString>("shortage");  // the message; empty: the order is saved
        // The expected message shows the order's total need for the item and names the first line
        // at which the running sum passes the stock. In the fifth row, 3 x 0.5 = 1.5 already
        // exceeds 1 at A, yet the message gives 1.75.
        QTest::newRow("each fits, together not") << 0.08 << "1x0.05 1x0.06"
                                                 << "Only 0.08 of Rum left, 0.11 needed for B.";
        // Here 0.05 + 0.03 equals the stock exactly, and an exact fit is allowed.
        QTest::newRow("together exactly the stock") << 0.08 << "1x0.05 1x0.03"
                                                    << "";
        // In doubles 0.1 + 0.2 is 0.30000000000000004, which is above 0.3, yet this row expects
        // the save to go through.
        QTest::newRow("tenths exactly the stock") << 0.3 << "1x0.1 1x0.2"
                                                  << "";
        QTest::newRow("runs out at the second line") << 1.0 << "1x0.5 3x0.25"
                                                     << "Only 1 of Rum left, 1.25 needed for B.";
        QTest::newRow("first line alone too much") << 1.0 << "3x0.5 1x0.25"
                                                   << "Only 1 of Rum left, 1.75 needed for A.";
        QTest::newRow("both fit") << 1.0 << "1x0.5 2x0.25"
                                  << "";
    }
    void stockCheckAddsUpLinesSharingAnItem() {
        QFETCH(double, stock);
        QFETCH(QString, lines);
        QFETCH(QString, shortage);
        Restaurant r;
        const int rum = r.rum;
        ScratchQuery(*r.baze, QStringLiteral("UPDATE mag SET mag_count = :c WHERE mag_id = :m"),
                     {{QStringLiteral(":c"), stock}, {QStringLiteral(":m"), rum}})
            .Exec();
        TStringGridTuraModel grid;
        double need = 0;
        for (const QString& part : lines.split(QLatin1Char(' '))) {
            // The first part, added while the grid has only its two fixed rows, is named A and the
            // second B.
            const QString name = grid.RowCount() == 2 ? QStringLiteral("A") : QStringLiteral("B");
            const double quantity = part.section(QLatin1Char('x'), 0, 0).toDouble();
            const double recipe = part.section(QLatin1Char('x'), 1, 1).toDouble();
            // Each part gets its own menu item with one rum recipe line, so the two parts stay
            // separate grid lines.
            const int menu = test::AddMenuItem(*r.baze, name, 4, r.group);
            AddRecipe(*r.baze, menu, rum, recipe);
            grid.AddLine(menu, name, 4, quantity);
            // need is the plain double sum, used only for the expected stock after a successful
            // save.
            need += quantity * recipe;
        }
        grid.SetTable(r.table);
        grid.SetEmployee(r.waiter);
        // An empty message means the checked save goes through and takes exactly the summed need.
        if (shortage.isEmpty()) {
            QVERIFY(grid.SaveBill(*r.baze, true) > 0);
            QCOMPARE(StockOf(*r.baze, rum), stock - need);
            return;
        }
        try {
            grid.SaveBill(*r.baze, true);
            QFAIL("the order overdraws the stock");
        } catch (const UserError& e) {
            QCOMPARE(e.Line(), 270);
            QCOMPARE(e.Text(), shortage);
        }
        QCOMPARE(r.Bills(), 0);
        // A refused order leaves the rum stock at the value set for the row.
        QCOMPARE(StockOf(*r.baze, rum), stock);
    }

    // Line amounts are quantity x price to the cent; the total is their exact sum.
    void amountsAreExact_data() {
        QTest::addColumn<QString>("lines");    // "quantity@price"
        QTest::addColumn<QString>("amounts");  // the amount cells
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("whole");  // the total formatted with "#,##0"
        // In doubles 0.6 + 0.7 + 0.2 is 1.4999999999999998, which would round to 1; summing cents
        // gives 150, so the whole total shows as 2.
        QTest::newRow("sum of doubles below a half") << "1@0.6 1@0.7 1@0.2"
                                                     << "0.6 0.7 0.2" << qint64(150) << "2";
        QTest::newRow("2.5 as 2.4999999999999996") << "1@0.7 1@1.4 1@0.4"
                                                   << "0.7 1.4 0.4" << qint64(250) << "3";
        // 0.5 x 2.01 = 1.005, which is stored as a double just under 1.005; the expected 1.01
        // shows that the half cent rounds up.
        QTest::newRow("half a cent") << "0.5@2.01"
                                     << "1.01" << qint64(101) << "1";
        // 3 x 0.335 rounds to 1.01 and 0.495 rounds to 0.5; the total of 151 cents is the sum of
        // these rounded amounts.
        QTest::newRow("three at 0.335") << "3@0.335 1@0.495"
                                        << "1.01 0.5" << qint64(151) << "2";
        // A total of 0.30 rounds down to 0 as a whole number.
        QTest::newRow("tenths") << "1@0.1 1@0.2"
                                << "0.1 0.2" << qint64(30) << "0";
        QTest::newRow("espresso and water") << "3.5@1.5 1@0.5"
                                            << "5.25 0.5" << qint64(575) << "6";
    }
    void amountsAreExact() {
        QFETCH(QString, lines);
        QFETCH(QString, amounts);
        QFETCH(qint64, cents);
        QFETCH(QString, whole);
        Restaurant r;
        TStringGridTuraModel grid;
        // Each line gets its own menu id from 101 upward, so no two parts merge into one line.
        int id = 100;
        for (const QString& part : lines.split(QLatin1Char(' '))) {
            // The price is the text after '@' and the quantity the text before it.
            grid.AddLine(++id, QStringLiteral("Item"), part.section(QLatin1Char('@'), 1).toDouble(),
                         part.section(QLatin1Char('@'), 0, 0).toDouble());
        }
        QStringList shown;
        // Rows 1 to RowCount - 2 are the lines; the title and the empty last row are skipped.
        for (int row = 1; row < grid.RowCount() - 1; ++row) {
            shown << grid.Cell(TStringGridTuraModel::ColAmount, row);
        }
        QCOMPARE(shown.join(QLatin1Char(' ')), amounts);
        QCOMPARE(grid.TotalAmount().Cents(), cents);
        // Plain == demands that Total is exactly the double made from the cent amount, not merely
        // close to it.
        QVERIFY(grid.Total() == Money::FromCents(cents).ToDouble());
        QCOMPARE(FormatNumber(QStringLiteral("#,##0"), grid.Total()), whole);
        // Formatted to cents, the double total must read the same as the cent amount formatted
        // directly.
        QCOMPARE(FormatNumber(QStringLiteral("#,##0.00"), grid.Total()),
                 Money::FromCents(cents).Format(QStringLiteral("#,##0.00")));
    }

    void longOrderTakesEveryLinesStock() {
        // More lines than one recipe read covers, with an item whose recipe is empty and
        // a recipe line whose warehouse item is gone.
        Restaurant r;
        QList<int> items;
        QList<int> stocks;
        // Eleven items are added, each drawing 1 from its own bottle and 0.25 lime per unit.
        for (int i = 0; i < 11; ++i) {
            stocks << test::AddWarehouseItem(*r.baze, QStringLiteral("Bottle %1").arg(i), 100);
            items << test::AddMenuItem(*r.baze, QStringLiteral("Bottled %1").arg(i), 3, r.group);
            AddRecipe(*r.baze, items.last(), stocks.last(), 1);
            AddRecipe(*r.baze, items.last(), r.lime, 0.25);
        }
        test::AddDanglingRecipe(*r.baze, items.at(9), 99999, 1);  // no such warehouse item
        // The order needs 16.5 lime in all.
        ScratchQuery(*r.baze, QStringLiteral("UPDATE mag SET mag_count = 20 WHERE mag_id = :m"),
                     {{QStringLiteral(":m"), r.lime}})
            .Exec();
        const int plain = test::AddMenuItem(*r.baze, QStringLiteral("Bread"), 1, r.group);
        TStringGridTuraModel grid;
        for (int i = 0; i < items.size(); ++i) {
            // Quantities run from 1 to 11, so bottle i loses 1 + i and lime loses 0.25 x 66 =
            // 16.5.
            grid.AddLine(items.at(i), QStringLiteral("Bottled"), 3, 1 + i);
        }
        grid.AddLine(plain, QStringLiteral("Bread"), 1, 2);
        grid.SetTable(r.table);
        grid.SetEmployee(r.waiter);
        QVERIFY(grid.SaveBill(*r.baze, true) > 0);
        // There are eleven bottled lines plus the bread line, and neither the recipe-less bread
        // nor the dangling recipe line stops the save.
        QCOMPARE(r.BillLines(), 12);
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(StockOf(*r.baze, stocks.at(i)), 100.0 - (1 + i));
        }
        // 20 - 16.5 leaves 3.5 lime.
        QCOMPARE(StockOf(*r.baze, r.lime), 20 - 0.25 * 66);
    }

    // A trigger makes any update of the lime row fail inside the save.
    void failedSaveLeavesNothing() {
        Restaurant r;
        // The last stock update fails: the bill, its lines and the earlier updates must
        // all be gone.
        if (r.baze->Dialect().IsSqlite()) {
            // SQLite can raise the error straight from the trigger body.
            Ddl(*r.baze, QStringLiteral("CREATE TRIGGER refuse_lime BEFORE UPDATE ON mag WHEN "
                                        "NEW.mag_id = %1 BEGIN SELECT RAISE(ABORT, 'lime "
                                        "refused'); END")
                             .arg(r.lime));
        } else {
            // PostgreSQL needs a trigger function to raise the error, and it is created before the
            // trigger that calls it.
            Ddl(*r.baze, QStringLiteral("CREATE FUNCTION refuse_lime() RETURNS trigger AS $$ "
                                        "BEGIN RAISE EXCEPTION 'lime refused'; END $$ "
                                        "LANGUAGE plpgsql"));
            Ddl(*r.baze, QStringLiteral("CREATE TRIGGER refuse_lime BEFORE UPDATE ON mag FOR "
                                        "EACH ROW WHEN (NEW.mag_id = %1) EXECUTE FUNCTION "
                                        "refuse_lime()")
                             .arg(r.lime));
        }
        TStringGridTuraModel grid;
        grid.AddLine(r.cubaLibre, QStringLiteral("Cuba libre"), 4.5, 1);
        // Only the daiquiri draws on lime, so its recipe is what reaches the refusing trigger.
        grid.AddLine(r.daiquiri, QStringLiteral("Daiquiri"), 6, 1);
        grid.SetTable(r.table);
        grid.SetEmployee(r.waiter);
        // Together they need more rum than there is: the check is off to reach the writes.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, grid.SaveBill(*r.baze, false));
        // After the error, no transaction is left open on the connection.
        QVERIFY(!r.baze->InTransaction());
        QCOMPARE(grid.BillId(), NO_ID);
        QCOMPARE(grid.RowCount(), 4);  // the order stays on screen
        QCOMPARE(r.Bills(), 0);
        QCOMPARE(r.BillLines(), 0);
        // All three stocks are back at their starting values.
        QCOMPARE(StockOf(*r.baze, r.rum), 0.08);
        QCOMPARE(StockOf(*r.baze, r.cola), 5.0);
        QCOMPARE(StockOf(*r.baze, r.lime), 10.0);
    }

    // The save in few statements leaves exactly the rows the statement-at-a-time save
    // left: bill, lines in their order, stock and stamps.
    void saveLeavesTheRowsOfAStatementAtATimeSave_data() {
        QTest::addColumn<QString>("order");  // "item:quantity", items d(aiquiri), c(uba libre),
                                             // b<N> (bottle N), n (no recipe), g (gone item)
        QTest::newRow("lines sharing rum") << "d:1 c:1 d:0.5";
        // b0 appears twice and merges into one line of 0.1 + 0.2, a sum that is not exact in
        // doubles.
        QTest::newRow("tenths of one item") << "b0:0.1 b1:0.2 b0:0.2";
        // This row has twenty-one lines across eighteen bottles, the recipe-less bread, the gone
        // item and a daiquiri.
        QTest::newRow("more lines than one read and one insert take")
            << "b0:1 b1:2 b2:3 b3:4 b4:5 b5:6 b6:7 b7:8 b8:9 b9:10 b10:1 b11:2 b12:3 b13:4 "
               "b14:5 b15:6 b16:7 b17:8 n:2 g:1 d:2";
    }
    // The same order runs twice on fresh stations: run 0 through the reference save and run 1
    // through SaveBill with the check off; the listed rows are then compared.
    void saveLeavesTheRowsOfAStatementAtATimeSave() {
        QFETCH(QString, order);
        QStringList rows[2];
        for (int run = 0; run < 2; ++run) {
            Restaurant r;
            QList<int> bottles;
            // Eighteen bottles are added with stock 100 + i and recipe amounts cycling through
            // 0.1, 0.2 and 0.3, each also taking 0.25 lime.
            for (int i = 0; i < 18; ++i) {
                const int mag =
                    test::AddWarehouseItem(*r.baze, QStringLiteral("Bottle %1").arg(i), 100 + i);
                bottles << test::AddMenuItem(*r.baze, QStringLiteral("Bottled %1").arg(i), 2.5,
                                             r.group);
                AddRecipe(*r.baze, bottles.last(), mag, 0.1 * (i % 3 + 1));
                AddRecipe(*r.baze, bottles.last(), r.lime, 0.25);
            }
            const int plain = test::AddMenuItem(*r.baze, QStringLiteral("Bread"), 1, r.group);
            const int gone = test::AddMenuItem(*r.baze, QStringLiteral("Gone"), 3, r.group);
            // The gone item pairs a recipe line to a missing warehouse item with a real cola line.
            test::AddDanglingRecipe(*r.baze, gone, 99999, 1);
            AddRecipe(*r.baze, gone, r.cola, 0.3);
            TStringGridTuraModel grid;
            for (const QString& part : order.split(QLatin1Char(' '))) {
                const QString item = part.section(QLatin1Char(':'), 0, 0);
                const double quantity = part.section(QLatin1Char(':'), 1).toDouble();
                const int menu = item == QStringLiteral("d")   ? r.daiquiri
                                 : item == QStringLiteral("c") ? r.cubaLibre
                                 : item == QStringLiteral("n") ? plain
                                 : item == QStringLiteral("g") ? gone
                                                               : bottles.at(item.mid(1).toInt());
                // The price depends on the menu id and is 1.5, 2.5 or 3.5, so prices vary between
                // items.
                grid.AddLine(menu, item, 1.5 + menu % 3, quantity);
            }
            grid.SetTable(r.table);
            grid.SetEmployee(r.waiter);
            // The start time is taken before the save, so RowsOf can check that the entered date
            // falls inside the save.
            const QDateTime from = QDateTime::currentDateTime();
            const int id = run == 0 ? StatementAtATimeSave(*r.baze, r.waiter, r.table, grid)
                                    : grid.SaveBill(*r.baze, false);
            QVERIFY(id > 0);
            rows[run] = RowsOf(*r.baze, from, QDateTime::currentDateTime());
        }
        QCOMPARE(rows[1], rows[0]);
        // More than three rows rules out two empty or near-empty lists passing the comparison.
        QVERIFY(rows[1].size() > 3);
    }

    void loadedBillIsReadOnly() {
        Restaurant r;
        int id = 0;
        {
            // Two stored lines of one item show as one line at the first line's price.
            RecordWriter w(*r.baze);
            // The bill is written directly with sum 16 = 1 x 6 + 2 x 5 and marked paid.
            id = w.Insert(QStringLiteral("bill"), QStringLiteral("bill_id"),
                          {{QStringLiteral("f_emp_id"), r.waiter},
                           {QStringLiteral("f_table_id"), r.table},
                           {QStringLiteral("date_enter"),
                            SqlValue::FromDateTime(QDateTime(QDate(2026, 3, 4), QTime(20, 15)))},
                           {QStringLiteral("suma"), 16.0},
                           {QStringLiteral("payed"), 1}});
            for (const auto& [price, col] : {std::pair{6.0, 1.0}, std::pair{5.0, 2.0}}) {
                w.Insert(QStringLiteral("bill_data"), QStringLiteral("id"),
                         {{QStringLiteral("f_bill_id"), id},
                          {QStringLiteral("f_menu_id"), r.daiquiri},
                          {QStringLiteral("price"), price},
                          {QStringLiteral("col"), col}});
            }
        }
        TStringGridTuraModel grid;
        grid.ApplyLanguage(test::BarLines());
        // A line added before loading must not survive the load.
        grid.AddLine(r.cubaLibre, QStringLiteral("Cuba libre"), 4.5, 1);
        grid.LoadBill(id, *r.baze);
        QVERIFY(grid.IsReadOnly());
        QCOMPARE(grid.BillId(), id);
        QCOMPARE(grid.EmployeeId(), r.waiter);
        QCOMPARE(grid.TableId(), r.table);
        QCOMPARE(grid.Paid(), 1);
        QCOMPARE(grid.BillDateTime(), QDateTime(QDate(2026, 3, 4), QTime(20, 15)));
        // The rows are the title, the single merged daiquiri line and the empty row.
        QCOMPARE(grid.RowCount(), 3);
        // The merged line sums 1 + 2 = 3 but keeps the first line's price of 6, not 5.
        QCOMPARE(grid.LineQuantity(1), 3.0);
        QCOMPARE(grid.LinePrice(1), 6.0);
        QCOMPARE(grid.headerData(1, Qt::Horizontal).toString(), QStringLiteral("line 0"));

        // Both lowering and removing a line of a read-only bill throw UserError.
        for (const int action : {0, 1}) {
            try {
                action == 0 ? grid.DecreaseLine(1, 1) : grid.RemoveLine(1);
                QFAIL("a read-only bill was changed");
            } catch (const UserError& e) {
                QCOMPARE(e.Line(), 169);
                QCOMPARE(e.Text(), QStringLiteral("line 169"));
            }
        }
        QCOMPARE(grid.LineQuantity(1), 3.0);
        // A loaded bill is not saved a second time.
        QCOMPARE(grid.SaveBill(*r.baze, true), -1);

        // Adding to a loaded bill starts a new order with no table and no waiter.
        grid.AddLine(r.cubaLibre, QStringLiteral("Cuba libre"), 4.5, 1);
        QVERIFY(!grid.IsReadOnly());
        // The loaded lines are dropped, and only the Cuba libre line sits between the title and
        // the empty row.
        QCOMPARE(grid.RowCount(), 3);
        QCOMPARE(grid.LineMenuId(1), r.cubaLibre);
        QCOMPARE(grid.BillId(), NO_ID);
        QCOMPARE(grid.TableId(), NO_ID);
        QCOMPARE(grid.EmployeeId(), NO_ID);

        // Loading an id with no bill still leaves a read-only grid, now empty and without a bill
        // id.
        grid.LoadBill(id + 1000, *r.baze);
        QVERIFY(grid.IsReadOnly());
        QCOMPARE(grid.RowCount(), 2);
        QCOMPARE(grid.BillId(), NO_ID);
    }

    void printCounterCountsTheHeldBill() {
        Restaurant r;
        TStringGridTuraModel grid;
        // With no saved bill held, the call returns 0.
        QCOMPARE(grid.IncrementPrintCounter(*r.baze), 0);
        grid.AddLine(r.daiquiri, QStringLiteral("Daiquiri"), 6, 1);
        grid.SetTable(r.table);
        grid.SetEmployee(r.waiter);
        const int id = grid.SaveBill(*r.baze, true);
        // Each call while a bill is held returns 1, and the stored counter goes up by one each
        // time, reaching 2.
        QCOMPARE(grid.IncrementPrintCounter(*r.baze), 1);
        QCOMPARE(grid.IncrementPrintCounter(*r.baze), 1);
        QCOMPARE(CountOf(*r.baze, QStringLiteral("SELECT printCounter FROM bill WHERE bill_id=:id"),
                         {{QStringLiteral(":id"), id}}),
                 2);
        // RecipeLines gives the warehouse id and amount of each recipe line in the order the lines
        // were added.
        const QList<RecipeLine> recipe = TStringGridTuraModel::RecipeLines(r.daiquiri, *r.baze);
        QCOMPARE(recipe, (QList<RecipeLine>{{r.rum, 0.06}, {r.lime, 0.5}}));
    }
};

QTEST_GUILESS_MAIN(TestOrderGrid)
#include "tst_OrderGrid.moc"
