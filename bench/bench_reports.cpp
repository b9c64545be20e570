// bench_reports: the report queries of the station's store over the busiest month of a
// long history, against the least work: the same rows read by a statement written by
// hand on the sqlite3 C API, prepared once. Then the export writers on 100,000 rows.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchDatabase.h"
#include "BenchLines.h"
#include "core/db/RecordSetModel.h"
#include "core/db/ScratchQuery.h"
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

// Median of `runs` timings in milliseconds.
double MedianMs(int runs, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// Runs a hand-written statement with the period bound as text and reads every column of
// every row into plain values; returns the row count.
int ReadAll(sqlite3* db, const char* sql, const QString& from, const QString& end) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prepare: %s\n", sqlite3_errmsg(db));
        return -1;
    }
    const QByteArray f = from.toUtf8();
    const QByteArray e = end.toUtf8();
    sqlite3_bind_text(stmt, 1, f.constData(), static_cast<int>(f.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, e.constData(), static_cast<int>(e.size()), SQLITE_TRANSIENT);
    int rows = 0;
    std::vector<double> sink;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_TEXT) {
                sink.push_back(static_cast<double>(sqlite3_column_bytes(stmt, c)));
            } else {
                sink.push_back(sqlite3_column_double(stmt, c));
            }
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    BenchDatabase database;
    QString error;
    if (!database.Parse(args, &error) || database.EngineName() != QLatin1String("sqlite")) {
        std::fprintf(stderr, "usage: bench_reports --sqlite FILE (a corvena-history)\n%s\n",
                     qPrintable(error));
        return 1;
    }
    const int runs =
        BenchDatabase::Value(args, QStringLiteral("--runs"), QStringLiteral("5")).toInt();
    BenchLines texts;
    std::unique_ptr<Tbaze> baze = database.Open(texts);
    const QString month =
        ScratchQuery(*baze, QStringLiteral("SELECT substr(date_enter, 1, 7) AS m FROM bill "
                                           "GROUP BY m ORDER BY count(*) DESC LIMIT 1"))
            .Scalar()
            .toString();
    const QDate first = QDate::fromString(month + QStringLiteral("-01"), Qt::ISODate);
    const ReportPeriod period(QDateTime(first, QTime(0, 0)),
                              QDateTime(first.addMonths(1).addDays(-1), QTime(23, 59, 59)));
    const QString from =
        SqlValue::FromDateTime(period.From()).toDateTime().toString(Qt::ISODateWithMs);
    const QString end =
        SqlValue::FromDateTime(period.EndExclusive()).toDateTime().toString(Qt::ISODateWithMs);
    std::printf("busiest month %s, %d runs, median ms\n", qPrintable(month), runs);
    sqlite3* raw = nullptr;
    sqlite3_open_v2(qPrintable(database.Config().sqliteFile), &raw, SQLITE_OPEN_READONLY, nullptr);

    ReportsStore store(*baze);
    SalaryStore salaries(*baze);
    RecordSetModel model;
    struct Case {
        const char* name;
        std::function<void()> store;
        const char* sql;
    };
    const auto takings = [&](bool perBill) {
        TakingsFilter f;
        f.perBill = perBill;
        f.withTime = perBill;
        store.LoadTakings(model, f, period);
    };
    const auto sold = [&](int sort, bool waiters) {
        SoldItemsFilter f;
        f.sort = sort;
        f.waiterChecked = waiters;
        store.LoadSoldItems(model, f, period);
    };
    const std::vector<Case> cases = {
        {"takings by day", [&] { takings(false); },
         "SELECT p.first_name || ' ' || p.last_name, substr(b.date_enter, 1, 10) AS d, "
         "SUM(b.suma) FROM bill b JOIN employees p ON p.id = b.f_emp_id WHERE b.date_enter >= ?1 "
         "AND b.date_enter < ?2 GROUP BY p.id, d ORDER BY d DESC"},
        {"takings by bill", [&] { takings(true); },
         "SELECT p.first_name || ' ' || p.last_name, b.date_enter, b.suma, b.bill_id FROM bill b "
         "JOIN employees p ON p.id = b.f_emp_id WHERE b.date_enter >= ?1 AND b.date_enter < ?2 "
         "ORDER BY b.date_enter DESC"},
        {"sold items by category", [&] { sold(0, false); },
         "SELECT m.menu_name, SUM(bd.col), g.group_name, SUM(bd.col * bd.price), m.price FROM bill "
         "b JOIN bill_data bd ON bd.f_bill_id = b.bill_id JOIN menu m ON m.menu_id = bd.f_menu_id "
         "JOIN grupe g ON g.group_id = m.f_group_id WHERE b.date_enter >= ?1 AND b.date_enter < ?2 "
         "GROUP BY m.menu_id ORDER BY g.group_name, m.menu_name"},
        {"sold items by name", [&] { sold(1, false); },
         "SELECT m.menu_name, SUM(bd.col), g.group_name, SUM(bd.col * bd.price), m.price FROM bill "
         "b JOIN bill_data bd ON bd.f_bill_id = b.bill_id JOIN menu m ON m.menu_id = bd.f_menu_id "
         "JOIN grupe g ON g.group_id = m.f_group_id WHERE b.date_enter >= ?1 AND b.date_enter < ?2 "
         "GROUP BY m.menu_id ORDER BY m.menu_name"},
        {"sold items by quantity", [&] { sold(2, false); },
         "SELECT m.menu_name, SUM(bd.col), g.group_name, SUM(bd.col * bd.price), m.price FROM bill "
         "b JOIN bill_data bd ON bd.f_bill_id = b.bill_id JOIN menu m ON m.menu_id = bd.f_menu_id "
         "JOIN grupe g ON g.group_id = m.f_group_id WHERE b.date_enter >= ?1 AND b.date_enter < ?2 "
         "GROUP BY m.menu_id ORDER BY SUM(bd.col) DESC, g.group_name, m.menu_name"},
        {"sold items by amount", [&] { sold(3, false); },
         "SELECT m.menu_name, SUM(bd.col), g.group_name, SUM(bd.col * bd.price), m.price FROM bill "
         "b JOIN bill_data bd ON bd.f_bill_id = b.bill_id JOIN menu m ON m.menu_id = bd.f_menu_id "
         "JOIN grupe g ON g.group_id = m.f_group_id WHERE b.date_enter >= ?1 AND b.date_enter < ?2 "
         "GROUP BY m.menu_id ORDER BY SUM(bd.col * bd.price) DESC, SUM(bd.col) DESC, g.group_name, "
         "m.menu_name"},
        {"sold items per waiter", [&] { sold(4, true); },
         "SELECT m.menu_name, SUM(bd.col), g.group_name, SUM(bd.col * bd.price), m.price, "
         "p.first_name || ' ' || p.last_name FROM bill b JOIN bill_data bd ON bd.f_bill_id = "
         "b.bill_id JOIN menu m ON m.menu_id = bd.f_menu_id JOIN grupe g ON g.group_id = "
         "m.f_group_id JOIN employees p ON p.id = b.f_emp_id WHERE b.date_enter >= ?1 AND "
         "b.date_enter < ?2 GROUP BY m.menu_id, p.id ORDER BY p.first_name, p.last_name, "
         "g.group_name, m.menu_name"},
        {"printed bills", [&] { store.LoadPrintedBills(model, period, 0); },
         "SELECT b.bill_id, p.first_name || ' ' || p.last_name, b.printCounter, b.date_enter, "
         "b.suma FROM bill b JOIN employees p ON p.id = b.f_emp_id WHERE b.printedDate >= ?1 AND "
         "b.printedDate < ?2 ORDER BY b.printCounter DESC, b.date_enter"},
        {"percentage salaries", [&] { salaries.LoadPercentageSalaries(model, period); },
         "SELECT e.first_name || ' ' || e.last_name, SUM(b.suma * e.plata / 100) FROM bill b JOIN "
         "employees e ON e.id = b.f_emp_id WHERE e.procenat = 1 AND b.date_enter >= ?1 AND "
         "b.date_enter < ?2 GROUP BY e.id"},
        {"sales per employee", [&] { salaries.LoadSales(model, period); },
         "SELECT e.first_name || ' ' || e.last_name, SUM(b.suma) FROM bill b JOIN employees e ON "
         "e.id = b.f_emp_id WHERE b.date_enter >= ?1 AND b.date_enter < ?2 GROUP BY e.id"},
        {"fixed salaries", [&] { salaries.LoadFixedSalaries(model); },
         "SELECT first_name || ' ' || last_name, plata FROM employees WHERE procenat = 0 AND "
         "?1 IS NOT NULL AND ?2 IS NOT NULL ORDER BY plata DESC"},
    };
    std::printf("%-26s %10s %8s %10s %8s\n", "report", "store", "rows", "by hand", "ratio");
    for (const Case& c : cases) {
        const double storeMs = MedianMs(runs, c.store);
        const int rows = model.rowCount();
        const char* sql = c.sql;
        int handRows = 0;
        const double handMs = MedianMs(runs, [&] { handRows = ReadAll(raw, sql, from, end); });
        std::printf("%-26s %10.1f %8d %10.1f %8.2f%s\n", c.name, storeMs, rows, handMs,
                    storeMs / handMs, handRows == rows ? "" : "  (row counts differ)");
    }
    sqlite3_close(raw);

    // Export of 100,000 rows x 6 columns.
    ExportGrid grid;
    for (int c = 0; c < 6; ++c) {
        grid.columns.append({QStringLiteral("Column %1").arg(c), 120});
    }
    for (int r = 0; r < 100000; ++r) {
        grid.rows.append({QStringLiteral("Item %1").arg(r), QString::number(r % 17),
                          QStringLiteral("Group & <%1>").arg(r % 15), QStringLiteral("Čaša"),
                          QString::number(r * 0.25, 'f', 2), QString::number(r * 1.5, 'f', 2)});
    }
    QTemporaryDir dir;
    std::printf("\nexport of 100,000 rows x 6 columns, median ms (file written)\n");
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
