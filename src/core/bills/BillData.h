#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "core/bar/ChargedLine.h"
#include "core/common/Money.h"
#include "core/common/NoId.h"

namespace corvena {

// What a bill text is made of, read from an order grid and the database: no widget and
// no query is needed to build the text from it.
struct BillData {
    int billId = NO_ID;  // NO_ID: a grand-total bill, printed as "Total"
    QString employeeName;
    QString tableName;
    QDateTime dateTime;
    QList<ChargedLine> lines;  // lines whose menu id is NO_ID are not printed
    Money total;
};

}  // namespace corvena
