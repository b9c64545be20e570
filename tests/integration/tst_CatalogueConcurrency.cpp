// corvena-test: database
#include <QHash>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>
#include <barrier>
#include <memory>

#include "core/bar/TStringGridTuraModel.h"
#include "core/catalogue/MenuItemStore.h"
#include "core/catalogue/NamedRecordStore.h"
#include "core/catalogue/WarehouseEntryStore.h"
#include "core/common/UserError.h"
#include "core/db/ScratchQuery.h"
#include "core/db/Tbaze.h"
#include "support/BarFixture.h"
#include "support/TestDatabase.h"

using namespace corvena;

namespace {

// Far above what the run can take from a stock: a sold line removes at most 2.0 × 1.0 of an item,
// so 300 orders of up to 3 lines remove at most 1800 units.
constexpr double kStartStock = 1.0e6;
// Orders per selling thread; kEntries counts both the earlier entries and the new receipts;
// kRounds counts the delete-against-save races.
constexpr int kOrdersEach = 150;
constexpr int kEntries = 300;
constexpr int kRounds = 200;

// Quantities are binary fractions, so that sums come out exact in any order.
struct Shop {
    int group = 0;
    QList<int> mags;
    QList<int> menus;
    QHash<int, QList<QPair<int, double>>> recipes;  // menu -> (mag, quantity)
    QList<int> tables;
    QList<int> waiters;
};

Shop Build(const Tbaze& baze) {
    Shop s;
    s.group = test::AddCategory(baze, QStringLiteral("Bar"));
    // Six warehouse items, each starting at kStartStock.
    for (int i = 0; i < 6; ++i) {
        s.mags << test::AddWarehouseItem(baze, QStringLiteral("Stock %1").arg(i), kStartStock);
    }
    for (int i = 0; i < 10; ++i) {
        const int menu = test::AddMenuItem(baze, QStringLiteral("Drink %1").arg(i), 2, s.group);
        s.menus << menu;
        for (int k = 0; k < 3; ++k) {
            // Since 2k stays below 6, each menu's three lines use three distinct items: menu 3
            // uses items 3, 5 and 1.
            const int mag = s.mags.at((i + 2 * k) % s.mags.size());
            // Recipe quantities run from 0.25 to 1.0. For menu 3, k = 0 gives 0.25 × (1 + 3) = 1.0
            // and k = 1 gives 0.25 × (1 + 0) = 0.25.
            const double quantity = 0.25 * (1 + (i + k) % 4);
            test::AddRecipe(baze, menu, mag, quantity);
            s.recipes[menu].append({mag, quantity});
        }
    }
    // One table and one waiter per selling thread, picked by its index w.
    for (int i = 0; i < 2; ++i) {
        s.tables << test::AddTable(baze, QStringLiteral("T%1").arg(i));
        s.waiters << test::AddEmployee(baze, QStringLiteral("waiter%1").arg(i));
    }
    return s;
}

// Each thread writes only its own Work, so no locking is needed. The expected stock is rebuilt
// from these after all threads are joined.
struct Work {
    QHash<int, double> change;  // mag -> what this station did to its stock
    QStringList failures;
};

}  // namespace

class TestCatalogueConcurrency : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }

    // Two stations sell, one receives goods, one deletes earlier entries, all on the same
    // items: every stock ends at start - sold + received - deleted exactly.
    void stockAddsUpAcrossFourStations() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const Shop shop = Build(*baze);
        QList<QPair<int, int>> earlier;  // (entry, mag)
        QHash<int, double> earlierQuantity;
        const QDateTime day = QDateTime::currentDateTime();
        // Each item gets 50 of the 300 entries, at 0.5 to 2.5 units: i = 7 saves 1.5 units on item
        // 1.
        for (int i = 0; i < kEntries; ++i) {
            const int mag = shop.mags.at(i % shop.mags.size());
            const double quantity = 0.5 * (1 + i % 5);
            const int entry = WarehouseEntryStore(*baze).SaveEntry(mag, quantity, 10, day);
            earlier.append({entry, mag});
            earlierQuantity.insert(entry, quantity);
        }
        // Read after the earlier entries, so the start values include them and the deleting
        // thread's changes subtract them again.
        QHash<int, double> start;
        for (const int mag : shop.mags) {
            start.insert(mag, test::StockOf(*baze, mag));
        }

        // Sized before any thread starts and never resized, so the references each thread takes
        // into work stay valid.
        QList<Work> work(4);
        QList<QThread*> threads;
        for (int w = 0; w < 2; ++w) {
            // w is captured by value so each thread keeps its own index; everything else is shared
            // by reference.
            threads << QThread::create([&, w] {
                Work& out = work[w];
                test::NumberedLines lines;
                // Each thread opens its own station on the test database, so the four act as
                // separate stations.
                auto station = db.OpenStation(lines);
                // Fixed seeds make every run repeat the same orders per thread.
                QRandomGenerator random(77 + static_cast<quint32>(w));
                TStringGridTuraModel grid;
                for (int n = 0; n < kOrdersEach; ++n) {
                    grid.ClearOrder();
                    QList<QPair<int, double>> ordered;
                    // The bound is drawn anew at each check, so an order gets one to three lines.
                    for (int l = 0; l < 1 + random.bounded(3); ++l) {
                        const int menu = shop.menus.at(random.bounded(shop.menus.size()));
                        const double quantity = 0.5 * (1 + random.bounded(4));
                        grid.AddLine(menu, QStringLiteral("Drink"), 2, quantity);
                        ordered.append({menu, quantity});
                    }
                    grid.SetTable(shop.tables.at(w));
                    grid.SetEmployee(shop.waiters.at(w));
                    try {
                        // The change is recorded only after the bill is saved, so a failed save
                        // adds nothing to the expected stock; it is logged as a failure.
                        if (grid.SaveBill(*station, false) <= 0) {
                            out.failures << QStringLiteral("order not saved");
                            continue;
                        }
                        // Each sold quantity takes quantity × per-unit from each recipe item: 1.5
                        // of a drink needing 0.75 per unit takes 1.125.
                        for (const auto& [menu, quantity] : ordered) {
                            for (const auto& [mag, perUnit] : shop.recipes.value(menu)) {
                                out.change[mag] -= quantity * perUnit;
                            }
                        }
                    } catch (const std::exception& e) {
                        out.failures << QString::fromUtf8(e.what());
                    }
                }
            });
        }
        // The receiving thread saves 300 receipts of 0.25 to 2.0 units on random items, each
        // adding to the expected stock.
        threads << QThread::create([&] {
            Work& out = work[2];
            test::NumberedLines lines;
            auto station = db.OpenStation(lines);
            QRandomGenerator random(99);
            for (int n = 0; n < kEntries; ++n) {
                const int mag = shop.mags.at(random.bounded(shop.mags.size()));
                const double quantity = 0.25 * (1 + random.bounded(8));
                try {
                    WarehouseEntryStore(*station).SaveEntry(mag, quantity, 5, day);
                    out.change[mag] += quantity;
                } catch (const std::exception& e) {
                    out.failures << QString::fromUtf8(e.what());
                }
            }
        });
        // The deleting thread removes all 300 earlier entries, each taking its saved quantity back
        // off its item.
        threads << QThread::create([&] {
            Work& out = work[3];
            test::NumberedLines lines;
            auto station = db.OpenStation(lines);
            // Read through std::as_const so the range loop never detaches the list shared between
            // threads.
            for (const auto& [entry, mag] : std::as_const(earlier)) {
                try {
                    // A false return means the entry was not found; it counts as a failure and
                    // changes nothing expected.
                    if (!WarehouseEntryStore(*station).DeleteEntry(entry)) {
                        out.failures << QStringLiteral("entry %1 not found").arg(entry);
                        continue;
                    }
                    out.change[mag] -= earlierQuantity.value(entry);
                } catch (const std::exception& e) {
                    out.failures << QString::fromUtf8(e.what());
                }
            }
        });
        // All four start before any is waited on, so their work overlaps; each gets up to 30
        // minutes.
        for (QThread* t : std::as_const(threads)) {
            t->start();
        }
        for (QThread* t : std::as_const(threads)) {
            QVERIFY(t->wait(QDeadlineTimer(30 * 60 * 1000)));
            delete t;
        }
        // The expected stock is the start plus the sum of every thread's changes, with any failure
        // reported first.
        QHash<int, double> expected = start;
        for (const Work& w : std::as_const(work)) {
            QVERIFY2(w.failures.isEmpty(), qPrintable(w.failures.join(QLatin1Char('\n'))));
            for (auto it = w.change.cbegin(); it != w.change.cend(); ++it) {
                expected[it.key()] += it.value();
            }
        }
        for (const int mag : shop.mags) {
            // Exact comparison works because every quantity is a binary fraction, so the sums
            // carry no rounding in any order.
            QCOMPARE(test::StockOf(*baze, mag), expected.value(mag));
        }
        // The 300 earlier rows were deleted and 300 receipts added, so kEntries rows remain.
        QCOMPARE(test::CountOf(*baze, QStringLiteral("SELECT count(*) FROM mag_enter")), kEntries);
    }

    // One station deletes a warehouse item while another saves a recipe with it: one of
    // the two is refused with its line, and no recipe line is left without its item.
    void deleteItemAgainstSaveRecipe() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const int group = test::AddCategory(*baze, QStringLiteral("Bar"));
        QList<int> items;
        for (int r = 0; r < kRounds; ++r) {
            // One item per round, each with stock 1, so every round races on an item of its own.
            items << test::AddWarehouseItem(*baze, QStringLiteral("Item %1").arg(r), 1);
        }
        // Both threads wait here each round, so the delete and the save start together on the same
        // item.
        std::barrier sync(2);
        QList<int> deleteLines(kRounds, 0);  // 0 done, else the refusal's line
        QList<int> saveLines(kRounds, 0);
        QThread* deleter = QThread::create([&] {
            test::NumberedLines lines;
            auto station = db.OpenStation(lines);
            NamedRecordStore store(*station, NamedRecordKind::WarehouseItems());
            for (int r = 0; r < kRounds; ++r) {
                sync.arrive_and_wait();
                try {
                    store.Delete(items.at(r));
                } catch (const UserError& e) {
                    // The line carried by the refusal is kept; zero stays for a round that went
                    // through.
                    deleteLines[r] = e.Line();
                }
            }
        });
        QThread* saver = QThread::create([&] {
            test::NumberedLines lines;
            auto station = db.OpenStation(lines);
            MenuItemStore store(*station);
            for (int r = 0; r < kRounds; ++r) {
                MenuItemRecord item;
                item.name = QStringLiteral("Dish %1").arg(r);
                item.groupId = group;
                item.price = 3;
                item.rowStamp = 600;
                sync.arrive_and_wait();
                try {
                    // The recipe has one line, 0.5 of this round's item, the same item the other
                    // thread is deleting.
                    store.SaveMenuItem(item, {RecipeLine{items.at(r), 0.5}}, 1);
                } catch (const UserError& e) {
                    saveLines[r] = e.Line();
                }
            }
        });
        deleter->start();
        saver->start();
        QVERIFY(deleter->wait(QDeadlineTimer(30 * 60 * 1000)));
        QVERIFY(saver->wait(QDeadlineTimer(30 * 60 * 1000)));
        delete deleter;
        delete saver;
        int deleted = 0;
        for (int r = 0; r < kRounds; ++r) {
            // Exactly one wins: the delete refused as in use, or the save as gone.
            const bool deleteDone = deleteLines.at(r) == 0;
            const bool saveDone = saveLines.at(r) == 0;
            QVERIFY2(deleteDone != saveDone, qPrintable(QStringLiteral("round %1: %2 / %3")
                                                            .arg(r)
                                                            .arg(deleteLines.at(r))
                                                            .arg(saveLines.at(r))));
            // The loser must be refused with its own line: 254 for the save when the delete went
            // through, 204 for the delete when the save did.
            QCOMPARE(deleteDone ? saveLines.at(r) : deleteLines.at(r), deleteDone ? 254 : 204);
            deleted += deleteDone ? 1 : 0;
        }
        // No recipe line may point at a warehouse item that no longer exists.
        QCOMPARE(test::CountOf(*baze, QStringLiteral("SELECT count(*) FROM menu_data d WHERE NOT "
                                                     "EXISTS (SELECT 1 FROM mag m WHERE "
                                                     "m.mag_id = d.f_mag_id)")),
                 0);
        // Each round whose delete went through removed its item, so kRounds minus those remain.
        QCOMPARE(test::CountOf(*baze, QStringLiteral("SELECT count(*) FROM mag")),
                 kRounds - deleted);
        // Reports how the races fell on the engine in use.
        qInfo("%s: %d of %d deletes went first", qPrintable(test::TestDatabase::EngineName()),
              deleted, kRounds);
    }
};

QTEST_GUILESS_MAIN(TestCatalogueConcurrency)
#include "tst_CatalogueConcurrency.moc"
