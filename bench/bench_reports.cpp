// bench_reports: the report and salary queries of the station's stores over the busiest
// month of a long history, on SQLite or PostgreSQL, against the least work: the same rows
// and columns read by a statement written by hand on the engine's own client library
// (sqlite3 C API, libpq), prepared once. Store and baseline alternate run by run. Then
// the export writers on 100,000 rows.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "BenchLines.h"
#include "PostgresReportBaseline.h"
#include "SqliteReportBaseline.h"
#include "core/common/NoId.h"
#include "core/db/RecordSetModel.h"
#include "core/db/SqlValue.h"
#include "core/db/Tbaze.h"
#include "core/reports/ExportGrid.h"
#include "core/reports/GridWriters.h"
#include "core/reports/ReportPeriod.h"
#include "core/reports/ReportsStore.h"
#include "core/reports/SoldItemsFilter.h"
#include "core/reports/TakingsFilter.h"
#include "core/staff/SalaryStore.h"

using namespace corvena;

namespace {

// For an even count the two middle values are averaged: {1, 3, 5, 9} gives 4.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Wall time of one call in milliseconds, taken from the nanosecond clock so sub-millisecond calls
// keep their fraction.
double Ms(const std::function<void()>& work) {
    QElapsedTimer t;
    t.start();
    work();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// Used for the export writers, whose calls are long enough to be timed one by one.
double MedianMs(int runs, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        ms.push_back(Ms(work));
    }
    return Median(ms);
}

// The hand-written statements. Parameters: ?1/$1 the period's first moment, ?2/$2 the
// first moment after it. Each returns the columns of the store's list in its order.
class BaselineSql {
public:
    // The flag picks the dialect of every piece: ?N or $N placeholders, and substr or CAST/EXTRACT
    // for the parts of a stamp.
    explicit BaselineSql(bool sqlite) : sqlite_(sqlite) {}

    std::string Name(const char* alias) const {
        return std::string(alias) + ".first_name || ' ' || " + alias + ".last_name";
    }
    // On SQLite the stamp is cut to its first 10 characters, the yyyy-MM-dd of an ISO text.
    // PostgreSQL casts the value to date.
    std::string Day(const std::string& stamp) const {
        return sqlite_ ? "substr(" + stamp + ", 1, 10)" : "CAST(" + stamp + " AS date)";
    }
    // "Ana Horvat 5.12": the name, the day of the month and the month without zeros.
    std::string Label(const char* alias, const std::string& stamp) const {
        // Characters 9–10 of an ISO stamp are the day and 6–7 the month. Casting to INTEGER drops
        // the leading zero, so day 05 of month 12 gives "5" and "12", and the label ends "… 5.12".
        const std::string day = sqlite_ ? "CAST(substr(" + stamp + ", 9, 2) AS INTEGER)"
                                        : "CAST(EXTRACT(DAY FROM " + stamp + ") AS INTEGER)";
        const std::string month = sqlite_ ? "CAST(substr(" + stamp + ", 6, 2) AS INTEGER)"
                                          : "CAST(EXTRACT(MONTH FROM " + stamp + ") AS INTEGER)";
        return Name(alias) + " || ' ' || " + day + " || '.' || " + month;
    }
    std::string From() const { return sqlite_ ? "?1" : "$1"; }
    std::string End() const { return sqlite_ ? "?2" : "$2"; }
    std::string InPeriod(const std::string& column) const {
        // The period is half-open: a stamp equal to the first moment after the period is left out.
        return column + " >= " + From() + " AND " + column + " < " + End();
    }

    std::string TakingsByDay() const {
        // Bills are summed per waiter and day inside the subquery, so the join to employees
        // touches one row per group rather than one per bill.
        return "SELECT " + Name("p") + ", t.d, " + Label("p", "t.d") +
               ", t.s FROM (SELECT b.f_emp_id AS e, " + Day("b.date_enter") +
               " AS d, SUM(b.suma) AS s FROM bill b WHERE " + InPeriod("b.date_enter") +
               " GROUP BY 1, 2) t JOIN employees p ON p.id = t.e "
               "ORDER BY t.d DESC, p.first_name, p.last_name";
    }
    // `withLabel` false leaves out the chart label: the least work of the grid alone.
    std::string TakingsByBill(bool withLabel) const {
        // bill_id DESC settles bills with equal stamps, so the row order is fixed from run to run.
        return "SELECT " + Name("p") + ", b.date_enter" +
               (withLabel ? ", " + Label("p", "b.date_enter") : std::string()) +
               ", b.suma, b.bill_id FROM bill b JOIN employees p ON p.id = b.f_emp_id WHERE " +
               InPeriod("b.date_enter") + " ORDER BY b.date_enter DESC, b.bill_id DESC";
    }
    // Sold items, `order` after ORDER BY (empty: unsorted): the period's lines summed per
    // menu item (and waiter) first, then named.
    std::string SoldItems(bool perWaiter, const std::string& order) const {
        // The columns are name, summed quantity k, category, summed amount a and price, plus the
        // waiter's name when per waiter. So an order of "2" or "4" refers to k or a.
        std::string sql = "SELECT m.menu_name, t.k, g.group_name, t.a, m.price";
        if (perWaiter) {
            sql += ", " + Name("p");
        }
        // Lines are summed per menu item (and waiter) before joining menu, grupe and employees, so
        // those joins run once per group.
        sql += std::string(" FROM (SELECT bd.f_menu_id AS menu, ") +
               (perWaiter ? "b.f_emp_id AS emp, " : "") +
               "SUM(bd.col) AS k, SUM(bd.col * bd.price) AS a FROM bill b JOIN bill_data bd ON "
               "bd.f_bill_id = b.bill_id WHERE " +
               InPeriod("b.date_enter") + (perWaiter ? " GROUP BY 1, 2" : " GROUP BY 1") +
               ") t JOIN menu m ON m.menu_id = t.menu JOIN grupe g ON g.group_id = m.f_group_id";
        if (perWaiter) {
            sql += " JOIN employees p ON p.id = t.emp";
        }
        return order.empty() ? sql : sql + " ORDER BY " + order;
    }
    std::string PrintedBills() const {
        // Filters on printedDate, not on the day the bill was entered.
        return "SELECT b.bill_id, " + Name("e") +
               ", b.printCounter, b.date_enter, b.suma FROM bill b JOIN employees e ON e.id = "
               "b.f_emp_id WHERE " +
               InPeriod("b.printedDate") + " ORDER BY b.printCounter DESC, b.date_enter, b.bill_id";
    }
    std::string FixedSalaries() const {
        // Has no period: it lists the employees with procenat 0 and their plata.
        return "SELECT " + Name("e") +
               ", e.plata FROM employees e WHERE e.procenat = 0 ORDER BY e.plata DESC, e.id";
    }
    std::string PercentageSalaries() const {
        // plata is used as a percentage of each bill: bills of 200 and 100 with plata 5 sum to 10
        // + 5 = 15.
        return "SELECT " + Name("e") +
               ", SUM(b.suma * e.plata / 100) FROM bill b JOIN employees e ON e.id = b.f_emp_id "
               "WHERE e.procenat = 1 AND " +
               InPeriod("b.date_enter") + " GROUP BY e.id ORDER BY e.first_name, e.last_name";
    }
    std::string Sales() const {
        return "SELECT " + Name("e") + ", t.s FROM (SELECT b.f_emp_id AS id, SUM(b.suma) AS s " +
               "FROM bill b WHERE " + InPeriod("b.date_enter") +
               " GROUP BY b.f_emp_id) t JOIN employees e ON e.id = t.id "
               "ORDER BY e.first_name, e.last_name";
    }
    std::string Payments() const {
        // A payment counts only when it lies wholly inside the period: it starts on or after the
        // first moment and ends before the end.
        return "SELECT " + Name("e") + ", p.ammount, " + Day("p.date_from") + ", " +
               Day("p.date_to") +
               " FROM payments p JOIN employees e ON e.id = p.f_employee_id WHERE p.date_from >= " +
               From() + " AND p.date_to < " + End() +
               " ORDER BY p.date_from DESC, e.first_name, e.last_name, p.id DESC";
    }

private:
    bool sqlite_;
};

// A named report: `store` refills the shared model and `sql` is the hand-written equivalent.
// `statement` stays -1 until the baseline prepares it.
struct ReportCase {
    const char* name;
    std::function<void()> store;
    std::string sql;
    int statement = -1;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const BenchDatabase database = BenchDatabase::FromArguments(
        args,
        "bench_reports --sqlite FILE | --postgres CONNINFO (a corvena-history)"
        " [--runs N] [--only TEXT] [--no-export]");
    const int runs =
        BenchDatabase::Value(args, QStringLiteral("--runs"), QStringLiteral("9")).toInt();
    const QString only = BenchDatabase::Value(args, QStringLiteral("--only"));
    const bool sqlite = database.EngineName() == QLatin1String("sqlite");
    BenchLines texts;
    std::unique_ptr<Tbaze> baze = database.Open(texts);
    const ReportPeriod period = BenchDatabase::BusiestMonth(*baze);
    const QString month = period.From().toString(QStringLiteral("yyyy-MM"));
    // The period bounds go through SqlValue::FromDateTime and are then written as ISO text with
    // milliseconds; that text is bound as both baselines' parameters.
    const auto stamp = [](const QDateTime& moment) {
        return SqlValue::FromDateTime(moment)
            .toDateTime()
            .toString(Qt::ISODateWithMs)
            .toStdString();
    };
    std::unique_ptr<ReportBaseline> baseline;
    // A baseline that cannot be built, for example when it fails to open the database, ends the
    // run with exit code 2 before any report runs.
    try {
        if (sqlite) {
            baseline = std::make_unique<SqliteReportBaseline>(
                database.Config().sqliteFile.toStdString(), stamp(period.From()),
                stamp(period.EndExclusive()));
        } else {
            baseline = std::make_unique<PostgresReportBaseline>(
                database.Config().postgresOptions.toStdString(), stamp(period.From()),
                stamp(period.EndExclusive()));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "baseline: %s\n", e.what());
        return 2;
    }

    ReportsStore store(*baze);
    SalaryStore salaries(*baze);
    RecordSetModel model;
    // Every case fills the same `model`, so its row count after a case belongs to that case. Per
    // bill also turns on withTime.
    const auto takings = [&](bool perBill) {
        TakingsFilter f;
        f.perBill = perBill;
        f.withTime = perBill;
        store.LoadTakings(model, f, period);
    };
    // `sort` is one of the SoldItemsFilter constants; each case pairs it with the ORDER BY of its
    // hand-written statement.
    const auto sold = [&](int sort, bool waiters) {
        SoldItemsFilter f;
        f.sort = sort;
        f.waiterChecked = waiters;
        store.LoadSoldItems(model, f, period);
    };
    const BaselineSql q(sqlite);
    // "takings by bill, no label" times the same store call against a lighter statement without
    // the chart label.
    std::vector<ReportCase> cases = {
        {"takings by day", [&] { takings(false); }, q.TakingsByDay()},
        {"takings by bill", [&] { takings(true); }, q.TakingsByBill(true)},
        {"takings by bill, no label", [&] { takings(true); }, q.TakingsByBill(false)},
        {"sold items by category", [&] { sold(SoldItemsFilter::kByCategory, false); },
         q.SoldItems(false, "g.group_name, m.menu_name")},
        {"sold items by name", [&] { sold(SoldItemsFilter::kByName, false); },
         q.SoldItems(false, "m.menu_name")},
        {"sold items by quantity", [&] { sold(SoldItemsFilter::kByQuantity, false); },
         q.SoldItems(false, "2 DESC, g.group_name, m.menu_name")},
        {"sold items by amount", [&] { sold(SoldItemsFilter::kByAmount, false); },
         q.SoldItems(false, "4 DESC, 2 DESC, g.group_name, m.menu_name")},
        {"sold items unsorted", [&] { sold(SoldItemsFilter::kUnsorted, false); },
         q.SoldItems(false, "")},
        {"sold items per waiter", [&] { sold(SoldItemsFilter::kByWaiter, true); },
         q.SoldItems(true, "p.first_name, p.last_name, g.group_name, m.menu_name, 2")},
        {"printed bills", [&] { store.LoadPrintedBills(model, period, 0); }, q.PrintedBills()},
        {"fixed salaries", [&] { salaries.LoadFixedSalaries(model); }, q.FixedSalaries()},
        {"percentage salaries", [&] { salaries.LoadPercentageSalaries(model, period); },
         q.PercentageSalaries()},
        {"sales per employee", [&] { salaries.LoadSales(model, period); }, q.Sales()},
        {"payments", [&] { salaries.LoadPayments(model, NO_ID, period); }, q.Payments()},
    };
    std::printf("%s, busiest month %s, %d interleaved runs, medians in ms\n",
                qPrintable(database.EngineName()), qPrintable(month), runs);
    std::printf("%-27s %9s %9s %7s %9s %8s\n", "report", "store", "baseline", "ratio", "pair-med",
                "rows");
    std::vector<ReportCell> cells;
    for (ReportCase& c : cases) {
        // --only keeps the reports whose name contains the text; without it every case runs.
        if (!only.isEmpty() && !QString::fromLatin1(c.name).contains(only)) {
            continue;
        }
        int handRows = 0;
        try {
            // A failing Prepare, store call or read ends the run with exit code 3; the warm-up
            // also gives handRows, the baseline's row count.
            c.statement = baseline->Prepare(c.sql);
            // One round of each before timing: statements prepared, pages cached.
            c.store();
            handRows = baseline->Read(c.statement, cells);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", c.name, e.what());
            return 3;
        }
        // A list read in well under a millisecond is timed over a batch of calls, so that
        // a run is not one scheduler tick.
        const double once = Ms(c.store);
        // Calls per timed run so that a run lasts about 5 ms. Once = 0.2 ms gives 25 calls; once =
        // 20 ms gives 0, raised to 1. A zero time is taken as 0.001 ms, which gives 5000, capped
        // at 500.
        const int batch = std::clamp(static_cast<int>(5.0 / std::max(once, 0.001)), 1, 500);
        const auto storeRun = [&] {
            for (int k = 0; k < batch; ++k) {
                c.store();
            }
        };
        const auto handRun = [&] {
            for (int k = 0; k < batch; ++k) {
                baseline->Read(c.statement, cells);
            }
        };
        std::vector<double> storeMs;
        std::vector<double> handMs;
        std::vector<double> ratios;
        for (int i = 0; i < runs; ++i) {
            // Alternate which goes first, so that neither always finds the other's cache.
            double s = 0;
            double h = 0;
            if (i % 2 == 0) {
                // Dividing by batch gives the time per call, the same unit for both series.
                s = Ms(storeRun) / batch;
                h = Ms(handRun) / batch;
            } else {
                h = Ms(handRun) / batch;
                s = Ms(storeRun) / batch;
            }
            storeMs.push_back(s);
            handMs.push_back(h);
            // The median of these per-run ratios is the "pair-med" column, which can differ from
            // the ratio of the two medians.
            ratios.push_back(s / h);
        }
        const int rows = model.rowCount();
        const double s = Median(storeMs);
        const double h = Median(handMs);
        std::printf("%-27s %9.2f %9.2f %7.2f %9.2f %8d%s\n", c.name, s, h, s / h, Median(ratios),
                    rows, handRows == rows ? "" : "  (baseline rows differ)");
        // Flushed so each report's line shows as soon as it is measured, even when stdout goes to
        // a file.
        std::fflush(stdout);
    }
    if (args.contains(QStringLiteral("--no-export"))) {
        return 0;
    }

    // Export of 100,000 rows x 6 columns.
    ExportGrid grid;
    for (int c = 0; c < 6; ++c) {
        grid.columns.append({QStringLiteral("Column %1").arg(c), 120});
    }
    for (int r = 0; r < 100000; ++r) {
        // The third and fourth columns carry &, < > and a non-ASCII letter, characters that HTML
        // and XML cannot carry bare.
        grid.rows.append({QStringLiteral("Item %1").arg(r), QString::number(r % 17),
                          QStringLiteral("Group & <%1>").arg(r % 15), QStringLiteral("Čaša"),
                          QString::number(r * 0.25, 'f', 2), QString::number(r * 1.5, 'f', 2)});
    }
    // Each writer writes the same file name on every run, inside a directory QTemporaryDir removes
    // on destruction.
    QTemporaryDir dir;
    std::printf("\nexport of 100,000 rows x 6 columns, median ms (file written)\n");
    // Three runs per format; the printed figure is their median.
    std::printf("  html %8.1f\n", MedianMs(3, [&] {
                    GridWriters::WriteGridHtml(grid, QStringLiteral("T"), QStringLiteral("F"),
                                               dir.filePath(QStringLiteral("a.html")), {},
                                               QDateTime::currentDateTime());
                }));
    std::printf("  xml  %8.1f\n", MedianMs(3, [&] {
                    GridWriters::WriteGridXml(QStringLiteral("sold"), grid,
                                              dir.filePath(QStringLiteral("a.xml")));
                }));
    std::printf("  xls  %8.1f\n", MedianMs(3, [&] {
                    GridWriters::WriteGridXls(QStringLiteral("T"), QStringLiteral("F"), grid,
                                              dir.filePath(QStringLiteral("a.xls")));
                }));
    std::printf("  rtf  %8.1f\n", MedianMs(3, [&] {
                    GridWriters::WriteGridRtf(grid, QStringLiteral("T"), QStringLiteral("F"),
                                              dir.filePath(QStringLiteral("a.rtf")), 96);
                }));
    return 0;
}
