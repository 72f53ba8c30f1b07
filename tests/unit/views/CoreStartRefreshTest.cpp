#include "views/main/CoreStartRefresh.h"

#include "backend/LumoStore.h"
#include "support/FakeMenuBarCore.h"
#include "support/StdoutCapture.h"

#include <gtest/gtest.h>

using namespace fw;
using State = MenuBarCore::State;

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
