#pragma once

#include <chrono>
#include <QDateTime>

namespace fw {

// The one seam through which time passes. Every delay, time-out, back-off and interval in the
// application is a named constant of real length; code that waits turns it into a timer length with
// `Clock::scaled`, and code that compares dates asks `Clock::now`. Tests shrink the scale so a 7200 s
// refresh or a 15 s time-out takes milliseconds, and shift `now` to reach due dates without waiting.
class Clock final
{
public:
    using Duration = std::chrono::milliseconds;

    // The duration a timer should really run for `d`: `d` times the scale, never negative.
    static Duration scaled(Duration d);
    // The same as a millisecond count for QTimer and friends, clamped to int.
    static int scaledMs(Duration d);
    // The same for a time-out: how long to wait for a peer before giving up. Scaled like a delay, unless a
    // test gives time-outs a scale of their own: one that is not about time-outs keeps them long, so that a
    // busy machine never runs into one, while its delays stay short.
    static Duration timeout(Duration d);
    static int timeoutMs(Duration d);

    // The current wall-clock time (UTC), shifted by the test offset.
    static QDateTime now();
    // Seconds since 1970 of `now()`, with fractions.
    static double nowSeconds();

    // Tests start the application with this variable set to a factor by which all its delays and time-outs
    // shrink, as they start the helper with --time-scale.
    static constexpr auto kScaleEnvironmentVariable = "FERNWICK_TIME_SCALE";
    // And with this one to the factor for time-outs alone (setTimeoutScaleForTesting()).
    static constexpr auto kTimeoutScaleEnvironmentVariable = "FERNWICK_TIMEOUT_SCALE";
    // Takes the factors from the environment, where positive ones are set there.
    static void applyScaleFromEnvironment();

    static double scale();
    static void setScaleForTesting(double scale);
    // Time-outs follow this scale instead of the delays' until resetForTesting().
    static void setTimeoutScaleForTesting(double scale);
    static void advanceForTesting(std::chrono::seconds by);
    static void resetForTesting();
};

} // namespace fw
