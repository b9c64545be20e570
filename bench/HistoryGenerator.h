#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QString>

namespace corvena {

class Tbaze;

// Fills a new database with the history of a busy restaurant: waiters, tables,
// categories, menu items with recipes over warehouse items, years of bills with their
// lines, deliveries, shifts and salaries. The same seed and end date give the same data.
class HistoryGenerator {
public:
    struct Options {
        int bills = 2000;
        quint32 seed = 1;
        QDate endDate;  // the last day of the history; today when invalid
        int days = 3 * 365;
        int waiters = 30;
        int tables = 40;
        int menuItems = 200;
        int warehouseItems = 100;
        // Per mille of the bills before the last evening left open: half of them unpaid,
        // half paid and not cleared off their tables (orders a station forgot), so that
        // open orders lie all over the years and not only in the last evening.
        int openPerMille = 0;
        // Goods received in all; 0 is one delivery a month per warehouse item.
        int warehouseEntries = 0;
    };
    struct Report {
        qint64 rows = 0;
        qint64 bills = 0;
        qint64 billLines = 0;
        qint64 milliseconds = 0;
    };

    HistoryGenerator(const Tbaze& baze, Options options);

    // Writes everything in one transaction. Refuses a database that already holds menu
    // items or bills.
    Report Generate();

private:
    struct MenuItem {
        int id;
        int group;
        QString name;
        double price;
        QList<QPair<int, double>> recipe;  // warehouse item, quantity
    };

    qint64 WriteCatalogue();
    qint64 WriteBills(Report& report);
    qint64 WriteStock();
    qint64 WriteStaffHistory();
    void MoveKeySequences() const;
    QList<int> BillsPerDay() const;
    QList<int> OnDuty(int day, bool evening) const;

    const Tbaze& baze_;
    Options options_;
    QRandomGenerator random_;
    QDate firstDay_;
    QList<MenuItem> menu_;
    QList<int> waiterIds_;
    QList<double> unitCost_;   // by warehouse item index
    QHash<int, double> sold_;  // warehouse item id -> quantity the bills took
};

}  // namespace corvena
