#pragma once

#include <QString>

namespace corvena {

// One line of an order as the grid holds it: menu item, name, quantity, unit price.
struct OrderLine {
    int menuId = 0;
    QString name;
    double quantity = 0.0;
    double price = 0.0;

    friend bool operator==(const OrderLine&, const OrderLine&) = default;
};

}  // namespace corvena
