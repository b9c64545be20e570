#pragma once

#include <string>

namespace corvena {

// One listed order as a hand-written baseline reads it: plain values, no grid text.
struct BenchOrderRow {
    long long billId;
    int paid;
    double amount;
    std::string userName;
    std::string entered;
};

}  // namespace corvena
