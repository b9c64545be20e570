#pragma once

#include <QDateTime>
#include <QString>

#include "core/common/Money.h"

namespace corvena {

// One order of a table as the order list shows it.
struct OrderListRow {
    int billId = 0;
    int paid = 0;
    Money amount;
    QString employeeUserName;
    QDateTime dateEnter;
};

}  // namespace corvena
