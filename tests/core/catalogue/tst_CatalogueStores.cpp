// corvena-test: database
#include <QtTest>
#include <limits>

#include "core/catalogue/ConstraintRefusal.h"
#include "core/catalogue/MenuItemStore.h"
#include "core/catalogue/NamedRecordStore.h"
#include "core/catalogue/TStringGridItems.h"
#include "core/catalogue/WarehouseEntryStore.h"
#include "core/common/NoId.h"
#include "core/common/UserError.h"
#include "core/db/DatabaseError.h"
#include "core/db/EChangedException.h"
#include "core/db/RecordSetModel.h"
#include "core/db/RecordWriter.h"
#include "core/db/ScratchQuery.h"
#include "core/db/SqlValue.h"
#include "core/db/Tbaze.h"
#include "support/BarFixture.h"
#include "support/TestDatabase.h"

using namespace corvena;

namespace {

// The line of the UserError (or subclass E) that `action` raises; -1 when none is raised.
template <typename E = UserError, typename F>
int LineRaised(F action) {
    // Only E and its subclasses are caught; any other exception leaves the helper and fails the
    // test, so a refusal of the wrong type can never read as -1.
    try {
        action();
    } catch (const E& error) {
        return error.Line();
    }
    // -1 means action ran to its end, and it never equals any Line() value this file expects, so a
    // completed save and a refusal stay apart.
    return -1;
}

// Maps a data-row string to its NamedRecordKind; any string other than categories or warehouse,
// "tables" included, yields the tables kind.
const NamedRecordKind& KindByName(const QString& name) {
    if (name == QLatin1String("categories")) {
        return NamedRecordKind::Categories();
    }
    if (name == QLatin1String("warehouse")) {
        return NamedRecordKind::WarehouseItems();
    }
    return NamedRecordKind::Tables();
}

// Reads a record's row stamp, stored in the column random, through the kind's table and key
// column; the stale-stamp tests pass this value back to Save.
int RowStamp(const Tbaze& baze, const NamedRecordKind& kind, int id) {
    return ScratchQuery(
               baze,
               QStringLiteral("SELECT random FROM %1 WHERE %2=:id").arg(kind.table, kind.keyColumn),
               {{QStringLiteral(":id"), id}})
        .Scalar()
        .toInt();
}

// Reads the stored name through the kind's own name column, so the same helper serves categories,
// warehouse items and tables.
QString NameOf(const Tbaze& baze, const NamedRecordKind& kind, int id) {
    return ScratchQuery(baze,
                        QStringLiteral("SELECT %1 FROM %2 WHERE %3=:id")
                            .arg(kind.nameColumn, kind.table, kind.keyColumn),
                        {{QStringLiteral(":id"), id}})
        .Scalar()
        .toString();
}

// Counts every row of the table; the name is pasted into the SQL text, so only the fixed table
// names of this file are passed in.
int Rows(const Tbaze& baze, const QString& table) {
    return test::CountOf(baze, QStringLiteral("SELECT count(*) FROM %1").arg(table));
}

}  // namespace

class TestCatalogueStores : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }

    // Names compare trimmed and without letter case; empty bar codes never clash.
    void namedRecordSaveRefusals_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("firstCode");
        QTest::addColumn<QString>("secondName");
        QTest::addColumn<QString>("secondCode");
        QTest::addColumn<int>("line");  // -1: the second save goes through

        // The category name clash gives the same Line() as the category name row of
        // uniqueIndexRefusalShowsDuplicateLine, so the store check and the index fallback report
        // the duplicate the same way.
        QTest::newRow("category other case") << "categories"
                                             << "Drinks"
                                             << ""
                                             << "dRINKS"
                                             << "" << 186;
        QTest::newRow("category blanks") << "categories"
                                         << "Food"
                                         << ""
                                         << "  Food "
                                         << "" << 186;
        // An all-blank name is refused with a Line() of its own; the body skips the self-save
        // check for it, because a blank name fails whatever record it is saved on.
        QTest::newRow("category empty name") << "categories"
                                             << "Food"
                                             << ""
                                             << "   "
                                             << "" << 179;
        QTest::newRow("item other case") << "warehouse"
                                         << "Coffee"
                                         << ""
                                         << " COFFEE"
                                         << "" << 187;
        // "  " trims to an empty bar code, and empty codes never clash, so the second item goes
        // through beside the first one's empty code.
        QTest::newRow("item empty codes") << "warehouse"
                                          << "Coffee"
                                          << ""
                                          << "Milk"
                                          << "  " << -1;
        // " 123 " trims to 123 and clashes; tables and menu items below report a code clash with
        // this same Line().
        QTest::newRow("item same code") << "warehouse"
                                        << "Coffee"
                                        << "123"
                                        << "Milk"
                                        << " 123 " << 264;
        QTest::newRow("item other code") << "warehouse"
                                         << "Coffee"
                                         << "123"
                                         << "Milk"
                                         << "124" << -1;
        // A blank name is refused even though the code 9 is new, with the warehouse kind's own
        // required-name Line().
        QTest::newRow("item empty name") << "warehouse"
                                         << "Coffee"
                                         << ""
                                         << ""
                                         << "9" << 182;
        QTest::newRow("table same name") << "tables"
                                         << "T1"
                                         << ""
                                         << "t1"
                                         << "" << 189;
        QTest::newRow("table empty codes") << "tables"
                                           << "T1"
                                           << ""
                                           << "T2"
                                           << "" << -1;
        QTest::newRow("table same code") << "tables"
                                         << "T1"
                                         << "77"
                                         << "T2"
                                         << "77" << 264;
        QTest::newRow("table empty name") << "tables"
                                          << "T1"
                                          << ""
                                          << " "
                                          << "" << 181;
    }

    void namedRecordSaveRefusals() {
        QFETCH(QString, kind);
        QFETCH(QString, firstName);
        QFETCH(QString, firstCode);
        QFETCH(QString, secondName);
        QFETCH(QString, secondCode);
        QFETCH(int, line);
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const NamedRecordKind& k = KindByName(kind);
        NamedRecordStore store(*baze, k);
        // Saving with NO_ID inserts, and a positive key shows the insert took; stamp 600 is kept
        // on the row, as staleRowStamps shows for 700.
        const int first = store.Save(NO_ID, firstName, firstCode, 600, 1);
        QVERIFY(first > 0);
        // Counting before the second save proves that a refused save writes no row at all.
        const int before = Rows(*baze, k.table);
        QCOMPARE(LineRaised([&] { store.Save(NO_ID, secondName, secondCode, 601, 1); }), line);
        // A refusal leaves the count as it was; a save that goes through adds exactly one row.
        QCOMPARE(Rows(*baze, k.table), before + (line == -1 ? 1 : 0));
        // For clash rows only, the second values are saved onto the first record itself: the
        // duplicate check must skip the record's own key. Stamp 600 is still that record's stamp,
        // so the stale check passes too.
        if (line != -1 && line != k.requiredLine) {
            // The same name (or code) on the record itself is no clash.
            QCOMPARE(LineRaised([&] { store.Save(first, secondName, secondCode, 600, 1); }), -1);
            // The stored name is the trimmed input, so " COFFEE" is read back as "COFFEE".
            QCOMPARE(NameOf(*baze, k, first), secondName.trimmed());
        }
    }

    // What uses a record keeps it.
    void inUseRefusals_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("line");
        QTest::newRow("category of a menu item") << "category" << 190;
        QTest::newRow("item of a recipe") << "warehouse" << 204;
        QTest::newRow("table of a bill") << "table" << 192;
        QTest::newRow("menu item of a bill line") << "menu" << 191;
    }

    void inUseRefusals() {
        QFETCH(QString, what);
        QFETCH(int, line);
        test::TestDatabase db;
        auto baze = db.OpenStation();
        // The setup makes every record in use: the menu item belongs to the category, its recipe
        // uses the warehouse item, and the bill uses both the table and the menu item.
        const int group = test::AddCategory(*baze, QStringLiteral("Bar"));
        const int mag = test::AddWarehouseItem(*baze, QStringLiteral("Coffee"), 5);
        const int menu = test::AddMenuItem(*baze, QStringLiteral("Espresso"), 2, group);
        test::AddRecipe(*baze, menu, mag, 1);
        const int table = test::AddTable(*baze, QStringLiteral("T1"));
        const int waiter = test::AddEmployee(*baze, QStringLiteral("ana"));
        test::AddBill(*baze, table, waiter, QDateTime::currentDateTime(), {{menu, {1.0, 2.0}}});

        // Each branch picks the delete to try and the table whose single row must survive the
        // refusal.
        std::function<void()> remove;
        QString table_;
        if (what == QLatin1String("category")) {
            remove = [&] { NamedRecordStore(*baze, NamedRecordKind::Categories()).Delete(group); };
            table_ = QStringLiteral("grupe");
        } else if (what == QLatin1String("warehouse")) {
            remove = [&] {
                NamedRecordStore(*baze, NamedRecordKind::WarehouseItems()).Delete(mag);
            };
            table_ = QStringLiteral("mag");
        } else if (what == QLatin1String("table")) {
            remove = [&] { NamedRecordStore(*baze, NamedRecordKind::Tables()).Delete(table); };
            table_ = QStringLiteral("stolovi");
        } else {
            remove = [&] { MenuItemStore(*baze).DeleteMenuItem(menu); };
            table_ = QStringLiteral("menu");
        }
        // Each in-use refusal carries its own Line(), one per kind of record.
        QCOMPARE(LineRaised(remove), line);
        QCOMPARE(Rows(*baze, table_), 1);
        // The recipe row survives as well, so a refused delete removes nothing that hangs on the
        // record.
        QCOMPARE(Rows(*baze, QStringLiteral("menu_data")), 1);
    }

    void unusedRecordsAreDeleted() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const int group = test::AddCategory(*baze, QStringLiteral("Bar"));
        const int mag = test::AddWarehouseItem(*baze, QStringLiteral("Coffee"), 5);
        const int table = test::AddTable(*baze, QStringLiteral("T1"));
        const int menu = test::AddMenuItem(*baze, QStringLiteral("Espresso"), 2, group);
        test::AddRecipe(*baze, menu, mag, 1);
        // The menu item goes first: it is what keeps the category and the warehouse item in use,
        // and its recipe row leaves with it.
        QCOMPARE(MenuItemStore(*baze).DeleteMenuItem(menu), 1);
        QCOMPARE(Rows(*baze, QStringLiteral("menu_data")), 0);
        // No menu item, recipe or bill refers to these three any longer, so each delete goes
        // through.
        NamedRecordStore(*baze, NamedRecordKind::Categories()).Delete(group);
        NamedRecordStore(*baze, NamedRecordKind::WarehouseItems()).Delete(mag);
        NamedRecordStore(*baze, NamedRecordKind::Tables()).Delete(table);
        QCOMPARE(Rows(*baze, QStringLiteral("menu")) + Rows(*baze, QStringLiteral("grupe")) +
                     Rows(*baze, QStringLiteral("mag")) + Rows(*baze, QStringLiteral("stolovi")),
                 0);
    }

    // A second station changed or deleted the chosen row: 255 / 254, nothing written.
    void staleRowStamps_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("deleteIt");
        QTest::addColumn<int>("line");
        // Each kind runs twice, once with the row changed and once with it deleted by station b.
        for (const char* kind : {"categories", "warehouse", "tables"}) {
            QTest::addRow("%s changed", kind) << kind << false << 255;
            QTest::addRow("%s deleted", kind) << kind << true << 254;
        }
    }

    void staleRowStamps() {
        QFETCH(QString, kind);
        QFETCH(bool, deleteIt);
        QFETCH(int, line);
        test::TestDatabase db;
        auto a = db.OpenStation();
        auto b = db.OpenStation();
        const NamedRecordKind& k = KindByName(kind);
        const int id = NamedRecordStore(*a, k).Save(NO_ID, QStringLiteral("First"), {}, 700, 1);
        const int chosenStamp = RowStamp(*a, k, id);
        // An insert keeps the stamp it was given, so station a now holds 700 as the chosen stamp.
        QCOMPARE(chosenStamp, 700);
        if (deleteIt) {
            NamedRecordStore(*b, k).Delete(id);
        } else {
            // Station b saves with the current stamp, which goes through and writes a fresh stamp,
            // so 700 is stale for station a from here on.
            NamedRecordStore(*b, k).Save(id, QStringLiteral("Second"), {}, chosenStamp, 1);
        }
        // Only EChangedException is caught here, so a plain UserError would fail the test rather
        // than read as -1.
        QCOMPARE(LineRaised<EChangedException>([&] {
                     NamedRecordStore(*a, k).Save(id, QStringLiteral("Third"), {}, chosenStamp, 1);
                 }),
                 line);
        if (!deleteIt) {
            // The refused save wrote nothing: the name is still the one station b saved.
            QCOMPARE(NameOf(*a, k, id), QStringLiteral("Second"));
            // With the stamp read again the save goes through.
            NamedRecordStore(*a, k).Save(id, QStringLiteral("Third"), {}, RowStamp(*a, k, id), 1);
            QCOMPARE(NameOf(*a, k, id), QStringLiteral("Third"));
        }
    }

    // Renaming an item never writes its stock, also when the stock moved meanwhile.
    void renameKeepsStockSoldElsewhere() {
        test::TestDatabase db;
        auto a = db.OpenStation();
        auto b = db.OpenStation();
        NamedRecordStore items(*a, NamedRecordKind::WarehouseItems());
        const int mag = items.Save(NO_ID, QStringLiteral("Milk"), {}, 800, 1);
        // Stock starts at 0 here, so -3 after the sale is easy to see.
        QCOMPARE(test::StockOf(*a, mag), 0.0);
        const int stamp = RowStamp(*a, NamedRecordKind::WarehouseItems(), mag);
        // A sale at another station: a relative update that leaves the stamp.
        ScratchQuery(*b,
                     QStringLiteral("UPDATE mag SET mag_count = mag_count - 3 WHERE mag_id=:id"),
                     {{QStringLiteral(":id"), mag}})
            .Exec();
        // The stamp was read before the sale and is still current, because the relative update
        // left the column random alone.
        items.Save(mag, QStringLiteral("Whole milk"), QStringLiteral("55"), stamp, 1);
        // -3 shows the rename did not write mag_count back from its old value of 0.
        QCOMPARE(test::StockOf(*a, mag), -3.0);
        QCOMPARE(NameOf(*a, NamedRecordKind::WarehouseItems(), mag), QStringLiteral("Whole milk"));
    }

    void menuItemSaveAndRecipe() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const int group = test::AddCategory(*baze, QStringLiteral("Bar"));
        const int coffee = test::AddWarehouseItem(*baze, QStringLiteral("Coffee"), 5);
        const int milk = test::AddWarehouseItem(*baze, QStringLiteral("Milk"), 5);
        // Milk is added twice, 0.1 and 0.2, to test that lines of one warehouse item are merged on
        // save.
        TStringGridItems grid;
        grid.AddIngredient(milk, QStringLiteral("Milk"), 0.1);
        grid.AddIngredient(coffee, QStringLiteral("Coffee"), 1);
        grid.AddIngredient(milk, QStringLiteral("Milk"), 0.2);
        MenuItemRecord item;
        // The blanks around the name are trimmed before storing, as the load below shows.
        item.name = QStringLiteral(" Latte ");
        item.groupId = group;
        item.price = 3.5;
        // Only the file name of the picture path is kept, with its letter case unchanged.
        item.picName = QStringLiteral("pics/latte.BMP");
        item.printerDesc = QStringLiteral("Kitchen");
        item.rowStamp = 900;
        MenuItemStore store(*baze);
        const int id = store.SaveMenuItem(item, grid.Lines(), 1);
        // Three grid lines give two recipe rows, because both milk lines become one.
        QCOMPARE(Rows(*baze, QStringLiteral("menu_data")), 2);
        const auto loaded = store.LoadMenuItem(id);
        QVERIFY(loaded);
        QCOMPARE(loaded->name, QStringLiteral("Latte"));
        QCOMPARE(loaded->picName, QStringLiteral("latte.BMP"));
        QCOMPARE(loaded->printerDesc, QStringLiteral("Kitchen"));
        TStringGridItems reloaded;
        store.LoadRecipe(id, reloaded);
        QCOMPARE(reloaded.RowCount(), 4);  // header, two lines, the empty row
        // Lines are kept in warehouse-item order; the two milk lines are one.
        QCOMPARE(reloaded.Cell(1, 1), QStringLiteral("Coffee"));
        QCOMPARE(reloaded.Cell(2, 1), QStringLiteral("Milk"));
        // The merged milk quantity, 0.1 + 0.2, comes back as the text 0.3.
        QCOMPARE(reloaded.Cell(2, 2), QStringLiteral("0.3"));
        QVERIFY(reloaded.Cell(3, 0).isEmpty());

        // Edited with an empty recipe: no lines left.
        MenuItemRecord edited = *loaded;
        edited.price = 4;
        // An empty recipe deletes every menu_data row of the item.
        store.SaveMenuItem(edited, {}, 1);
        QCOMPARE(Rows(*baze, QStringLiteral("menu_data")), 0);
        QCOMPARE(store.LoadMenuItem(id)->price, 4.0);
        // The first stamp is stale now.
        QCOMPARE(LineRaised<EChangedException>([&] { store.SaveMenuItem(edited, {}, 1); }), 255);
    }

    // Another station changed or deleted the menu item since it was chosen.
    void staleMenuItem_data() {
        QTest::addColumn<bool>("deleteIt");
        QTest::addColumn<int>("line");
        QTest::newRow("changed") << false << 255;
        QTest::newRow("deleted") << true << 254;
    }

    void staleMenuItem() {
        QFETCH(bool, deleteIt);
        QFETCH(int, line);
        test::TestDatabase db;
        auto a = db.OpenStation();
        auto b = db.OpenStation();
        const int group = test::AddCategory(*a, QStringLiteral("Bar"));
        const int milk = test::AddWarehouseItem(*a, QStringLiteral("Milk"), 1);
        MenuItemRecord item;
        item.name = QStringLiteral("Latte");
        item.groupId = group;
        item.price = 3;
        item.rowStamp = 950;
        // SaveMenuItem returns the new key, which is kept in item.id for the load and for station
        // b.
        item.id = MenuItemStore(*a).SaveMenuItem(item, {RecipeLine{milk, 1}}, 1);
        // chosen holds the row stamp as it was at this load, before station b acts.
        const MenuItemRecord chosen = *MenuItemStore(*a).LoadMenuItem(item.id);
        if (deleteIt) {
            MenuItemStore(*b).DeleteMenuItem(item.id);
        } else {
            MenuItemRecord other = chosen;
            other.price = 5;
            // Station b's save goes through, replaces the recipe with one milk line of 2 and makes
            // chosen's stamp stale.
            MenuItemStore(*b).SaveMenuItem(other, {RecipeLine{milk, 2}}, 1);
        }
        MenuItemRecord mine = chosen;
        mine.price = 4;
        QCOMPARE(LineRaised<EChangedException>([&] {
                     MenuItemStore(*a).SaveMenuItem(mine, {RecipeLine{milk, 3}}, 1);
                 }),
                 line);
        // Nothing of the refused save was written.
        QCOMPARE(Rows(*a, QStringLiteral("menu")), deleteIt ? 0 : 1);
        // With the item deleted, its recipe went as well; when it was changed, the one row left is
        // station b's recipe.
        QCOMPARE(Rows(*a, QStringLiteral("menu_data")), deleteIt ? 0 : 1);
        if (!deleteIt) {
            // The price is still station b's 5, not the refused 4.
            QCOMPARE(MenuItemStore(*a).LoadMenuItem(item.id)->price, 5.0);
        }
    }

    void menuItemRefusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("barCode");
        QTest::addColumn<int>("group");  // 0 the category, 1 none, 2 a deleted one
        QTest::addColumn<double>("quantity");
        QTest::addColumn<bool>("deletedItem");
        QTest::addColumn<int>("line");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("ok") << "Tea" << 2.0 << "" << 0 << 1.0 << false << -1;
        // A blank code trims to empty and is accepted; only Espresso, with code E1, exists beside
        // it.
        QTest::newRow("ok empty code beside another")
            << "Tea" << 2.0 << " " << 0 << 1.0 << false << -1;
        // " eSPRESSO" matches Espresso after trimming and ignoring letter case.
        QTest::newRow("name other case") << " eSPRESSO" << 2.0 << "" << 0 << 1.0 << false << 188;
        QTest::newRow("code taken") << "Tea" << 2.0 << "E1" << 0 << 1.0 << false << 264;
        QTest::newRow("no name") << "  " << 2.0 << "" << 0 << 1.0 << false << 129;
        // NaN and infinity are both refused as prices, with one Line() for both.
        QTest::newRow("price nan") << "Tea" << nan << "" << 0 << 1.0 << false << 130;
        QTest::newRow("price inf") << "Tea" << inf << "" << 0 << 1.0 << false << 130;
        QTest::newRow("no category") << "Tea" << 2.0 << "" << 1 << 1.0 << false << 153;
        // A category deleted before the save is refused with the same Line() as a deleted row in
        // the stale-stamp tests.
        QTest::newRow("category gone") << "Tea" << 2.0 << "" << 2 << 1.0 << false << 254;
        QTest::newRow("quantity nan") << "Tea" << 2.0 << "" << 0 << nan << false << 152;
        QTest::newRow("quantity inf") << "Tea" << 2.0 << "" << 0 << inf << false << 152;
        // A recipe quantity of zero is refused with the same Line() as a NaN or infinite one.
        QTest::newRow("quantity zero") << "Tea" << 2.0 << "" << 0 << 0.0 << false << 152;
        // A recipe line naming a deleted warehouse item is refused like the deleted category
        // above.
        QTest::newRow("item gone") << "Tea" << 2.0 << "" << 0 << 1.0 << true << 254;
    }

    void menuItemRefusals() {
        QFETCH(QString, name);
        QFETCH(double, price);
        QFETCH(QString, barCode);
        QFETCH(int, group);
        QFETCH(double, quantity);
        QFETCH(bool, deletedItem);
        QFETCH(int, line);
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const int bar = test::AddCategory(*baze, QStringLiteral("Bar"));
        // The category is created and deleted at once, so gone is a key with no row behind it.
        const int gone = test::AddCategory(*baze, QStringLiteral("Gone"));
        NamedRecordStore(*baze, NamedRecordKind::Categories()).Delete(gone);
        const int mag = test::AddWarehouseItem(*baze, QStringLiteral("Leaves"), 5);
        // Espresso, with code E1, is the record the name and code clash rows collide with.
        test::AddMenuItem(*baze, QStringLiteral("Espresso"), 2, bar, QStringLiteral("E1"));
        if (deletedItem) {
            NamedRecordStore(*baze, NamedRecordKind::WarehouseItems()).Delete(mag);
        }
        MenuItemRecord item;
        item.name = name;
        item.price = price;
        item.barCode = barCode;
        // Column group picks the category: 0 the live one, 1 NO_ID, 2 the deleted key.
        item.groupId = group == 0 ? bar : (group == 1 ? NO_ID : gone);
        item.rowStamp = 901;
        QCOMPARE(LineRaised([&] {
                     MenuItemStore(*baze).SaveMenuItem(item, {RecipeLine{mag, quantity}}, 1);
                 }),
                 line);
        // Only a save that goes through adds a second menu row next to Espresso.
        QCOMPARE(Rows(*baze, QStringLiteral("menu")), line == -1 ? 2 : 1);
        // The recipe row appears only with an accepted save; Espresso from the setup has none.
        QCOMPARE(Rows(*baze, QStringLiteral("menu_data")), line == -1 ? 1 : 0);
    }

    // A unique index that refuses a row another station slipped in after the check
    // shows the duplicate line, not the engine's text.
    void uniqueIndexRefusalShowsDuplicateLine_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("nameLine");
        QTest::addColumn<int>("line");
        QTest::newRow("category name") << "grupe"
                                       << "group_name" << 186 << 186;
        QTest::newRow("item name") << "mag"
                                   << "mag_name" << 187 << 187;
        QTest::newRow("item code") << "mag"
                                   << "barkodemag" << 187 << 264;
        QTest::newRow("menu name") << "menu"
                                   << "menu_name" << 188 << 188;
        QTest::newRow("menu code") << "menu"
                                   << "barkod" << 188 << 264;
        QTest::newRow("table name") << "stolovi"
                                    << "table_name" << 189 << 189;
        QTest::newRow("table code") << "stolovi"
                                    << "stobarkod" << 189 << 264;
    }

    void uniqueIndexRefusalShowsDuplicateLine() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, nameLine);
        QFETCH(int, line);
        test::TestDatabase db;
        auto baze = db.OpenStation();
        // The four name columns end in "name" and the code columns do not, so the suffix picks
        // what the two inserts share.
        const bool isName = column.endsWith(QLatin1String("name"));
        auto insert = [&](const QString& name, const QString& code) {
            // For a code column the name column is filled too, with a different name in each
            // insert, so only the code repeats.
            ColumnValues values{{column, isName ? name : code}};
            if (!isName) {
                values.append({table == QLatin1String("mag") ? QStringLiteral("mag_name")
                                                             : (table == QLatin1String("menu")
                                                                    ? QStringLiteral("menu_name")
                                                                    : QStringLiteral("table_name")),
                               name});
            }
            // RecordWriter inserts directly, past every store check, so only the table's unique
            // index can refuse the second row.
            RecordWriter(*baze).Insert(
                table,
                QStringLiteral("%1").arg(table == QLatin1String("grupe")  ? "group_id"
                                         : table == QLatin1String("mag")  ? "mag_id"
                                         : table == QLatin1String("menu") ? "menu_id"
                                                                          : "table_id"),
                values);
        };
        insert(QStringLiteral("A"), QStringLiteral("C1"));
        // The second insert repeats the name in other letter case, or the code C1 under the new
        // name B.
        const int raised = LineRaised([&] {
            ConstraintRefusal::Run(
                *baze,
                [&] {
                    insert(isName ? QStringLiteral("a") : QStringLiteral("B"),
                           QStringLiteral("C1"));
                },
                nameLine, 254);
        });
        // A name clash reports the kind's name Line(), and every code clash reports 264 whichever
        // Line() was passed in.
        QCOMPARE(raised, line);
    }

    // 10 for 50 and 30 for 100: average 3.75; the stock rises by 40.
    void entriesAverageAndStock() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        // Starting stocks are Coffee 2, Milk 7 and Sugar 1.
        const int coffee = test::AddWarehouseItem(*baze, QStringLiteral("Coffee"), 2);
        const int milk = test::AddWarehouseItem(*baze, QStringLiteral("Milk"), 7);
        test::AddWarehouseItem(*baze, QStringLiteral("Sugar"), 1);
        WarehouseEntryStore store(*baze);
        const QDateTime now(QDate(2026, 5, 14), QTime(17, 30));
        // Amounts are totals, not unit prices: (50 + 100) / (10 + 30) = 3.75.
        store.SaveEntry(coffee, 10, 50, now);
        store.SaveEntry(coffee, 30, 100, now);
        // A milk entry with amount 0 gives an average cost of 0, not an empty one.
        store.SaveEntry(milk, 4, 0, now);
        // Entries before the day do not count.
        store.SaveEntry(milk, 1, 1000, now.addDays(-40));
        // Imported entries adding up to nothing give no cost, not an error.
        ScratchQuery(*baze,
                     QStringLiteral("INSERT INTO mag_enter (f_mag_id, col, amount, date_enter) "
                                    "SELECT f_mag_id, -col, amount, date_enter FROM mag_enter "
                                    "WHERE f_mag_id=:m"),
                     {{QStringLiteral(":m"), coffee}})
            .Exec();
        // 2 + 10 + 30 = 42: the negative copies went in through SQL and left mag_count alone.
        QCOMPARE(test::StockOf(*baze, coffee), 42.0);
        RecordSetModel model;
        StockFilter filter;
        // The milk entry from 40 days before 14 May falls before this date and drops out of the
        // average.
        filter.averageFrom = QDate(2026, 5, 1);
        store.LoadStockStatus(model, filter);
        // One row per warehouse item, sorted by name, Sugar included though it has no entries.
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.Value(0, QStringLiteral("mag_name")).toString(), QStringLiteral("Coffee"));
        // Coffee's entries in range add up to 10 + 30 - 10 - 30 = 0, so its average is null rather
        // than a division by zero.
        QVERIFY(model.Value(0, QStringLiteral("averageCost")).isNull());
        QCOMPARE(model.Value(1, QStringLiteral("averageCost")).toDouble(), 0.0);
        // 7 + 4 + 1 = 12: the old milk entry still raised the stock, though it is left out of the
        // average.
        QCOMPARE(model.Value(1, QStringLiteral("mag_count")).toDouble(), 12.0);
        // Sugar has no entries, so both its average and its total are null.
        QVERIFY(model.Value(2, QStringLiteral("averageCost")).isNull());
        QVERIFY(model.Value(2, QStringLiteral("totalAmount")).isNull());

        // Without the negative copies: 3.75, and 3.75 * stock.
        ScratchQuery(*baze, QStringLiteral("DELETE FROM mag_enter WHERE col < 0")).Exec();
        // Stock 8 makes the total 3.75 * 8 = 30.
        ScratchQuery(*baze, QStringLiteral("UPDATE mag SET mag_count = 8 WHERE mag_id=:m"),
                     {{QStringLiteral(":m"), coffee}})
            .Exec();
        store.LoadStockStatus(model, filter);
        QCOMPARE(model.Value(0, QStringLiteral("averageCost")).toDouble(), 3.75);
        QCOMPARE(model.Value(0, QStringLiteral("totalAmount")).toDouble(), 30.0);
    }

    void stockFilters_data() {
        QTest::addColumn<bool>("oneItem");
        QTest::addColumn<bool>("low");
        QTest::addColumn<bool>("byCount");
        QTest::addColumn<QStringList>("names");
        // Stocks are Milk 5, Coffee 4.5 and Sugar -1 with limit 5: low stock means below the
        // limit, so Milk at exactly 5 is not low.
        QTest::newRow("all by name")
            << false << false << false << QStringList{"Coffee", "Milk", "Sugar"};
        // By count the order is ascending stock: Sugar -1, Coffee 4.5, Milk 5.
        QTest::newRow("all by count")
            << false << false << true << QStringList{"Sugar", "Coffee", "Milk"};
        QTest::newRow("low") << false << true << false << QStringList{"Coffee", "Sugar"};
        QTest::newRow("low and one") << true << true << false << QStringList{"Sugar"};
        QTest::newRow("one") << true << false << false << QStringList{"Sugar"};
    }

    void stockFilters() {
        QFETCH(bool, oneItem);
        QFETCH(bool, low);
        QFETCH(bool, byCount);
        QFETCH(QStringList, names);
        test::TestDatabase db;
        auto baze = db.OpenStation();
        test::AddWarehouseItem(*baze, QStringLiteral("Milk"), 5);
        test::AddWarehouseItem(*baze, QStringLiteral("Coffee"), 4.5);
        const int sugar = test::AddWarehouseItem(*baze, QStringLiteral("Sugar"), -1);
        StockFilter filter;
        filter.itemId = oneItem ? sugar : NO_ID;
        filter.lowStock = low;
        filter.limit = 5;
        filter.byCount = byCount;
        filter.averageFrom = QDate(2026, 1, 1);
        RecordSetModel model;
        WarehouseEntryStore(*baze).LoadStockStatus(model, filter);
        QStringList got;
        for (int r = 0; r < model.rowCount(); ++r) {
            got << model.Value(r, QStringLiteral("mag_name")).toString();
        }
        QCOMPARE(got, names);
    }

    void entryRefusals_data() {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("saved");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // Zero cost is allowed, but a zero quantity, a negative amount or any NaN or infinity is
        // refused with one Line().
        QTest::newRow("amount 0") << 1.0 << 0.0 << true;
        QTest::newRow("quantity 0") << 0.0 << 5.0 << false;
        QTest::newRow("negative amount") << 1.0 << -0.01 << false;
        QTest::newRow("quantity nan") << nan << 5.0 << false;
        QTest::newRow("quantity inf") << inf << 5.0 << false;
        QTest::newRow("amount nan") << 1.0 << nan << false;
        QTest::newRow("amount inf") << 1.0 << inf << false;
    }

    void entryRefusals() {
        QFETCH(double, quantity);
        QFETCH(double, amount);
        QFETCH(bool, saved);
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const int mag = test::AddWarehouseItem(*baze, QStringLiteral("Milk"), 5);
        const int line = LineRaised([&] {
            WarehouseEntryStore(*baze).SaveEntry(mag, quantity, amount,
                                                 QDateTime::currentDateTime());
        });
        QCOMPARE(line, saved ? -1 : 130);
        QCOMPARE(Rows(*baze, QStringLiteral("mag_enter")), saved ? 1 : 0);
        // Stock rises by the quantity only when the entry was saved; a refused entry leaves it at
        // 5.
        QCOMPARE(test::StockOf(*baze, mag), saved ? 5.0 + quantity : 5.0);
    }

    // Two identical entries (item, quantity, day) with different amounts: the one chosen
    // goes, the stock drops once, and a second station's delete of it changes nothing.
    void deleteEntryByKey() {
        test::TestDatabase db;
        auto a = db.OpenStation();
        auto b = db.OpenStation();
        const int mag = test::AddWarehouseItem(*a, QStringLiteral("Milk"), 0);
        WarehouseEntryStore store(*a);
        const QDateTime now(QDate(2026, 5, 14), QTime(10, 0));
        // Both entries have the same item, quantity and day and differ only in amount and hour, so
        // the delete must use the entry's own key.
        const int cheap = store.SaveEntry(mag, 10, 50, now);
        const int dear = store.SaveEntry(mag, 10, 100, now.addSecs(3600));
        // Row stamps are drawn from 100 and above: 1 shows whether a delete wrote one.
        ScratchQuery(*a, QStringLiteral("UPDATE mag SET random=1 WHERE mag_id=:m"),
                     {{QStringLiteral(":m"), mag}})
            .Exec();
        QVERIFY(cheap != dear);
        // Station b deletes the dearer entry first; station a's later delete of the same key
        // returns false instead of raising.
        QVERIFY(WarehouseEntryStore(*b).DeleteEntry(dear));
        QVERIFY(!store.DeleteEntry(dear));
        // 20 - 10 = 10: the stock dropped once, not twice.
        QCOMPARE(test::StockOf(*a, mag), 10.0);
        QCOMPARE(test::CountOf(*a, QStringLiteral("SELECT count(*) FROM mag_enter WHERE id=:id"),
                               {{QStringLiteral(":id"), cheap}}),
                 1);
        // The deletion wrote a fresh row stamp, the refused second one nothing.
        QVERIFY(RowStamp(*a, NamedRecordKind::WarehouseItems(), mag) >= 100);

        RecordSetModel model;
        // The final false lists single entries; the summary test passes true for day totals.
        store.LoadEntries(model, now.date(), now.date(), false);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.Value(0, QStringLiteral("amount")).toDouble(), 50.0);
        // The model's key is the entry id, which lets a delete choose between identical-looking
        // rows.
        QCOMPARE(model.KeyAt(0).toInt(), cheap);
    }

    void summaryAddsOneDayOfAnItem() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const int milk = test::AddWarehouseItem(*baze, QStringLiteral("Milk"), 0);
        const int coffee = test::AddWarehouseItem(*baze, QStringLiteral("Coffee"), 0);
        WarehouseEntryStore store(*baze);
        const QDateTime day(QDate(2026, 5, 14), QTime(10, 0));
        // Two milk entries share a day and one falls on the next day; coffee has one entry inside
        // the period and one outside.
        store.SaveEntry(milk, 10, 50, day);
        store.SaveEntry(milk, 5, 20, day.addSecs(7200));
        store.SaveEntry(milk, 1, 1, day.addDays(1));
        store.SaveEntry(coffee, 2, 30, day);
        store.SaveEntry(coffee, 2, 30, day.addDays(5));  // outside the period
        RecordSetModel model;
        // The summary gives one row per item and day, ordered by name: Coffee, Milk with 10 + 5 =
        // 15 for 50 + 20 = 70, then Milk's next day.
        store.LoadEntries(model, day.date(), day.date().addDays(1), true);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.Value(0, QStringLiteral("mag_name")).toString(), QStringLiteral("Coffee"));
        QCOMPARE(model.Value(1, QStringLiteral("col")).toDouble(), 15.0);
        QCOMPARE(model.Value(1, QStringLiteral("amount")).toDouble(), 70.0);
        QCOMPARE(model.Value(2, QStringLiteral("col")).toDouble(), 1.0);
        store.LoadEntries(model, day.date(), day.date().addDays(1), false);
        // Without the summary each of the four entries in the period is its own row.
        QCOMPARE(model.rowCount(), 4);
    }
};

QTEST_GUILESS_MAIN(TestCatalogueStores)
#include "tst_CatalogueStores.moc"
