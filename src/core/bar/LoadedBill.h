#pragma once

#include <QDateTime>
#include <QList>

#include "core/bar/OrderLine.h"

namespace corvena {

// A saved bill as the order grid shows it: header values and its lines in stored order.
struct LoadedBill {
    bool found = false;
    int employeeId = 0;
    int paid = 0;
    int tableId = 0;
    QDateTime dateEnter;
    QList<OrderLine> lines;
};

}  // namespace corvena
