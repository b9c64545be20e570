/*
 * Builds the three NamedRecordKind descriptions as function-local statics, so each is made once on
 * its first call and every store that holds a reference shares the same object. The values follow
 * the struct's field order, and the two bare numbers near the end fill newInfoLine and
 * chosenInfoLine.
 */
#include "core/catalogue/NamedRecordKind.h"

#include "core/catalogue/CatalogueLines.h"
#include "core/db/ChangeStamps.h"

namespace corvena {

const NamedRecordKind& NamedRecordKind::Categories() {
    // Categories have no bar code (empty barCodeColumn) and no stock; a category is in use while a
    // menu row names it by f_group_id.
    static const NamedRecordKind kind{
        QStringLiteral("grupe"),
        QStringLiteral("group_id"),
        QStringLiteral("group_name"),
        QString(),
        ChangeStamps::kCategories,
        true,
        false,
        20,
        CatalogueLines::kCategoryRequired,
        CatalogueLines::kCategoryTaken,
        QStringLiteral("menu"),
        QStringLiteral("f_group_id"),
        CatalogueLines::kCategoryInUse,
        116,
        128,
        QStringLiteral("ORDER BY group_name"),
    };
    return kind;
}

const NamedRecordKind& NamedRecordKind::WarehouseItems() {
    // Warehouse items are the only kind with hasStock, so a new one starts at mag_count 0; recipe
    // rows in menu_data keep an item in use.
    static const NamedRecordKind kind{
        QStringLiteral("mag"),
        QStringLiteral("mag_id"),
        QStringLiteral("mag_name"),
        QStringLiteral("barkodemag"),
        ChangeStamps::kWarehouse,
        true,
        true,
        30,
        CatalogueLines::kWarehouseItemRequired,
        CatalogueLines::kWarehouseItemTaken,
        QStringLiteral("menu_data"),
        QStringLiteral("f_mag_id"),
        CatalogueLines::kWarehouseItemInUse,
        117,
        134,
        QStringLiteral("ORDER BY mag_name"),
    };
    return kind;
}

// Tables have no creator column, and a bill row that names the table keeps it in use.
const NamedRecordKind& NamedRecordKind::Tables() {
    // Tables keep the order they were created in, as the bar screen shows them.
    static const NamedRecordKind kind{
        QStringLiteral("stolovi"),
        QStringLiteral("table_id"),
        QStringLiteral("table_name"),
        QStringLiteral("stobarkod"),
        ChangeStamps::kTables,
        false,
        false,
        10,
        CatalogueLines::kTableRequired,
        CatalogueLines::kTableTaken,
        QStringLiteral("bill"),
        QStringLiteral("f_table_id"),
        CatalogueLines::kTableInUse,
        118,
        136,
        QStringLiteral("ORDER BY table_id"),
    };
    return kind;
}

}  // namespace corvena
