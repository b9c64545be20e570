#pragma once

namespace corvena {

// One line of a benchmark's order: menu item, quantity, unit price.
struct BenchOrderLine {
    int menu;
    double quantity;
    double price;
};

}  // namespace corvena
