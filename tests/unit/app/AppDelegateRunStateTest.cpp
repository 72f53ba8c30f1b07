/*
 * Drives the bindings that AppDelegate makes in setupData and setupNetworkNotifier, and its reset
 * after wake-up. A test feeds a shared variable, a setting or a notification, lets the delays
 * pass, and then reads the recorded service calls, the notices and the log. The variables,
 * settings and notification center are shared by the whole process, so tests set the values they
 * depend on before the event that uses them. Takeover warnings hang on one shared flag, which
 * starts out true and has to turn from false to true before a warning can follow.
 */
#include "app/AppDelegate.h"
#include "app/RunStateBindings.h"
#include "base/Clock.h"
#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "base/SettingsStore.h"
#include "config/ConfigManager.h"
#include "DelegateTest.h"
#include "models/ClashConfig.h"
#include "support/doubles/RecordingNoticeBackend.h"
#include "support/TestEnvironment.h"
#include "system/network/NetworkChangeNotifier.h"

#include <gtest/gtest.h>
#include <QThread>

using namespace fw;
using fw::test::loggedText;
using fw::test::RecordingAppServices;

namespace {

// Builds a configuration as the core would report it, with 0 for a port that is not set. A mixed
// port stands for both ports, so config(7890, 0, 0) leads to "7890,7890", while config(0, 7891,
// 7892) leads to "7891,7892".
std::shared_ptr<const ClashConfig> config(qint64 mixed, qint64 port, qint64 socks,
                                          ClashProxyMode mode = ClashProxyMode::rule, bool tun = false)
{
    auto made = std::make_shared<ClashConfig>();
    made->mixedPort = mixed;
    made->port = port;
    made->socksPort = socks;
    made->mode = mode;
    made->tun.enable = tun;
    return made;
}

// Writes the setting that decides whether port changes are passed to the system proxy. The
// takeover warning and the reset after wake-up depend on it too.
void setAutoSet(bool on)
{
    SettingsStore::standard().set(QLatin1String(RunStateBindings::kProxyPortAutoSetKey), on);
}

using AppDelegateRunStateTest = test::DelegateTest;

} // namespace

TEST_F(AppDelegateRunStateTest, PortChangesReachTheSystemProxyOnlyWhenTheyChange)
{
    setAutoSet(true);
    AppDelegate delegate(services);
    delegate.setupData();
    auto& current = ConfigManager::shared().currentConfigVariable();

    current.accept(config(7890, 0, 0, ClashProxyMode::global, true));
    // The tun call is the last of the four, so once it has arrived the list can be compared as a
    // whole.
    ASSERT_TRUE(
        test::waitUntil([&] { return services.calls.contains(QStringLiteral("setIsTunModeEnable:true")); }));
    EXPECT_EQ(
        services.calls,
        (QStringList{QStringLiteral("enableProxy:7890,7890"), QStringLiteral("checkPortConfig"),
                     QStringLiteral("setProxyMode:Global"), QStringLiteral("setIsTunModeEnable:true")}));
    EXPECT_TRUE(ConfigManager::shared().isTunModeVariable().value());
    EXPECT_TRUE(loggedText().contains(QStringLiteral("port config updated,new: 7890,7890")));

    // Only the mode changed: the store follows, the system proxy is left alone.
    services.calls.clear();
    // Ports 1 and 2 are hidden by the mixed port, so the pair in effect is still 7890,7890 and no
    // enableProxy may follow. Tun falls back to its default of false, which gives the call waited
    // for below.
    current.accept(config(7890, 1, 2, ClashProxyMode::direct));
    ASSERT_TRUE(
        test::waitUntil([&] { return services.calls.contains(QStringLiteral("setIsTunModeEnable:false")); }));
    EXPECT_TRUE(services.callsStartingWith(QStringLiteral("enableProxy")).isEmpty());
    EXPECT_TRUE(services.calls.contains(QStringLiteral("setProxyMode:Direct")));

    // Without a mixed port, "port" and "socks-port" count.
    services.calls.clear();
    // The pair in effect moves from 7890,7890 to 7891,7892, so the system proxy has to be set
    // again.
    current.accept(config(0, 7891, 7892));
    ASSERT_TRUE(
        test::waitUntil([&] { return services.calls.contains(QStringLiteral("setProxyMode:Rule")); }));
    EXPECT_EQ(services.callsStartingWith(QStringLiteral("enableProxy")),
              QStringList{QStringLiteral("enableProxy:7891,7892")});
}

TEST_F(AppDelegateRunStateTest, WithoutAutoSetPortsAreOnlyLogged)
{
    AppDelegate delegate(services);
    delegate.setupData();
    ConfigManager::shared().currentConfigVariable().accept(config(7890, 0, 0));
    // The mode call comes after the port handling, as the full list in the test above shows. Once
    // it is there, a missing enableProxy means that the port step was passed without one.
    ASSERT_TRUE(
        test::waitUntil([&] { return services.calls.contains(QStringLiteral("setProxyMode:Rule")); }));
    EXPECT_TRUE(services.callsStartingWith(QStringLiteral("enableProxy")).isEmpty());
    EXPECT_TRUE(loggedText().contains(QStringLiteral("port config updated,new: 7890,7890")));
}

TEST_F(AppDelegateRunStateTest, ExternalControllerSkipsThePortCheck)
{
    services.externalController = true;
    AppDelegate delegate(services);
    delegate.setupData();
    ConfigManager::shared().currentConfigVariable().accept(config(0, 0, 0));
    // checkPortConfig would come before the mode call, so waiting for the mode makes its absence
    // meaningful.
    ASSERT_TRUE(
        test::waitUntil([&] { return services.calls.contains(QStringLiteral("setProxyMode:Rule")); }));
    EXPECT_FALSE(services.calls.contains(QStringLiteral("checkPortConfig")));
}

TEST_F(AppDelegateRunStateTest, AddressChangesWithinTheQuietTimeGiveOneHealthCheck)
{
    // The notifications carry no address. Each one makes the delegate ask the double for its
    // current address, so the test changes services.address before it posts.
    AppDelegate delegate(services);
    delegate.setupNetworkNotifier();
    auto& center = NotificationCenter::defaultCenter();

    // A notice that leaves the address as it was: nothing.
    center.post(QLatin1String(systemNetworkStatusIPUpdate));
    // A burst of changes that ends where it began: one check.
    services.address = QStringLiteral("198.51.100.7");
    center.post(QLatin1String(systemNetworkStatusIPUpdate));
    services.address = std::nullopt;
    center.post(QLatin1String(systemNetworkStatusIPUpdate));
    services.address = QStringLiteral("192.0.2.2");
    center.post(QLatin1String(systemNetworkStatusIPUpdate));
    // From a watcher thread, as the IPv4 watcher posts.
    services.address = QStringLiteral("203.0.113.9");
    // The main thread blocks in wait() while the post runs, so the double is not used by two
    // threads at once. A QThread may be deleted only after it has ended.
    QThread* poster = QThread::create([&] { center.post(QLatin1String(systemNetworkStatusIPUpdate)); });
    poster->start();
    poster->wait();
    delete poster;

    ASSERT_TRUE(
        test::waitUntil([&] { return services.calls.contains(QStringLiteral("requestMergedProxyList")); }));
    // Well past the quiet time: still one.
    runFor(RunStateBindings::kAddressChangeDebounce);
    EXPECT_EQ(services.callsStartingWith(QStringLiteral("requestMergedProxyList")).size(), 1);
}

TEST_F(AppDelegateRunStateTest, UnchangedAddressGivesNoHealthCheck)
{
    AppDelegate delegate(services);
    delegate.setupNetworkNotifier();
    NotificationCenter::defaultCenter().post(QLatin1String(systemNetworkStatusIPUpdate));
    NotificationCenter::defaultCenter().post(QLatin1String(systemNetworkStatusIPUpdate));
    // There is no call to wait for, so the quiet time is run out to give a wrongly scheduled check
    // the chance to appear.
    runFor(RunStateBindings::kAddressChangeDebounce);
    EXPECT_FALSE(services.calls.contains(QStringLiteral("requestMergedProxyList")));
}

TEST_F(AppDelegateRunStateTest, NetworkWatchersStartFiveSecondsAfterSetUp)
{
    AppDelegate delegate(services);
    delegate.setupNetworkNotifier();
    // Nothing has been started when the setup returns. The start comes from a delayed call, which
    // needs the event loop that waitUntil runs.
    EXPECT_FALSE(services.calls.contains(QStringLiteral("startNetworkWatchers")));
    EXPECT_TRUE(
        test::waitUntil([&] { return services.calls.contains(QStringLiteral("startNetworkWatchers")); }));
}

TEST_F(AppDelegateRunStateTest, TakeoverWarningWaitsForARealCheck)
{
    setAutoSet(true);
    AppDelegate delegate(services);
    delegate.setupNetworkNotifier();
    auto& setByOther = ConfigManager::shared().isProxySetByOtherVariable();
    // The warning follows a turn from false to true. Starting at true without having checked
    // anything, the flag must not be taken for such a turn, and the steps below depend on this
    // start.
    ASSERT_TRUE(setByOther.value());

    // The relay's starting value is no takeover.
    settle();
    EXPECT_TRUE(notices.added().isEmpty());
    EXPECT_FALSE(loggedText().contains(QStringLiteral("proxy changed to no vireon setting")));

    // The proxy points at the core, then another program takes it: one warning.
    services.pointingStrict = true;
    NotificationCenter::defaultCenter().post(QLatin1String(kSystemNetworkStatusDidChange));
    // The flag has to be seen at false before the proxy is taken away. If both changes fell into
    // one check, it would stay true throughout and no turn would happen.
    ASSERT_TRUE(test::waitUntil([&] { return !setByOther.value(); }));
    services.pointingStrict = false;
    NotificationCenter::defaultCenter().post(QLatin1String(kSystemNetworkStatusDidChange));
    ASSERT_TRUE(test::waitUntil([&] { return !notices.added().isEmpty(); }));
    EXPECT_TRUE(setByOther.value());
    const QString log = loggedText();
    EXPECT_TRUE(log.contains(
        QStringLiteral("Proxy changed by other process!, current:{desktop}, is Interface Set: false")));
    EXPECT_TRUE(log.contains(QStringLiteral("proxy changed to no vireon setting: {desktop}")));

    // Still taken over at the next check: no second warning.
    NotificationCenter::defaultCenter().post(QLatin1String(kSystemNetworkStatusDidChange));
    // The flag is already true, so this check changes nothing that could be waited for. The delay
    // is run out before the notices are counted.
    runFor(RunStateBindings::kProxyChangeDelay);
    EXPECT_EQ(notices.added().size(), 1);
}

TEST_F(AppDelegateRunStateTest, ATakeoverAfterTheApplicationsOwnChangeIsWarnedThoughTheWatchersLagged)
{
    setAutoSet(true);
    AppDelegate delegate(services);
    delegate.setupNetworkNotifier();
    auto& setByOther = ConfigManager::shared().isProxySetByOtherVariable();
    // A check before the application pointed the proxy at the core saw it elsewhere.
    services.expectsPointing = false;
    NotificationCenter::defaultCenter().post(QLatin1String(kSystemNetworkStatusDidChange));
    // The flag was true from the start and should stay so, which leaves no change to wait for.
    // Running out the delay makes sure that the check has really taken place.
    runFor(RunStateBindings::kProxyChangeDelay);
    settle();
    ASSERT_TRUE(setByOther.value());

    // The application's change is answered before the watchers have heard of it: only a fresh read of
    // the desktop's settings shows the proxy at the core.
    services.expectsPointing = true;
    services.pointingStrictWhenRefreshed = true;
    // This is the notification for answers to the application's own changes, not the one for
    // changes on the desktop. It has to bring the flag back to false, or the takeover that follows
    // would not be a turn and would go without a warning.
    NotificationCenter::defaultCenter().post(QLatin1String(kSystemProxyChangesAnswered));
    ASSERT_TRUE(test::waitUntil([&] { return !setByOther.value(); }));
    // Shows that the flag was cleared by a fresh read and not from the state held before.
    EXPECT_TRUE(services.calls.contains(QStringLiteral("refreshSystemProxyState")));

    // Then another program takes the proxy: that is a takeover of its own, warned.
    services.pointingStrictWhenRefreshed.reset();
    services.pointingStrict = false;
    NotificationCenter::defaultCenter().post(QLatin1String(kSystemNetworkStatusDidChange));
    ASSERT_TRUE(test::waitUntil([&] { return !notices.added().isEmpty(); }));
    EXPECT_TRUE(loggedText().contains(QStringLiteral("proxy changed to no vireon setting: {desktop}")));
}

TEST_F(AppDelegateRunStateTest, AProxyThatIsTheApplicationsAgainWithinTheSettleDelayIsNoTakeover)
{
    setAutoSet(true);
    AppDelegate delegate(services);
    delegate.setupNetworkNotifier();
    auto& setByOther = ConfigManager::shared().isProxySetByOtherVariable();
    services.pointingStrict = true;
    NotificationCenter::defaultCenter().post(QLatin1String(kSystemNetworkStatusDidChange));
    ASSERT_TRUE(test::waitUntil([&] { return !setByOther.value(); }));

    // An in-between state of the desktop's settings, then the application's proxy again.
    services.pointingStrict = false;
    NotificationCenter::defaultCenter().post(QLatin1String(kSystemNetworkStatusDidChange));
    // The flag follows the in-between state without waiting for the settle delay; only the warning
    // is held back.
    ASSERT_TRUE(test::waitUntil([&] { return setByOther.value(); }));
    // No notification is posted for this change. The pending warning can learn of it only by
    // looking at the proxy again when the settle delay is over.
    services.pointingStrict = true;
    runFor(RunStateBindings::kTakeoverSettleDelay);
    settle();
    EXPECT_TRUE(notices.added().isEmpty());
    EXPECT_FALSE(loggedText().contains(QStringLiteral("proxy changed to no vireon setting")));
}

TEST_F(AppDelegateRunStateTest, TakeoverWarningTable)
{
    // Two results are kept apart: whether the shared flag turns true and whether the user is
    // warned. The flag follows in five of the seven rows, the warning comes in just the first, so
    // a true flag alone is not enough for a warning.
    struct Row
    {
        const char* name;
        bool autoSet;
        bool paused;
        bool coreServing;
        std::optional<QString> interfaceName;
        bool warns;
        bool relayFollows;
        // The application's own change is on its way; its last change pointed the proxy at the core.
        bool changing = false;
        bool expectsPointing = true;
    };
    // The double reports a proxy that is not at the core in each row. Without a primary interface,
    // or with the application's own change under way, the check leaves the flag as it was. In the
    // other silent rows the flag turns true and a later condition stops the warning, for example
    // expectsPointing being false after the application itself moved the proxy away.
    const Row rows[] = {
        {"auto-set on", true, false, true, QStringLiteral("eth0"), true, true},
        {"auto-set off", false, false, true, QStringLiteral("eth0"), false, true},
        {"paused by the Wi-Fi list", true, true, true, QStringLiteral("eth0"), false, true},
        {"the user disconnected", true, false, false, QStringLiteral("eth0"), false, true},
        {"no primary interface", true, false, true, std::nullopt, false, false},
        {"the application took the proxy off the core itself (a quit, a restart)", true, false, true,
         QStringLiteral("eth0"), false, true, false, false},
        {"the application's own change is still on its way", true, false, true, QStringLiteral("eth0"), false,
         false, true, true},
    };
    for (const Row& row : rows) {
        RecordingNoticeBackend rowNotices;
        // Each row gets an empty notice list of its own, so a warning from an earlier row cannot
        // be counted again.
        NoticeBackend::setShared(&rowNotices);
        setAutoSet(row.autoSet);
        auto& run = ConfigManager::shared();
        run.proxyShouldPaused().accept(row.paused);
        // Set to false before the delegate binds to it, so that the first check can produce the
        // turn from false to true that a warning needs.
        run.isProxySetByOtherVariable().accept(false);
        RecordingAppServices fresh;
        fresh.interfaceName = row.interfaceName;
        fresh.coreServing = row.coreServing;
        fresh.systemProxyChanging = row.changing;
        fresh.expectsPointing = row.expectsPointing;
        {
            // The inner block ends the delegate before the results are read, while the double it
            // refers to is still alive.
            AppDelegate delegate(fresh);
            delegate.setupNetworkNotifier();
            NotificationCenter::defaultCenter().post(QLatin1String(kSystemNetworkStatusDidChange));
            // A loaded machine may take longer than the delay: wait for what the row expects to
            // happen, and give what it expects not to happen the delay and the queued warning.
            if (row.relayFollows) {
                EXPECT_TRUE(test::waitUntil([&] { return run.isProxySetByOtherVariable().value(); }))
                    << row.name;
            } else {
                runFor(RunStateBindings::kProxyChangeDelay);
            }
            if (row.warns) {
                EXPECT_TRUE(test::waitUntil([&] { return !rowNotices.added().isEmpty(); })) << row.name;
            } else {
                // A warning would wait for the settle delay before it goes out.
                runFor(RunStateBindings::kTakeoverSettleDelay);
            }
            settle();
        }
        EXPECT_EQ(!rowNotices.added().isEmpty(), row.warns) << row.name;
        EXPECT_EQ(run.isProxySetByOtherVariable().value(), row.relayFollows) << row.name;
        // The backend of the row is about to go out of scope, so the fixture's one has to be put
        // back before the shared pointer is left dangling.
        NoticeBackend::setShared(&notices);
    }
}

TEST_F(AppDelegateRunStateTest, WakeResetGuardsInOrder)
{
    struct Row
    {
        const char* name;
        bool setByOther;
        bool autoSet;
        std::optional<QString> interfaceName;
        bool pointing;
        bool external;
        QStringList calls;
    };
    const QString eth = QStringLiteral("eth0");
    // The first three rows have an external controller and a proxy that is not at the core. A
    // guard that let one of them through would therefore leave calls behind, and the empty list
    // proves that it stopped. A proxy already at the core is not set again, but with an external
    // controller the streams are still reset. In the last row the double answers the disable, so
    // the enable follows it.
    const Row rows[] = {
        {"another program owns the proxy", true, true, eth, false, true, {}},
        {"auto-set off", false, false, eth, false, true, {}},
        {"no primary interface", false, true, std::nullopt, false, true, {}},
        {"already pointing", false, true, eth, true, false, {}},
        {"already pointing, external controller",
         false,
         true,
         eth,
         true,
         true,
         {QStringLiteral("resetStreams")}},
        {"set again",
         false,
         true,
         eth,
         false,
         false,
         {QStringLiteral("disableProxy:false"), QStringLiteral("enableProxy")}},
    };
    for (const Row& row : rows) {
        ConfigManager::shared().isProxySetByOtherVariable().accept(row.setByOther);
        setAutoSet(row.autoSet);
        RecordingAppServices fresh;
        fresh.interfaceName = row.interfaceName;
        fresh.pointingStrict = row.pointing;
        fresh.externalController = row.external;
        AppDelegate delegate(fresh);
        delegate.resetProxySettingOnWakeupFromSleep();
        // Lets queued work finish, so that the comparison also catches calls made after the method
        // has returned.
        settle();
        EXPECT_EQ(fresh.calls, row.calls) << row.name;
    }
}

TEST_F(AppDelegateRunStateTest, WakeResetEnablesOnlyAfterTheDisableWasAnswered)
{
    ConfigManager::shared().isProxySetByOtherVariable().accept(false);
    setAutoSet(true);
    // The double now holds back its answer to disableProxy and keeps the callback in
    // pendingDisable, which lets the test choose the moment of the answer.
    services.answerDisable = false;
    services.externalController = true;
    AppDelegate delegate(services);
    delegate.resetProxySettingOnWakeupFromSleep();
    settle();
    // The stream reset does not wait for the answer, whereas enableProxy is still missing.
    EXPECT_EQ(services.calls,
              (QStringList{QStringLiteral("disableProxy:false"), QStringLiteral("resetStreams")}));
    ASSERT_TRUE(services.pendingDisable);
    services.pendingDisable();
    // Read without running the event loop: the answer itself triggers the enable, and it is the
    // last call made.
    EXPECT_EQ(services.calls.last(), QStringLiteral("enableProxy"));
    EXPECT_TRUE(loggedText().contains(QStringLiteral("Resting proxy setting, current:{desktop}")));
}

TEST_F(AppDelegateRunStateTest, WakeNoticeRunsTheWakeReset)
{
    // The flag starts out true, which is the first thing that stops the reset. Without this line
    // the notice would arrive and no enableProxy would follow.
    ConfigManager::shared().isProxySetByOtherVariable().accept(false);
    setAutoSet(true);
    AppDelegate delegate(services);
    delegate.setupNetworkNotifier();
    NotificationCenter::defaultCenter().post(QLatin1String(NetworkChangeNotifier::kDidWakeNotification));
    EXPECT_TRUE(test::waitUntil([&] { return services.calls.contains(QStringLiteral("enableProxy")); }));
}

TEST_F(AppDelegateRunStateTest, NetSpeedSettingResetsTheTrafficStream)
{
    AppDelegate delegate(services);
    delegate.setupData();
    settle();
    // Binding to the setting must not reset the stream by itself; only the change made below may
    // do so.
    EXPECT_FALSE(services.calls.contains(QStringLiteral("resetTrafficStreamRetry")));
    SettingsStore::standard().set(QLatin1String(ConfigManager::kShowNetSpeedIndicatorKey), true);
    EXPECT_TRUE(
        test::waitUntil([&] { return services.calls.contains(QStringLiteral("resetTrafficStreamRetry")); }));
}
