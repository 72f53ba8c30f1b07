/*
 * Tests of the periodic refresh, on a clock scaled so far down that the two-hour interval passes
 * in a fraction of a second. The manager gets two jobs that count their calls, and the tests turn
 * the event loop until the counts tell whether refreshes came, went on or stopped. The counts are
 * declared before the manager because the jobs hold a reference to them.
 */
#include "app/BackgroundTaskManager.h"

#include "base/Clock.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

struct Counts
{
    int sessions = 0;
    int checks = 0;
};

BackgroundTaskManager::Jobs jobs(Counts& counts)
{
    return {[&counts]() -> QCoro::Task<bool> {
                ++counts.sessions;
                co_return true;
            },
            [&counts] { ++counts.checks; }};
}

} // namespace

TEST(BackgroundTaskManagerTest, FirstRefreshAtOnceThenEveryInterval)
{
    Clock::setScaleForTesting(0.00002);
    Counts counts;
    BackgroundTaskManager manager(jobs(counts));
    manager.start();
    EXPECT_TRUE(manager.isRunning());
    ASSERT_TRUE(test::waitUntil([&] { return counts.checks >= 1; }));
    EXPECT_EQ(counts.sessions, counts.checks);
    // 7200 s at this scale is about 144 ms.
    ASSERT_TRUE(test::waitUntil([&] { return counts.checks >= 3; }));
    EXPECT_EQ(counts.sessions, counts.checks);
}

TEST(BackgroundTaskManagerTest, NothingAfterStop)
{
    Clock::setScaleForTesting(0.00002);
    Counts counts;
    BackgroundTaskManager manager(jobs(counts));
    manager.start();
    ASSERT_TRUE(test::waitUntil([&] { return counts.checks >= 1; }));
    manager.stop();
    manager.stop();
    EXPECT_FALSE(manager.isRunning());
    const int seen = counts.checks;
    // The condition is never true, so this waits its full time, about three intervals: 3 * 144 +
    // 20 = 452 ms.
    test::waitUntil([] { return false; }, 3 * Clock::scaledMs(BackgroundTaskManager::kRefreshInterval) + 20);
    EXPECT_EQ(counts.checks, seen);
}

TEST(BackgroundTaskManagerTest, DestroyingStopsTheTimer)
{
    Clock::setScaleForTesting(0.00002);
    Counts counts;
    {
        BackgroundTaskManager manager(jobs(counts));
        manager.start();
    }
    test::waitUntil([] { return false; }, 3 * Clock::scaledMs(BackgroundTaskManager::kRefreshInterval) + 20);
    // Zero, not one: the first refresh needs the event loop, which did not turn before the manager
    // was destroyed.
    EXPECT_EQ(counts.checks, 0);
}
