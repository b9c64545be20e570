#pragma once

#include <QtGlobal>
#include <functional>

namespace corvena {

// A fresh row stamp: uniform over 100..32749, drawn from the row-stamp source.
int RandomRowStamp();

// The number of different row stamps (100..32749).
constexpr quint32 kRowStampCount = 32650;

// Replaces the source of row stamps: `draw(bound)` returns a uniform value below `bound`.
// An empty function restores the generator seeded once from the clock.
void SetRowStampSource(std::function<quint32(quint32 bound)> draw);

// Seeds the generator behind the row stamps, so that a sequence can be repeated.
void SeedRowStamp(quint32 seed);

}  // namespace corvena
