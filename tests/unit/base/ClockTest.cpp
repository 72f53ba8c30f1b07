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

// The application takes its factor from the environment at start; anything but a positive number leaves
// its times as they are.
TEST(Clock, TheApplicationTakesItsScaleFromTheEnvironment)
{
    const struct
    {
        const char* value;
        double scale;
    } rows[] = {{"0.2", 0.2}, {"", 1.0}, {"0", 1.0}, {"-3", 1.0}, {"fast", 1.0}};
    for (const auto& row : rows) {
        Clock::resetForTesting();
        qputenv(Clock::kScaleEnvironmentVariable, row.value);
        Clock::applyScaleFromEnvironment();
        EXPECT_EQ(Clock::scale(), row.scale) << row.value;
    }
}
