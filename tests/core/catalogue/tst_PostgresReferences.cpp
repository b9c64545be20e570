// corvena-test: postgres
#include <QtTest>

#include "core/bar/TStringGridTuraModel.h"
#include "core/catalogue/ConstraintRefusal.h"
#include "core/catalogue/NamedRecordStore.h"
#include "core/common/UserError.h"
#include "core/db/RecordWriter.h"
#include "core/db/ScratchQuery.h"
#include "core/db/SqlValue.h"
#include "core/db/Tbaze.h"
#include "support/BarFixture.h"
#include "support/TestDatabase.h"

using namespace corvena;

namespace {

// Runs action and returns the Line of the UserError it throws, or -1 when it returns normally; any
// other exception passes through to the test.
template <typename F>
int LineRaised(F action) {
    try {
        action();
    } catch (const UserError& error) {
        return error.Line();
    }
    return -1;
}

// Counts the rows of table through test::CountOf; the name is pasted straight into the SQL, so it
// must be a plain table name.
int Rows(const Tbaze& baze, const QString& table) {
    return test::CountOf(baze, QStringLiteral("SELECT count(*) FROM %1").arg(table));
}

}  // namespace

// The references PostgreSQL keeps: its checks cannot see another station's rows in flight,
// so the database refuses what names a row that is gone. SQLite stations write under one
// lock and check inside it (the store tests), so this file is PostgreSQL's alone.
class TestPostgresReferences : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Fails the whole run on any engine but PostgreSQL, after the database requirement check has
    // passed.
    void initTestCase() {
        CORVENA_REQUIRE_DATABASE();
        if (test::TestDatabase::Engine() != DatabaseEngine::Postgres) {
            QFAIL("this test is registered for PostgreSQL only");
        }
    }

    // PostgreSQL refuses rows that name what is not there, whatever a station checked
    // before; SQLite stations write under one lock and check inside it.
    void databaseRefusesDanglingReferences_data() {
        // Each row names the table to insert into and the one reference column that will point
        // nowhere; every other column keeps a real id.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("recipe line to item") << "menu_data"
                                             << "f_mag_id";
        QTest::newRow("recipe line to menu item") << "menu_data"
                                                  << "f_menu_id";
        QTest::newRow("menu item to category") << "menu"
                                               << "f_group_id";
        QTest::newRow("bill line to menu item") << "bill_data"
                                                << "f_menu_id";
        QTest::newRow("bill to table") << "bill"
                                       << "f_table_id";
    }

    // Builds a real row of each kind, then spoils one reference. For example, "bill to table"
    // inserts into bill with f_table_id 999999 while f_emp_id keeps the real waiter.
    void databaseRefusesDanglingReferences() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const int group = test::AddCategory(*baze, QStringLiteral("Bar"));
        const int mag = test::AddWarehouseItem(*baze, QStringLiteral("Milk"), 1);
        const int menu = test::AddMenuItem(*baze, QStringLiteral("Latte"), 2, group);
        const int table_ = test::AddTable(*baze, QStringLiteral("T1"));
        const int waiter = test::AddEmployee(*baze, QStringLiteral("ana"));
        const int bill = test::AddBill(*baze, table_, waiter, QDateTime::currentDateTime(), {});
        // Column sets per table, built from the ids just added, so the spoiled column is the only
        // thing the database can refuse.
        QHash<QString, ColumnValues> rows{
            {QStringLiteral("menu_data"),
             {{QStringLiteral("f_menu_id"), menu}, {QStringLiteral("f_mag_id"), mag}}},
            {QStringLiteral("menu"),
             {{QStringLiteral("menu_name"), QStringLiteral("Tea")},
              {QStringLiteral("f_group_id"), group}}},
            {QStringLiteral("bill_data"),
             {{QStringLiteral("f_bill_id"), bill}, {QStringLiteral("f_menu_id"), menu}}},
            {QStringLiteral("bill"),
             {{QStringLiteral("f_emp_id"), waiter},
              {QStringLiteral("f_table_id"), table_},
              {QStringLiteral("date_enter"),
               SqlValue::FromDateTime(QDateTime::currentDateTime())}}},
        };
        // A copy, so the spoiled value leaves rows untouched; a column name not in the set would
        // be left as it is, and the insert would go through.
        ColumnValues values = rows.value(table);
        for (auto& value : values) {
            if (value.first == column) {
                value.second = 999999;
            }
        }
        // Key column passed to Insert: menu_id for menu, bill_id for bill, and id for the line
        // tables menu_data and bill_data.
        const QString key = table == QLatin1String("menu")   ? QStringLiteral("menu_id")
                            : table == QLatin1String("bill") ? QStringLiteral("bill_id")
                                                             : QStringLiteral("id");
        // ConstraintRefusal::Run gets the insert and two numbers. The test requires the UserError
        // to carry the second, 254, as its Line, and -1 would mean nothing was thrown.
        const int raised = LineRaised([&] {
            ConstraintRefusal::Run(
                *baze, [&] { RecordWriter(*baze).Insert(table, key, values); }, 188, 254);
        });
        QCOMPARE(raised, 254);
    }

    // An order for a table another station deleted after this one listed it.
    void orderForDeletedTableIsRefused() {
        // Two stations on one database: a creates the rows, b deletes the table, and a then orders
        // against the table id it still holds.
        test::TestDatabase db;
        auto a = db.OpenStation();
        auto b = db.OpenStation();
        const int group = test::AddCategory(*a, QStringLiteral("Bar"));
        const int menu = test::AddMenuItem(*a, QStringLiteral("Latte"), 2, group);
        const int table = test::AddTable(*a, QStringLiteral("T1"));
        const int waiter = test::AddEmployee(*a, QStringLiteral("ana"));
        // Deleted through b, so a has no local sign of the deletion and the refusal must come from
        // the database.
        NamedRecordStore(*b, NamedRecordKind::Tables()).Delete(table);
        TStringGridTuraModel grid;
        grid.AddLine(menu, QStringLiteral("Latte"), 2, 1);
        grid.SetTable(table);
        grid.SetEmployee(waiter);
        // The save must fail with 254 and leave no bill row at all.
        QCOMPARE(LineRaised([&] { grid.SaveBill(*a, false); }), 254);
        QCOMPARE(Rows(*a, QStringLiteral("bill")), 0);
    }
};

QTEST_GUILESS_MAIN(TestPostgresReferences)
#include "tst_PostgresReferences.moc"
