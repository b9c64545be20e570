#pragma once

#include "core/common/NoId.h"

namespace corvena {

// The takings screen's choices.
struct TakingsFilter {
    enum class Paid { All, Unpaid, Paid };

    int employeeId = NO_ID;
    Paid paid = Paid::All;
    // With the time: one row per moment instead of per day.
    bool withTime = false;
    // One row per bill instead of the sums per waiter and day.
    bool perBill = false;
};

}  // namespace corvena
