#include "views/main/CoreStartRefresh.h"

#include "backend/LumoStore.h"
#include "base/Clock.h"
#include "support/FakeMenuBarCore.h"
#include "support/StdoutCapture.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

using namespace fw;
using fw::test::FakeMenuBarCore;
using State = MenuBarCore::State;

namespace {

// No backend answers here: every refresh ends without an answer, which is all these cases count.
class CoreStartRefreshTest : public testing::Test
{
protected:
    // The backend client's time-outs and fail-over waits, a hundredth as long.
    void SetUp() override { Clock::setScaleForTesting(0.01); }

    // Waits until `count` refreshes have ended, and a moment longer for any that should not come.
    bool refreshesEnded(const QSignalSpy& spy, int count)
    {
        return test::waitUntil([&] { return spy.size() >= count; }) &&
               !test::waitUntil([&] { return spy.size() > count; }, 200);
    }

    LumoStore store;
    FakeMenuBarCore core;
};

} // namespace

TEST_F(CoreStartRefreshTest, EachEntryIntoRunningRefreshesAtOnceWithoutARoad)
{
    core.setState(State::running);
    CoreStartRefresh refresh(store, core);
    QSignalSpy refreshed(&refresh, &CoreStartRefresh::refreshed);
    // The state the follower starts with, and the same state announced again, are no change.
    core.setState(State::running);
    EXPECT_TRUE(refreshesEnded(refreshed, 0));

    core.setState(State::stopped);
    core.setState(State::running);
    EXPECT_TRUE(refreshesEnded(refreshed, 1));
    EXPECT_FALSE(refreshed.first().first().toBool());
    // A road that ends with nothing held back starts nothing.
    refresh.coreStartRoadBegan();
    refresh.coreStartRoadEnded();
    EXPECT_TRUE(refreshesEnded(refreshed, 1));
}

TEST_F(CoreStartRefreshTest, RefreshesOfAStartWaitForItsRoad)
{
    CoreStartRefresh refresh(store, core);
    QSignalSpy refreshed(&refresh, &CoreStartRefresh::refreshed);
    refresh.coreStartRoadBegan();
    core.setState(State::starting);
    core.setState(State::running);
    EXPECT_EQ(refresh.heldBackRefreshes(), 1);
    // Out and in again while the road still runs: one refresh for each entry.
    core.setState(State::stopped);
    core.setState(State::running);
    EXPECT_EQ(refresh.heldBackRefreshes(), 2);
    EXPECT_TRUE(refreshesEnded(refreshed, 0));

    refresh.coreStartRoadEnded();
    EXPECT_EQ(refresh.heldBackRefreshes(), 0);
    EXPECT_TRUE(refreshesEnded(refreshed, 2));

    // After the road, an entry refreshes at once again.
    core.setState(State::stopped);
    core.setState(State::running);
    EXPECT_TRUE(refreshesEnded(refreshed, 3));
}

// Every change of the core's state is printed once, with the state's name; the core control announcing
// the state it already has again is no change. (Running, which starts a session refresh, is driven
// against the stand-in backend by the menu-bar window's tests.)
TEST(CoreStartRefresh, EachChangeOfTheCoreStateIsPrintedOnce)
{
    LumoStore store;
    test::FakeMenuBarCore core;
    CoreStartRefresh refresh(store, core);
    test::StdoutCapture output;
    for (const State state :
         {State::stopped, State::checkingHelper, State::checkingHelper, State::helperReady, State::starting,
          State::startFailed, State::startFailed, State::stopped})
        core.setState(state);
    const QString printed = output.finish();
    EXPECT_EQ(printed, QStringLiteral("clashProcess.coreState change: checkingHelper\n"
                                      "clashProcess.coreState change: helperReady\n"
                                      "clashProcess.coreState change: starting\n"
                                      "clashProcess.coreState change: startFailed\n"
                                      "clashProcess.coreState change: stopped\n"));
}
