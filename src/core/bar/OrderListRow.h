#pragma once

#include <QString>
#include <QTime>

#include "core/common/Money.h"

namespace corvena {

// One order of a table as the order list shows it.
struct OrderListRow {
    int billId = 0;
    int paid = 0;
    Money amount;
    QString employeeUserName;
    QTime timeEntered;  // local, as the list shows it
};

}  // namespace corvena
