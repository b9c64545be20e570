/*
 * Reads the boot-time clock, which keeps counting through suspend, and returns its milliseconds
 * cut to the low 32 bits.
 */
#include "core/db/TickCount.h"

#include <cstdint>
#include <ctime>

namespace corvena {

int TickCount::Now() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    // Computed in 64 bits so that seconds times 1000 cannot overflow before the cut.
    const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000U +
                    static_cast<std::uint64_t>(now.tv_nsec) / 1000000U;
    return static_cast<int>(static_cast<std::uint32_t>(ms));
}

}  // namespace corvena
