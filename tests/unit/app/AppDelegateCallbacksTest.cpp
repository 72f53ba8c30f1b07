/*
 * Drives an AppDelegate through its callbacks and judges it by what it leaves behind: recorded
 * service calls, notices, alerts, log text and run state. A typical case scripts the services,
 * builds the delegate, calls one method, checks the calls made at once, and then waits with
 * waitUntil for answers from later turns of the event loop. Settings, the run state and the
 * clock's scale are shared objects, so a case sets them before the call that depends on them.
 * Tables of rows cover variants of one behaviour, and `row.name` tells which one failed.
 */
#include "app/AppDelegate.h"
#include "app/GeoDatabaseUpdate.h"
#include "app/LaunchProtection.h"
#include "app/UrlSchemeHandler.h"
#include "base/Clock.h"
#include "base/Logger.h"
#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "base/SettingsStore.h"
#include "config/ApplicationTerminator.h"
#include "config/ConfigManager.h"
#include "core/ClashMetaConfig.h"
#include "core/StartMetaError.h"
#include "DelegateTest.h"
#include "models/ClashConfig.h"
#include "models/ClashProviderResp.h"
#include "models/ClashProxyResp.h"
#include "models/ClashRule.h"
#include "support/doubles/RecordingNoticeBackend.h"
#include "support/doubles/ScriptedAlertPresenter.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSignalSpy>

using namespace fw;
using fw::test::loggedText;
using fw::test::RecordingAppServices;

namespace {

using AppDelegateCallbacksTest = test::DelegateTest;

// Goes through the decoder, so a case gets the same object as for a rule in JSON; only the payload
// varies. A failed decode gives a null pointer, not a test failure.
std::shared_ptr<ClashRule> rule(const QString& payload)
{
    auto decoded =
        ClashRule::decode(QJsonObject{{"type", "DomainKeyword"}, {"payload", payload}, {"size", -1}});
    return decoded.ok() ? decoded.value() : nullptr;
}

} // namespace

TEST_F(AppDelegateCallbacksTest, StartedCoreGivesTheRunStateItsPortAndSecret)
{
    QStringList order;
    auto& run = ConfigManager::shared();
    // Reads the port and the secret at the moment the notification arrives. The single entry
    // "53124|" therefore proves two things: both values were stored before the notification was
    // posted, and it was posted once.
    Disposable observer = NotificationCenter::defaultCenter().addObserver(
        QLatin1String(kClashRunningStateChanged),
        [&](const Notification&) { order.append(run.apiPort() + QLatin1Char('|') + run.apiSecret()); });
    AppDelegate delegate(services);
    delegate.startProxyCoreSucceeded(QStringLiteral("127.0.0.1:53124"), QString());
    EXPECT_EQ(run.apiPort(), QStringLiteral("53124"));
    EXPECT_EQ(run.apiSecret(), QString());
    EXPECT_TRUE(run.isRunning());
    EXPECT_EQ(order, QStringList{QStringLiteral("53124|")});
    // The handler refers to locals of this case, so it is removed before they go.
    observer.dispose();
}

// The cut is at the last colon because an IPv6 address has colons of its own: "[::1]:7" gives "7",
// where a cut at the first colon would give ":1]:7". Text without a colon comes back whole, and
// empty text stays empty.
TEST(AppDelegateControllerPort, PartAfterTheLastColon)
{
    EXPECT_EQ(AppDelegate::controllerPort(QStringLiteral("127.0.0.1:9090")), QStringLiteral("9090"));
    EXPECT_EQ(AppDelegate::controllerPort(QStringLiteral("[::1]:7")), QStringLiteral("7"));
    EXPECT_EQ(AppDelegate::controllerPort(QStringLiteral("9090")), QStringLiteral("9090"));
    EXPECT_EQ(AppDelegate::controllerPort(QString()), QString());
}

TEST_F(AppDelegateCallbacksTest, ConfigurationReloadRunsItsStepsInOrderAndTheActionOnce)
{
    auto read = std::make_shared<ClashConfig>();
    read->tun.enable = true;
    services.configToRead = read;
    QStringList posted;
    Disposable observer = NotificationCenter::defaultCenter().addObserver(
        QLatin1String(kReloadDashboard),
        [&](const Notification&) { posted.append(QStringLiteral("kReloadDashboard")); });

    AppDelegate delegate(services);
    // Leaves the one-time action pending, which the reload below uses up. Calls recorded so far
    // are then cleared, so the exact list further down holds those of the reload alone.
    delegate.postFinishLaunching();
    services.calls.clear();
    ASSERT_TRUE(delegate.hasRunAfterConfigReload());

    // The event loop does not turn between this call and the next check, so the list has only what
    // the reload does before an answer arrives. Adding or moving such a step means changing the
    // list too.
    delegate.clashConfigUpdated();
    // The steps that do not wait, in order.
    EXPECT_EQ(services.calls,
              (QStringList{QStringLiteral("requestConfig"), QStringLiteral("setupSSIDSuspend"),
                           QStringLiteral("resetStreams"), QStringLiteral("updateAllowLan:false"),
                           QStringLiteral("selectProxyGroupWithMemory"),
                           QStringLiteral("requestMergedProxyList")}));
    EXPECT_EQ(posted, QStringList{QStringLiteral("kReloadDashboard")});
    EXPECT_FALSE(delegate.hasRunAfterConfigReload());

    // Then the answers: the configuration stored and its TUN state synced; the allow-LAN answer reads
    // the configuration again.
    ASSERT_TRUE(test::waitUntil(
        [&] { return services.callsStartingWith(QStringLiteral("storeCurrentConfig")).size() == 2; }));
    EXPECT_TRUE(services.calls.contains(QStringLiteral("syncConfigWithTun:true")));
    EXPECT_TRUE(services.calls.contains(QStringLiteral("setLatestProxyList")));

    // A second reload does not turn LAN access off again.
    services.calls.clear();
    delegate.clashConfigUpdated();
    // Gives late answers time to arrive, so that a delayed call would be caught as well.
    settle();
    EXPECT_FALSE(services.calls.contains(QStringLiteral("updateAllowLan:false")));
    observer.dispose();
}

TEST_F(AppDelegateCallbacksTest, RestoreSettingsOfTheReload)
{
    // Before the first line: the log takes its level once.
    SettingsStore::standard().set(QLatin1String(ConfigManager::kSelectLoggingApiLevelKey),
                                  QStringLiteral("debug"));
    SettingsStore::standard().set(QLatin1String(AppDelegate::kRestoreSystemProxyKey), true);
    SettingsStore::standard().set(QLatin1String(ConfigManager::kRestoreTunProxyKey), true);
    AppDelegate delegate(services);
    delegate.clashConfigUpdated();
    EXPECT_EQ(services.calls.mid(0, 2),
              (QStringList{QStringLiteral("enableProxy"), QStringLiteral("updateTun:true")}));
    // Checked before the event loop turns: with TUN to restore, the reload does not ask for the
    // configuration straight away.
    EXPECT_FALSE(services.calls.contains(QStringLiteral("requestConfig")));
    // The helper hears of TUN once the core answered, whatever it said.
    EXPECT_TRUE(
        test::waitUntil([&] { return services.calls.contains(QStringLiteral("sendHelperTun:true")); }));
    EXPECT_TRUE(loggedText().contains(QStringLiteral("update tun:true")));
}

TEST_F(AppDelegateCallbacksTest, QuitAlertEndsTheApplication)
{
    // Its script is empty, so it answers 0, the index of "Quit", the only button. That answer
    // comes in a later turn, which is why the end is awaited below.
    ScriptedAlertPresenter alerts;
    bool ended = false;
    // Only sets a flag, so the test process lives on after the application was told to end.
    ApplicationTerminator::setHandler([&] { ended = true; });
    AppDelegate delegate(services);
    delegate.showQuitAlert(QStringLiteral("Load internal Fernwick Core failed."));
    ASSERT_TRUE(test::waitUntil([&] { return ended; }));
    ASSERT_EQ(alerts.presented().size(), 1);
    EXPECT_EQ(alerts.presented().first().messageText, QStringLiteral("Load internal Fernwick Core failed."));
    EXPECT_EQ(alerts.presented().first().buttons, QStringList{QStringLiteral("Quit")});
    EXPECT_EQ(alerts.presented().first().style, AlertStyle::warning);
    // The handler refers to `ended`, a local of this case, and must not outlive it.
    ApplicationTerminator::setHandler({});
}

TEST_F(AppDelegateCallbacksTest, HealthCheckOfAutoSelectingGroupsAndTheirProvidersOnce)
{
    // "Auto" and "Backup" are of types that choose by themselves, so they are to be checked;
    // "GLOBAL" and "Pick" are selectors and are left out. The members p1 and p2 have no entry of
    // their own here: they come from the provider below.
    const QByteArray proxies = R"({"proxies": {
        "GLOBAL": {"name": "GLOBAL", "type": "Selector", "all": ["Auto", "Backup", "Pick"], "history": [], "udp": false, "xudp": false, "tfo": false},
        "Auto": {"name": "Auto", "type": "URLTest", "all": ["p1", "direct-1"], "history": [], "udp": false, "xudp": false, "tfo": false},
        "Backup": {"name": "Backup", "type": "Fallback", "all": ["p2"], "history": [], "udp": false, "xudp": false, "tfo": false},
        "Pick": {"name": "Pick", "type": "Selector", "all": ["p1"], "history": [], "udp": false, "xudp": false, "tfo": false},
        "direct-1": {"name": "direct-1", "type": "Direct", "history": [], "udp": false, "xudp": false, "tfo": false}
    }})";
    const QByteArray providers =
        R"({"providers": {"sub": {"name": "sub", "type": "Proxy", "vehicleType": "HTTP",
        "proxies": [
            {"name": "p1", "type": "Shadowsocks", "history": [], "udp": false, "xudp": false, "tfo": false},
            {"name": "p2", "type": "Shadowsocks", "history": [], "udp": false, "xudp": false, "tfo": false}
        ]}}})";
    auto list = ClashProxyResp::fromData(proxies);
    auto decodedProviders = ClashProviderResp::fromJson(providers);
    ASSERT_TRUE(decodedProviders.ok());
    // Ties p1 and p2 to the provider "sub". "Auto" reaches it through p1 and "Backup" through p2,
    // yet the expected list names it once; "direct-1" belongs to no provider and adds nothing.
    list->attachProviders(decodedProviders.value());
    services.mergedList = list;

    AppDelegate delegate(services);
    delegate.healthCheckOnNetworkChange();
    // Waits only until a first health check is recorded. The exact comparison after it thus also
    // demands that all three are issued in the same turn, groups before the provider.
    ASSERT_TRUE(test::waitUntil(
        [&] { return !services.callsStartingWith(QStringLiteral("healthCheck")).isEmpty(); }));
    EXPECT_EQ(services.callsStartingWith(QStringLiteral("healthCheck")),
              (QStringList{QStringLiteral("healthCheck:Auto"), QStringLiteral("healthCheck:Backup"),
                           QStringLiteral("healthCheck:sub")}));
    EXPECT_TRUE(loggedText().contains(QStringLiteral("Start auto health check for provider sub")));
}

TEST_F(AppDelegateCallbacksTest, HealthCheckWithoutAnAnswerDoesNothing)
{
    AppDelegate delegate(services);
    // No merged list is scripted in this case. The request itself is still made, but nothing may
    // follow from it, neither for a group nor for a provider.
    delegate.healthCheckOnNetworkChange();
    settle();
    EXPECT_EQ(services.calls, QStringList{QStringLiteral("requestMergedProxyList")});
}

TEST_F(AppDelegateCallbacksTest, InstallConfigUrlIsAnnouncedAFifthOfASecondLater)
{
    // A tenth of the real delay: long enough to tell "later" from "at once", through the same seam.
    Clock::setScaleForTesting(0.1);
    QVariantMap received;
    QElapsedTimer clock;
    qint64 after = -1;
    Disposable observer = NotificationCenter::defaultCenter().addObserver(QLatin1String(kDidGetUrl),
                                                                          [&](const Notification& n) {
                                                                              received = n.userInfo;
                                                                              after = clock.elapsed();
                                                                          });
    AppDelegate delegate(services);
    // Started after the delegate is built, so the time of its construction does not count towards
    // the delay.
    clock.start();
    delegate.handleURL(
        QStringLiteral("clash://install-config?url=https%3A%2F%2Fs.example%2Fc.yaml&name=Work"));
    // Still in the same turn: an announcement made directly inside handleURL would already show
    // here.
    EXPECT_TRUE(received.isEmpty());
    ASSERT_TRUE(test::waitUntil([&] { return !received.isEmpty(); }));
    // Qt's coarse timers may fire up to 5 % early.
    EXPECT_GE(after, Clock::scaledMs(UrlSchemeHandler::kDidGetUrlDelay) * 95 / 100 - 1);
    EXPECT_EQ(received, (QVariantMap{{"url", QStringLiteral("https://s.example/c.yaml")},
                                     {"name", QStringLiteral("Work")}}));
    observer.dispose();
}

TEST_F(AppDelegateCallbacksTest, UpdateConfigUrlReloadsTheConfiguration)
{
    AppDelegate delegate(services);
    // Of the three addresses only this one may act. The next names an unknown action, and the last
    // differs in the capital letter of its scheme, which is enough for it to be ignored. One
    // recorded call is therefore the whole result.
    delegate.handleURL(QStringLiteral("clash://update-config"));
    delegate.handleURL(QStringLiteral("clash://nothing"));
    delegate.handleURL(QStringLiteral("Clash://update-config"));
    EXPECT_EQ(services.calls, QStringList{QStringLiteral("updateConfig")});
}

TEST_F(AppDelegateCallbacksTest, TerminationPutsTheProxyBackWhenItPointsAtTheCore)
{
    struct Row
    {
        const char* name;
        bool looser;
        bool interface;
        bool disables;
    };
    // Either sign alone is enough for the proxy to be reset. With neither, the proxy setting
    // points somewhere else and has to stay as it is, though the rest of the termination still
    // runs.
    const Row rows[] = {
        {"points elsewhere", false, false, false},
        {"one port at the core", true, false, true},
        {"a service's entry at the core", false, true, true},
    };
    for (const Row& row : rows) {
        // Starts above zero, and anew for each row, so that the zero expected below can only come
        // from this termination.
        SettingsStore::standard().set(QLatin1String(LaunchProtection::kLaunchFailTimesKey), 2);
        // Services of its own for each row: in shared ones, a disableProxy call from an earlier
        // row would still be on record.
        RecordingAppServices fresh;
        fresh.pointingLooser = row.looser;
        fresh.interfacePointing = row.interface;
        AppDelegate delegate(fresh);
        // Started here so that finding it stopped afterwards means something.
        delegate.backgroundTaskManager().start();
        bool done = false;
        // The closure outlives the coroutine, which refers to its captures.
        const auto run = [&]() -> QCoro::Task<> {
            co_await delegate.applicationWillTerminate();
            done = true;
        };
        // The task is not awaited: a QCoro task starts at once and runs up to its first
        // suspension, and `done` tells when it has finished.
        run();
        ASSERT_TRUE(test::waitUntil([&] { return done; })) << row.name;
        EXPECT_EQ(
            SettingsStore::standard().integerValue(QLatin1String(LaunchProtection::kLaunchFailTimesKey)), 0)
            << row.name;
        EXPECT_EQ(fresh.calls.contains(QStringLiteral("disableProxy:false")), row.disables) << row.name;
        EXPECT_FALSE(delegate.backgroundTaskManager().isRunning()) << row.name;
    }
    const QString log = loggedText();
    EXPECT_TRUE(log.contains(QStringLiteral("Fernwick will terminate")));
    EXPECT_TRUE(log.contains(QStringLiteral("Need Reset Proxy Setting again")));
}

TEST_F(AppDelegateCallbacksTest, TerminationWaitsForTheHelpersAnswer)
{
    // This case answers before the limit, however busy the machine: the limit is stretched far beyond its
    // real length, and the case never waits for it.
    Clock::setScaleForTesting(10.0);
    services.pointingLooser = true;
    // Makes the services keep the answer in `pendingDisable` instead of giving it, so the case
    // decides when the helper replies.
    services.answerDisable = false;
    AppDelegate delegate(services);
    bool done = false;
    // The closure outlives the coroutine, which refers to its captures.
    const auto run = [&]() -> QCoro::Task<> {
        co_await delegate.applicationWillTerminate();
        done = true;
    };
    run();
    ASSERT_TRUE(test::waitUntil([&] { return services.pendingDisable != nullptr; }));
    // Lets the event loop run while the answer is held back. A termination that did not wait for
    // the helper would finish here and fail the next check.
    settle();
    EXPECT_FALSE(done);
    // Gives the held answer, the only thing that changes between "not done" above and "done"
    // below.
    services.pendingDisable();
    EXPECT_TRUE(test::waitUntil([&] { return done; }));
}

TEST_F(AppDelegateCallbacksTest, TerminationGivesUpOnASilentHelper)
{
    services.pointingLooser = true;
    // The answer is held back and, unlike in the case before, never given, so only the time limit
    // can end the wait.
    services.answerDisable = false;
    AppDelegate delegate(services);
    bool done = false;
    QElapsedTimer clock;
    clock.start();
    // The closure outlives the coroutine, which refers to its captures.
    const auto run = [&]() -> QCoro::Task<> {
        co_await delegate.applicationWillTerminate();
        done = true;
    };
    run();
    ASSERT_TRUE(test::waitUntil([&] { return done; }));
    // Without a lower bound, a termination that did not wait at all would pass. The 5 ms allow for
    // a timer that fires slightly early.
    EXPECT_GE(clock.elapsed(), Clock::scaledMs(AppDelegate::kTerminationHelperWait) - 5);
    EXPECT_TRUE(loggedText().contains(QStringLiteral("The helper did not answer in time")));
}

TEST_F(AppDelegateCallbacksTest, GeoUpdatePollsUntilTheCoreRunsItsStartConfiguration)
{
    // A list without the marker rule: the core answers, but does not yet run its start
    // configuration, so polling has to go on.
    services.rules = {rule(QStringLiteral("example.com"))};
    AppDelegate delegate(services);
    delegate.updateGEO();
    // The second call falls into the running update and must not start another; the count of
    // updateGEO calls below stays at one.
    delegate.updateGEO();
    EXPECT_TRUE(delegate.isUpdatingGeo());
    // Two requests are needed to show that it polls: a single one could be a question asked once.
    ASSERT_TRUE(test::waitUntil(
        [&] { return services.callsStartingWith(QStringLiteral("requestRuleList")).size() >= 2; }));
    EXPECT_EQ(services.callsStartingWith(QStringLiteral("updateGEO")).size(), 1);

    // The marker among the rules is what ends the polling, even with other rules beside it. The
    // configuration is then loaded again, once.
    services.rules = {rule(ClashMetaConfig::initConfigMarker()), rule(QStringLiteral("example.com"))};
    ASSERT_TRUE(test::waitUntil([&] { return !delegate.isUpdatingGeo(); }));
    EXPECT_EQ(services.callsStartingWith(QStringLiteral("updateConfig")).size(), 1);
    // Notices are added on their own schedule, so the last one is awaited separately from the end
    // of the update.
    ASSERT_TRUE(test::waitUntil(
        [&] { return noticeTitles().contains(QStringLiteral("Update GEO Databases Finished.")); }));
    EXPECT_TRUE(noticeTitles().contains(QStringLiteral("Updating GEO Databases...")));
    EXPECT_TRUE(loggedText().contains(QStringLiteral("Update GEO Finished.")));
}

TEST_F(AppDelegateCallbacksTest, GeoUpdateStopsAndReportsWhenTheCoreRefuses)
{
    services.geoSucceeds = false;
    AppDelegate delegate(services);
    delegate.updateGEO();
    ASSERT_TRUE(test::waitUntil([&] { return !delegate.isUpdatingGeo(); }));
    // A refused update has no restart to wait for, so no rule list may be requested, not even
    // late.
    settle();
    EXPECT_TRUE(services.callsStartingWith(QStringLiteral("requestRuleList")).isEmpty());
    ASSERT_TRUE(test::waitUntil(
        [&] { return noticeTitles().contains(QStringLiteral("Update GEO Databases Failed.")); }));
}

TEST_F(AppDelegateCallbacksTest, GeoUpdateGivesUpOnACoreThatNeverComesBack)
{
    // Shrinks scaled waits a thousandfold, a second to a millisecond, so the case can sit through
    // every poll up to the point of giving up.
    Clock::setScaleForTesting(0.001);
    services.rules = {rule(QStringLiteral("example.com"))};
    AppDelegate delegate(services);
    delegate.updateGEO();
    // Passes a limit of its own, since a whole run of polls has to go by before the update ends.
    ASSERT_TRUE(test::waitUntil([&] { return !delegate.isUpdatingGeo(); }, 20000));
    EXPECT_FALSE(services.calls.contains(QStringLiteral("updateConfig")));
    ASSERT_TRUE(test::waitUntil(
        [&] { return noticeTitles().contains(QStringLiteral("Update GEO Databases Failed.")); }));
    // Takes the count after the end and compares it after further turns of the loop: a poll timer
    // left running would raise it.
    const qsizetype polls = services.callsStartingWith(QStringLiteral("requestRuleList")).size();
    settle();
    EXPECT_EQ(services.callsStartingWith(QStringLiteral("requestRuleList")).size(), polls);
}

TEST_F(AppDelegateCallbacksTest, SniffingItemShowsWhatTheCoreAnswered)
{
    struct Row
    {
        const char* name;
        bool checked;
        bool succeeds;
        bool shown;
    };
    // The request asks for the opposite of the current check mark, and the item changes only if
    // the core accepts. "On, accepted" sends false and ends unchecked; "on, refused" sends false
    // too, but stays checked.
    const Row rows[] = {
        {"on, accepted", true, true, false},
        {"on, refused", true, false, true},
        {"off, accepted", false, true, true},
        {"off, refused", false, false, false},
    };
    for (const Row& row : rows) {
        RecordingAppServices fresh;
        fresh.sniffingSucceeds = row.succeeds;
        AppDelegate delegate(fresh);
        QAction item;
        item.setCheckable(true);
        item.setChecked(row.checked);
        delegate.updateSniffing(&item);
        // The request goes out at once, while the item is looked at only after settle(), when the
        // answer has arrived.
        EXPECT_EQ(fresh.calls,
                  QStringList{QStringLiteral("updateSniffing:") + (row.checked ? "false" : "true")})
            << row.name;
        settle();
        EXPECT_EQ(item.isChecked(), row.shown) << row.name;
    }
}

TEST_F(AppDelegateCallbacksTest, FakeIpFlushIsReported)
{
    AppDelegate delegate(services);
    delegate.flushFakeipCache();
    ASSERT_TRUE(test::waitUntil([&] { return !notices.added().isEmpty(); }));
    EXPECT_EQ(notices.added().first().title, QStringLiteral("Flush fake-ip cache"));
    EXPECT_EQ(notices.added().first().body, QStringLiteral("Success"));
}

TEST_F(AppDelegateCallbacksTest, ShowLogOpensTheNewestLogFile)
{
    // Written first, because the delegate needs an existing log file to open.
    FW_LOG_ERROR(QStringLiteral("a line, so a log file exists"));
    AppDelegate delegate(services);
    delegate.actionShowLog();
    ASSERT_EQ(services.calls.size(), 1);
    // The path and the file's name depend on the machine and the run, so only the scheme and the
    // ending are compared.
    EXPECT_TRUE(services.calls.first().startsWith(QStringLiteral("openUrl:file://")));
    EXPECT_TRUE(services.calls.first().endsWith(QStringLiteral(".log")))
        << services.calls.first().toStdString();
}

TEST_F(AppDelegateCallbacksTest, UpdateAvailableNoticeNeedsAVersion)
{
    AppDelegate delegate(services);
    // Without a version in the notification there is nothing to announce. settle() gives a late
    // notice its chance before the absence is checked.
    delegate.handleUpdateAvailable(Notification{QLatin1String(kUpdateAvailable), {}});
    settle();
    EXPECT_TRUE(notices.added().isEmpty());
    delegate.handleUpdateAvailable(
        Notification{QLatin1String(kUpdateAvailable), {{"version", QStringLiteral("2.1.0")}}});
    ASSERT_TRUE(test::waitUntil([&] { return !notices.added().isEmpty(); }));
    EXPECT_EQ(notices.added().first().title, QStringLiteral("更新可用"));
    // The version is taken from the notification and placed in the text unchanged.
    EXPECT_EQ(notices.added().first().body, QStringLiteral("Fernwick 2.1.0 已准备好安装"));
}

TEST_F(AppDelegateCallbacksTest, StartFailureReportsByKind)
{
    struct Row
    {
        const char* name;
        StartMetaError error;
        // The alert's texts; empty when nothing is shown.
        QString message;
        QString informative;
        bool consoleLine;
    };
    // Two families of texts: failures of the start itself name "Fernwick Core", those of the
    // configuration name "config.yaml". A missing launch path has no text of its own and reads
    // "Unknown Error.". Only a failed push also prints a console line.
    const Row rows[] = {
        {"start refused", StartMetaError::startMetaFailed(QStringLiteral("port in use")),
         QStringLiteral("Start Fernwick Fail!"), QStringLiteral("Fernwick Core: port in use"), false},
        {"push failed", StartMetaError::pushConfigFailed(QStringLiteral("yaml: line 3")),
         QStringLiteral("Config loading Fail!"), QStringLiteral("config.yaml: yaml: line 3"), true},
        {"config missing", StartMetaError::configMissing(), QStringLiteral("Config loading Fail!"),
         QStringLiteral("config.yaml: Can't find config."), false},
        {"remote config missing", StartMetaError::remoteConfigMissing(),
         QStringLiteral("Config loading Fail!"), QStringLiteral("config.yaml: Can't find remote config."),
         false},
        {"no helper", StartMetaError::helperNotFound(), QStringLiteral("Start Fernwick Fail!"),
         QStringLiteral("Fernwick Core: Can't connect to helper."), false},
        {"no launch path", StartMetaError::launchPathMissing(), QStringLiteral("Start Fernwick Fail!"),
         QStringLiteral("Fernwick Core: Unknown Error."), false},
    };
    for (const Row& row : rows) {
        // A new presenter for each row installs itself as the shared one, so first() below is the
        // alert of this row.
        ScriptedAlertPresenter alerts;
        // Set to running beforehand, so that the false expected below is the work of the failure.
        ConfigManager::shared().setIsRunning(true);
        AppDelegate delegate(services);
        // Encloses only the call under test. GoogleTest allows one capture of stdout at a time, so
        // it has to end before the next row begins another.
        testing::internal::CaptureStdout();
        delegate.startProxyCoreFailed(row.error);
        const std::string console = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(ConfigManager::shared().isRunning()) << row.name;
        ASSERT_TRUE(test::waitUntil([&] { return !alerts.presented().isEmpty(); })) << row.name;
        EXPECT_EQ(alerts.presented().first().messageText, row.message) << row.name;
        EXPECT_EQ(alerts.presented().first().informativeText, row.informative) << row.name;
        EXPECT_EQ(console.find("postConfigErrorNotice: ") != std::string::npos, row.consoleLine) << row.name;
    }
    // A failed push is an error of the log, not a line for the console only.
    EXPECT_TRUE(loggedText().contains(QStringLiteral("[error]")));
    EXPECT_TRUE(loggedText().contains(QStringLiteral("Push config failed: yaml: line 3")));
}

TEST_F(AppDelegateCallbacksTest, StartFailureShowsNothingWithNoticesDisabled)
{
    // Has to be set before the failure is reported: with this setting on, the alert is left out
    // altogether.
    SettingsStore::standard().set(QStringLiteral("disableNoti"), true);
    ScriptedAlertPresenter alerts;
    AppDelegate delegate(services);
    delegate.startProxyCoreFailed(StartMetaError::helperNotFound());
    // An alert would appear in a later turn, so the loop runs for a while before the absence
    // counts.
    runFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(alerts.presented().isEmpty());
}

TEST_F(AppDelegateCallbacksTest, CoreStartRoadRunsUntilTheLoadedConfigurationWasActedOn)
{
    struct Row
    {
        const char* name;
        bool restoreTun;
        // Ends the road: the configuration reload, or a failed start.
        std::function<void(AppDelegate&)> finish;
        // A call made of the services by the road's end; empty: none is checked.
        QString madeCall;
    };
    const auto reload = [](AppDelegate& delegate) { delegate.clashConfigUpdated(); };
    // The road has three ends: the configuration read back and synced, TUN restored and the helper
    // told, or a failed start. For the last no particular call is demanded, hence the empty text.
    const Row rows[] = {
        {"configuration read back", false, reload, QStringLiteral("syncConfigWithTun:true")},
        {"TUN restored", true, reload, QStringLiteral("sendHelperTun:true")},
        {"start failed", false,
         [](AppDelegate& delegate) {
             delegate.startProxyCoreFailed(StartMetaError::pushConfigFailed(QStringLiteral("refused")));
         },
         QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedAlertPresenter alerts;
        SettingsStore::standard().set(QLatin1String(ConfigManager::kRestoreTunProxyKey), row.restoreTun);
        RecordingAppServices recorded;
        // Gives the read that follows the reload an answer; the next case shows the road staying
        // open without one.
        recorded.configToRead = std::make_shared<ClashConfig>();
        AppDelegate delegate(recorded);
        QStringList events;
        QObject::connect(&delegate, &AppDelegate::coreStartRoadBegan, [&] { events.append("began"); });
        // Stores the calls made up to this very moment. Looking at the services after the wait
        // could not tell whether a call came before the road ended or after it.
        QObject::connect(&delegate, &AppDelegate::coreStartRoadEnded, [&] {
            events.append("ended");
            events.append(recorded.calls.join(QLatin1Char(' ')));
        });
        delegate.startProxyCoreSucceeded(QStringLiteral("127.0.0.1:9090"), QString());
        // The road begins inside the call, not in a later turn, so no wait is needed here.
        EXPECT_TRUE(delegate.isOnCoreStartRoad());
        EXPECT_EQ(events, QStringList{QStringLiteral("began")});

        row.finish(delegate);
        ASSERT_TRUE(test::waitUntil([&] { return !delegate.isOnCoreStartRoad(); }));
        // Three entries: "began", "ended" and the joined calls.
        ASSERT_EQ(events.size(), 3);
        EXPECT_EQ(events[1], QStringLiteral("ended"));
        if (!row.madeCall.isEmpty()) {
            // Split again so that a whole call is compared and not a part of a longer one.
            EXPECT_TRUE(events[2].split(QLatin1Char(' ')).contains(row.madeCall)) << events[2].toStdString();
        }
        // Ended once: its limit does not end it again.
        runFor(AppDelegate::kCoreStartRoadLimit);
        EXPECT_EQ(events.size(), 3);
    }
}

TEST_F(AppDelegateCallbacksTest, CoreStartRoadEndsAtItsLimitWhenTheConfigurationIsNeverRead)
{
    AppDelegate delegate(services);
    QSignalSpy ended(&delegate, &AppDelegate::coreStartRoadEnded);
    delegate.startProxyCoreSucceeded(QStringLiteral("127.0.0.1:9090"), QString());
    // The core answers the load, but not the read that follows it.
    delegate.clashConfigUpdated();
    settle();
    // The read was asked for and its answer is missing, so the road must still be open at this
    // point.
    EXPECT_TRUE(services.calls.contains(QStringLiteral("requestConfig")));
    EXPECT_TRUE(delegate.isOnCoreStartRoad());
    EXPECT_TRUE(ended.isEmpty());
    // No further input is given, so only the limit can end the road now.
    ASSERT_TRUE(test::waitUntil([&] { return ended.size() == 1; }));
    EXPECT_FALSE(delegate.isOnCoreStartRoad());
}
