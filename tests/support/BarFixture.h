/*
 * Builders that insert rows straight into the bar tables through RecordWriter and return the new
 * key, plus readers of a single value for stock and counts. Tests use them to set up a restaurant
 * without going through the station's screens. Each builder opens its own RecordWriter on the
 * given Tbaze, so calls only need the order the references ask for: category before menu item,
 * menu and warehouse items before recipes, table and employee before bills. BarLines keeps one
 * message's placeholders so tests can see the values filled into it.
 */
#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QString>

#include "core/common/Money.h"
#include "core/db/RecordWriter.h"
#include "core/db/ScratchQuery.h"
#include "core/db/SqlValue.h"
#include "core/db/Tbaze.h"
#include "support/NumberedLines.h"

// Small builders of a restaurant for the bar tests.
namespace corvena::test {

// "line N" texts, except the stock message, which keeps its placeholders.
class BarLines : public NumberedLines {
public:
    // The stock message keeps its four placeholders so a test can check the values put into it;
    // every other index reads "line N".
    QString Line(int index) const override {
        if (index == 270) {
            return QStringLiteral("Only {1} of {0} left, {2} needed for {3}.");
        }
        return NumberedLines::Line(index);
    }
};

inline int AddEmployee(const Tbaze& baze, const QString& userName) {
    return RecordWriter(baze).Insert(QStringLiteral("employees"), QStringLiteral("id"),
                                     {{QStringLiteral("username"), userName},
                                      {QStringLiteral("first_name"), userName},
                                      {QStringLiteral("random"), 500}});
}

// The bar code defaults to empty, so tables found only by name need none.
inline int AddTable(const Tbaze& baze, const QString& name, const QString& barCode = {}) {
    return RecordWriter(baze).Insert(QStringLiteral("stolovi"), QStringLiteral("table_id"),
                                     {{QStringLiteral("table_name"), name},
                                      {QStringLiteral("stobarkod"), barCode},
                                      {QStringLiteral("random"), 501}});
}

inline int AddCategory(const Tbaze& baze, const QString& name) {
    return RecordWriter(baze).Insert(
        QStringLiteral("grupe"), QStringLiteral("group_id"),
        {{QStringLiteral("group_name"), name}, {QStringLiteral("random"), 502}});
}

// `count` becomes the item's starting stock in mag_count, the value StockOf reads back.
inline int AddWarehouseItem(const Tbaze& baze, const QString& name, double count,
                            const QString& barCode = {}) {
    return RecordWriter(baze).Insert(QStringLiteral("mag"), QStringLiteral("mag_id"),
                                     {{QStringLiteral("mag_name"), name},
                                      {QStringLiteral("mag_count"), count},
                                      {QStringLiteral("barkodemag"), barCode},
                                      {QStringLiteral("random"), 503}});
}

// The picture name is derived from the item name, for example "Espresso" gives "Espresso.bmp".
inline int AddMenuItem(const Tbaze& baze, const QString& name, double price, int group,
                       const QString& barCode = {}) {
    return RecordWriter(baze).Insert(QStringLiteral("menu"), QStringLiteral("menu_id"),
                                     {{QStringLiteral("menu_name"), name},
                                      {QStringLiteral("price"), price},
                                      {QStringLiteral("f_group_id"), group},
                                      {QStringLiteral("barkod"), barCode},
                                      {QStringLiteral("pic_name"), name + QStringLiteral(".bmp")},
                                      {QStringLiteral("random"), 504}});
}

// `quantity` is taken from the item for each unit of the menu item sold, which is how the
// concurrency test multiplies it by line quantity.
inline void AddRecipe(const Tbaze& baze, int menu, int mag, double quantity) {
    RecordWriter(baze).Insert(QStringLiteral("menu_data"), QStringLiteral("id"),
                              {{QStringLiteral("f_menu_id"), menu},
                               {QStringLiteral("f_mag_id"), mag},
                               {QStringLiteral("col"), quantity}});
}

// A recipe line naming a warehouse item that does not exist, as an older station could
// leave it: PostgreSQL refuses such a row now, so its reference is laid aside for it.
inline void AddDanglingRecipe(const Tbaze& baze, int menu, int mag, double quantity) {
    // On SQLite the row goes in as it is.
    const bool postgres = !baze.Dialect().IsSqlite();
    if (postgres) {
        // The reference is dropped only for this insert. It is added back NOT VALID, so PostgreSQL
        // leaves existing rows such as this one unchecked while new rows are checked again.
        QSqlQuery(baze.Database())
            .exec(QStringLiteral("ALTER TABLE menu_data DROP CONSTRAINT menu_data_mag_fk"));
    }
    AddRecipe(baze, menu, mag, quantity);
    if (postgres) {
        QSqlQuery(baze.Database())
            .exec(QStringLiteral("ALTER TABLE menu_data ADD CONSTRAINT menu_data_mag_fk FOREIGN "
                                 "KEY (f_mag_id) REFERENCES mag (mag_id) NOT VALID"));
    }
}

inline double StockOf(const Tbaze& baze, int mag) {
    return ScratchQuery(baze, QStringLiteral("SELECT mag_count FROM mag WHERE mag_id=:id"),
                        {{QStringLiteral(":id"), mag}})
        .Scalar()
        .toDouble();
}

// Reads the first column of the first row as an int, so the query should select a single count.
inline int CountOf(const Tbaze& baze, const QString& sql, const SqlBinds& binds = {}) {
    return ScratchQuery(baze, sql, binds).Scalar().toInt();
}

}  // namespace corvena::test

namespace corvena::test {

// A saved order written straight into the tables, for lists and payments.
inline int AddBill(const Tbaze& baze, int table, int employee, const QDateTime& entered,
                   const QList<QPair<int, QPair<double, double>>>& menuQuantityPrice, int paid = 0,
                   int cleared = 0) {
    // As a station saves it: each line to the cent, the exact sum of the lines.
    Money total;
    // The total is summed in Money from each line's amount, for example {2, 1.5} gives 3.00,
    // rather than from the raw doubles.
    for (const auto& line : menuQuantityPrice) {
        total += Money::LineAmount(line.second.first, line.second.second);
    }
    RecordWriter w(baze);
    // With the defaults the bill is neither paid nor cleared, which is what lists and payments
    // pick up.
    const int id = w.Insert(QStringLiteral("bill"), QStringLiteral("bill_id"),
                            {{QStringLiteral("f_emp_id"), employee},
                             {QStringLiteral("f_table_id"), table},
                             {QStringLiteral("date_enter"), SqlValue::FromDateTime(entered)},
                             {QStringLiteral("suma"), total.ToDouble()},
                             {QStringLiteral("payed"), paid},
                             {QStringLiteral("stanje"), cleared},
                             {QStringLiteral("random"), 505}});
    // Lines are written after the bill because each refers to its new id.
    for (const auto& line : menuQuantityPrice) {
        w.Insert(QStringLiteral("bill_data"), QStringLiteral("id"),
                 {{QStringLiteral("f_bill_id"), id},
                  {QStringLiteral("f_menu_id"), line.first},
                  {QStringLiteral("col"), line.second.first},
                  {QStringLiteral("price"), line.second.second}});
    }
    return id;
}

}  // namespace corvena::test
