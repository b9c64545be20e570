// bench_savebill: the order grid's SaveBill (stock check on) against the least work that
// does the same job on the same engine, schema and durability: hand-written code on the
// sqlite3 C API or on libpq in pipeline mode. A third column runs the same statements as
// the least work through Qt SQL on the station's connection: a mirror through the same
// layers, not the least work.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "BenchDatabase.h"
#include "BenchLines.h"
#include "BenchOrder.h"
#include "HistoryGenerator.h"
#include "LatencyStats.h"
#include "PipelinedSave.h"
#include "SqliteSave.h"
#include "core/bar/TStringGridTuraModel.h"
#include "core/db/DatabaseError.h"
#include "core/db/RecordWriter.h"
#include "core/db/ScratchQuery.h"
#include "core/db/SqlValue.h"
#include "core/db/Tbaze.h"

using namespace corvena;

namespace {

using Line = BenchOrderLine;

// Builds a forward-only query on the station's connection and prepares it once. A failed prepare
// throws DatabaseError carrying the driver's error, so RawSave cannot be built with a statement
// that did not prepare.
QSqlQuery Prepared(const Tbaze& baze, const QString& sql) {
    QSqlQuery q(baze.Database());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        throw DatabaseError(q.lastError());
    }
    return q;
}

// Executes an already bound, prepared query and turns a failure into DatabaseError. Inside
// RawSave::Save that exception reaches the catch that rolls the transaction back.
void Run(QSqlQuery& q) {
    if (!q.exec()) {
        throw DatabaseError(q.lastError());
    }
}

// The job of the first least-work baseline, through Qt SQL on the station's connection:
// one read of the order's recipes and stock, then the bill, its lines and the stock
// updates with statements prepared once, one statement a round trip.
class RawSave {
public:
    // All statements are prepared here, so each Save only binds and executes. read_ has exactly
    // five menu placeholders, matching the five-line orders that main builds. control_ stays
    // unprepared for transaction text. The bill insert uses RETURNING, so the new id comes back on
    // the insert's own round trip.
    explicit RawSave(const Tbaze& baze)
        : baze_(baze),
          read_(Prepared(
              baze,
              QStringLiteral(
                  "SELECT md.f_menu_id, md.f_mag_id, md.col, m.mag_count FROM menu_data md "
                  "JOIN mag m ON m.mag_id = md.f_mag_id WHERE md.f_menu_id IN (:a, :b, :c, :d, :e) "
                  "ORDER BY md.f_mag_id"))),
          control_(baze.Database()),
          bill_(Prepared(
              baze, QStringLiteral(
                        "INSERT INTO bill (f_emp_id, suma, payed, f_table_id, date_enter, stanje, "
                        "printCounter, printedDate) VALUES (:e, :s, 0, :t, :d, 0, 0, :p) RETURNING "
                        "bill_id"))),
          line_(Prepared(baze, QStringLiteral("INSERT INTO bill_data (f_bill_id, f_menu_id, price, "
                                              "col) VALUES (:b, :m, :p, :c)"))),
          stock_(Prepared(baze, QStringLiteral("UPDATE mag SET mag_count = mag_count - CAST(:q AS "
                                               "DOUBLE PRECISION) WHERE mag_id = :m"))) {}

    // Returns the new bill id, or -1 when some warehouse item holds less than the order needs. The
    // stock check runs before the write transaction starts, so a short order writes nothing at
    // all.
    int Save(const QList<Line>& lines, int table, int employee) {
        // Maps a menu id to its ordered quantity. QHash::insert replaces, so a menu repeated in
        // the order keeps only its last quantity.
        QHash<int, double> quantities;
        double total = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            read_.bindValue(static_cast<int>(i), lines.at(i).menu);
            quantities.insert(lines.at(i).menu, lines.at(i).quantity);
            // For example, 2 x 3.5 plus 1 x 4.5 gives a total of 11.5.
            total += lines.at(i).quantity * lines.at(i).price;
        }
        Run(read_);
        QList<QPair<int, double>> decrements;
        // Each row is one recipe line: menu id, warehouse id, amount per unit (col) and current
        // stock. With 2 ordered and col 0.10, needed is 0.2.
        while (read_.next()) {
            const double needed =
                quantities.value(read_.value(0).toInt()) * read_.value(2).toDouble();
            if (read_.value(3).toDouble() < needed) {
                // finish() releases the active result before the early return, so the prepared
                // read can run again on the next call.
                read_.finish();
                return -1;
            }
            // Decrements are only collected here and applied after the bill and its lines. Because
            // of the ORDER BY, they come in ascending warehouse id.
            decrements.append({read_.value(1).toInt(), needed});
        }
        read_.finish();
        // The stock read above runs outside this transaction. The dialect supplies the text that
        // opens it.
        Control(baze_.Dialect().BeginWrite());
        try {
            // The same timestamp is bound to both date_enter and printedDate.
            const QVariant now = SqlValue::FromDateTime(QDateTime::currentDateTime());
            bill_.bindValue(0, employee);
            bill_.bindValue(1, total);
            bill_.bindValue(2, table);
            bill_.bindValue(3, now);
            bill_.bindValue(4, now);
            Run(bill_);
            // next() moves onto the RETURNING row. finish() then frees it before the line inserts
            // run.
            bill_.next();
            const int id = bill_.value(0).toInt();
            bill_.finish();
            // One insert per order line, one round trip each.
            for (const Line& l : lines) {
                line_.bindValue(0, id);
                line_.bindValue(1, l.menu);
                line_.bindValue(2, l.price);
                line_.bindValue(3, l.quantity);
                Run(line_);
            }
            // One UPDATE per recipe line. With five menus of three recipe lines each, that makes
            // fifteen updates per order.
            for (const auto& [mag, quantity] : std::as_const(decrements)) {
                stock_.bindValue(0, quantity);
                stock_.bindValue(1, mag);
                Run(stock_);
            }
            Control(QStringLiteral("COMMIT"));
            return id;
        } catch (...) {
            // Any failure, including a failed COMMIT, rolls back through a fresh query and
            // rethrows. The rollback's own result is ignored, so the original exception is the one
            // that escapes.
            QSqlQuery(baze_.Database()).exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    }

private:
    // Held by reference: RawSave must not outlive the Tbaze it was built with.
    const Tbaze& baze_;
    // Each query is tied to the connection that existed when RawSave was constructed.
    QSqlQuery read_, control_, bill_, line_, stock_;

    // Transaction control cannot be prepared on PostgreSQL: plain text, as Tbaze does.
    void Control(const QString& sql) {
        if (!control_.exec(sql)) {
            throw DatabaseError(control_.lastError());
        }
    }
};

// Returns the first column of the first row as text, or "?" when the statement fails or yields no
// row.
QString Setting(const Tbaze& baze, const QString& sql) {
    QSqlQuery q(baze.Database());
    return q.exec(sql) && q.next() ? q.value(0).toString() : QStringLiteral("?");
}

}  // namespace

// Opens the database and seeds it when empty. It then creates fresh bench items, times three
// savers over the same kind of order in interleaved blocks, and prints throughput and percentiles.
// Either error type ends the program with code 2.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const BenchDatabase database = BenchDatabase::FromArguments(
        args,
        "bench_savebill --sqlite FILE [--shared] | --postgres \"CONNINFO\" "
        "[--orders N] [--no-sync]");
    const int orders =
        BenchDatabase::Value(args, QStringLiteral("--orders"), QStringLiteral("2000")).toInt();
    BenchLines texts;
    auto baze = database.Open(texts);
    try {
        // History is generated only into an empty menu table, so a reused database keeps its data.
        if (ScratchQuery(*baze, QStringLiteral("SELECT count(*) FROM menu")).Scalar().toInt() ==
            0) {
            HistoryGenerator::Options options;
            options.bills = 20000;
            HistoryGenerator(*baze, options).Generate();
        }
        if (args.contains(QStringLiteral("--no-sync"))) {
            // Shows the work of the statements alone, without the wait for the disk.
            QSqlQuery(baze->Database())
                .exec(baze->Dialect().IsSqlite() ? QStringLiteral("PRAGMA synchronous=OFF")
                                                 : QStringLiteral("SET synchronous_commit=off"));
        }
        // Five menu items of three recipe lines each, over fifteen warehouse items.
        RecordWriter writer(*baze);
        // Current milliseconds make the item names of each run distinct on a reused database.
        const QString tag = QString::number(QDateTime::currentMSecsSinceEpoch());
        QList<int> items;
        for (int i = 0; i < 5; ++i) {
            const int menu = writer.Insert(
                QStringLiteral("menu"), QStringLiteral("menu_id"),
                {{QStringLiteral("menu_name"), QStringLiteral("Bench %1 %2").arg(tag).arg(i)},
                 {QStringLiteral("price"), 3.5 + i}});
            for (int k = 0; k < 3; ++k) {
                const int mag =
                    writer.Insert(QStringLiteral("mag"), QStringLiteral("mag_id"),
                                  {{QStringLiteral("mag_name"),
                                    QStringLiteral("Bench %1 %2-%3").arg(tag).arg(i).arg(k)},
                                   {QStringLiteral("mag_count"), 1.0e9}});
                writer.Insert(QStringLiteral("menu_data"), QStringLiteral("id"),
                              {{QStringLiteral("f_menu_id"), menu},
                               {QStringLiteral("f_mag_id"), mag},
                               {QStringLiteral("col"), 0.05 * (k + 1)}});
            }
            items << menu;
        }
        const int table = ScratchQuery(*baze, QStringLiteral("SELECT min(table_id) FROM stolovi"))
                              .Scalar()
                              .toInt();
        const int waiter =
            ScratchQuery(*baze, QStringLiteral("SELECT max(id) FROM employees")).Scalar().toInt();

        // A fixed seed gives the same draw sequence every run. The three savers take turns on this
        // one generator, so each gets different orders drawn the same way.
        QRandomGenerator random(42);
        const auto order = [&] {
            QList<Line> lines;
            for (int i = 0; i < 5; ++i) {
                // bounded(3) gives 0 to 2, so quantities run from 1 to 3. The price 3.5 + i
                // matches the menu price inserted above.
                lines.append({items.at(i), 1.0 + random.bounded(3), 3.5 + i});
            }
            return lines;
        };
        const bool sync = !args.contains(QStringLiteral("--no-sync"));
        // Exactly one of these is created, chosen by the dialect, and leastWork dispatches on
        // which one is set.
        std::unique_ptr<SqliteSave> sqliteSave;
        std::unique_ptr<PipelinedSave> pipelinedSave;
        if (baze->Dialect().IsSqlite()) {
            // The hand-written SQLite saver is given the station connection's journal mode and
            // synchronous settings, so both write under the same durability.
            sqliteSave = std::make_unique<SqliteSave>(
                database.Config().sqliteFile.toStdString(),
                Setting(*baze, QStringLiteral("PRAGMA journal_mode")).toStdString(),
                Setting(*baze, QStringLiteral("PRAGMA synchronous")).toStdString(), 5);
        } else {
            // sync is false under --no-sync, matching the setting applied to the station's
            // connection.
            pipelinedSave = std::make_unique<PipelinedSave>(
                database.Config().postgresOptions.toStdString(), sync, 5);
        }
        const auto leastWork = [&](const QList<Line>& lines) {
            // The baseline savers take a std::vector, so the QList is copied into one.
            const std::vector<Line> plain(lines.cbegin(), lines.cend());
            return sqliteSave ? sqliteSave->Save(plain, table, waiter)
                              : pipelinedSave->Save(plain, table, waiter);
        };
        TStringGridTuraModel grid;
        RawSave raw(*baze);
        LatencyStats core;
        LatencyStats baseline;
        LatencyStats mirror;
        // Interleaved blocks, so that all three see the same state of the files and caches.
        const int block = 100;
        // done starts at -block, so the first round of each saver is warm-up and unrecorded. With
        // orders = 2000, done runs -100, 0, ..., 1900, giving 20 measured rounds of 100. With
        // orders = 250 it measures 300.
        for (int done = -block; done < orders; done += block) {
            const bool warmup = done < 0;
            for (int i = 0; i < block; ++i) {
                const QList<Line> lines = order();
                // The grid is filled before the timer starts; only SaveBill itself is timed.
                grid.ClearOrder();
                for (const Line& l : lines) {
                    grid.AddLine(l.menu, QStringLiteral("Bench"), l.price, l.quantity);
                }
                grid.SetTable(table);
                grid.SetEmployee(waiter);
                QElapsedTimer timer;
                timer.start();
                // The second argument switches the stock check on. A result of zero or less counts
                // as nothing saved.
                if (grid.SaveBill(*baze, true) <= 0) {
                    throw UserError(QStringLiteral("SaveBill saved nothing"));
                }
                if (!warmup) {
                    // Elapsed time is recorded in microseconds.
                    core.Add(timer.nsecsElapsed() / 1000);
                }
            }
            for (int i = 0; i < block; ++i) {
                const QList<Line> lines = order();
                QElapsedTimer timer;
                timer.start();
                if (leastWork(lines) <= 0) {
                    throw UserError(QStringLiteral("the least-work baseline saved nothing"));
                }
                if (!warmup) {
                    baseline.Add(timer.nsecsElapsed() / 1000);
                }
            }
            for (int i = 0; i < block; ++i) {
                const QList<Line> lines = order();
                QElapsedTimer timer;
                timer.start();
                if (raw.Save(lines, table, waiter) <= 0) {
                    throw UserError(QStringLiteral("the mirror saved nothing"));
                }
                if (!warmup) {
                    mirror.Add(timer.nsecsElapsed() / 1000);
                }
            }
        }
        // Durability is read back after the run from the station's connection, so it reflects any
        // --no-sync change.
        const QString durability =
            baze->Dialect().IsSqlite()
                ? QStringLiteral("journal_mode=%1 synchronous=%2")
                      .arg(Setting(*baze, QStringLiteral("PRAGMA journal_mode")),
                           Setting(*baze, QStringLiteral("PRAGMA synchronous")))
                : QStringLiteral("fsync=%1 synchronous_commit=%2")
                      .arg(Setting(*baze, QStringLiteral("SHOW fsync")),
                           Setting(*baze, QStringLiteral("SHOW synchronous_commit")));
        std::printf("%s (%s), %d orders of 5 lines x 3 recipe lines each\n",
                    qPrintable(database.EngineName()), qPrintable(durability), orders);
        const auto show = [](const char* label, const LatencyStats& stats) {
            std::printf("  %-34s %8.0f orders/s  p50 %7.3f ms  p99 %7.3f ms\n", label,
                        stats.PerSecond(), stats.PercentileMs(50), stats.PercentileMs(99));
        };
        show("SaveBill", core);
        show(sqliteSave ? "least work (sqlite3 C API)" : "least work (libpq, pipelined)", baseline);
        show("mirror (same statements, Qt SQL)", mirror);
        // Each ratio is above 1 when SaveBill is slower. For example, a p50 of 2.0 ms against 0.5
        // ms prints 4.00. Throughput is divided the other way round so that it reads the same way.
        std::printf("  SaveBill / least work: p50 %.2f, p99 %.2f, throughput %.2f\n",
                    core.PercentileMs(50) / baseline.PercentileMs(50),
                    core.PercentileMs(99) / baseline.PercentileMs(99),
                    baseline.PerSecond() / core.PerSecond());
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    } catch (const UserError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Text()));
        return 2;
    }
    return 0;
}
