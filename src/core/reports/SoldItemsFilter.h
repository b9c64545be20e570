#pragma once

#include "core/common/NoId.h"

namespace corvena {

// The sold-items screen's choices.
struct SoldItemsFilter {
    // The sort entries, in the order of the sort list; -1 for none chosen.
    enum Sort {
        kUnsorted = -1,
        kByCategory = 0,
        kByName = 1,
        kByQuantity = 2,
        kByAmount = 3,
        kByWaiter = 4,
    };

    bool waiterChecked = false;
    int employeeId = NO_ID;
    int categoryId = NO_ID;
    int sort = kByCategory;

    bool PerWaiter() const { return waiterChecked || employeeId != NO_ID; }
};

}  // namespace corvena
