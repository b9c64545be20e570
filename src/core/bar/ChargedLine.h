#pragma once

#include "core/bar/OrderLine.h"
#include "core/common/Money.h"

namespace corvena {

// An order line with what it is charged: its quantity times its price to the cent, or,
// on a grand-total bill, the sum of what the summed bill lines were charged.
struct ChargedLine {
    OrderLine line;
    Money amount;
};

}  // namespace corvena
