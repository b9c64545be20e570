#pragma once

#include <QList>

#include "core/bar/ChargedLine.h"
#include "core/common/Money.h"

namespace corvena {

// What one collect-all with a grand-total bill took: exactly the bills it marked paid,
// the exact sum of their stored amounts, and their lines summed per menu item and price.
struct GrandTotal {
    QList<int> billIds;
    Money collected;
    QList<ChargedLine> lines;
};

}  // namespace corvena
