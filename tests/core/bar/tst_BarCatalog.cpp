// corvena-test: database
#include <QtTest>

#include "core/bar/BarCatalogStore.h"
#include "support/BarFixture.h"
#include "support/TestDatabase.h"

using namespace corvena;

// Each slot opens its own station through a local TestDatabase, fills it with the fixture helpers
// and then reads it back through one BarCatalogStore.
class TestBarCatalog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every other slot, so the database requirement is settled before any station
    // is opened.
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }

    // Names mix letter case, and the tables are added in reverse name order, so the expected lists
    // tell a case-blind name sort apart from a plain one and from creation order.
    void buttonListsInScreenOrder() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const int wine = test::AddCategory(*baze, QStringLiteral("wine"));
        const int beer = test::AddCategory(*baze, QStringLiteral("Beer"));
        const int zinfandel = test::AddMenuItem(*baze, QStringLiteral("Zinfandel"), 7, wine);
        const int merlot =
            test::AddMenuItem(*baze, QStringLiteral("merlot"), 6.5, wine, QStringLiteral("M1"));
        test::AddMenuItem(*baze, QStringLiteral("Lager"), 3, beer);
        const int t9 = test::AddTable(*baze, QStringLiteral("Terrace 9"));
        const int t1 = test::AddTable(*baze, QStringLiteral("A1"));

        BarCatalogStore store(*baze);
        const QList<CategoryEntry> categories = store.Categories();
        QCOMPARE(categories.size(), 2);
        QCOMPARE(categories.at(0).id, beer);
        QCOMPARE(categories.at(1).name, QStringLiteral("wine"));
        QCOMPARE(categories.at(1).rowStamp, 502);

        // A case-sensitive sort would put Zinfandel first because capital Z sorts before lowercase
        // m, so merlot coming first shows the comparison ignores case.
        const QList<MenuItemEntry> wines = store.MenuItemsOfCategory(wine);
        QCOMPARE(wines.size(), 2);
        QCOMPARE(wines.at(0).id, merlot);  // by name, letter case aside
        QCOMPARE(wines.at(0).price, 6.5);
        QCOMPARE(wines.at(0).barCode, QStringLiteral("M1"));
        QCOMPARE(wines.at(0).pictureName, QStringLiteral("merlot.bmp"));
        QCOMPARE(wines.at(0).groupId, wine);
        QCOMPARE(wines.at(1).id, zinfandel);

        const QList<TableEntry> tables = store.Tables();
        // Tables are not sorted by name, or A1 would come before Terrace 9.
        QCOMPARE(tables.size(), 2);
        QCOMPARE(tables.at(0).id, t9);  // as created
        QCOMPARE(tables.at(1).id, t1);

        QVERIFY(store.CategoryExists(beer));
        // An id above the sum of both real ids plus ten cannot be either of them while ids are
        // positive.
        QVERIFY(!store.CategoryExists(beer + wine + 10));
        QCOMPARE(store.TableName(t9), QStringLiteral("Terrace 9"));
        // An unknown table id yields its own number as text instead of an empty name.
        QCOMPARE(store.TableName(777), QStringLiteral("777"));
    }

    // Each row gives a code and the name each of the three lookups should find; an empty name
    // means that lookup finds nothing.
    void barCodes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("warehouseItem");
        QTest::newRow("menu item") << "8600001"
                                   << "Cola"
                                   << ""
                                   << "";
        // The item is stored as ABC-12, so this row expects the menu lookup to ignore letter case.
        QTest::newRow("other letter case") << "abc-12"
                                           << "Tonic"
                                           << ""
                                           << "";
        QTest::newRow("table") << "T-07"
                               << ""
                               << "Garden 7"
                               << "";
        QTest::newRow("warehouse item") << "W-55"
                                        << ""
                                        << ""
                                        << "Lemons";
        QTest::newRow("unknown") << "999"
                                 << ""
                                 << ""
                                 << "";
        // Water, the table Bar and Ice are added with no code, so an empty code must not be taken
        // as matching them.
        QTest::newRow("blank matches no item without a code") << ""
                                                              << ""
                                                              << ""
                                                              << "";
    }
    // Every code is sent to all three lookups, so each row also checks that the two other kinds of
    // record do not claim it.
    void barCodes() {
        QFETCH(QString, code);
        QFETCH(QString, menuItem);
        QFETCH(QString, table);
        QFETCH(QString, warehouseItem);
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const int group = test::AddCategory(*baze, QStringLiteral("Soft"));
        test::AddMenuItem(*baze, QStringLiteral("Water"), 1, group);
        test::AddMenuItem(*baze, QStringLiteral("Cola"), 2.5, group, QStringLiteral("8600001"));
        test::AddMenuItem(*baze, QStringLiteral("Tonic"), 2, group, QStringLiteral("ABC-12"));
        test::AddTable(*baze, QStringLiteral("Bar"));
        test::AddTable(*baze, QStringLiteral("Garden 7"), QStringLiteral("T-07"));
        test::AddWarehouseItem(*baze, QStringLiteral("Ice"), 10);
        test::AddWarehouseItem(*baze, QStringLiteral("Lemons"), 4.5, QStringLiteral("W-55"));

        BarCatalogStore store(*baze);
        const auto item = store.MenuItemByBarCode(code);
        // An absent result becomes a null QString, which compares equal to the empty string in the
        // data row.
        QCOMPARE(item ? item->name : QString(), menuItem);
        if (item) {
            QCOMPARE(item->groupId, group);
            QVERIFY(item->price > 0);
        }
        const auto found = store.TableByBarCode(code);
        QCOMPARE(found ? found->name : QString(), table);
        const auto stock = store.WarehouseItemByBarCode(code);
        QCOMPARE(stock ? stock->name : QString(), warehouseItem);
        if (stock) {
            // Lemons was added with a count of 4.5, so the found record carries the stored stock
            // amount.
            QCOMPARE(stock->count, 4.5);
        }
    }
};

QTEST_GUILESS_MAIN(TestBarCatalog)
#include "tst_BarCatalog.moc"
