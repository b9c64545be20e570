#pragma once

#include <QString>
#include <QStringList>

// The rows of `tabele`: one change stamp per logical table, written after every save or
// delete so that other stations reload what they keep of it.
namespace corvena::ChangeStamps {

inline const QString kEmployees = QStringLiteral("EMPLOYEES");
inline const QString kCategories = QStringLiteral("GRUPE");
inline const QString kWarehouse = QStringLiteral("MAG");
inline const QString kMenu = QStringLiteral("MENU");
inline const QString kTables = QStringLiteral("STOLOVI");
inline const QString kBills = QStringLiteral("BILL");

// Every stamp, in the order a new database lists them.
inline QStringList All() {
    return {kEmployees, kCategories, kWarehouse, kMenu, kTables, kBills};
}

}  // namespace corvena::ChangeStamps
