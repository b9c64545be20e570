// corvena-test: database
#include <QElapsedTimer>
#include <QMutex>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <memory>

#include <QSqlError>
#include <QSqlQuery>

#include "core/bar/PaymentStore.h"
#include "core/bar/TSpisakTuraZaStoModel.h"
#include "core/bar/TStringGridTuraModel.h"
#include "core/common/UserError.h"
#include "core/db/DatabaseError.h"
#include "support/BarFixture.h"
#include "support/TestDatabase.h"

using namespace corvena;

namespace {

// Each worker is one station thread with its own table and waiter, so the run saves kWorkers *
// kOrdersEach = 2000 bills in all.
constexpr int kWorkers = 4;
constexpr int kOrdersEach = 500;
// This is far more than 2000 bills of at most four lines can take, so stock stays positive all
// through the run and never limits a sale.
constexpr double kStartStock = 1.0e6;

// Quantities are binary fractions, so that sums come out exact in any order.
struct Restaurant {
    // These mirror the rows Build writes, so the test can work out the expected stock deductions
    // without reading the database.
    QList<int> mags;
    QList<int> menus;
    QHash<int, QList<QPair<int, double>>> recipes;  // menu -> (mag, quantity)
    QList<int> tables;
    QList<int> waiters;
};

// Builds six warehouse items, ten drinks priced 2 to 11 with three recipe lines each, and one
// table and one waiter per worker, all through the main connection.
Restaurant Build(const Tbaze& baze) {
    Restaurant r;
    const int group = test::AddCategory(baze, QStringLiteral("Bar"));
    for (int i = 0; i < 6; ++i) {
        r.mags << test::AddWarehouseItem(baze, QStringLiteral("Stock %1").arg(i), kStartStock);
    }
    for (int i = 0; i < 10; ++i) {
        const int menu = test::AddMenuItem(baze, QStringLiteral("Drink %1").arg(i), 2 + i, group);
        r.menus << menu;
        // Every drink draws on three of the six items, so all of them are shared.
        for (int k = 0; k < 3; ++k) {
            // Item indices step by two from the drink's index. For drink 3 they are (3+0)%6=3,
            // (3+2)%6=5 and (3+4)%6=1.
            const int mag = r.mags.at((i + 2 * k) % r.mags.size());
            // The quantity is 0.25, 0.5, 0.75 or 1.0. For drink 3 it is k=0 gives 0.25*(1+3)=1.0,
            // k=1 gives 0.25*(1+0)=0.25, and k=2 gives 0.25*(1+1)=0.5.
            const double quantity = 0.25 * (1 + (i + k) % 4);
            test::AddRecipe(baze, menu, mag, quantity);
            r.recipes[menu].append({mag, quantity});
        }
    }
    for (int i = 0; i < kWorkers; ++i) {
        r.tables << test::AddTable(baze, QStringLiteral("T%1").arg(i));
        r.waiters << test::AddEmployee(baze, QStringLiteral("waiter%1").arg(i));
    }
    return r;
}

// Statements that cannot be prepared on every engine run as plain text.
void Plain(const Tbaze& baze, const QString& sql) {
    QSqlQuery q(baze.Database());
    QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
}

// Waits until some session waits for a lock of one of `kinds` (PostgreSQL's pg_locks).
bool SomeoneWaitsFor(const Tbaze& baze, const QString& kinds) {
    // Polls every 5 ms for at most 60 s. On timeout it returns false, so the caller's QVERIFY
    // fails rather than the test hanging.
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        // `kinds` goes verbatim into the IN list, so callers pass SQL literals that are already
        // quoted.
        if (test::CountOf(baze, QStringLiteral("SELECT count(*) FROM pg_locks WHERE NOT granted "
                                               "AND locktype IN (%1)")
                                    .arg(kinds)) > 0) {
            return true;
        }
        QThread::msleep(5);
    }
    return false;
}

// Each thread writes only its own element of the results list, and the main thread reads them only
// after every wait has returned, so no lock is taken.
struct WorkerResult {
    // Keying by bill id lets a worker notice an id it has already been given.
    QHash<int, QList<OrderLine>> saved;  // bill id -> its lines
    QStringList failures;
    // Microseconds spent in each SaveBill, including any time blocked on other stations' locks.
    QList<qint64> waitsUs;
};

}  // namespace

class TestConcurrentSales : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }

    // Four threads save 500 random bills each against the same stock rows. Bills, their lines and
    // the stock are then compared with what the threads recorded.
    void fourStationsSellFromSharedStock() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const Restaurant r = Build(*baze);

        // The list is sized before any thread starts, so no append can move the element another
        // thread is writing through its reference.
        QList<WorkerResult> results(kWorkers);
        QList<QThread*> threads;
        for (int w = 0; w < kWorkers; ++w) {
            // Shared state is captured by reference, while `w` is captured by value so each thread
            // keeps its own index.
            threads << QThread::create([&, w] {
                WorkerResult& out = results[w];
                test::NumberedLines lines;
                // A Qt SQL connection may only be used in the thread that opened it, so every
                // worker opens its own station.
                std::unique_ptr<Tbaze> station = db.OpenStation(lines);
                // A fixed seed per worker makes every run sell the same orders, while the four
                // workers still differ from each other.
                QRandomGenerator random(1000 + static_cast<quint32>(w));
                TStringGridTuraModel grid;
                for (int n = 0; n < kOrdersEach; ++n) {
                    grid.ClearOrder();
                    // Each order has one to four lines, each at price 3 with a quantity of 0.5,
                    // 1.0, 1.5 or 2.0.
                    const int count = 1 + random.bounded(4);
                    for (int l = 0; l < count; ++l) {
                        const int menu = r.menus.at(random.bounded(r.menus.size()));
                        grid.AddLine(menu, QStringLiteral("Drink"), 3,
                                     0.5 * (1 + random.bounded(4)));
                    }
                    // Distinct tables and waiters mean the workers meet on the shared warehouse
                    // rows rather than on one table.
                    grid.SetTable(r.tables.at(w));
                    grid.SetEmployee(r.waiters.at(w));
                    QElapsedTimer timer;
                    timer.start();
                    try {
                        const int id = grid.SaveBill(*station, true);
                        out.waitsUs << timer.nsecsElapsed() / 1000;
                        // A non-positive id or an id repeated within this worker is a failure; ids
                        // repeated across workers are caught after the join.
                        if (id <= 0 || out.saved.contains(id)) {
                            out.failures << QStringLiteral("bad bill id %1").arg(id);
                        } else {
                            out.saved.insert(id, grid.Lines());
                        }
                    } catch (const std::exception& e) {
                        out.failures << QString::fromUtf8(e.what());
                    }
                }
            });
        }
        for (QThread* t : std::as_const(threads)) {
            t->start();
        }
        for (QThread* t : std::as_const(threads)) {
            // The threads from QThread::create have no parent, so each one is deleted here once it
            // has finished.
            QVERIFY(t->wait(QDeadlineTimer(30 * 60 * 1000)));
            delete t;
        }

        // Expected deduction per item is line quantity times recipe quantity. For example, 1.5 of
        // drink 3 takes 1.5 * 1.0 = 1.5 from item 3 and 1.5 * 0.25 = 0.375 from item 5.
        QHash<int, double> taken;
        QHash<int, QList<OrderLine>> all;
        QList<qint64> waits;
        for (const WorkerResult& result : std::as_const(results)) {
            QVERIFY2(result.failures.isEmpty(),
                     qPrintable(result.failures.join(QLatin1Char('\n'))));
            QCOMPARE(result.saved.size(), kOrdersEach);
            waits << result.waitsUs;
            for (auto it = result.saved.cbegin(); it != result.saved.cend(); ++it) {
                // No bill id may have been handed to two workers.
                QVERIFY(!all.contains(it.key()));
                all.insert(it.key(), it.value());
                for (const OrderLine& line : it.value()) {
                    for (const auto& [mag, quantity] : r.recipes.value(line.menuId)) {
                        taken[mag] += line.quantity * quantity;
                    }
                }
            }
        }
        // Sorted for percentiles: with 2000 waits, p50 is at index 1000 and p99 at index 1980.
        std::sort(waits.begin(), waits.end());
        qInfo("%s: %lld saves, wait per save p50 %.2f ms, p99 %.2f ms, worst %.2f ms",
              qPrintable(test::TestDatabase::EngineName()), static_cast<long long>(waits.size()),
              waits.at(waits.size() / 2) / 1000.0, waits.at(waits.size() * 99 / 100) / 1000.0,
              waits.last() / 1000.0);

        // Every bill holds exactly its own lines.
        QCOMPARE(test::CountOf(*baze, QStringLiteral("SELECT count(*) FROM bill")),
                 kWorkers * kOrdersEach);
        // Rows are read ordered by bill and then by id, so each bill's lines come back in
        // insertion order. The name "Drink" matches the one the grids used, so whole lists compare
        // equal.
        QHash<int, QList<OrderLine>> stored;
        {
            ScratchQuery q(*baze, QStringLiteral("SELECT f_bill_id, f_menu_id, col, price FROM "
                                                 "bill_data ORDER BY f_bill_id, id"));
            q.Exec();
            while (q.Next()) {
                stored[q.Value(0).toInt()].append(
                    OrderLine{q.Value(1).toInt(), QStringLiteral("Drink"), q.Value(2).toDouble(),
                              q.Value(3).toDouble()});
            }
        }
        // The database holds no bill with lines that no worker reported, and every reported bill
        // has exactly its lines.
        QCOMPARE(stored.size(), all.size());
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            QCOMPARE(stored.value(it.key()), it.value());
        }
        // Every stock is its start less exactly what the saved bills' recipes took.
        for (const int mag : r.mags) {
            QCOMPARE(test::StockOf(*baze, mag), kStartStock - taken.value(mag));
        }
    }

    // Station A collects the listed orders of a table without a grand-total bill while
    // station B collects the same table with one. On PostgreSQL A is held inside its
    // payment, with the newer order's row updated, until B waits for a row A holds; then
    // both go on. Rows taken in different orders by the two deadlock here.
    void collectAllAtTwoStationsDoesNotDeadlock() {
        test::TestDatabase db;
        // BarLines turns error texts into "line N", except the stock message, so a failure says
        // which message it was.
        test::BarLines lines;
        auto baze = db.OpenStation(lines);
        const int ana = test::AddEmployee(*baze, QStringLiteral("ana"));
        const int ivo = test::AddEmployee(*baze, QStringLiteral("ivo"));
        const int table = test::AddTable(*baze, QStringLiteral("T1"));
        const int espresso = test::AddMenuItem(*baze, QStringLiteral("Espresso"), 1.5,
                                               test::AddCategory(*baze, QStringLiteral("Bar")));
        const QDateTime evening(QDate(2026, 5, 8), QTime(20, 0));
        // There are two unpaid orders for ana at the same table: 1 x 1.5 and 2 x 1.5, which is
        // 4.50 together, the `whole` checked below.
        test::AddBill(*baze, table, ana, evening, {{espresso, {1, 1.5}}});
        const int newer =
            test::AddBill(*baze, table, ana, evening.addSecs(60), {{espresso, {2, 1.5}}});

        // On SQLite the stations simply run one after the other's locks, with none of the staging
        // below.
        const bool postgres = !baze->Dialect().IsSqlite();
        if (postgres) {
            // The trigger function blocks on an advisory lock for as long as the main connection
            // holds it, then releases it at once. An update that fires it therefore stays inside
            // its transaction until the test lets it go.
            Plain(*baze, QStringLiteral("CREATE FUNCTION hold_payment() RETURNS trigger AS $$ "
                                        "BEGIN PERFORM pg_advisory_lock(4711); "
                                        "PERFORM pg_advisory_unlock(4711); RETURN NEW; END $$ "
                                        "LANGUAGE plpgsql"));
            // Fires only when the newer bill is updated with ana as its employee, which is A's
            // payment, since B pays as ivo.
            Plain(*baze, QStringLiteral("CREATE TRIGGER hold_payment AFTER UPDATE ON bill FOR "
                                        "EACH ROW WHEN (OLD.bill_id = %1 AND NEW.f_emp_id = %2) "
                                        "EXECUTE FUNCTION hold_payment()")
                             .arg(newer)
                             .arg(ana));
            // The lock is held before A starts, so A must stop in the trigger.
            Plain(*baze, QStringLiteral("SELECT pg_advisory_lock(4711)"));
        }

        QString errorA;
        double collectedA = -1;
        QThread* stationA = QThread::create([&] {
            auto a = db.OpenStation(lines);
            TSpisakTuraZaStoModel list;
            try {
                list.LoadOrders(table, false, *a);
                // Left at -1 if A throws; the sum below clamps that to zero.
                collectedA = list.PayAllListed(table, ana, *a);
            } catch (const UserError& e) {
                errorA = e.Text();
            }
        });
        QString errorB;
        Money collectedB;
        QThread* stationB = QThread::create([&] {
            auto b = db.OpenStation(lines);
            try {
                // Only `collected` of the result is used here.
                collectedB = PaymentStore(*b).CollectWithGrandTotal(table, ivo).collected;
            } catch (const DatabaseError& e) {
                errorB = e.Text();
            } catch (const UserError& e) {
                // Nothing left to collect after A: line 217, not an error.
                if (e.Line() != PaymentStore::kNothingToCollectLine) {
                    errorB = e.Text();
                }
            }
        });
        stationA->start();
        if (postgres) {
            // B starts only once A is parked in the trigger with the newer row updated, so B's
            // locking meets A's.
            QVERIFY(SomeoneWaitsFor(*baze, QStringLiteral("'advisory'")));
        }
        stationB->start();
        if (postgres) {
            // A waiting transactionid or tuple lock shows that B is blocked on a row A holds.
            // Releasing the advisory lock then lets A finish first.
            QVERIFY(SomeoneWaitsFor(*baze, QStringLiteral("'transactionid', 'tuple'")));
            Plain(*baze, QStringLiteral("SELECT pg_advisory_unlock(4711)"));
        }
        // Each station gets 60 s, so a hang fails the test instead of stopping the run.
        QVERIFY(stationA->wait(QDeadlineTimer(60000)));
        QVERIFY(stationB->wait(QDeadlineTimer(60000)));
        delete stationA;
        delete stationB;

        QVERIFY2(errorA.isEmpty(), qPrintable(errorA));
        QVERIFY2(errorB.isEmpty(), qPrintable(errorB));
        // Each order was collected once, by one of the two.
        const QString paid = QStringLiteral("SELECT count(*) FROM bill WHERE payed = 1");
        // Both orders ended paid, neither twice.
        QCOMPARE(test::CountOf(*baze, paid), 2);
        const Money whole = Money::FromCents(450);
        // With A's sentinel clamped to zero, the two collections must add up to exactly 4.50.
        QCOMPARE(Money::FromDouble(std::max(collectedA, 0.0)) + collectedB, whole);
        if (postgres) {
            // A held both rows first; B found nothing left.
            QCOMPARE(collectedA, 4.5);
            // Both bills still carry ana, so B rewrote none of them to ivo.
            QCOMPARE(test::CountOf(*baze,
                                   QStringLiteral("SELECT count(*) FROM bill WHERE f_emp_id = :e"),
                                   {{QStringLiteral(":e"), ana}}),
                     2);
        }
    }
};

QTEST_GUILESS_MAIN(TestConcurrentSales)
#include "tst_ConcurrentSales.moc"
