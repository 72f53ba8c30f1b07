// SystemProxyManager: which request reaches the helper, with which values, for which configuration and
// settings. A recording listener plays the helper; one case runs against the helper daemon itself.

#include "system/proxy/SystemProxyManager.h"

#include "base/Clock.h"
#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "base/SettingsStore.h"
#include "config/ConfigManager.h"
#include "HelperDaemon.h"
#include "HelperManagerTestSupport.h"
#include "support/TestEnvironment.h"
#include "system/helper/HelperInstallLayout.h"
#include "system/helper/HelperProtocol.h"
#include "system/helper/PrivilegedHelperManager.h"
#include "system/proxy/ProxyDictionary.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>
#include <QJsonArray>

using namespace fw;
using namespace fw::test;

namespace {

// A port of 0 stands for one that is not configured, so configWith(0, 7891, 7892) describes a core
// with separate HTTP and SOCKS ports.
std::shared_ptr<ClashConfig> configWith(qint64 mixedPort, qint64 port, qint64 socksPort)
{
    auto config = std::make_shared<ClashConfig>();
    config->mixedPort = mixedPort;
    config->port = port;
    config->socksPort = socksPort;
    return config;
}

// An invalid QVariant as `value` is how the cases below express a setting that is absent, as
// opposed to one stored empty.
void setSetting(const char* key, const QVariant& value)
{
    SettingsStore::standard().set(QLatin1String(key), value);
}

// Connects a real SystemProxyManager through a real PrivilegedHelperManager to a listener that
// records requests. Tests change settings, the shared configuration or `ssid`, call the manager,
// and read back what arrived with requests().
class SystemProxyManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Some tests look for [debug] lines in the log, which need this level to be written.
        SettingsStore::standard().set(QStringLiteral("selectLoggingApiLevel"), QStringLiteral("debug"));
        // Runs scaled delays at a tenth of their length; the daemon test sets the scale back to
        // 1.0.
        Clock::setScaleForTesting(0.1);
        // The configuration manager is shared by the whole process, so a configuration left by an
        // earlier test would supply ports to this one.
        ConfigManager::shared().currentConfigVariable().accept(nullptr);
        manager = makeManager(helper.socketPath());
    }

    // Each call replaces `helpers` and so destroys the PrivilegedHelperManager that an earlier
    // manager was built on. Tests that call it again use the new manager from then on.
    std::unique_ptr<SystemProxyManager> makeManager(const QString& socketPath)
    {
        PrivilegedHelperManager::Environment environment;
        environment.socketPath = socketPath;
        helpers = std::make_unique<PrivilegedHelperManager>(environment);
        return std::make_unique<SystemProxyManager>(*helpers,
                                                    [this]() -> QCoro::Task<std::optional<QString>> {
                                                        // Counted before the delay, so a query shows up even
                                                        // while its answer is still pending. `ssid` itself
                                                        // is read after the delay, so the value at that
                                                        // moment is the one returned.
                                                        ++ssidQueries;
                                                        if (ssidDelay.count() > 0)
                                                            co_await QCoro::sleepFor(ssidDelay);
                                                        co_return ssid;
                                                    });
    }

    // The requests that arrived once `count` did, or once every call made so far has sent what it sends:
    // the manager sends in the order of its calls, so when a disable called after them has been answered,
    // theirs are in. That disable's own request is left out of the answer (but stays in the listener's).
    QList<QJsonObject> requests(int count)
    {
        // The result is ignored on purpose: too few requests show up as a wrong size in the
        // caller's own check. With a count of 0 there is nothing to wait for, and the timeout is
        // 0.
        waitUntil([&] { return helper.requests().size() >= count; }, count > 0 ? 10000 : 0);
        bool answered = false;
        // Forced, so this closing request is a disableProxy whatever the restore setting and the
        // saved proxy settings are.
        manager->disableProxy(true, [&answered] { answered = true; });
        EXPECT_TRUE(waitUntil([&answered] { return answered; }));
        QList<QJsonObject> all = helper.requests();
        if (!all.isEmpty())
            all.removeLast();
        return all;
    }

    // A request without `args` gives an empty object, so lookups in it yield undefined values
    // instead of failing.
    static QJsonObject argsOf(const QJsonObject& request) { return request.value("args").toObject(); }

    // Declared before the managers that connect to it, so it is destroyed after them; likewise
    // `helpers` outlives `manager`.
    FakeHelperListener helper;
    std::unique_ptr<PrivilegedHelperManager> helpers;
    std::unique_ptr<SystemProxyManager> manager;
    std::optional<QString> ssid;
    std::chrono::milliseconds ssidDelay{0};
    int ssidQueries = 0;
};

} // namespace

// A mixed port takes the place of both other ports; without one, the HTTP and SOCKS ports must
// both be set or no request is sent.
TEST_F(SystemProxyManagerTest, PortsFollowTheMixedPortRule)
{
    struct Case
    {
        const char* what;
        std::shared_ptr<ClashConfig> config;
        // Expected HTTP and SOCKS ports, in that order. An empty value means that no request may
        // arrive, and then `level` and `logLine` give the log entry expected instead.
        std::optional<std::pair<qint64, qint64>> sent;
        const char* level;
        const char* logLine;
    };
    const QList<Case> cases = {
        {"mixed port serves both", configWith(7890, 1080, 1081), std::pair<qint64, qint64>{7890, 7890},
         nullptr, nullptr},
        {"no mixed port", configWith(0, 7891, 7892), std::pair<qint64, qint64>{7891, 7892}, nullptr, nullptr},
        {"no SOCKS port", configWith(0, 7891, 0), std::nullopt, "[error] ", "enableProxy fail: 7891 0"},
        // Before the core's configuration is known there is nothing to point at yet: no fault.
        {"no configuration", nullptr, std::nullopt, "[info] ", "enableProxy fail: 0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The listener keeps the closing disable of each earlier requests() call. After the first
        // case it holds an enable and a disable, so the second starts at 2, and requests() then
        // returns 3 of the 4 recorded.
        const qsizetype before = helper.requests().size();
        // Must come before enableProxy(), because the overload without arguments takes its ports
        // from this configuration.
        ConfigManager::shared().currentConfigVariable().accept(c.config);
        manager->enableProxy();
        const auto all = requests(int(before) + (c.sent ? 1 : 0));
        if (c.sent) {
            // Fatal rather than EXPECT, since last() below needs a list that is not empty.
            ASSERT_EQ(all.size(), before + 1);
            const QJsonObject args = argsOf(all.last());
            EXPECT_EQ(all.last().value("method"), "enableProxy");
            EXPECT_EQ(args.value("port").toInteger(), c.sent->first);
            EXPECT_EQ(args.value("socksPort").toInteger(), c.sent->second);
            // Both an explicit null and a missing key count as having no PAC.
            EXPECT_TRUE(args.value("pac").isNull() || args.value("pac").isUndefined());
        } else {
            EXPECT_EQ(all.size(), before);
            // The log line ends with the two ports that were found, so 7891 without a SOCKS port
            // reads "7891 0".
            EXPECT_TRUE(loggedText().contains(
                QLatin1String(c.level) + "SystemProxyManager.cpp enableProxy(port:socksPort:) " + c.logLine));
        }
    }
    EXPECT_TRUE(
        loggedText().contains(QStringLiteral("[debug] SystemProxyManager.cpp enableProxy(port:socksPort:) "
                                             "enableProxy")));
}

// The default list replaces a stored value that is absent or malformed, but not one that is an
// empty list: an empty list is a choice and is sent as such.
TEST_F(SystemProxyManagerTest, SendsTheBypassListAndInterfaceFilter)
{
    // Written out here instead of being taken from the manager, so a change to the built-in list
    // makes this test fail.
    const QStringList defaults{"192.168.0.0/16", "10.0.0.0/8", "172.16.0.0/12",
                               "127.0.0.1",      "localhost",  "*.local"};
    struct Case
    {
        const char* what;
        QVariant stored;
        QStringList sent;
    };
    const QList<Case> cases = {
        {"absent: the default list", QVariant(), defaults},
        {"stored empty: sent empty", QVariant(QVariantList()), {}},
        {"the user's own",
         QVariant(QStringList{"intranet.example", "10.1.0.0/16"}),
         {"intranet.example", "10.1.0.0/16"}},
        {"not a list of texts: the default", QVariant(QVariantList{1, 2}), defaults},
        {"not a list: the default", QVariant(QStringLiteral("localhost")), defaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setSetting(SystemProxyManager::kProxyIgnoreListKey, c.stored);
        const qsizetype before = helper.requests().size();
        // With the ports given, the call works although SetUp left no configuration in place.
        manager->enableProxy(7890, 7891);
        const auto all = requests(int(before) + 1);
        ASSERT_EQ(all.size(), before + 1);
        EXPECT_EQ(argsOf(all.last()).value("ignoreList").toVariant().toStringList(), c.sent);
        // A missing key would also convert to an empty list and pass the comparison above in the
        // stored-empty case; this check tells the two apart.
        EXPECT_TRUE(argsOf(all.last()).value("ignoreList").isArray());
        // Nothing has been stored under the filter key at this point, so this is its default.
        EXPECT_EQ(argsOf(all.last()).value("filterInterface"), true);
    }
    setSetting(SystemProxyManager::kFilterInterfaceKey, false);
    manager->enableProxy(7890, 7891);
    // The five cases have already left ten requests in the listener, so the count of 6 is met at
    // once. It is the closing disable inside requests() that ensures the last enable has arrived.
    EXPECT_EQ(argsOf(requests(6).last()).value("filterInterface"), false);
}

// The manager checks the joined network before it sends an enable, and a match with the stored
// list stops the request.
TEST_F(SystemProxyManagerTest, ListedWifiNetworkBlocksTheProxy)
{
    struct Case
    {
        const char* what;
        QStringList disabled;
        std::optional<QString> ssid;
        bool sent;
    };
    const QList<Case> cases = {
        {"listed network", {"Cafe", "Airport"}, QStringLiteral("Airport"), false},
        {"other network", {"Cafe"}, QStringLiteral("Home"), true},
        {"names compare exactly", {"Cafe"}, QStringLiteral("cafe"), true},
        {"no Wi-Fi", {"Cafe"}, std::nullopt, true},
        {"empty list", {}, QStringLiteral("Cafe"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setSetting(SystemProxyManager::kDisableSSIDListKey, QVariant(c.disabled));
        ssid = c.ssid;
        const qsizetype before = helper.requests().size();
        manager->enableProxy(7890, 7890);
        // When nothing is to be sent, the size must stay at `before`; the closing disable proves
        // that the enable was dealt with and not merely late.
        EXPECT_EQ(requests(int(before) + (c.sent ? 1 : 0)).size(), before + (c.sent ? 1 : 0));
    }
    EXPECT_TRUE(
        loggedText().contains(QStringLiteral("[info] SystemProxyManager.cpp enableProxy(port:socksPort:) not "
                                             "enableProxy due to ssid in disabled list")));
    // Without a listed network the name is never asked for.
    EXPECT_EQ(ssidQueries, 4);
}

// disableProxy() sends a restore unless it is forced or restoring is turned off in the settings;
// either one makes it a plain disable, even when settings were saved.
TEST_F(SystemProxyManagerTest, RestoresOrDisables)
{
    // Saved settings are keyed by service, with a proxy dictionary as the value. They go through
    // JSON here so that they can be compared with the request's `info` as JSON.
    const QVariantMap saved{
        {QLatin1String(HelperProtocol::kProxyServiceId),
         ProxyDictionary::enabled(3128, 1080, std::nullopt, {"corp"}).toJson().toVariantMap()}};
    struct Case
    {
        const char* what;
        bool disableRestore;
        bool force;
        QVariant savedInfo;
        QString method;
        QJsonObject info;
    };
    const QList<Case> cases = {
        {"restore with nothing saved", false, false, QVariant(), "restoreProxy", QJsonObject()},
        {"restore the saved settings", false, false, saved, "restoreProxy",
         QJsonObject::fromVariantMap(saved)},
        {"forced", false, true, saved, "disableProxy", {}},
        {"restoring turned off", true, false, saved, "disableProxy", {}},
    };
    // With a mixed port of 7890, both ports in the restore request are expected to be 7890.
    ConfigManager::shared().currentConfigVariable().accept(configWith(7890, 0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setSetting(SystemProxyManager::kDisableRestoreProxyKey, c.disableRestore);
        setSetting(SystemProxyManager::kSavedProxyInfoKey, c.savedInfo);
        const qsizetype before = helper.requests().size();
        bool completed = false;
        manager->disableProxy(c.force, [&completed] { completed = true; });
        // Waits for this call's own completion before requests() issues another disable with a
        // different callback.
        ASSERT_TRUE(waitUntil([&] { return completed; }));
        const auto all = requests(int(before) + 1);
        ASSERT_EQ(all.size(), before + 1);
        EXPECT_EQ(all.last().value("method").toString(), c.method);
        const QJsonObject args = argsOf(all.last());
        EXPECT_EQ(args.value("filterInterface"), true);
        if (c.method == "restoreProxy") {
            EXPECT_EQ(args.value("currentPort").toInteger(), 7890);
            EXPECT_EQ(args.value("socksPort").toInteger(), 7890);
            // With nothing saved, the expected `info` is an empty object.
            EXPECT_EQ(args.value("info").toObject(), c.info);
        }
    }
    EXPECT_TRUE(loggedText().contains(QStringLiteral(
        "[debug] SystemProxyManager.cpp disableProxy(port:socksPort:forceDisable:complete:) disableProxy")));
}

// An error text in the helper's reply ends up in the log together with the method that was really
// sent, and the completion still runs.
TEST_F(SystemProxyManagerTest, LogsTheHelpersErrorTexts)
{
    // Replies are keyed by request method, so each of the three calls below gets its own error
    // text.
    helper.replies["enableProxy"] = QStringLiteral("no desktop proxy store");
    helper.replies["disableProxy"] = QStringLiteral("gsettings failed");
    helper.replies["restoreProxy"] = QStringLiteral("bad saved settings");
    int completions = 0;
    manager->enableProxy(7890, 7891);
    manager->disableProxy(7890, 7891, true, [&completions] { ++completions; });
    // Not forced, so this goes out as restoreProxy; its log entry has the same disableProxy prefix
    // but names restoreProxy before the error.
    manager->disableProxy(7890, 7891, false, [&completions] { ++completions; });
    // The two completions cover the disable calls. The enable is called without a completion, so
    // its log text has to be awaited separately.
    ASSERT_TRUE(
        waitUntil([&] { return completions == 2 && loggedText().contains("no desktop proxy store"); }));
    const QString log = loggedText();
    EXPECT_TRUE(log.contains(QStringLiteral(
        "[error] SystemProxyManager.cpp enableProxy(port:socksPort:) enableProxy no desktop proxy store")));
    EXPECT_TRUE(log.contains(
        QStringLiteral("[error] SystemProxyManager.cpp "
                       "disableProxy(port:socksPort:forceDisable:complete:) disableProxy gsettings "
                       "failed")));
    EXPECT_TRUE(
        log.contains(QStringLiteral("disableProxy(port:socksPort:forceDisable:complete:) restoreProxy bad "
                                    "saved settings")));
}

// An empty socket path leaves the manager without a connection. The completion is then never
// called, so a caller must not rely on it to go on.
TEST_F(SystemProxyManagerTest, WithoutAConnectionNothingIsSentAndNothingCompletes)
{
    auto unreachable = makeManager(QString());
    bool completed = false;
    unreachable->disableProxy(7890, 7890, false, [&completed] { completed = true; });
    unreachable->enableProxy(7890, 7890);
    // Gives work queued by the two calls a chance to run before checking that nothing happened.
    ASSERT_TRUE(drainMainQueue());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(helper.requests().isEmpty());
}

TEST_F(SystemProxyManagerTest, RequestsLeaveInTheOrderOfTheCalls)
{
    // The enable waits for the network's name; the restore called after it still goes second.
    setSetting(SystemProxyManager::kDisableSSIDListKey, QVariant(QStringList{"Cafe"}));
    // Not on the list, so both enables pass the network check and only their order is in question.
    ssid = QStringLiteral("Home");
    // Makes the first enable slow: a restore sent without queueing would overtake it.
    ssidDelay = std::chrono::milliseconds(100);
    manager->enableProxy(7890, 7890);
    manager->disableProxy(7890, 7890, false);
    manager->enableProxy(7890, 7890);
    QStringList methods;
    for (const QJsonObject& request : requests(3))
        methods << request.value("method").toString();
    EXPECT_EQ(methods, (QStringList{"enableProxy", "restoreProxy", "enableProxy"}));
}

TEST_F(SystemProxyManagerTest, TheDaemonAppliesAndRestores)
{
    // Real delays on both sides: the desktop tools the daemon runs may be slow on a loaded machine.
    Clock::setScaleForTesting(1.0);
    // The daemon has a time scale of its own, separate from the Clock scale set above for this
    // process.
    HelperDaemon daemon(HelperDaemon::Options{.timeScale = 1.0});
    ASSERT_TRUE(daemon.start());
    auto real = makeManager(daemon.socketPath());
    // Stored empty rather than left absent; otherwise the default bypass list would be sent and
    // the exceptions below would not be empty.
    setSetting(SystemProxyManager::kProxyIgnoreListKey, QVariant(QVariantList()));
    // Different ports without a mixed port, so swapped HTTP and SOCKS values would be noticed.
    ConfigManager::shared().currentConfigVariable().accept(configWith(0, 7891, 7892));

    real->enableProxy();
    const QString service = QLatin1String(HelperProtocol::kProxyServiceId);
    // Asks the daemon anew on each call, so every check sees the settings at that moment.
    const auto current = [&] {
        return ProxyDictionary(daemon.request(HelperRequest::getCurrentProxySetting())
                                   .reply.toObject()
                                   .value(service)
                                   .toObject());
    };
    // enableProxy() gives no completion here, so the daemon's settings are polled until the proxy
    // is active.
    ASSERT_TRUE(waitUntil([&] { return current().isActive(); }));
    EXPECT_EQ(current().http().port, 7891);
    EXPECT_EQ(current().socks().port, 7892);
    EXPECT_TRUE(current().exceptions().isEmpty());

    // Nothing saved: the restore leaves the proxy off rather than pointing at the core.
    bool completed = false;
    real->disableProxy(false, [&completed] { completed = true; });
    ASSERT_TRUE(waitUntil([&] { return completed; }));
    EXPECT_FALSE(current().isActive());
}

// isChanging() covers the time from the call until the helper's answer or a failure, and the
// notification marks the end. expectsPointingToApp() follows the direction of the latest change.
TEST_F(SystemProxyManagerTest, ItsOwnChangesAreKnownUntilAnsweredOrFailed)
{
    int answered = 0;
    // The bag ends the observation on every way out of the test: the count is gone then.
    DisposeBag bag;
    NotificationCenter::defaultCenter()
        .addObserver(QLatin1String(kSystemProxyChangesAnswered),
                     [&answered](const Notification&) { ++answered; })
        .disposed(bag);
    ConfigManager::shared().currentConfigVariable().accept(configWith(7890, 0, 0));
    EXPECT_FALSE(manager->expectsPointingToApp());
    EXPECT_FALSE(manager->isChanging());

    // An enable the helper has not answered yet.
    helper.held = true;
    manager->enableProxy();
    // True directly after the call, before the request has reached the helper.
    EXPECT_TRUE(manager->isChanging());
    ASSERT_TRUE(waitUntil([this] { return helper.requests().size() == 1; }));
    EXPECT_TRUE(manager->isChanging());
    EXPECT_TRUE(manager->expectsPointingToApp());
    EXPECT_EQ(answered, 0);
    helper.release();
    ASSERT_TRUE(waitUntil([this] { return !manager->isChanging(); }));
    EXPECT_EQ(answered, 1);

    // A restore whose connection fails is over all the same.
    manager = makeManager(TestEnvironment::runtimeDir() + "/absent/helper.sock");
    // The two calls overlap and both fail for want of a socket. The restore is the later one, so
    // the manager ends up not expecting the proxy to point to the app.
    manager->enableProxy();
    manager->disableProxy(false);
    EXPECT_TRUE(manager->isChanging());
    ASSERT_TRUE(waitUntil([this] { return !manager->isChanging(); }));
    EXPECT_FALSE(manager->expectsPointingToApp());
    // The two failed calls together add one notification, taking the count from 1 to 2.
    EXPECT_EQ(answered, 2);
}
