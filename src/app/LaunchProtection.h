#pragma once

#include <chrono>

namespace fw {

// Breaks a crash loop at launch. Every launch counts itself in "launch_fail_times"; a launch that lives
// kResetDelay, or ends cleanly, sets the count back to 0. So a count above kMaxShortLaunches means the
// previous launches all died early: the user's "config.yaml" is moved aside, the geo databases are
// deleted and the application starts over with no settings (the launch then puts the sample
// configuration and the databases back), and the user is told where the old files were kept. Nothing
// is lost: the settings file is moved aside whole, as an unreadable one is at load.
class LaunchProtection final
{
public:
    LaunchProtection() = delete;

    static constexpr auto kLaunchFailTimesKey = "launch_fail_times";
    static constexpr auto kCrashOnExceptionsKey = "NSApplicationCrashOnExceptions";
    static constexpr int kMaxShortLaunches = 3;
    static constexpr std::chrono::milliseconds kResetDelay = std::chrono::seconds(5);

    // The settings file's suffix when launch protection moved it aside.
    static constexpr auto kSettingsAsideTag = "launch-protect";

    // Tells of a settings file that could not be read at load (SettingsStore moved it aside), counts
    // this launch, resets when the count is above kMaxShortLaunches, and schedules the counter's return
    // to 0. True when it reset.
    static bool run();
    // Sets the counter to 0.
    static void resetCounter();
};

} // namespace fw
