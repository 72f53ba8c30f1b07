// The Wi-Fi suspend list (SSIDSuspendTool) over a scripted Wi-Fi source, driving SystemProxyManager
// against a recording listener; and the nmcli source against a stand-in nmcli.

#include "base/Clock.h"
#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "base/SettingsStore.h"
#include "config/ConfigManager.h"
#include "HelperManagerTestSupport.h"
#include "platform/NmcliWifiSsidSource.h"
#include "support/doubles/FixedWifiSsidSource.h"
#include "support/TestEnvironment.h"
#include "system/helper/PrivilegedHelperManager.h"
#include "system/proxy/SSIDSuspendTool.h"
#include "system/proxy/SystemProxyManager.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

using namespace fw;
using namespace fw::test;

namespace {

// One scripted Wi-Fi source feeds both the suspend tool and the manager's own network check, so
// the two agree on the joined network. SetUp leaves a state in which the proxy should be on:
// joined to "Home", "Cafe" listed, automatic setting on. The tool does nothing with it until a
// test calls setup() or updateSuspendState().
class SystemProxySuspendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SettingsStore::standard().set(QStringLiteral("selectLoggingApiLevel"), QStringLiteral("debug"));
        Clock::setScaleForTesting(0.05);
        auto config = std::make_shared<ClashConfig>();
        config->mixedPort = 7890;
        ConfigManager::shared().currentConfigVariable().accept(config);
        // The paused value belongs to the process-wide configuration manager and would otherwise
        // carry over from an earlier test.
        ConfigManager::shared().proxyShouldPaused().accept(false);
        setList({"Cafe"});
        setAutoSet(true);

        PrivilegedHelperManager::Environment environment;
        environment.socketPath = helper.socketPath();
        helpers = std::make_unique<PrivilegedHelperManager>(environment);
        proxies = std::make_unique<SystemProxyManager>(*helpers, [this] { return source.currentSsid(); });
        tool = std::make_unique<SSIDSuspendTool>(source, *proxies);
    }

    static void setList(const QStringList& list)
    {
        SettingsStore::standard().set(QLatin1String(SystemProxyManager::kDisableSSIDListKey), QVariant(list));
    }
    static void setAutoSet(bool on)
    {
        SettingsStore::standard().set(QLatin1String(SSIDSuspendTool::kProxyPortAutoSetKey), on);
    }
    static bool paused() { return ConfigManager::shared().proxyShouldPaused().value(); }

    // Time enough for the debounce and delays to have passed several times over.
    static void afterTheQuietTime()
    {
        // The sum of the three waits, scaled like the tool's own timers and then tripled. It has
        // to include any new delay the tool gets, or late requests would go unnoticed.
        settle(Clock::scaledMs(SSIDSuspendTool::kSsidChangeDebounce + SSIDSuspendTool::kSsidChangeDelay +
                               SSIDSuspendTool::kNetworkChangeDelay) *
               3);
    }

    // The requests once `count` of them arrived and the quiet time passed, so that an extra one shows.
    QStringList methodsAfter(int count)
    {
        // The result is not checked, because a missing request shows in the returned list. A count
        // of 0 goes straight to the quiet time, which is how tests check that nothing is sent.
        waitUntil([&] { return helper.requests().size() >= count; });
        afterTheQuietTime();
        return helper.methods();
    }

    // Members are destroyed in reverse order: the tool first, then the managers, then the source
    // and the listener they use.
    FakeHelperListener helper;
    FixedWifiSsidSource source{QStringLiteral("Home")};
    std::unique_ptr<PrivilegedHelperManager> helpers;
    std::unique_ptr<SystemProxyManager> proxies;
    std::unique_ptr<SSIDSuspendTool> tool;
};

} // namespace

// Calls the evaluation directly, without setup(), so no debounce or change event is involved.
TEST_F(SystemProxySuspendTest, PausedWhenTheJoinedNetworkIsListed)
{
    struct Case
    {
        const char* what;
        QStringList list;
        std::optional<QString> ssid;
        bool paused;
    };
    const QList<Case> cases = {
        {"listed", {"Cafe", "Airport"}, QStringLiteral("Cafe"), true},
        {"a name with colons, whole", {"Lab:5G:guest"}, QStringLiteral("Lab:5G:guest"), true},
        {"not listed", {"Cafe"}, QStringLiteral("Home"), false},
        {"no Wi-Fi", {"Cafe"}, std::nullopt, false},
        {"empty list", {}, QStringLiteral("Cafe"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setList(c.list);
        source.ssid = c.ssid;
        // Starts from the opposite of the expected value, so the wait below cannot succeed unless
        // the tool writes the value itself.
        ConfigManager::shared().proxyShouldPaused().accept(!c.paused);
        tool->updateSuspendState();
        ASSERT_TRUE(waitUntil([&] { return paused() == c.paused; }));
    }
}

TEST_F(SystemProxySuspendTest, JoiningAndLeavingAListedNetworkWithdrawsAndSetsTheProxy)
{
    tool->setup();
    // Set-up applies the current state: not paused, so the proxy is set.
    EXPECT_EQ(methodsAfter(1), QStringList{"enableProxy"});

    source.ssid = QStringLiteral("Cafe");
    // Taken after set-up, since setting the proxy has already asked for the network's name.
    const int queries = source.queries;
    for (int i = 0; i < 5; ++i)
        source.simulateChange();
    // A burst of change events makes one evaluation.
    EXPECT_EQ(methodsAfter(2), (QStringList{"enableProxy", "restoreProxy"}));
    // One more query for five events; withdrawing the proxy asks for no name.
    EXPECT_EQ(source.queries, queries + 1);
    EXPECT_TRUE(paused());

    source.ssid = QStringLiteral("Home");
    source.simulateChange();
    EXPECT_EQ(methodsAfter(3), (QStringList{"enableProxy", "restoreProxy", "enableProxy"}));
    EXPECT_FALSE(paused());
}

// The setting controls whether requests are sent, not whether the network is evaluated; other
// readers of the paused value still see it change.
TEST_F(SystemProxySuspendTest, WithAutoSetOffThePausedValueStillChangesButTheProxyIsLeftAlone)
{
    setAutoSet(false);
    tool->setup();
    source.ssid = QStringLiteral("Cafe");
    source.simulateChange();
    ASSERT_TRUE(waitUntil([&] { return paused(); }));
    EXPECT_TRUE(methodsAfter(0).isEmpty());

    // An absent setting counts as off here.
    SettingsStore::standard().remove(QLatin1String(SSIDSuspendTool::kProxyPortAutoSetKey));
    source.ssid = QStringLiteral("Home");
    source.simulateChange();
    ASSERT_TRUE(waitUntil([&] { return !paused(); }));
    EXPECT_TRUE(methodsAfter(0).isEmpty());
}

TEST_F(SystemProxySuspendTest, WithoutChangeEventsNetworkNoticesAreFollowed)
{
    // Has to be set before setup(), which is where monitoring is tried and the warning is logged.
    source.monitoringAvailable = false;
    tool->setup();
    EXPECT_TRUE(loggedText().contains(
        QStringLiteral("[warning] SSIDSuspendTool.cpp setup() Wi-Fi monitoring is not available")));
    EXPECT_EQ(methodsAfter(1), QStringList{"enableProxy"});
    source.ssid = QStringLiteral("Cafe");
    // Stands in for the missing change event: the tool must look up the network again on this
    // notice.
    NotificationCenter::defaultCenter().post(QLatin1String(kSystemNetworkStatusDidChange));
    ASSERT_TRUE(waitUntil([&] { return paused(); }));
    EXPECT_EQ(methodsAfter(2), (QStringList{"enableProxy", "restoreProxy"}));
}

// Calling setup() again repeats its immediate effect but must not add a second reaction to later
// changes.
TEST_F(SystemProxySuspendTest, RepeatedSetUpActsOnEachChangeOnce)
{
    for (int i = 0; i < 3; ++i)
        tool->setup();
    // Each set-up applied the current state again.
    EXPECT_EQ(methodsAfter(3).size(), 3);
    // Three enables so far, so mid(before) below leaves just what the change caused, and a
    // duplicate restore would appear there.
    const qsizetype before = helper.requests().size();

    source.ssid = QStringLiteral("Cafe");
    source.simulateChange();
    EXPECT_EQ(methodsAfter(4).mid(before), QStringList{"restoreProxy"});
}

TEST_F(SystemProxySuspendTest, TheNmcliSourceReadsTheJoinedNetwork)
{
    const QString nmcli = TestEnvironment::root() + QStringLiteral("/nmcli");
    const QString calls = TestEnvironment::root() + QStringLiteral("/nmcli-calls");
    // The script logs its arguments, then acts as one of two commands. For monitor it prints one
    // event and stays alive, with exec so that the sleep replaces the shell instead of running as
    // its child. Otherwise it prints two networks; after C++ and printf have removed their
    // escapes, the second line reads yes:Lab\:5G.
    writeExecutable(nmcli, "#!/bin/sh\n"
                           "printf '%s\\n' \"$*\" >> '" +
                               QFile::encodeName(calls) +
                               "'\n"
                               "if [ \"$1\" = monitor ]; then echo 'wlan0: connected'; exec sleep 30; fi\n"
                               "printf 'no:Neighbour\\nyes:Lab\\\\:5G\\n'\n");
    NmcliWifiSsidSource wifi(nmcli);

    // The outer optional says whether the query has finished, the inner one whether a network is
    // joined.
    std::optional<std::optional<QString>> name;
    // The references are parameters and not captures, because the temporary lambda is gone while
    // the coroutine may still be suspended; parameters are kept in the coroutine's own frame.
    [](NmcliWifiSsidSource& w, std::optional<std::optional<QString>>& out) -> QCoro::Task<> {
        out = co_await w.currentSsid();
    }(wifi, name);
    ASSERT_TRUE(waitUntil([&] { return name.has_value(); }));
    // The active line wins over the first one, and the escaped colon becomes part of the name
    // instead of a separator.
    EXPECT_EQ(*name, std::optional<QString>(QStringLiteral("Lab:5G")));

    // Connected before monitoring starts, so the event the script prints at once is not missed.
    QSignalSpy changes(&wifi, &WifiSsidSource::ssidDidChange);
    QString error;
    ASSERT_TRUE(wifi.startMonitoring(&error)) << error.toStdString();
    ASSERT_TRUE(waitUntil([&] { return !changes.isEmpty(); }));
    // The signal carries the part before the colon of "wlan0: connected".
    EXPECT_EQ(changes.first().first().toString(), QStringLiteral("wlan0"));

    QFile file(calls);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An exact match: one query that does not trigger a rescan, then one monitor, in that order.
    EXPECT_EQ(file.readAll(), "-t -f ACTIVE,SSID device wifi list --rescan no\nmonitor\n");

    // With no program at this path, the start must return false and supply an error text.
    NmcliWifiSsidSource missing(TestEnvironment::root() + QStringLiteral("/no-nmcli"));
    EXPECT_FALSE(missing.startMonitoring(&error));
    EXPECT_FALSE(error.isEmpty());
}
