#pragma once

#include <QDate>

#include "core/common/NoId.h"

namespace corvena {

// What the stock status screen asks for.
struct StockFilter {
    int itemId = NO_ID;     // one warehouse item, or NO_ID for all
    bool lowStock = false;  // only items with less than `limit` in stock
    double limit = 0.0;
    bool byCount = false;  // sort by stock (then name) instead of by name
    QDate averageFrom;     // entries from this day on make the average cost
};

}  // namespace corvena
