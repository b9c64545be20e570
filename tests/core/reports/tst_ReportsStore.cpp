// corvena-test: database
#include <QAtomicInt>
#include <QThread>
#include <QtTest>
#include <memory>

#include "core/bar/OrderLine.h"
#include "core/bar/OrderStore.h"
#include "core/common/Money.h"
#include "core/db/EChangedException.h"
#include "core/db/RecordSetModel.h"
#include "core/db/RecordWriter.h"
#include "core/db/ScratchQuery.h"
#include "core/db/SqlValue.h"
#include "core/db/Tbaze.h"
#include "core/reports/ReportPeriod.h"
#include "core/reports/ReportsStore.h"
#include "core/reports/SoldItemsFilter.h"
#include "core/reports/TakingsFilter.h"
#include "support/BarFixture.h"
#include "support/TestDatabase.h"

using namespace corvena;

namespace {

// Every fixture timestamp falls in March 2026, so only the day and clock vary; kPeriod then runs
// from At(4, 6, 0) through At(5, 23, 59, 59).
QDateTime At(int day, int h, int m, int s = 0, int ms = 0) {
    return QDateTime(QDate(2026, 3, day), QTime(h, m, s, ms));
}

// The default pickers: yesterday 06:00:00 to today 23:59:59.
const ReportPeriod kPeriod =
    ReportPeriod::FromPickers(QDate(2026, 3, 4), QTime(6, 0), QDate(2026, 3, 5), QTime(23, 59, 59));

// Inserts one employee and returns the id that RecordWriter reports for column "id". The username
// is the lowercased first name, so two people with the same first name would collide;
// sameNameIsOneRow writes its twin with its own username for that reason.
int AddPerson(const Tbaze& baze, const QString& first, const QString& last) {
    return RecordWriter(baze).Insert(QStringLiteral("employees"), QStringLiteral("id"),
                                     {{QStringLiteral("first_name"), first},
                                      {QStringLiteral("last_name"), last},
                                      {QStringLiteral("username"), first.toLower()},
                                      {QStringLiteral("random"), 1}});
}

// Goes through Money rather than printing the double, so a summed column compares by Money's
// two-decimal text, for example "7.12" for Ana's 5.10 + 2.02.
QString Amount(const QVariant& v) {
    return Money::FromDouble(v.toDouble()).Format(QStringLiteral("0.00"));
}

// Keeps only the calendar date, so a grouped day column compares as "2026-03-04" whatever time
// part the database returns.
QString Day(const QVariant& v) {
    return SqlValue::ToDateTime(v).date().toString(Qt::ISODate);
}

// One text per row: the named columns joined by "|"; money columns to the cent.
QStringList Rows(const RecordSetModel& model, const QStringList& columns,
                 const QStringList& money = {}, const QStringList& days = {}) {
    // Rows follow the model's own order, while cells follow the order of `columns`. A column is
    // looked up by name, so the model's internal column order does not matter.
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (const QString& c : columns) {
            // RecordSetModel::Value reads by column name. Casing in `columns` is passed through as
            // written, for example "bDateEnter" and "pName".
            const QVariant v = model.Value(r, c);
            if (money.contains(c)) {
                // The money and days lists take precedence over the timestamp rule below. Listing
                // "bDateEnter" in days therefore prints only its date.
                cells << Amount(v);
            } else if (days.contains(c)) {
                cells << Day(v);
            } else if (c.compare(QStringLiteral("bDateEnter"), Qt::CaseInsensitive) == 0 ||
                       c.compare(QStringLiteral("Date_enter"), Qt::CaseInsensitive) == 0) {
                // Any other bDateEnter or Date_enter column, matched without regard to case,
                // prints down to the millisecond. This lets the "with time" rows tell 23:59:59.400
                // apart from the period's end.
                cells << SqlValue::ToDateTime(v).toString(
                    QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
            } else {
                cells << v.toString();
            }
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Holds the two employee ids and the bill ids in insertion order. takings() reads bills.at(3),
// which is Marko's bill at 23:59:59.400.
struct Takings {
    int ana = 0;
    int marko = 0;
    QList<int> bills;
};

// Ana: 05:59 (before the period), 06:00 unpaid, 12:00 paid; Marko: the last second of
// the period unpaid, the first moment after it.
Takings AddTakings(const Tbaze& baze) {
    // Each call opens its own empty database, so the ids returned here are the only employees,
    // tables and bills the takings tests see.
    Takings t;
    t.ana = AddPerson(baze, QStringLiteral("Ana"), QStringLiteral("Horvat"));
    t.marko = AddPerson(baze, QStringLiteral("Marko"), QStringLiteral("Ilic"));
    const int table = test::AddTable(baze, QStringLiteral("T1"));
    const int group = test::AddCategory(baze, QStringLiteral("Drinks"));
    const int tea = test::AddMenuItem(baze, QStringLiteral("Tea"), 1, group);
    // Each bill carries one Tea at the given price; `paid` is the flag that TakingsFilter::Paid
    // filters on.
    auto bill = [&](int emp, const QDateTime& when, double price, int paid) {
        t.bills << test::AddBill(baze, table, emp, when, {{tea, {1.0, price}}}, paid);
    };
    // One minute before the period starts, so its 10.00 must never show, not even among the paid
    // bills.
    bill(t.ana, At(4, 5, 59), 10.00, 1);
    bill(t.ana, At(4, 6, 0), 5.10, 0);
    bill(t.ana, At(4, 12, 0), 2.02, 1);
    // The last in-period moment, with 400 ms past 23:59:59. It counts, which shows the end of the
    // period is inclusive down to the millisecond.
    bill(t.marko, At(5, 23, 59, 59, 400), 3.00, 0);
    // Midnight of day 6 falls just after the period, so Marko's 7.00 is excluded and his total
    // stays 3.00.
    bill(t.marko, At(6, 0, 0), 7.00, 0);
    return t;
}

struct Sales {
    int ana = 0;
    int marko = 0;
    int food = 0;
};

// In the period Ana sells 2 Tea at 2.00 and a Cake, Marko 2 Tea at the older 1.80 and
// 3 Beer; Ana's 10 Beer lie before it.
Sales AddSales(const Tbaze& baze) {
    // The menu prices here differ from some bill prices. That lets the sold-items columns show
    // whether a value comes from the bill line or from the menu.
    Sales s;
    s.ana = AddPerson(baze, QStringLiteral("Ana"), QStringLiteral("Horvat"));
    s.marko = AddPerson(baze, QStringLiteral("Marko"), QStringLiteral("Ilic"));
    const int table = test::AddTable(baze, QStringLiteral("T1"));
    const int drinks = test::AddCategory(baze, QStringLiteral("Drinks"));
    s.food = test::AddCategory(baze, QStringLiteral("Food"));
    const int tea = test::AddMenuItem(baze, QStringLiteral("Tea"), 2.00, drinks);
    const int beer = test::AddMenuItem(baze, QStringLiteral("Beer"), 4.00, drinks);
    const int cake = test::AddMenuItem(baze, QStringLiteral("Cake"), 3.50, s.food);
    test::AddBill(baze, table, s.ana, At(4, 10, 0), {{tea, {2.0, 2.00}}, {cake, {1.0, 3.50}}});
    // Marko's Tea is billed at 1.80, so Tea totals 2 x 2.00 + 2 x 1.80 = 7.60 over quantity 4. Its
    // menuItemPrice column still reads the menu's 2.00.
    test::AddBill(baze, table, s.marko, At(5, 9, 0), {{tea, {2.0, 1.80}}, {beer, {3.0, 4.00}}});
    // Day 3 lies before the period, so Beer shows quantity 3 and 12.00 rather than 13.
    test::AddBill(baze, table, s.ana, At(3, 10, 0), {{beer, {10.0, 4.00}}});
    return s;
}

// Column names exactly as the sold-items query returns them. kSoldMoney marks the two that Rows
// prints as money.
const QStringList kSoldColumns = {QStringLiteral("stavka"), QStringLiteral("kolicina"),
                                  QStringLiteral("group_name"), QStringLiteral("soldAmount"),
                                  QStringLiteral("menuItemPrice")};
const QStringList kSoldMoney = {QStringLiteral("soldAmount"), QStringLiteral("menuItemPrice")};

}  // namespace

class TestReportsStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every test in this class, and each of those tests opens its own database.
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }

    void takings_data() {
        // The row encodes the waiter as a small code because employee ids exist only after
        // AddTakings runs; takings() maps the code to an id.
        QTest::addColumn<int>("who");  // 0 every waiter, 1 Ana, 2 Marko
        QTest::addColumn<int>("paid");
        QTest::addColumn<bool>("withTime");
        QTest::addColumn<bool>("perBill");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("total");
        // The enum travels as int through the test data and is cast back in takings().
        const int all = static_cast<int>(TakingsFilter::Paid::All);
        const int unpaid = static_cast<int>(TakingsFilter::Paid::Unpaid);
        const int paid = static_cast<int>(TakingsFilter::Paid::Paid);
        // With all bills and no time, each waiter has one row per day: Ana 5.10 + 2.02 = 7.12 and
        // Marko 3.00. The later day comes first. labela is the name plus the day and month without
        // leading zeros.
        QTest::newRow("by day") << 0 << all << false << false
                                << QStringList{"Marko Ilic|2026-03-05|3.00|Marko Ilic 5.3",
                                               "Ana Horvat|2026-03-04|7.12|Ana Horvat 4.3"}
                                << "10.12";
        // Only unpaid bills: Ana's 06:00 bill of 5.10 and Marko's 3.00. The 06:00 bill also shows
        // that the start of the period is inclusive.
        QTest::newRow("unpaid") << 0 << unpaid << false << false
                                << QStringList{"Marko Ilic|2026-03-05|3.00|Marko Ilic 5.3",
                                               "Ana Horvat|2026-03-04|5.10|Ana Horvat 4.3"}
                                << "8.10";
        // Ana's 05:59 bill is paid but lies before the period, so only the 12:00 bill of 2.02
        // remains.
        QTest::newRow("paid") << 0 << paid << false << false
                              << QStringList{"Ana Horvat|2026-03-04|2.02|Ana Horvat 4.3"} << "2.02";
        QTest::newRow("one waiter")
            << 1 << all << false << false
            << QStringList{"Ana Horvat|2026-03-04|7.12|Ana Horvat 4.3"} << "7.12";
        // With time, each bill moment is its own row, newest first. The total still equals the
        // by-day total of 10.12.
        QTest::newRow("with time")
            << 0 << all << true << false
            << QStringList{"Marko Ilic|2026-03-05 23:59:59.400|3.00|Marko Ilic 5.3",
                           "Ana Horvat|2026-03-04 12:00:00.000|2.02|Ana Horvat 4.3",
                           "Ana Horvat|2026-03-04 06:00:00.000|5.10|Ana Horvat 4.3"}
            << "10.12";
        // perBill adds a bill_id column. With Marko chosen, only his in-period bill remains.
        QTest::newRow("by bill")
            << 2 << all << true << true
            << QStringList{"Marko Ilic|2026-03-05 23:59:59.400|3.00|Marko Ilic 5.3"} << "3.00";
    }
    void takings() {
        QFETCH(int, who);
        QFETCH(int, paid);
        QFETCH(bool, withTime);
        QFETCH(bool, perBill);
        QFETCH(QStringList, rows);
        QFETCH(QString, total);
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const Takings t = AddTakings(*baze);
        TakingsFilter filter;
        // Code 0 leaves employeeId at NO_ID, meaning no waiter filter.
        filter.employeeId = who == 1 ? t.ana : who == 2 ? t.marko : NO_ID;
        filter.paid = static_cast<TakingsFilter::Paid>(paid);
        filter.withTime = withTime;
        filter.perBill = perBill;
        RecordSetModel model;
        ReportsStore(*baze).LoadTakings(model, filter, kPeriod);
        const QStringList columns = {QStringLiteral("pname"), QStringLiteral("bDateEnter"),
                                     QStringLiteral("suma"), QStringLiteral("labela")};
        // When withTime is set, bDateEnter is left out of the days list, so Rows prints it with
        // milliseconds.
        const QStringList dayColumn = withTime ? QStringList{} : QStringList{"bDateEnter"};
        QCOMPARE(Rows(model, columns, {QStringLiteral("suma")}, dayColumn), rows);
        QCOMPARE(
            ReportsStore::SumMoney(model, QStringLiteral("suma")).Format(QStringLiteral("0.00")),
            total);
        // The bill_id column exists only for a per-bill load; otherwise ColumnOf returns a
        // negative index.
        QCOMPARE(model.ColumnOf(QStringLiteral("bill_id")) >= 0, perBill);
        if (perBill) {
            // The only "by bill" row is Marko's bill inside the period, which is index 3 of
            // t.bills.
            QCOMPARE(model.Value(0, QStringLiteral("bill_id")).toInt(), t.bills.at(3));
        }
    }

    // Bill times run from 08:00:00 to 08:16:39 on day 4, all inside kPeriod, so all 1000 rows
    // load.
    void moneyTotalIsExact() {
        // A thousand rows of 0.10 sum to 100.00, not to a double's 99.9999999.
        RecordSetModel model;
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const int emp = AddPerson(*baze, QStringLiteral("A"), QStringLiteral("B"));
        const int table = test::AddTable(*baze, QStringLiteral("T"));
        const int menu = test::AddMenuItem(*baze, QStringLiteral("M"), 0.1,
                                           test::AddCategory(*baze, QStringLiteral("G")));
        // All thousand inserts share one transaction, so they are committed together at Commit.
        baze->Begin();
        for (int i = 0; i < 1000; ++i) {
            test::AddBill(*baze, table, emp, At(4, 8, 0).addSecs(i), {{menu, {1.0, 0.1}}});
        }
        baze->Commit();
        TakingsFilter filter;
        // perBill stops identical bills from merging into a single row, so SumMoney really adds up
        // 1000 values. FromCents(10000) is 100.00.
        filter.perBill = true;
        ReportsStore(*baze).LoadTakings(model, filter, kPeriod);
        QCOMPARE(model.rowCount(), 1000);
        QCOMPARE(ReportsStore::SumMoney(model, QStringLiteral("suma")), Money::FromCents(10000));
    }

    void soldItems_data() {
        QTest::addColumn<bool>("waiterChecked");
        // Code 2 picks Marko; as with takings, real ids exist only after AddSales runs.
        QTest::addColumn<int>("who");  // 0 none, 2 Marko
        QTest::addColumn<bool>("food");
        QTest::addColumn<int>("sort");
        QTest::addColumn<QStringList>("rows");
        const QString beer = QStringLiteral("Beer|3|Drinks|12.00|4.00");
        const QString tea = QStringLiteral("Tea|4|Drinks|7.60|2.00");
        const QString cake = QStringLiteral("Cake|1|Food|3.50|3.50");
        // By category: Drinks comes before Food. Within Drinks, Beer comes before Tea.
        QTest::newRow("by category") << false << 0 << false << 0 << QStringList{beer, tea, cake};
        QTest::newRow("by name") << false << 0 << false << 1 << QStringList{beer, cake, tea};
        // By quantity, highest first: Tea 4, Beer 3, Cake 1.
        QTest::newRow("by quantity") << false << 0 << false << 2 << QStringList{tea, beer, cake};
        // By amount, highest first: 12.00, 7.60, 3.50.
        QTest::newRow("by amount") << false << 0 << false << 3 << QStringList{beer, tea, cake};
        QTest::newRow("category chosen") << false << 0 << true << 0 << QStringList{cake};
        // With waiterChecked set, Tea splits by seller into Ana's 4.00 and Marko's 3.60, and a
        // pName column is added. Ana's rows come first.
        QTest::newRow("per waiter by waiter")
            << true << 0 << false << 4
            << QStringList{"Tea|2|Drinks|4.00|2.00|Ana Horvat", "Cake|1|Food|3.50|3.50|Ana Horvat",
                           "Beer|3|Drinks|12.00|4.00|Marko Ilic",
                           "Tea|2|Drinks|3.60|2.00|Marko Ilic"};
        // Choosing a waiter without waiterChecked still yields the pName column, because soldItems
        // adds it only when PerWaiter() is true.
        QTest::newRow("waiter chosen") << false << 2 << false << 1
                                       << QStringList{"Beer|3|Drinks|12.00|4.00|Marko Ilic",
                                                      "Tea|2|Drinks|3.60|2.00|Marko Ilic"};
    }
    void soldItems() {
        QFETCH(bool, waiterChecked);
        QFETCH(int, who);
        QFETCH(bool, food);
        QFETCH(int, sort);
        QFETCH(QStringList, rows);
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const Sales s = AddSales(*baze);
        SoldItemsFilter filter;
        filter.waiterChecked = waiterChecked;
        filter.employeeId = who == 2 ? s.marko : NO_ID;
        filter.categoryId = food ? s.food : NO_ID;
        filter.sort = sort;
        RecordSetModel model;
        ReportsStore(*baze).LoadSoldItems(model, filter, kPeriod);
        QStringList columns = kSoldColumns;
        // PerWaiter() decides the expected shape. When it is false, the model must carry no pName
        // column at all, not just an empty one.
        if (filter.PerWaiter()) {
            columns << QStringLiteral("pName");
        } else {
            QCOMPARE(model.ColumnOf(QStringLiteral("pName")), -1);
        }
        QCOMPARE(Rows(model, columns, kSoldMoney), rows);
    }

    void soldItemsUnsortedAndWaiterSortWithoutWaiters() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        AddSales(*baze);
        // Neither sort code sets waiterChecked, so both must give the plain three rows of one line
        // per item.
        for (const int sort : {int(SoldItemsFilter::kUnsorted), int(SoldItemsFilter::kByWaiter)}) {
            SoldItemsFilter filter;
            filter.sort = sort;
            RecordSetModel model;
            ReportsStore(*baze).LoadSoldItems(model, filter, kPeriod);
            QStringList rows = Rows(model, kSoldColumns, kSoldMoney);
            // Sorted here because this test does not fix the row order for these sort codes.
            rows.sort();
            QCOMPARE(rows, (QStringList{"Beer|3|Drinks|12.00|4.00", "Cake|1|Food|3.50|3.50",
                                        "Tea|4|Drinks|7.60|2.00"}));
            // 12.00 + 3.50 + 7.60 gives 2310 cents, and it is the same for both sort codes.
            QCOMPARE(ReportsStore::SumMoney(model, QStringLiteral("soldAmount")),
                     Money::FromCents(2310));
        }
    }

    void sameNameIsOneRow() {
        // A second "Ana Horvat" sells a Cake on Ana's day: the lists group by name, so
        // her figures join Ana's row in the takings and the sold items per waiter.
        test::TestDatabase db;
        auto baze = db.OpenStation();
        AddSales(*baze);
        // A separate employee id with the same first and last names, and a distinct username.
        const int twin =
            RecordWriter(*baze).Insert(QStringLiteral("employees"), QStringLiteral("id"),
                                       {{QStringLiteral("first_name"), QStringLiteral("Ana")},
                                        {QStringLiteral("last_name"), QStringLiteral("Horvat")},
                                        {QStringLiteral("username"), QStringLiteral("ana2")},
                                        {QStringLiteral("random"), 1}});
        // AddSales does not return the Cake's id, so it is looked up by name.
        const int cake =
            ScratchQuery(*baze, QStringLiteral("SELECT menu_id FROM menu WHERE menu_name = 'Cake'"))
                .Scalar()
                .toInt();
        // The Cake at 11:00 on day 4 falls on Ana's day. Her takings become 4.00 + 3.50 + 3.50 =
        // 11.00, while Marko's stay at 3.60 + 12.00 = 15.60.
        test::AddBill(*baze, test::AddTable(*baze, QStringLiteral("T2")), twin, At(4, 11, 0),
                      {{cake, {1.0, 3.50}}});
        RecordSetModel model;
        ReportsStore store(*baze);
        store.LoadTakings(model, TakingsFilter{}, kPeriod);
        QCOMPARE(Rows(model,
                      {QStringLiteral("pname"), QStringLiteral("bDateEnter"),
                       QStringLiteral("suma"), QStringLiteral("labela")},
                      {QStringLiteral("suma")}, {QStringLiteral("bDateEnter")}),
                 (QStringList{"Marko Ilic|2026-03-05|15.60|Marko Ilic 5.3",
                              "Ana Horvat|2026-03-04|11.00|Ana Horvat 4.3"}));
        SoldItemsFilter filter;
        filter.waiterChecked = true;
        filter.sort = SoldItemsFilter::kByWaiter;
        // The same model is loaded again. The comparison expects exactly the four sold-item rows,
        // so none of the takings rows may remain.
        store.LoadSoldItems(model, filter, kPeriod);
        QCOMPARE(Rows(model, kSoldColumns + QStringList{QStringLiteral("pName")}, kSoldMoney),
                 (QStringList{
                     "Tea|2|Drinks|4.00|2.00|Ana Horvat", "Cake|2|Food|7.00|3.50|Ana Horvat",
                     "Beer|3|Drinks|12.00|4.00|Marko Ilic", "Tea|2|Drinks|3.60|2.00|Marko Ilic"}));
    }

    void chartLabel_data() {
        QTest::addColumn<QVariant>("day");
        QTest::addColumn<QString>("label");
        // A label is the name plus day.month without leading zeros; the stored text's year and
        // time are dropped.
        QTest::newRow("stored stamp text")
            << QVariant(QStringLiteral("2026-12-05T19:22:33.123")) << "Ana Horvat 5.12";
        QTest::newRow("stamp text with a blank")
            << QVariant(QStringLiteral("2026-03-04 06:00:00")) << "Ana Horvat 4.3";
        QTest::newRow("date text") << QVariant(QStringLiteral("2026-01-31")) << "Ana Horvat 31.1";
        QTest::newRow("date") << QVariant(QDate(2026, 10, 1)) << "Ana Horvat 1.10";
        // A date-time late on day 5 stays on day 5, with no shift to the next day.
        QTest::newRow("date-time") << QVariant(At(5, 23, 59, 59, 400)) << "Ana Horvat 5.3";
        // Month 13 cannot be parsed, so the label is empty rather than the bare name. A null value
        // gives an empty label too.
        QTest::newRow("not a date") << QVariant(QStringLiteral("2026-13-01")) << "";
        QTest::newRow("null") << QVariant() << "";
    }
    void chartLabel() {
        QFETCH(QVariant, day);
        QFETCH(QString, label);
        QCOMPARE(ReportsStore::ChartLabel(QStringLiteral("Ana Horvat"), day), label);
    }

    void printedBills_data() {
        QTest::addColumn<int>("minPrints");
        QTest::addColumn<QList<int>>("rows");  // indexes of the bills below
        // Indexes point into `bills` below. The expected order is the order in which
        // LoadPrintedBills returns the rows.
        QTest::newRow("every bill") << 0 << QList<int>{1, 3, 0};
        // Bill 2 has a counter of 3, but its printedDate falls after the period. So the period is
        // checked against the print time, not the save time.
        QTest::newRow("twice or more") << 2 << QList<int>{1};
        // Bill 3 was saved before the period and printed inside it, in the last second. It counts,
        // so the print time decides here as well.
        QTest::newRow("once or more") << 1 << QList<int>{1, 3};
    }
    void printedBills() {
        QFETCH(int, minPrints);
        QFETCH(QList<int>, rows);
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const int emp = AddPerson(*baze, QStringLiteral("Ana"), QStringLiteral("Horvat"));
        const int table = test::AddTable(*baze, QStringLiteral("T"));
        const int menu = test::AddMenuItem(*baze, QStringLiteral("M"), 1,
                                           test::AddCategory(*baze, QStringLiteral("G")));
        // (saved, printed, counter): never printed; printed twice; saved in the period
        // but last printed after it; printed once in the period's last second.
        const QList<std::tuple<QDateTime, QDateTime, int>> bills = {
            {At(4, 7, 0), At(4, 7, 0), 0},
            {At(4, 8, 0), At(5, 10, 0), 2},
            {At(4, 9, 0), At(6, 10, 0), 3},
            {At(3, 9, 0), At(5, 23, 59, 59, 400), 1}};
        QList<int> ids;
        for (const auto& [saved, printed, counter] : bills) {
            // AddBill writes no print data, so the UPDATE sets the counter and print time
            // directly.
            const int id = test::AddBill(*baze, table, emp, saved, {{menu, {1.0, 1.0}}});
            ScratchQuery(*baze,
                         QStringLiteral("UPDATE bill SET printCounter = :c, printedDate = :d "
                                        "WHERE bill_id = :id"),
                         {{QStringLiteral(":c"), counter},
                          {QStringLiteral(":d"), SqlValue::FromDateTime(printed)},
                          {QStringLiteral(":id"), id}})
                .Exec();
            ids << id;
        }
        RecordSetModel model;
        ReportsStore(*baze).LoadPrintedBills(model, kPeriod, minPrints);
        QList<int> shown;
        for (int r = 0; r < model.rowCount(); ++r) {
            // The model's "bill_Id" is mapped back to the bill's index in the fixture. An unknown
            // id would give -1 and fail the final comparison.
            shown << ids.indexOf(model.Value(r, QStringLiteral("bill_Id")).toInt());
            QCOMPARE(model.Value(r, QStringLiteral("pname")).toString(),
                     QStringLiteral("Ana Horvat"));
            QCOMPARE(model.Value(r, QStringLiteral("printCounter")).toInt(),
                     std::get<2>(bills.at(shown.last())));
            // Date_enter holds the save time, not the print time.
            QCOMPARE(SqlValue::ToDateTime(model.Value(r, QStringLiteral("Date_enter"))),
                     std::get<0>(bills.at(shown.last())));
        }
        QCOMPARE(shown, rows);
    }

    void deleteReturnsStockThroughTheRecipes() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const int emp = AddPerson(*baze, QStringLiteral("Ana"), QStringLiteral("Horvat"));
        const int table = test::AddTable(*baze, QStringLiteral("T"));
        const int group = test::AddCategory(*baze, QStringLiteral("G"));
        const int leaf = test::AddWarehouseItem(*baze, QStringLiteral("Leaf"), 10);
        const int sugar = test::AddWarehouseItem(*baze, QStringLiteral("Sugar"), 5);
        const int tea = test::AddMenuItem(*baze, QStringLiteral("Tea"), 2, group);
        const int sweet = test::AddMenuItem(*baze, QStringLiteral("Sweet tea"), 3, group);
        test::AddRecipe(*baze, tea, leaf, 0.5);
        test::AddRecipe(*baze, sweet, leaf, 0.5);
        test::AddRecipe(*baze, sweet, sugar, 0.25);
        const int bill =
            test::AddBill(*baze, table, emp, At(4, 9, 0), {{tea, {2.0, 2.0}}, {sweet, {4.0, 3.0}}});
        // This bill also uses Tea and leaf. It checks that deleting one bill touches neither
        // another bill's lines nor its stock.
        const int other = test::AddBill(*baze, table, emp, At(4, 9, 5), {{tea, {1.0, 2.0}}});
        ReportsStore store(*baze);
        store.DeleteBill(bill);
        // 2 x 0.5 + 4 x 0.5 of leaf, 4 x 0.25 of sugar.
        QCOMPARE(test::StockOf(*baze, leaf), 13.0);
        QCOMPARE(test::StockOf(*baze, sugar), 6.0);
        // Only `other` is left after the delete.
        QCOMPARE(test::CountOf(*baze, QStringLiteral("SELECT count(*) FROM bill")), 1);
        QCOMPARE(test::CountOf(*baze,
                               QStringLiteral("SELECT count(*) FROM bill_data WHERE "
                                              "f_bill_id = :b"),
                               {{QStringLiteral(":b"), bill}}),
                 0);
        RecordSetModel model;
        SoldItemsFilter filter;
        store.LoadSoldItems(model, filter, kPeriod);
        // Only the other bill's single Tea is still sold in the period.
        QCOMPARE(Rows(model, kSoldColumns, kSoldMoney), QStringList{"Tea|1|G|2.00|2.00"});
        // Gone already: line 254 and no second return.
        try {
            store.DeleteBill(bill);
            QFAIL("a deleted bill was deleted again");
        } catch (const EChangedException& e) {
            // kDeletedLine marks the "already deleted" case. Concurrent deleters use it to tell an
            // expected loss from a real failure.
            QCOMPARE(e.Line(), EChangedException::kDeletedLine);
        }
        // Leaf stays at 13, so the failed second delete returned nothing.
        QCOMPARE(test::StockOf(*baze, leaf), 13.0);
        QCOMPARE(test::CountOf(*baze,
                               QStringLiteral("SELECT count(*) FROM bill_data WHERE "
                                              "f_bill_id = :b"),
                               {{QStringLiteral(":b"), other}}),
                 1);
    }

    void secondDeleterWaitsThenSeesTheBillGone() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const int emp = AddPerson(*baze, QStringLiteral("Ana"), QStringLiteral("Horvat"));
        const int table = test::AddTable(*baze, QStringLiteral("T"));
        const int leaf = test::AddWarehouseItem(*baze, QStringLiteral("Leaf"), 10);
        const int tea = test::AddMenuItem(*baze, QStringLiteral("Tea"), 2,
                                          test::AddCategory(*baze, QStringLiteral("G")));
        test::AddRecipe(*baze, tea, leaf, 0.5);
        const int bill = test::AddBill(*baze, table, emp, At(4, 9, 0), {{tea, {2.0, 2.0}}});
        // The first station holds its deletion open while the second one starts.
        baze->Begin();
        ReportsStore(*baze).DeleteBill(bill);
        int secondLine = 0;
        QString secondFailure;
        // The thread opens its own station on the same test database. Each exception kind is
        // recorded apart, so a wrong error cannot pass as the expected one.
        QThread* second = QThread::create([&] {
            test::NumberedLines lines;
            std::unique_ptr<Tbaze> station = db.OpenStation(lines);
            try {
                ReportsStore(*station).DeleteBill(bill);
            } catch (const EChangedException& e) {
                secondLine = e.Line();
            } catch (const std::exception& e) {
                secondFailure = QString::fromUtf8(e.what());
            }
        });
        second->start();
        // The second deleter must still be blocked after 300 ms. If it finished earlier, it did
        // not wait for the first station's open deletion.
        QVERIFY(!second->wait(QDeadlineTimer(300)));
        // Committing lets the blocked deleter go on. It must then find the bill gone rather than
        // return its stock again.
        baze->Commit();
        QVERIFY(second->wait(QDeadlineTimer(60000)));
        delete second;
        QCOMPARE(secondFailure, QString());
        QCOMPARE(secondLine, EChangedException::kDeletedLine);
        // 10 + 2 x 0.5 gives 11, so the leaf was returned exactly once.
        QCOMPARE(test::StockOf(*baze, leaf), 11.0);
    }

    void twoDeletersAndASeller() {
        constexpr int kRounds = 25;
        constexpr int kSales = 60;
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const int emp = AddPerson(*baze, QStringLiteral("Ana"), QStringLiteral("Horvat"));
        const int table = test::AddTable(*baze, QStringLiteral("T"));
        const int group = test::AddCategory(*baze, QStringLiteral("G"));
        const int leaf = test::AddWarehouseItem(*baze, QStringLiteral("Leaf"), 1000);
        const int sugar = test::AddWarehouseItem(*baze, QStringLiteral("Sugar"), 1000);
        const int tea = test::AddMenuItem(*baze, QStringLiteral("Tea"), 2, group);
        test::AddRecipe(*baze, tea, sugar, 0.25);
        test::AddRecipe(*baze, tea, leaf, 0.5);
        QList<int> bills;
        for (int i = 0; i < kRounds; ++i) {
            // These bills are written straight into the tables. Their stock was never taken, so
            // deleting each one adds its recipe amounts on top of the starting stock.
            bills << test::AddBill(*baze, table, emp, At(4, 9, 0), {{tea, {2.0, 2.0}}});
        }
        // Both deleter threads increment these counters, so they are atomic; the failures list is
        // guarded by the mutex instead.
        QAtomicInt deleted;
        QAtomicInt gone;
        QStringList failures;
        QMutex failuresLock;
        auto fail = [&](const QString& text) {
            QMutexLocker lock(&failuresLock);
            failures << text;
        };
        // Each deleter opens its own station and walks every bill. For each bill one thread should
        // delete it and the other should hit kDeletedLine.
        auto deleter = [&] {
            test::NumberedLines lines;
            std::unique_ptr<Tbaze> station = db.OpenStation(lines);
            ReportsStore store(*station);
            for (const int bill : bills) {
                try {
                    store.DeleteBill(bill);
                    deleted.fetchAndAddRelaxed(1);
                } catch (const EChangedException& e) {
                    if (e.Line() == EChangedException::kDeletedLine) {
                        gone.fetchAndAddRelaxed(1);
                    } else {
                        // An EChangedException with any other line is counted as a failure, not as
                        // the bill being gone.
                        fail(e.Text());
                    }
                } catch (const std::exception& e) {
                    fail(QString::fromUtf8(e.what()));
                }
            }
        };
        QThread* a = QThread::create(deleter);
        QThread* b = QThread::create(deleter);
        QThread* seller = QThread::create([&] {
            test::NumberedLines lines;
            std::unique_ptr<Tbaze> station = db.OpenStation(lines);
            OrderStore orders(*station);
            for (int i = 0; i < kSales; ++i) {
                try {
                    // The seller saves new one-Tea bills through OrderStore while the deletes run.
                    // This gives a third station stock changes that race the deleters' stock
                    // returns.
                    orders.SaveBill(emp, table, 0, Money::FromCents(200),
                                    {OrderLine{tea, QStringLiteral("Tea"), 1.0, 2.0}}, false);
                } catch (const std::exception& e) {
                    fail(QString::fromUtf8(e.what()));
                }
            }
        });
        for (QThread* t : {a, b, seller}) {
            t->start();
        }
        for (QThread* t : {a, b, seller}) {
            // The ten-minute limit only covers slow databases. A thread that does not finish fails
            // the test.
            QVERIFY(t->wait(QDeadlineTimer(10 * 60 * 1000)));
            delete t;
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        // Two threads over 25 bills give 50 attempts, which must split exactly into 25 deletions
        // and 25 "gone" results.
        QCOMPARE(deleted.loadRelaxed(), kRounds);
        QCOMPARE(gone.loadRelaxed(), kRounds);
        // Start 1000, each sale takes 0.5 leaf and 0.25 sugar; each deleted bill of 2
        // teas returns 1 leaf and 0.5 sugar once (the deleted bills' stock was never
        // taken here, they were written straight into the tables).
        QCOMPARE(test::StockOf(*baze, leaf), 1000 - kSales * 0.5 + kRounds * 1.0);
        QCOMPARE(test::StockOf(*baze, sugar), 1000 - kSales * 0.25 + kRounds * 0.5);
    }
};

// Creates a QCoreApplication without a GUI and runs every private slot above in order.
QTEST_GUILESS_MAIN(TestReportsStore)
#include "tst_ReportsStore.moc"
