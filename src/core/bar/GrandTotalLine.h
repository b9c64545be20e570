#pragma once

#include "core/bar/OrderLine.h"
#include "core/common/Money.h"

namespace corvena {

// One line of a grand-total bill: a menu item at one price with its summed quantity, and
// the sum of what its bill lines were charged.
struct GrandTotalLine {
    OrderLine line;
    Money amount;
};

}  // namespace corvena
