/*
 * Runs AppDelegate against a double that records each service call by name, then compares the
 * recording with an expected list. The whole-launch tests share one baseline list and insert,
 * replace or drop entries for the condition they set up. The others drive single parts, such as
 * starting the core or checking the API servers, through the delegate's own methods. Lists
 * compared straight after a call show work done before it returned; whatever finishes later is
 * awaited through waitUntil. Settings and the ConfigManager are shared by the whole process, so
 * rows of a table put them in a known state first.
 */
#include "app/AppDelegate.h"
#include "base/Clock.h"
#include "base/SettingsStore.h"
#include "config/ConfigManager.h"
#include "models/SavedProxyModel.h"
#include "RecordingAppServices.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace fw;
using fw::test::RecordingAppServices;

namespace {

// The calls made before postFinishLaunching returns under the double's default answers. Calls that
// depend on a condition, such as startCore or remoteConfigUpdateCheck, are absent here and are put
// in by the tests that set the condition. Order matters, since the list is compared as a whole.
const QStringList kLaunchSteps{
    QStringLiteral("checkConfigDir"),
    QStringLiteral("checkRule:country"),
    QStringLiteral("checkRule:geoip"),
    QStringLiteral("checkRule:geosite"),
    QStringLiteral("checkInstall"),
    QStringLiteral("installSampleConfigIfMissing"),
    QStringLiteral("readUserConfigAhead"),
    QStringLiteral("localConfigNames"),
    QStringLiteral("updateCoreLogLevel"),
    QStringLiteral("watchConfigFile"),
    QStringLiteral("registerOpenSettingWindowShortcut"),
    QStringLiteral("checkVersionOnly"),
};

class AppDelegateLaunchTest : public testing::Test
{
protected:
    void SetUp() override { Clock::setScaleForTesting(0.001); }

    // The test framework builds a new fixture for each test, so the recording starts empty. As a
    // fixture member it also outlives the delegates, which are locals of the test bodies.
    RecordingAppServices services;
};

} // namespace

TEST_F(AppDelegateLaunchTest, PostFinishLaunchingRunsItsStepsInOrder)
{
    AppDelegate delegate(services);
    delegate.postFinishLaunching();
    // No event loop has run yet, so this also proves that the twelve steps are done synchronously.
    EXPECT_EQ(services.calls, kLaunchSteps);
    EXPECT_TRUE(delegate.hasRunAfterConfigReload());
    EXPECT_TRUE(delegate.backgroundTaskManager().isRunning());

    // Then, in this order: the background timer's first refresh, and the network watchers five seconds
    // after the notifications were set up.
    ASSERT_TRUE(
        test::waitUntil([&] { return services.calls.contains(QStringLiteral("startNetworkWatchers")); }));
    // Cuts off the twelve launch steps, so entries from index 12 on are what the timers added.
    const QStringList later = services.calls.mid(kLaunchSteps.size());
    // checkVersionOnly turns up a second time here: once as the last launch step, once from the
    // background refresh.
    EXPECT_EQ(later, (QStringList{QStringLiteral("fetchSession"), QStringLiteral("checkVersionOnly"),
                                  QStringLiteral("startNetworkWatchers")}));
}

TEST_F(AppDelegateLaunchTest, AutomaticSubscriptionRefreshRunsAfterTheWatcher)
{
    services.autoUpdate = true;
    AppDelegate delegate(services);
    delegate.postFinishLaunching();
    QStringList expected = kLaunchSteps;
    // watchConfigFile sits at index 9, so the new entry goes in at 10, just ahead of
    // registerOpenSettingWindowShortcut.
    expected.insert(expected.indexOf(QStringLiteral("watchConfigFile")) + 1,
                    QStringLiteral("remoteConfigUpdateCheck"));
    EXPECT_EQ(services.calls, expected);
}

TEST_F(AppDelegateLaunchTest, CloudFolderPrunesThroughTheCloudManager)
{
    services.iCloud = true;
    AppDelegate delegate(services);
    delegate.postFinishLaunching();
    QStringList expected = kLaunchSteps;
    // Replaced, not inserted: with the cloud folder in use the local configuration names must not
    // be listed at all.
    expected.replace(expected.indexOf(QStringLiteral("localConfigNames")),
                     QStringLiteral("pruneSelectionsInICloud"));
    EXPECT_EQ(services.calls, expected);
}

TEST_F(AppDelegateLaunchTest, HelperCheckAlreadyFinishedStartsTheCoreInsideTheBindings)
{
    // The value is set before the delegate exists, so the launch meets a finished check when it
    // binds to it. startCore is then called during the launch, just before updateCoreLogLevel, and
    // needs no event loop.
    services.helperFinished.accept(true);
    AppDelegate delegate(services);
    delegate.postFinishLaunching();
    QStringList expected = kLaunchSteps;
    expected.insert(expected.indexOf(QStringLiteral("updateCoreLogLevel")), QStringLiteral("startCore"));
    EXPECT_EQ(services.calls, expected);
}

TEST_F(AppDelegateLaunchTest, MissingConfigurationFolderEndsTheLaunchThere)
{
    services.configDirOk = false;
    AppDelegate delegate(services);
    delegate.postFinishLaunching();
    // Comparing the whole list shows that none of the later steps ran, not even the rule checks.
    EXPECT_EQ(services.calls, QStringList{QStringLiteral("checkConfigDir")});
}

TEST_F(AppDelegateLaunchTest, PruningKeepsSelectionsOfExistingConfigurations)
{
    // Two selections belong to "config" and one to "gone". With only "config" in configNames, the
    // middle one is dropped and the others keep their order, which gives "a" and then "c".
    SavedProxyModel::save({{QStringLiteral("Proxy"), QStringLiteral("a"), QStringLiteral("config")},
                           {QStringLiteral("Proxy"), QStringLiteral("b"), QStringLiteral("gone")},
                           {QStringLiteral("Auto"), QStringLiteral("c"), QStringLiteral("config")}});
    services.configNames = {QStringLiteral("config")};
    AppDelegate delegate(services);
    delegate.postFinishLaunching();
    const QList<SavedProxyModel> kept = SavedProxyModel::load();
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept.at(0).selected, QStringLiteral("a"));
    EXPECT_EQ(kept.at(1).selected, QStringLiteral("c"));
}

TEST_F(AppDelegateLaunchTest, CoreStartsOnceWhenTheHelperCheckFinishes)
{
    AppDelegate delegate(services);
    delegate.setupData();
    // With the helper check still unfinished, setting up the data alone must not start the core.
    EXPECT_TRUE(services.callsStartingWith(QStringLiteral("startCore")).isEmpty());
    services.helperFinished.accept(true);
    ASSERT_TRUE(test::waitUntil([&] { return services.calls.contains(QStringLiteral("startCore")); }));
    // Both ways to a second start are tried, another finished signal and a direct call. Events are
    // then processed so that a queued start would be counted too.
    services.helperFinished.accept(true);
    delegate.startProxyCore();
    QCoreApplication::processEvents();
    EXPECT_EQ(services.callsStartingWith(QStringLiteral("startCore")).size(), 1);
}

TEST_F(AppDelegateLaunchTest, StartProxyCoreActsOnlyOnItsFirstCall)
{
    struct Row
    {
        const char* name;
        bool coreStopped;
        bool running;
        bool starts;
    };
    const Row rows[] = {
        {"stopped and not running", true, false, true},
        {"already starting", false, false, false},
        {"marked running", true, true, false},
    };
    // Each row needs its own delegate, because the mark that the start was tried stays set for the
    // life of the delegate.
    for (const Row& row : rows) {
        RecordingAppServices fresh;
        fresh.coreStopped = row.coreStopped;
        ConfigManager::shared().setIsRunning(row.running);
        AppDelegate delegate(fresh);
        delegate.startProxyCore();
        // The mark is set by the call itself, even in the two rows where no core is started.
        EXPECT_TRUE(delegate.hasStartProxyCore()) << row.name;
        EXPECT_EQ(fresh.calls.contains(QStringLiteral("startCore")), row.starts) << row.name;
        // Whatever happened, a later call does nothing.
        fresh.coreStopped = true;
        // Together with the stopped core this recreates the state of the first row, which does
        // start. Only the mark from the first call can hold the second one back.
        ConfigManager::shared().setIsRunning(false);
        fresh.calls.clear();
        delegate.startProxyCore();
        EXPECT_TRUE(fresh.calls.isEmpty()) << row.name;
    }
}

TEST_F(AppDelegateLaunchTest, ServerCheckRanksOnlyWithoutAStoredList)
{
    struct Row
    {
        const char* name;
        QVariant stored;
        bool ranks;
    };
    // A stored list counts only if it has entries and all of them are strings. The number 3 beside
    // a good address therefore leads to a new ranking, just as a missing or empty list does.
    const Row rows[] = {
        {"absent", QVariant(), true},
        {"empty list", QVariant(QVariantList()), true},
        {"a number in the list", QVariant(QVariantList{QStringLiteral("https://x.example"), 3}), true},
        {"one entry", QVariant(QVariantList{QStringLiteral("https://x.example")}), false},
    };
    for (const Row& row : rows) {
        SettingsStore& store = SettingsStore::standard();
        // The ranking rows leave this flag in the shared store. Without the removal, the last row
        // would find it and fail its check that nothing was stored.
        store.remove(QLatin1String(AppDelegate::kHasCheckedKey));
        store.set(QLatin1String(AppDelegate::kApiServerKey), row.stored);
        RecordingAppServices fresh;
        AppDelegate delegate(fresh);
        bool done = false;
        // The closure outlives the coroutine, which refers to its captures.
        const auto run = [&]() -> QCoro::Task<> {
            co_await delegate.checkApiServers();
            done = true;
        };
        // A QCoro task starts at once and goes on after its returned object is dropped, so the end
        // is seen through the done flag.
        run();
        ASSERT_TRUE(test::waitUntil([&] { return done; })) << row.name;
        EXPECT_EQ(fresh.calls.contains(QStringLiteral("rankApiServers:https://a.example,https://b.example")),
                  row.ranks)
            << row.name;
        if (row.ranks) {
            // Both addresses go into the ranking, but only the ranked result replaces the stored
            // list.
            EXPECT_EQ(store.stringArray(QLatin1String(AppDelegate::kApiServerKey)),
                      QStringList{QStringLiteral("https://b.example")})
                << row.name;
            EXPECT_TRUE(store.boolValue(QLatin1String(AppDelegate::kHasCheckedKey))) << row.name;
        } else {
            EXPECT_FALSE(store.hasStoredValue(QLatin1String(AppDelegate::kHasCheckedKey))) << row.name;
        }
    }
}

TEST_F(AppDelegateLaunchTest, RankingThatFindsNothingStillCompletes)
{
    services.rankedServers = {};
    AppDelegate delegate(services);
    bool done = false;
    // The closure outlives the coroutine, which refers to its captures.
    const auto run = [&]() -> QCoro::Task<> {
        co_await delegate.checkApiServers();
        done = true;
    };
    run();
    ASSERT_TRUE(test::waitUntil([&] { return done; }));
    EXPECT_EQ(SettingsStore::standard().stringArray(QLatin1String(AppDelegate::kApiServerKey)),
              QStringList());
    // The flag records that the check was carried out, not that it found a server, so it is set
    // after an empty result as well.
    EXPECT_TRUE(SettingsStore::standard().boolValue(QLatin1String(AppDelegate::kHasCheckedKey)));
}
