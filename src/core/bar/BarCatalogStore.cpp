/*
 * Reads the bar screen's catalogue from the database: categories, menu items, tables and warehouse
 * items, by id, by category or by bar code. Each method builds one ScratchQuery on the shared
 * Tbaze, binds its parameters and maps the rows into plain entry structs. Lookups that can find
 * nothing return std::nullopt.
 */
#include "core/bar/BarCatalogStore.h"

#include "core/db/ScratchQuery.h"
#include "core/db/Tbaze.h"

namespace corvena {

namespace {

// Column positions follow the select list shared by the three menu queries below: id, name, price,
// group, bar code, picture, then random as the row stamp. A changed select list must change this
// too.
MenuItemEntry ReadMenuItem(const ScratchQuery& q) {
    return MenuItemEntry{q.Value(0).toInt(), q.Value(1).toString(), q.Value(2).toDouble(),
                         q.Value(3).toInt(), q.Value(4).toString(), q.Value(5).toString(),
                         q.Value(6).toInt()};
}

// Follows the select list of both table listings and the table bar-code lookup: id, name, bar
// code, then random.
TableEntry ReadTable(const ScratchQuery& q) {
    return TableEntry{q.Value(0).toInt(), q.Value(1).toString(), q.Value(2).toString(),
                      q.Value(3).toInt()};
}

}  // namespace

QList<CategoryEntry> BarCatalogStore::Categories() const {
    ScratchQuery q(
        baze_,
        QStringLiteral("SELECT group_id, group_name, random FROM grupe ORDER BY group_name"));
    q.Exec();
    QList<CategoryEntry> list;
    while (q.Next()) {
        // The random column goes into rowStamp.
        list.append(CategoryEntry{q.Value(0).toInt(), q.Value(1).toString(), q.Value(2).toInt()});
    }
    return list;
}

bool BarCatalogStore::CategoryExists(int groupId) const {
    ScratchQuery q(baze_, QStringLiteral("SELECT 1 FROM grupe WHERE group_id = :id"));
    // Any() only reports whether a row exists; the selected constant 1 is never read.
    return q.Bind(QStringLiteral(":id"), groupId).Any();
}

QList<MenuItemEntry> BarCatalogStore::MenuItemsOfCategory(int groupId) const {
    ScratchQuery q(
        baze_,
        QStringLiteral(
            "SELECT menu_id, menu_name, price, f_group_id, barkod, pic_name, random FROM menu "
            "WHERE f_group_id = :f_group_id ORDER BY menu_name"));
    q.Bind(QStringLiteral(":f_group_id"), groupId).Exec();
    QList<MenuItemEntry> list;
    while (q.Next()) {
        list.append(ReadMenuItem(q));
    }
    return list;
}

QList<TableEntry> BarCatalogStore::Tables() const {
    ScratchQuery q(
        baze_,
        QStringLiteral(
            "SELECT table_id, table_name, stobarkod, random FROM stolovi ORDER BY table_id"));
    q.Exec();
    QList<TableEntry> list;
    while (q.Next()) {
        list.append(ReadTable(q));
    }
    return list;
}

QList<TableEntry> BarCatalogStore::TablesByName() const {
    // Sorted by the database: names compare as the engine's collation says.
    ScratchQuery q(
        baze_,
        QStringLiteral(
            "SELECT table_id, table_name, stobarkod, random FROM stolovi ORDER BY table_name"));
    q.Exec();
    QList<TableEntry> list;
    while (q.Next()) {
        list.append(ReadTable(q));
    }
    return list;
}

std::optional<MenuItemEntry> BarCatalogStore::MenuItem(int menuId) const {
    ScratchQuery q(
        baze_,
        QStringLiteral(
            "SELECT menu_id, menu_name, price, f_group_id, barkod, pic_name, random FROM menu "
            "WHERE menu_id = :menu_id"));
    // When Any() finds a row, ReadMenuItem reads it from the same query; otherwise the result is
    // none.
    if (!q.Bind(QStringLiteral(":menu_id"), menuId).Any()) {
        return std::nullopt;
    }
    return ReadMenuItem(q);
}

std::optional<MenuItemEntry> BarCatalogStore::MenuItemByBarCode(const QString& barCode) const {
    // A code of only spaces returns none without a query. A non-blank code is bound as given,
    // untrimmed, so any surrounding spaces must match the stored value.
    if (barCode.trimmed().isEmpty()) {
        return std::nullopt;
    }
    ScratchQuery q(
        baze_,
        QStringLiteral(
            "SELECT menu_id, menu_name, price, f_group_id, barkod, pic_name, random FROM menu "
            "WHERE barkod = :barkod"));
    if (!q.Bind(QStringLiteral(":barkod"), barCode).Any()) {
        return std::nullopt;
    }
    return ReadMenuItem(q);
}

std::optional<WarehouseItemEntry> BarCatalogStore::WarehouseItemByBarCode(
    const QString& barCode) const {
    if (barCode.trimmed().isEmpty()) {
        return std::nullopt;
    }
    ScratchQuery q(
        baze_, QStringLiteral(
                   "SELECT mag_id, mag_name, mag_count FROM mag WHERE barkodemag = :barkodemag"));
    if (!q.Bind(QStringLiteral(":barkodemag"), barCode).Any()) {
        return std::nullopt;
    }
    // Only the id, name and stock count are read, with the stock as a double.
    return WarehouseItemEntry{q.Value(0).toInt(), q.Value(1).toString(), q.Value(2).toDouble()};
}

std::optional<TableEntry> BarCatalogStore::TableByBarCode(const QString& barCode) const {
    if (barCode.trimmed().isEmpty()) {
        return std::nullopt;
    }
    ScratchQuery q(baze_, QStringLiteral("SELECT table_id, table_name, stobarkod, random FROM "
                                         "stolovi WHERE stobarkod = :stobarkod"));
    if (!q.Bind(QStringLiteral(":stobarkod"), barCode).Any()) {
        return std::nullopt;
    }
    return ReadTable(q);
}

QString BarCatalogStore::TableName(int tableId) const {
    ScratchQuery q(baze_, QStringLiteral("SELECT table_name FROM stolovi WHERE table_id = :id"));
    if (!q.Bind(QStringLiteral(":id"), tableId).Any()) {
        // A missing table gives its id as text, so id 12 becomes "12" and callers always have
        // something to show.
        return QString::number(tableId);
    }
    return q.Value(0).toString();
}

}  // namespace corvena
