/*
 * Drives the connect switch and the action behind it against a fake core that records its calls,
 * counts reads of its state and changes state when a test says so. A click or finish() starts an
 * action; the core's state, not the click, then decides the text and the switch position. The
 * action goes on in the event loop through shortened delays, so the tests wait for its end before
 * they judge the calls. The store carries what lasts between actions: whether a connect has
 * happened before and which node is selected.
 */
#include "views/main/StartButton.h"

#include "backend/LumoStore.h"
#include "base/Clock.h"
#include "support/FakeMenuBarCore.h"
#include "support/StdoutCapture.h"
#include "support/TestEnvironment.h"
#include "views/main/ConnectToggle.h"
#include "views/style/ToggleSwitch.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace fw;
using fw::test::FakeMenuBarCore;
using fw::test::waitUntil;
using State = MenuBarCore::State;

namespace {

class StartButtonTest : public testing::Test
{
protected:
    // Half a second becomes half a millisecond, so even the longest wait of six steps takes about
    // three.
    void SetUp() override { Clock::setScaleForTesting(0.001); }

    // Runs one action of `toggle` to its end.
    static bool finish(ConnectToggle& toggle, bool on)
    {
        // The spy is in place before the request, so an action that ends at once is not missed.
        // False means the wait ran out.
        QSignalSpy finished(&toggle, &ConnectToggle::actionFinished);
        toggle.request(on);
        return waitUntil([&] { return finished.size() == 1; });
    }

    LumoStore store;
    FakeMenuBarCore core;
};

} // namespace

// The three states between stopped and running already show the switch on, while a failed start
// shows it off like a stop.
TEST_F(StartButtonTest, EachCoreStateHasItsTextAndSwitchPosition)
{
    StartButton button(store, core, true);
    const struct
    {
        State state;
        const char* text;
        bool on;
    } rows[] = {
        {State::stopped, "Disconnected", false},
        {State::startFailed, "Start Failed", false},
        {State::checkingHelper, "Checking Helper", true},
        {State::helperReady, "Helper is Ready", true},
        {State::starting, "Connecting", true},
        {State::running, "Connected", true},
    };
    for (const auto& row : rows) {
        core.setState(row.state);
        EXPECT_EQ(button.statusText(), QLatin1String(row.text)) << row.text;
        EXPECT_EQ(button.toggleSwitch()->isOn(), row.on) << row.text;
    }
    // Back from running: the switch follows the state, not the last click.
    core.setState(State::stopped);
    EXPECT_FALSE(button.toggleSwitch()->isOn());
}

TEST_F(StartButtonTest, TheWordVpnOnlyOutsideTheMenu)
{
    StartButton inMenu(store, core, true);
    StartButton alone(store, core, false);
    const auto labels = [](const QWidget& widget) {
        QStringList texts;
        for (const QLabel* label : widget.findChildren<QLabel*>())
            texts << label->text();
        return texts;
    };
    EXPECT_FALSE(labels(inMenu).contains(QStringLiteral("VPN")));
    EXPECT_TRUE(labels(alone).contains(QStringLiteral("VPN")));
}

TEST_F(StartButtonTest, TheSessionIsRefreshedOnlyMoreThan36SecondsAfterTheLastAction)
{
    // A realistic time in seconds rather than zero: a double of this size still tells steps far
    // below a millisecond apart, so the rows around 36 stay exact enough. Exactly 36 is not yet
    // due.
    const double last = 1'700'000'000.0;
    const struct
    {
        double after;
        bool due;
    } rows[] = {{0, false}, {35.999, false}, {36.0, false}, {36.001, true}, {3600, true}};
    for (const auto& row : rows)
        EXPECT_EQ(ConnectToggle::isRefreshDue(last + row.after, last), row.due) << row.after;
}

TEST_F(StartButtonTest, AClickWhileAnActionRunsChangesNothing)
{
    StartButton button(store, core, true);
    // The fake stops at checkingHelper, so the action keeps waiting and leaves time for the clicks
    // in between.
    core.onStart = [this] { core.setState(State::checkingHelper); };

    QTest::mouseClick(button.toggleSwitch(), Qt::LeftButton);
    EXPECT_TRUE(button.action().isProcessing());
    EXPECT_TRUE(button.isSpinnerShown());
    EXPECT_EQ(core.calls, QStringList{QStringLiteral("start")});
    EXPECT_TRUE(button.toggleSwitch()->isOn());

    // The switch still reacts, but the click goes nowhere and the switch keeps showing the state.
    QTest::mouseClick(button.toggleSwitch(), Qt::LeftButton);
    // Two clicks, so both directions are tried: neither a stop nor another start may reach the
    // core.
    QTest::mouseClick(button.toggleSwitch(), Qt::LeftButton);
    EXPECT_EQ(core.calls, QStringList{QStringLiteral("start")});
    EXPECT_TRUE(button.toggleSwitch()->isOn());

    ASSERT_TRUE(waitUntil([&] { return !button.action().isProcessing(); }));
    EXPECT_FALSE(button.isSpinnerShown());
    // Now a click acts again.
    QTest::mouseClick(button.toggleSwitch(), Qt::LeftButton);
    EXPECT_EQ(core.calls, (QStringList{QStringLiteral("start"), QStringLiteral("stop")}));
}

TEST_F(StartButtonTest, StoppingOutsideRunningLeavesTheSwitchOn)
{
    StartButton button(store, core, true);
    for (State state : {State::checkingHelper, State::helperReady, State::starting}) {
        // The fake collects its calls, so each state starts from an empty list.
        core.calls.clear();
        core.setState(state);
        // The core control stops nothing outside running; the state stays.
        ASSERT_TRUE(finish(button.action(), false));
        EXPECT_EQ(core.calls, QStringList{QStringLiteral("stop")});
        EXPECT_TRUE(button.toggleSwitch()->isOn());
    }
    EXPECT_FALSE(store.notFirstConnect()) << "a stop does not count as a connect";
}

TEST_F(StartButtonTest, OnlyAStopPrintsItsLine)
{
    ConnectToggle toggle(store, core);
    core.onStart = [this] { core.setState(State::running); };
    test::StdoutCapture output;
    // Results are gathered first and asserted after finish(), since gtest prints failures to the
    // same output that is being captured.
    const bool started = finish(toggle, true);
    const QString afterStart = output.text();
    const bool stopped = finish(toggle, false);
    const QString printed = output.finish();
    ASSERT_TRUE(started && stopped);
    EXPECT_FALSE(afterStart.contains(QStringLiteral("stop connect")));
    EXPECT_EQ(printed.count(QStringLiteral("stop connect\n")), 1) << printed.toStdString();
}

TEST_F(StartButtonTest, TheFirstConnectOfAnInstallationChecksNoNode)
{
    ConnectToggle toggle(store, core);
    core.onStart = [this] { core.setState(State::running); };
    // Counts from here, so reads made while setting up do not matter. Zero reads afterwards show
    // that the waiting loop was skipped, and the finished connect then marks the store for later
    // ones.
    core.stateReads = 0;
    ASSERT_TRUE(finish(toggle, true));
    EXPECT_EQ(core.stateReads, 0);
    EXPECT_TRUE(store.notFirstConnect());
}

TEST_F(StartButtonTest, LaterConnectsWaitForTheCoreAndANode)
{
    // Without this the first row would count as a first connect and read no state.
    store.setNotFirstConnect(true);
    ConnectToggle toggle(store, core);
    const struct
    {
        const char* name;
        State reached;
        bool nodeSelected;
        // One check per half-second step, and one before the last extra step.
        int checks;
    } rows[] = {
        // Six steps of half a second, then it gives up.
        {"running without a node", State::running, false, 6},
        // One step, then one more half second.
        {"running with a node", State::running, true, 2},
        // The loop ends at once.
        {"still checking the helper", State::checkingHelper, false, 2},
        {"failed to start", State::startFailed, true, 2},
    };
    for (const auto& row : rows) {
        // Both tags are set or cleared together, so no row inherits the node of the one before.
        store.setCurrentGroupTag(row.nodeSelected ? QStringLiteral("Proxy") : QString());
        store.setCurrentServerTag(row.nodeSelected ? QStringLiteral("HK") : QString());
        // The state is copied into the callback, as the callback stays in the core after this row
        // has ended.
        core.onStart = [this, state = row.reached] { core.setState(state); };
        core.stateReads = 0;
        ASSERT_TRUE(finish(toggle, true)) << row.name;
        EXPECT_EQ(core.stateReads, row.checks) << row.name;
    }
}
