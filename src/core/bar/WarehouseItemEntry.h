#pragma once

#include <QString>

namespace corvena {

// A warehouse item found by its bar code.
struct WarehouseItemEntry {
    int id = 0;
    QString name;
    double count = 0.0;
};

}  // namespace corvena
