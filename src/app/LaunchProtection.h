#pragma once

#include <chrono>

namespace fw {

// Breaks a crash loop at launch. Every launch counts itself in "launch_fail_times"; a launch that lives
// kResetDelay, or ends cleanly, sets the count back to 0. So a count above kMaxShortLaunches means the
// previous launches all died early: the user's "config.yaml" is moved aside, the geo databases are
// deleted and every setting of the application is cleared (the launch then puts the sample
// configuration and the databases back), and the user is told.
class LaunchProtection final
{
public:
    LaunchProtection() = delete;

    static constexpr auto kLaunchFailTimesKey = "launch_fail_times";
    static constexpr auto kCrashOnExceptionsKey = "NSApplicationCrashOnExceptions";
    static constexpr int kMaxShortLaunches = 3;
    static constexpr std::chrono::milliseconds kResetDelay = std::chrono::seconds(5);

    // Counts this launch, resets when the count is above kMaxShortLaunches, and schedules the counter's
    // return to 0. True when it reset.
    static bool run();
    // Sets the counter to 0.
    static void resetCounter();
};

} // namespace fw
