#pragma once

#include <chrono>

namespace fw {

// How long the machine has been suspended since it booted: the boot-time clock counts suspended time,
// the monotonic clock does not, so their difference grows by the length of every sleep. A jump of that
// difference is how the application learns that the machine woke up.
class BootClock final
{
public:
    BootClock() = delete;

    static std::chrono::milliseconds suspendedTime();
};

} // namespace fw
