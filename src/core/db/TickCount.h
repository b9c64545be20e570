#pragma once

namespace corvena {

// Milliseconds since the machine started, as a 32-bit integer (it wraps after ~25 days;
// stamps are only compared for equality).
namespace TickCount {
int Now();
}  // namespace TickCount

}  // namespace corvena
