#pragma once

namespace corvena {

// A fresh row stamp: uniform over 100..32749, from a generator seeded once from the clock.
int RandomRowStamp();

}  // namespace corvena
