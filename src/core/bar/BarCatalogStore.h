#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/bar/CategoryEntry.h"
#include "core/bar/MenuItemEntry.h"
#include "core/bar/TableEntry.h"
#include "core/bar/WarehouseItemEntry.h"

namespace corvena {

class Tbaze;

// What the bar screen reads to build its buttons and to resolve scanned bar codes.
class BarCatalogStore {
public:
    explicit BarCatalogStore(const Tbaze& baze) : baze_(baze) {}

    // All categories ordered by name.
    QList<CategoryEntry> Categories() const;
    // Whether the category still exists (another station may have deleted it).
    bool CategoryExists(int groupId) const;
    // The menu items of a category ordered by name.
    QList<MenuItemEntry> MenuItemsOfCategory(int groupId) const;
    // All tables in the order they were created.
    QList<TableEntry> Tables() const;
    // All tables ordered by name, in the database's own order of names.
    QList<TableEntry> TablesByName() const;
    // One menu item as stored now; none when it is gone.
    std::optional<MenuItemEntry> MenuItem(int menuId) const;

    // Bar-code lookups; a blank code finds nothing (items without a code have '').
    std::optional<MenuItemEntry> MenuItemByBarCode(const QString& barCode) const;
    std::optional<WarehouseItemEntry> WarehouseItemByBarCode(const QString& barCode) const;
    std::optional<TableEntry> TableByBarCode(const QString& barCode) const;

    // The table's name, or its id in decimal when there is no such table.
    QString TableName(int tableId) const;

private:
    const Tbaze& baze_;
};

}  // namespace corvena
