#include "system/network/BootClock.h"

#include <ctime>

namespace fw {

namespace {

std::chrono::nanoseconds read(clockid_t clock)
{
    timespec now = {};
    ::clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

} // namespace

std::chrono::milliseconds BootClock::suspendedTime()
{
    // Read monotonic first: any time passing between the two reads then makes the difference larger,
    // never smaller, and only by the read's own cost.
    const auto monotonic = read(CLOCK_MONOTONIC);
    const auto boot = read(CLOCK_BOOTTIME);
    return std::chrono::duration_cast<std::chrono::milliseconds>(boot - monotonic);
}

} // namespace fw
