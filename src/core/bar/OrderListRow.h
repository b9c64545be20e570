#pragma once

#include <QDateTime>
#include <QString>

namespace corvena {

// One order of a table as the order list shows it.
struct OrderListRow {
    int billId = 0;
    int paid = 0;
    double amount = 0.0;
    QString employeeUserName;
    QDateTime dateEnter;
};

}  // namespace corvena
