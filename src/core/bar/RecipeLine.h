#pragma once

namespace corvena {

// One ingredient of a menu item: how much of a warehouse item one portion uses.
struct RecipeLine {
    int magId = 0;
    double quantity = 0.0;

    friend bool operator==(const RecipeLine&, const RecipeLine&) = default;
};

}  // namespace corvena
