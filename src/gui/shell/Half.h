#pragma once

#include <cmath>

namespace corvena {

// Half of a length in pixels, rounded, for centring one widget in another.
inline int Half(int value) {
    return static_cast<int>(std::lround(value / 2.0));
}

}  // namespace corvena
