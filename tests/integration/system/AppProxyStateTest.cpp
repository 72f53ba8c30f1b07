/*
 * Runs the application's side of the system proxy state against a real helper daemon, and checks
 * both the setting it ends with and how many change notices were posted on the way. Each test
 * changes the proxy by a request to the helper, then lets the application learn of it, by an
 * explicit refresh or through a watcher living on a second thread. The state is reached through
 * static functions, so the fixture resets it before each test, and the expected counts start from
 * there.
 */
#include "base/Clock.h"
#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "HelperDaemon.h"
#include "support/TestEnvironment.h"
#include "system/helper/HelperProtocol.h"
#include "system/helper/HelperRequest.h"
#include "system/network/NetworkChangeNotifier.h"
#include "system/proxy/HelperProxyState.h"
#include "system/proxy/ProxyDictionary.h"
#include "system/proxy/ProxyStateWatcher.h"

#include <atomic>
#include <gtest/gtest.h>
#include <QThread>

using namespace fw;
using namespace fw::test;

namespace {

class AppProxyStateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        HelperProxyState::resetForTesting();
        ASSERT_TRUE(helper.start());
        changes = NotificationCenter::defaultCenter().addObserver(
            QLatin1String(kSystemNetworkStatusDidChange), [this](const Notification&) { ++posted; });
    }
    void TearDown() override { changes.dispose(); }

    // Drives the coroutine from plain test code and waits until it has stored its answer. False
    // means a failed refresh or no answer in time; the latter is also recorded as a test failure.
    bool refresh()
    {
        std::optional<bool> answered;
        const auto run = [&]() -> QCoro::Task<> {
            QCoro::Task<bool> refreshing =
                HelperProxyState::refresh(helper.socketPath(), std::chrono::seconds(5));
            answered = co_await refreshing;
        };
        // The coroutine reaches its captures through the closure after it resumes, so the lambda
        // has a name and lives until the wait is over.
        run();
        EXPECT_TRUE(waitUntil([&] { return answered.has_value(); }));
        return answered.value_or(false);
    }

    void enable(qint64 port)
    {
        ASSERT_TRUE(
            helper.request(HelperRequest::enableProxy(port, port, std::nullopt, true, {})).succeeded());
    }

    HelperDaemon helper;
    Disposable changes;
    std::atomic<int> posted{0};
};

} // namespace

TEST_F(AppProxyStateTest, RefreshReadsTheHelpersStateAndTellsAChange)
{
    enable(7890);
    ASSERT_TRUE(refresh());
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(NetworkChangeNotifier::currentSystemProxySetting(), (SystemProxySetting{7890, 7890, 7890}));

    // The same state again: nothing to tell.
    ASSERT_TRUE(refresh());
    EXPECT_EQ(posted, 1);

    ASSERT_TRUE(helper.request(HelperRequest::disableProxy(true)).succeeded());
    ASSERT_TRUE(refresh());
    EXPECT_EQ(posted, 2);
    EXPECT_EQ(NetworkChangeNotifier::currentSystemProxySetting(), SystemProxySetting{});
}

TEST_F(AppProxyStateTest, NoHelperKeepsTheStateKnownBefore)
{
    enable(7891);
    ASSERT_TRUE(refresh());
    helper.process().terminate();
    // The process has to be gone before the refresh, or it could still answer.
    ASSERT_TRUE(helper.process().waitForFinished(10000));
    EXPECT_FALSE(refresh());
    EXPECT_EQ(NetworkChangeNotifier::currentSystemProxySetting().httpPort, 7891);
}

TEST_F(AppProxyStateTest, WatcherOnItsThreadFollowsTheHelper)
{
    // The helper answers the watcher after it has run the desktop's tools, which on a busy machine can
    // take longer than the watcher's limit at its real length.
    Clock::setScaleForTesting(10.0);
    QThread thread;
    auto* watcher = new ProxyStateWatcher(helper.socketPath(),
                                          helper.stateFolder() + QStringLiteral("/proxy_state.json"));
    watcher->moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, watcher, &ProxyStateWatcher::start);
    // QThread carries out deferred deletions after `finished`, so the watcher is destroyed before
    // `wait()` returns.
    QObject::connect(&thread, &QThread::finished, watcher, &QObject::deleteLater);
    std::atomic<int> refreshes{0};
    // With the watcher as context the lambda runs on the watcher's thread, hence the atomic
    // counter.
    QObject::connect(watcher, &ProxyStateWatcher::refreshed, watcher, [&refreshes](bool) { ++refreshes; });
    thread.start();
    // A change made before the watcher watches is one it was never meant to see: it is made once the
    // watcher has asked at its start (it watches before it asks).
    EXPECT_TRUE(waitUntil([&] { return refreshes > 0; }));

    enable(7892);
    EXPECT_TRUE(
        waitUntil([] { return NetworkChangeNotifier::currentSystemProxySetting().httpPort == 7892; }));
    EXPECT_GE(posted, 1);
    // Taken before the request, so that only later notices end the wait.
    const int seen = posted;
    ASSERT_TRUE(helper.request(HelperRequest::disableProxy(true)).succeeded());
    EXPECT_TRUE(waitUntil([&] { return posted > seen; }));
    EXPECT_EQ(NetworkChangeNotifier::currentSystemProxySetting().httpPort, 0);

    thread.quit();
    thread.wait();
}
