#include "base/Clock.h"

#include <gtest/gtest.h>

using namespace fw;
using namespace std::chrono_literals;

// Time-outs are scaled like delays until a test gives them a scale of their own; the next case starts
// with both at full length again.
TEST(Clock, TimeOutsFollowTheDelaysUnlessGivenTheirOwnScale)
{
    Clock::setScaleForTesting(0.05);
    EXPECT_EQ(Clock::scaled(2s), 100ms);
    EXPECT_EQ(Clock::timeout(2s), 100ms);

    Clock::setTimeoutScaleForTesting(1.0);
    EXPECT_EQ(Clock::scaledMs(2s), 100);
    EXPECT_EQ(Clock::timeoutMs(2s), 2000);

    Clock::resetForTesting();
    EXPECT_EQ(Clock::scaled(2s), 2s);
    Clock::setScaleForTesting(0.5);
    EXPECT_EQ(Clock::timeout(2s), 1s);
}

// The application takes its factors from the environment at start; anything but a positive number leaves
// its times as they are, and time-outs follow the delays unless given a factor of their own.
TEST(Clock, TheApplicationTakesItsScalesFromTheEnvironment)
{
    const struct
    {
        const char* scale;
        const char* timeoutScale;
        Clock::Duration delay;
        Clock::Duration timeout;
    } rows[] = {{"0.2", "", 200ms, 200ms}, {"", "", 1s, 1s},         {"0", "0", 1s, 1s},
                {"-3", "-3", 1s, 1s},      {"fast", "long", 1s, 1s}, {"0.2", "1", 200ms, 1s},
                {"", "0.5", 1s, 500ms}};
    for (const auto& row : rows) {
        Clock::resetForTesting();
        qputenv(Clock::kScaleEnvironmentVariable, row.scale);
        qputenv(Clock::kTimeoutScaleEnvironmentVariable, row.timeoutScale);
        Clock::applyScaleFromEnvironment();
        EXPECT_EQ(Clock::scaled(1s), row.delay) << row.scale << " " << row.timeoutScale;
        EXPECT_EQ(Clock::timeout(1s), row.timeout) << row.scale << " " << row.timeoutScale;
    }
    qunsetenv(Clock::kScaleEnvironmentVariable);
    qunsetenv(Clock::kTimeoutScaleEnvironmentVariable);
    Clock::resetForTesting();
}
