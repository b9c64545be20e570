#pragma once

#include <QString>

namespace corvena {

// What differs between the three list dialogs of the catalogue (categories, warehouse
// items, tables): their table, columns, language lines and the rows that use a record.
struct NamedRecordKind {
    QString table;
    QString keyColumn;
    QString nameColumn;
    QString barCodeColumn;  // empty: the record has no bar code
    QString stampName;      // change stamp and remembered row stamp
    bool hasCreator = false;
    bool hasStock = false;  // a new row starts with mag_count 0
    int nameMaxLength = 0;
    int requiredLine = 0;
    int takenLine = 0;
    QString inUseTable;
    QString inUseColumn;
    int inUseLine = 0;
    int newInfoLine = 0;
    int chosenInfoLine = 0;
    QString listOrder;  // ORDER BY clause of the list, may be empty

    static const NamedRecordKind& Categories();
    static const NamedRecordKind& WarehouseItems();
    static const NamedRecordKind& Tables();
};

}  // namespace corvena
