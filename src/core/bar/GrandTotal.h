#pragma once

#include <QList>

#include "OrderLine.h"

namespace corvena {

// What one collect-all with a grand-total bill took: exactly the bills it marked paid,
// the sum of their stored amounts, and their lines summed per menu item and price, with
// price and quantity rounded to whole numbers as the grand-total bill prints them.
struct GrandTotal {
    QList<int> billIds;
    double collectedSum = 0.0;
    QList<OrderLine> lines;
};

}  // namespace corvena
