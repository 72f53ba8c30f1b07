// The watcher of the helper's proxy state: it asks the helper when the helper's state file changes, at
// start and on the occasions it is given, and never while nothing happens.

#include "system/proxy/ProxyStateWatcher.h"

#include "base/Clock.h"
#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "helper/JsonStateFile.h"
#include "HelperDaemon.h"
#include "HelperManagerTestSupport.h"
#include "support/TestEnvironment.h"
#include "system/helper/HelperProtocol.h"
#include "system/helper/HelperRequest.h"
#include "system/network/NetworkChangeNotifier.h"
#include "system/proxy/HelperProxyState.h"
#include "system/proxy/ProxyDictionary.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <unistd.h>

using namespace fw;
using namespace fw::test;
using namespace std::chrono_literals;

namespace {

// The watcher's delays shrink fourfold.
constexpr double kTimeScale = 0.25;
// What the watcher used to ask at, every time, while nothing changed.
constexpr auto kFormerRefreshInterval = 1s;
// Stretches the watcher's limit for a helper's answer far beyond its real length.
constexpr double kGenerousTimeoutScale = 10.0;
const QString kNotWatched = QStringLiteral("helper's proxy state is not watched");

QJsonObject desktop(const ProxyDictionary& dictionary)
{
    return {{QLatin1String(HelperProtocol::kProxyServiceId), dictionary.toJson()}};
}

class ProxyStateWatcherTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Clock::setScaleForTesting(kTimeScale);
        HelperProxyState::resetForTesting();
        changes = NotificationCenter::defaultCenter().addObserver(
            QLatin1String(kSystemNetworkStatusDidChange), [this](const Notification&) { ++posted; });
    }
    void TearDown() override { changes.dispose(); }

    void watch(const QString& socketPath, const QString& stateFile)
    {
        watcher = std::make_unique<ProxyStateWatcher>(socketPath, stateFile);
        QObject::connect(watcher.get(), &ProxyStateWatcher::refreshed, [this](bool) { ++refreshes; });
        watcher->start();
    }

    // Watches a folder that can be watched, and waits for the request of the start.
    void watchWatchable(const QString& socketPath, const QString& stateFile)
    {
        watch(socketPath, stateFile);
        EXPECT_TRUE(watcher->isWatching());
        expectRefreshes(1);
    }

    // Waits for the `count`th request to finish, then for a quiet spell that shows no further one.
    void expectRefreshes(int count)
    {
        EXPECT_TRUE(waitUntil([&] { return refreshes >= count; })) << refreshes;
        settle(quietMs());
        EXPECT_EQ(refreshes, count);
    }

    // Long enough for a change to have been acted on, and for a second request to show if one came: a few
    // times the spell in which the watcher gathers the changes of the state file into one.
    static int quietMs() { return 4 * Clock::scaledMs(ProxyStateWatcher::kStateFileLatency); }

    static int notWatchedLines() { return int(loggedText().count(kNotWatched)); }

    Disposable changes;
    int posted = 0;
    int refreshes = 0;
    std::unique_ptr<ProxyStateWatcher> watcher;
};

// The helper's side of a state file in a folder of the test's own, written as the helper writes it.
struct StateFolder
{
    QString folder = TestEnvironment::root() + QStringLiteral("/helper-state");
    QString file = folder + QStringLiteral("/proxy_state.json");

    StateFolder() { QDir().mkpath(folder); }
    void write(const QJsonObject& state) const
    {
        ASSERT_TRUE(JsonStateFile::write(file, state, JsonStateFile::kReadable));
    }
};

} // namespace

TEST_F(ProxyStateWatcherTest, EachChangeTheHelperWritesIsReadOnce)
{
    // The helper writes its state file before it runs the desktop's tools, and answers the watcher only
    // after them: on a busy machine that takes longer than the watcher's limit at its real length.
    Clock::setTimeoutScaleForTesting(kGenerousTimeoutScale);
    HelperDaemon helper;
    ASSERT_TRUE(helper.start());
    // The application finds the state file where a helper it reaches by FERNWICK_HELPER_SOCKET keeps it.
    qputenv(HelperProtocol::kSocketPathEnv, QFile::encodeName(helper.socketPath()));
    const QString stateFile = HelperProxyState::stateFilePath();
    EXPECT_EQ(stateFile, helper.stateFolder() + QStringLiteral("/proxy_state.json"));

    // Asked once at start; the helper has applied nothing yet, as known before.
    watchWatchable(helper.socketPath(), stateFile);
    EXPECT_EQ(posted, 0);

    struct Step
    {
        const char* what;
        HelperRequest request;
        int posted;
        SystemProxySetting setting;
    };
    const Step steps[] = {
        {"turned on", HelperRequest::enableProxy(7890, 7890, std::nullopt, true, {}), 1, {7890, 7890, 7890}},
        {"the same again",
         HelperRequest::enableProxy(7890, 7890, std::nullopt, true, {}),
         1,
         {7890, 7890, 7890}},
        {"other ports",
         HelperRequest::enableProxy(7891, 7892, std::nullopt, true, {}),
         2,
         {7891, 7891, 7892}},
        {"turned off", HelperRequest::disableProxy(true), 3, {}},
    };
    int expected = 1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(helper.request(step.request).succeeded());
        expectRefreshes(++expected);
        EXPECT_EQ(posted, step.posted);
        EXPECT_EQ(NetworkChangeNotifier::currentSystemProxySetting(), step.setting);
    }

    // Idle: the helper is not asked at all.
    settle(3 * quietMs());
    EXPECT_EQ(refreshes, expected);
    EXPECT_EQ(notWatchedLines(), 0);
}

TEST_F(ProxyStateWatcherTest, NoRequestWhileNothingChanges)
{
    Clock::setScaleForTesting(0.05);
    FakeHelperListener helper;
    helper.replies.insert(QStringLiteral("getCurrentProxySetting"),
                          desktop(ProxyDictionary::enabled(7890, 7891, std::nullopt, {})));
    const StateFolder state;
    watch(helper.socketPath(), state.file);
    ASSERT_TRUE(waitUntil([&] { return refreshes == 1; }));
    EXPECT_EQ(posted, 1);

    // Twenty turns of the former timer: still the one connection of the start.
    settle(20 * Clock::scaledMs(kFormerRefreshInterval));
    EXPECT_EQ(helper.connections(), 1);
    EXPECT_EQ(helper.methods(), QStringList{QStringLiteral("getCurrentProxySetting")});
}

TEST_F(ProxyStateWatcherTest, OnlyTheStateFileItselfCounts)
{
    FakeHelperListener helper;
    const StateFolder state;
    watchWatchable(helper.socketPath(), state.file);

    struct Action
    {
        const char* what;
        std::function<void()> act;
        bool asks;
    };
    const Action actions[] = {
        {"the helper renames a new state over the old",
         [&] { state.write(desktop(ProxyDictionary::disabled())); }, true},
        {"another state file of the helper",
         [&] { ASSERT_TRUE(JsonStateFile::write(state.folder + QStringLiteral("/dns_services.json"), {})); },
         false},
        {"a file whose name only starts like it",
         [&] {
             QFile file(state.file + QStringLiteral(".tmp"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("{}");
         },
         false},
        {"a new mode alone", [&] { ASSERT_TRUE(QFile::setPermissions(state.file, JsonStateFile::kPrivate)); },
         false},
        {"the file removed", [&] { ASSERT_TRUE(QFile::remove(state.file)); }, true},
        {"written again", [&] { state.write(desktop(ProxyDictionary::disabled())); }, true},
    };
    int expected = 1;
    for (const Action& action : actions) {
        SCOPED_TRACE(action.what);
        action.act();
        expected += action.asks ? 1 : 0;
        expectRefreshes(expected);
    }
    EXPECT_EQ(helper.connections(), expected);
}

TEST_F(ProxyStateWatcherTest, AChangeDuringARequestIsAskedForAfterIt)
{
    // The held request must outlast the waits below, which a busy machine stretches past its scaled
    // time-out; a request given up would show as a second connection.
    Clock::setTimeoutScaleForTesting(kGenerousTimeoutScale);
    FakeHelperListener helper;
    helper.held = true;
    const StateFolder state;
    watch(helper.socketPath(), state.file);
    ASSERT_TRUE(waitUntil([&] { return helper.requests().size() == 1; }));

    // The held request may have been answered before these: one more request follows it, only one.
    state.write(desktop(ProxyDictionary::disabled()));
    settle(quietMs());
    state.write(desktop(ProxyDictionary::enabled(7890, 7890, std::nullopt, {})));
    watcher->refreshNow();
    settle(quietMs());
    EXPECT_EQ(helper.connections(), 1);

    helper.replies.insert(QStringLiteral("getCurrentProxySetting"),
                          desktop(ProxyDictionary::enabled(7890, 7890, std::nullopt, {})));
    helper.release();
    expectRefreshes(2);
    EXPECT_EQ(helper.connections(), 2);
    EXPECT_EQ(NetworkChangeNotifier::currentSystemProxySetting().httpPort, 7890);
    EXPECT_EQ(posted, 1);
}

TEST_F(ProxyStateWatcherTest, AFolderThatCannotBeWatchedLeavesTheOtherOccasions)
{
    struct Case
    {
        const char* what;
        std::function<void(const StateFolder&)> spoil;
        std::function<void(const StateFolder&)> mend;
    };
    const Case cases[] = {
        {"not there yet",
         [](const StateFolder& state) { ASSERT_TRUE(QDir(state.folder).removeRecursively()); },
         [](const StateFolder& state) { ASSERT_TRUE(QDir().mkpath(state.folder)); }},
        {"not readable",
         [](const StateFolder& state) {
             ASSERT_TRUE(
                 QFile::setPermissions(state.folder, QFileDevice::WriteOwner | QFileDevice::ExeOwner));
         },
         [](const StateFolder& state) {
             ASSERT_TRUE(QFile::setPermissions(
                 state.folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (QByteArray(c.what) == "not readable" && ::geteuid() == 0)
            continue; // root reads every folder
        const int linesBefore = notWatchedLines();
        refreshes = 0;
        FakeHelperListener helper;
        const StateFolder state;
        c.spoil(state);
        watch(helper.socketPath(), state.file);
        EXPECT_FALSE(watcher->isWatching());
        expectRefreshes(1);

        // Wake-ups and network changes ask; nothing else does, and the log tells it once.
        watcher->networkChanged();
        expectRefreshes(2);
        watcher->refreshNow();
        expectRefreshes(3);
        watcher->networkChanged();
        expectRefreshes(4);
        EXPECT_EQ(notWatchedLines(), linesBefore + 1);

        // Once the folder can be watched, the next occasion watches it.
        c.mend(state);
        watcher->networkChanged();
        EXPECT_TRUE(watcher->isWatching());
        expectRefreshes(5);
        state.write(desktop(ProxyDictionary::disabled()));
        expectRefreshes(6);
        // Watched again, a network change tells nothing the file does not.
        watcher->networkChanged();
        expectRefreshes(6);
        EXPECT_EQ(helper.connections(), 6);
        watcher.reset();
    }
}

TEST_F(ProxyStateWatcherTest, AFolderThatGoesAwayIsWatchedAgainLater)
{
    FakeHelperListener helper;
    const StateFolder state;
    watchWatchable(helper.socketPath(), state.file);

    // The helper's folder removed (the helper uninstalled): one last look, and the log says so.
    ASSERT_TRUE(QDir(state.folder).removeRecursively());
    expectRefreshes(2);
    EXPECT_FALSE(watcher->isWatching());
    EXPECT_EQ(notWatchedLines(), 1);

    ASSERT_TRUE(QDir().mkpath(state.folder));
    watcher->refreshNow();
    EXPECT_TRUE(watcher->isWatching());
    expectRefreshes(3);
    state.write({});
    expectRefreshes(4);
}
