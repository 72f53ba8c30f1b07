/*
 * Takes the application through launch, core start, configuration reload, network change, wake-up
 * and shutdown, and leaves the work itself to AppServices. Launch queues two jobs on the main
 * queue, the ranking of the API servers and the remaining setup. The run-state bindings ask for
 * the core; the outcome comes back to startProxyCoreSucceeded() or startProxyCoreFailed(), which
 * update the shared ConfigManager. clashConfigUpdated() then restores the proxies and ends the
 * "core start road", a state that a timer also limits. Callbacks that return to this object later
 * hold a QPointer and check it, since it may be gone by then.
 */
#include "app/AppDelegate.h"

#include "app/AppServices.h"
#include "app/CompletionLatch.h"
#include "app/LaunchProtection.h"
#include "app/UrlSchemeHandler.h"
#include "backend/ServerRankingGate.h"
#include "base/AlertPresenter.h"
#include "base/Clock.h"
#include "base/Localization.h"
#include "base/Logger.h"
#include "base/MainQueue.h"
#include "base/NotificationCenter.h"
#include "base/NotificationNames.h"
#include "base/SettingsStore.h"
#include "base/StandardOutput.h"
#include "base/UserNotificationCenter.h"
#include "config/ApplicationTerminator.h"
#include "config/AppVersionUtil.h"
#include "config/ConfigManager.h"
#include "core/StartMetaError.h"
#include "models/ClashConfig.h"
#include "models/ClashProvider.h"
#include "models/ClashProxyResp.h"

#include <csignal>
#include <QAction>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <set>
#include <utility>

namespace fw {

namespace {

const QString kDashLine = QStringLiteral("———————————————————————————————————————————————————————————");
const QString kDashes = QStringLiteral("———————————————");

bool settingIsOn(const char* key)
{
    return SettingsStore::standard().boolValue(QLatin1String(key));
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// "[yyyy-MM-dd HH:mm:ss] message", local time.
void writeStampedLine(const QString& message)
{
    StandardOutput::printLine(QLatin1Char('[') +
                              QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                              QStringLiteral("] ") + message);
}

bool isAutoSelectingGroup(ClashProxyType type)
{
    return type == ClashProxyType::urltest || type == ClashProxyType::fallback ||
           type == ClashProxyType::loadBalance;
}

} // namespace

// The services are held by reference, by the background jobs too, so they have to outlive this
// object. The actions given to the bindings capture this without a guard; the bindings are a
// member and go with it.
AppDelegate::AppDelegate(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_updateGeo(services)
    , m_bindings(services, m_disposeBag, this,
                 RunStateBindings::Actions{[this] { startProxyCore(); },
                                           [this] { healthCheckOnNetworkChange(); },
                                           [this] { resetProxySettingOnWakeupFromSleep(); }})
    , m_coreStartRoadLimit(new QTimer(this))
    , m_backgroundTaskManager(BackgroundTaskManager::Jobs{[&services] { return services.fetchSession(); },
                                                          [&services] { services.checkVersionOnly(); }})
{
    // One timeout per start: it ends a core start road that nothing else has ended.
    m_coreStartRoadLimit->setSingleShot(true);
    connect(m_coreStartRoadLimit, &QTimer::timeout, this, &AppDelegate::endCoreStartRoad);
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationWillFinishLaunching()
{
    FW_LOG_INFO(QStringLiteral("applicationWillFinishLaunching"));
    // A peer that closes a pipe or socket under us must not end the application.
    std::signal(SIGPIPE, SIG_IGN);
    // Comes ahead of the rest of the launch. Its counter is reset again in
    // applicationWillTerminate(), at the orderly end of a run.
    LaunchProtection::run();
    // The URL handler: the application object hands every URL to handleURL() from here on.
}

// Only logs and queues, so the caller gets back to its event loop at once. The ranking is queued
// ahead of the setup so that its gate is up before the setup sends requests such as the version
// check.
void AppDelegate::applicationDidFinishLaunching()
{
    FW_LOG_INFO(kDashLine);
    FW_LOG_INFO(kDashes + QStringLiteral("applicationDidFinishLaunching") + kDashes);
    FW_LOG_INFO(kDashLine);
    FW_LOG_INFO(QStringLiteral("Appversion: ") + AppVersionUtil::currentVersion() + QLatin1Char(' ') +
                AppVersionUtil::currentBuild());
    // Runs when the main thread is next free; it may finish long after the rest of the launch.
    MainQueue::async([self = QPointer<AppDelegate>(this)] {
        // The returned task is dropped on purpose: a QCoro task starts at once and its coroutine
        // runs on to its end without an owner.
        if (self)
            self->checkApiServers();
    });
    MainQueue::async([self = QPointer<AppDelegate>(this)] {
        if (self)
            self->postFinishLaunching();
    });
}

// Ranks the built-in API servers when no ranking is stored. An empty stored list counts as none,
// so it is ranked again at the next launch.
QCoro::Task<> AppDelegate::checkApiServers()
{
    SettingsStore& store = SettingsStore::standard();
    const std::optional<QStringList> stored = store.stringArray(QLatin1String(kApiServerKey));
    if (stored && !stored->isEmpty())
        co_return;
    // Requests that would leave meanwhile wait for the outcome instead of trying the first built-in
    // server, healthy or not.
    ServerRankingGate::shared().begin();
    // The task is made before the await: g++ 12 destroys temporaries of an await expression twice.
    QCoro::Task<QStringList> ranking = m_services.rankApiServers(m_services.builtInApiServers());
    const QStringList ranked = co_await ranking;
    // From here on only shared objects are used and no member, so the delegate need not be checked
    // after the await.
    store.set(QLatin1String(kApiServerKey), ranked);
    store.set(QLatin1String(kHasCheckedKey), true);
    // Opened last: the requests that were held back must find the ranked list already stored.
    ServerRankingGate::shared().end();
}

// The setup that needs the configuration folder. Everything after the first check relies on that
// folder, so a failure there skips all of it, including the bindings that would start the core.
void AppDelegate::postFinishLaunching()
{
    FW_LOG_INFO(QStringLiteral("postFinishLaunching"));
    // A configuration folder that cannot be made ends the application through its own alert.
    if (!m_services.checkConfigDir())
        return;
    m_services.checkRule(GeoDatabaseKind::country);
    m_services.checkRule(GeoDatabaseKind::geoip);
    m_services.checkRule(GeoDatabaseKind::geosite);
    m_services.checkInstall();
    m_services.installSampleConfigIfMissing();
    // The start, once the helper has been checked, needs a few keys of the user's file, which can run
    // to megabytes: its read begins now, on a worker thread.
    m_services.readUserConfigAhead();
    pruneSavedProxySelections();
    setupData();
    // Kept for the first clashConfigUpdated(), which takes it out of the member before running it.
    // Later reloads therefore find it empty and do not repeat it.
    m_runAfterConfigReload = [self = QPointer<AppDelegate>(this)] {
        if (self)
            self->runAfterConfigReload();
    };
    m_services.updateCoreLogLevel();
    m_services.watchConfigFile();
    if (m_services.remoteConfigAutoUpdateEnable()) {
        FW_LOG_INFO(QStringLiteral("Tigger config auto update check"));
        m_services.remoteConfigUpdateCheck();
    }
    setupNetworkNotifier();
    m_services.registerOpenSettingWindowShortcut();
    // One check right away; the background task manager started next has the same check among its
    // jobs.
    m_services.checkVersionOnly();
    m_backgroundTaskManager.start();
}

// Saved selections are pruned where they are kept: by the services when iCloud is in use,
// otherwise against the names of the local configurations.
void AppDelegate::pruneSavedProxySelections()
{
    if (m_services.useiCloud()) {
        m_services.pruneSelectionsInICloud();
        return;
    }
    ConfigManager::pruneSavedProxySelections(m_services.localConfigNames());
}

// Switches LAN access off once after launch and then reads the configuration back. The read is
// sent only when the update has answered, so that the stored copy shows the new value and not the
// one before it.
void AppDelegate::runAfterConfigReload()
{
    FW_LOG_DEBUG(QStringLiteral("update allow lan:false"));
    m_services.updateAllowLan(false, [self = QPointer<AppDelegate>(this)] {
        MainQueue::async([self] {
            if (!self)
                return;
            self->m_services.requestConfig([self](std::shared_ptr<ClashConfig> config) {
                if (self)
                    self->m_services.storeCurrentConfig(std::move(config), {});
            });
        });
    });
}

void AppDelegate::setupData()
{
    m_bindings.setupData();
}

void AppDelegate::setupNetworkNotifier()
{
    m_bindings.setupNetworkNotifier();
}

// The flag goes up before the two checks, so the first call uses up the only attempt. Later calls
// return at once, even when the first found the core already running and started nothing.
void AppDelegate::startProxyCore()
{
    if (m_hasStartProxyCore)
        return;
    m_hasStartProxyCore = true;
    if (!m_services.isCoreStopped())
        return;
    if (ConfigManager::shared().isRunningVariable().value())
        return;
    // Passes itself as the receiver of the outcome.
    m_services.startCore(*this);
}

void AppDelegate::showQuitAlert(const QString& message)
{
    // The alert has a single button, so its index is ignored: any answer ends the application.
    AlertPresenter::show(AlertRequest{message,
                                      QString(),
                                      {Localization::localizedForSystem(QStringLiteral("Quit"))},
                                      AlertStyle::warning},
                         [](int) { ApplicationTerminator::terminate(); });
}

// Marks the start of the stretch between a started core and its restored proxies. A second call
// while it lasts restarts the time limit but emits nothing, because the exchange finds the flag
// already up.
void AppDelegate::beginCoreStartRoad()
{
    m_coreStartRoadLimit->start(Clock::scaled(kCoreStartRoadLimit));
    if (std::exchange(m_onCoreStartRoad, true))
        return;
    Q_EMIT coreStartRoadBegan();
}

// May be called from several places for one start: the timer, a failure and either branch of
// clashConfigUpdated(). Only the call that finds the flag up emits, so each coreStartRoadBegan()
// is followed by at most one coreStartRoadEnded().
void AppDelegate::endCoreStartRoad()
{
    m_coreStartRoadLimit->stop();
    if (!std::exchange(m_onCoreStartRoad, false))
        return;
    Q_EMIT coreStartRoadEnded();
}

// Brings the state down first and notifies afterwards, so the notice never appears while the run
// still counts as on. Trouble with a configuration is posted as a load failure, trouble with the
// core or the helper as a start failure. The first two kinds carry their own text; the others get
// a localized one.
void AppDelegate::startProxyCoreFailed(const StartMetaError& error)
{
    endCoreStartRoad();
    ConfigManager::shared().setIsRunning(false);
    UserNotificationCenter& notices = UserNotificationCenter::shared();
    const auto text = [](const char* key) { return Localization::localizedForSystem(QLatin1String(key)); };
    switch (error.kind) {
    case StartMetaError::Kind::startMetaFailed:
        notices.postCoreStartFailure(error.text);
        return;
    case StartMetaError::Kind::pushConfigFailed:
        StandardOutput::printLine(QStringLiteral("postConfigErrorNotice: ") + error.text);
        // The core runs without the user's configuration: that is for the user to know, not only the
        // console.
        FW_LOG_ERROR(QStringLiteral("Push config failed: ") + error.text);
        notices.postConfigLoadFailure(error.text);
        return;
    case StartMetaError::Kind::configMissing:
        notices.postConfigLoadFailure(text("Can't find config."));
        return;
    case StartMetaError::Kind::remoteConfigMissing:
        notices.postConfigLoadFailure(text("Can't find remote config."));
        return;
    case StartMetaError::Kind::helperNotFound:
        notices.postCoreStartFailure(text("Can't connect to helper."));
        return;
    // Has no text of its own and leaves the switch for the general message below. There is no
    // default label, so the compiler can warn when a new kind is not handled.
    case StartMetaError::Kind::launchPathMissing:
        break;
    }
    notices.postCoreStartFailure(text("Unknown Error."));
}

// Everything after the last colon: "localhost:9090" has it at index 9, so the result starts at 10
// and is "9090". The last one counts because an IPv6 host has colons of its own. Text without a
// colon is taken to be the port already, and a colon at the very end gives an empty string.
QString AppDelegate::controllerPort(const QString& controller)
{
    const qsizetype colon = controller.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? controller : controller.mid(colon + 1);
}

// The order matters. The port and the secret are set before the running flag, so that whatever
// reacts to the flag finds them in place and does not call the API with old values. The road
// begins ahead of all three.
void AppDelegate::startProxyCoreSucceeded(const QString& controller, const QString& secret)
{
    beginCoreStartRoad();
    ConfigManager& run = ConfigManager::shared();
    run.setApiPort(controllerPort(controller));
    run.setApiSecret(secret);
    run.setIsRunning(true);
}

// Runs after the core has loaded a configuration. The system proxy and TUN are restored
// independently, each by its own setting. The calls that follow do not wait for the answers of
// those above them, so they may go out while the road is still on.
void AppDelegate::clashConfigUpdated()
{
    StandardOutput::printLine(QStringLiteral("clashConfigUpdated === "));
    if (settingIsOn(kRestoreSystemProxyKey))
        m_services.enableProxy();
    const QPointer<AppDelegate> self(this);
    if (settingIsOn(ConfigManager::kRestoreTunProxyKey)) {
        FW_LOG_DEBUG(QStringLiteral("update tun:true"));
        // With TUN the core is switched first and the helper is told after the core has answered;
        // the road ends with that message. If no answer comes, the timer ends it.
        m_services.updateTun(true, [self] {
            MainQueue::async([self] {
                if (!self)
                    return;
                self->m_services.sendHelperTun(true);
                self->endCoreStartRoad();
            });
        });
    } else {
        // Without TUN the road ends at the far end of a chain: fetch the configuration, store it,
        // sync the TUN state, then one more turn of the main queue. A break in the chain leaves
        // the end to the timer.
        m_services.requestConfig([self](std::shared_ptr<ClashConfig> config) {
            if (!self)
                return;
            self->m_services.storeCurrentConfig(std::move(config), [self] {
                if (!self)
                    return;
                self->m_services.syncConfigWithTun(true);
                // The stored configuration reaches the system proxy's binding on the main queue: the road
                // ends once that has asked the helper.
                MainQueue::async([self] {
                    if (self)
                        self->endCoreStartRoad();
                });
            });
        });
    }
    m_services.setupSSIDSuspend();
    m_services.resetStreams();
    // The one-shot action of the launch.
    if (const std::function<void()> action = std::exchange(m_runAfterConfigReload, nullptr))
        action();
    m_services.selectProxyGroupWithMemory();
    m_services.requestMergedProxyList([self](std::shared_ptr<ClashProxyResp> list) {
        if (self)
            self->m_services.setLatestProxyList(std::move(list));
    });
    // Posted without waiting for the proxy list requested above.
    NotificationCenter::defaultCenter().post(QLatin1String(kReloadDashboard));
}

// Asks for new health checks after a network change, since the earlier results belong to the old
// network. It first collects the groups and their providers and then sends the requests. Two
// auto-selecting groups A and B whose members both come from provider P give three checks: A, B
// and P.
void AppDelegate::healthCheckOnNetworkChange()
{
    m_services.requestMergedProxyList(
        [self = QPointer<AppDelegate>(this)](std::shared_ptr<ClashProxyResp> answer) {
            if (!self || !answer)
                return;
            QList<std::shared_ptr<ClashProxy>> groups;
            for (const auto& group : answer->proxyGroups()) {
                // In these groups the core picks the member itself by its checks. A group of any
                // other type is left out, and so are providers that only such groups use.
                if (group && isAutoSelectingGroup(group->type))
                    groups.append(group);
            }
            // Each provider once, however many groups use it; in the order first met.
            QStringList providers;
            for (const auto& group : groups) {
                // A group without a member list counts as an empty one.
                for (const QString& member : group->all.value_or(QStringList())) {
                    // Members are names; one that the answer has no proxy for is skipped.
                    const auto proxy = answer->proxiesMap().value(member);
                    if (!proxy)
                        continue;
                    // The link to the provider is weak: it yields null for a proxy without one, or
                    // when the provider no longer exists.
                    if (const auto provider = proxy->enclosingProvider.lock()) {
                        if (!providers.contains(provider->name))
                            providers.append(provider->name);
                    }
                }
            }
            for (const auto& group : groups) {
                FW_LOG_INFO(QStringLiteral("Start auto health check for group ") + group->name);
                self->m_services.healthCheck(group->name);
            }
            for (const QString& provider : providers) {
                FW_LOG_INFO(QStringLiteral("Start auto health check for provider ") + provider);
                self->m_services.healthCheck(provider);
            }
        });
}

// Puts the system proxy back after sleep if it no longer points here. Three guards come first:
// nothing is touched while another program's proxy is set, while automatic setting is off, or
// while there is no primary network interface.
void AppDelegate::resetProxySettingOnWakeupFromSleep()
{
    if (ConfigManager::shared().isProxySetByOtherVariable().value())
        return;
    if (!RunStateBindings::proxyPortAutoSet())
        return;
    if (!m_services.primaryInterface())
        return;
    if (!m_services.isSystemProxyPointingToApp(false)) {
        FW_LOG_WARNING(QStringLiteral("Resting proxy setting, current:") +
                       m_services.systemProxyDescription());
        // The enable goes out only once the helper has answered the disable: two requests in flight at
        // once could be applied in either order.
        m_services.disableProxy(false, [self = QPointer<AppDelegate>(this)] {
            if (self)
                self->m_services.enableProxy();
        });
    }
    // Also reached when the proxy was still right, but not when one of the guards returned.
    if (m_services.isExternalControllerSelected())
        m_services.resetStreams();
}

// Carries out a command given as a URL. One that does not parse is dropped without a message.
void AppDelegate::handleURL(const QString& url)
{
    const std::optional<UrlSchemeHandler::Command> command = UrlSchemeHandler::parse(url);
    if (!command)
        return;
    switch (command->kind) {
    case UrlSchemeHandler::Command::Kind::installConfig:
        // The post is delayed, so the closure takes its own copy of the user info: the parsed
        // command is gone once this method returns.
        MainQueue::after(UrlSchemeHandler::kDidGetUrlDelay, [userInfo = command->userInfo] {
            NotificationCenter::defaultCenter().post(QLatin1String(kDidGetUrl), userInfo);
        });
        return;
    case UrlSchemeHandler::Command::Kind::updateConfig:
        m_services.updateConfig({});
        return;
    }
}

// The last work before the process ends, written as a coroutine so that the event loop can deliver
// the helper's answers meanwhile. After each await the object is checked again before a member is
// used.
QCoro::Task<> AppDelegate::applicationWillTerminate()
{
    // Done before the first await, so that a helper that hangs later cannot keep the counter from
    // being reset.
    LaunchProtection::resetCounter();
    FW_LOG_INFO(QStringLiteral("Fernwick will terminate"));
    const QPointer<AppDelegate> self(this);

    // One limit for the whole exchange with the helper: the process must end even when it hangs.
    const QDeadlineTimer deadline(Clock::scaled(kTerminationHelperWait));
    // The stored proxy state may be old, so it is read again before the decision below. The
    // deadline is already running: a refresh that takes two thirds of the limit leaves one third
    // for the disable.
    co_await m_services.refreshSystemProxyState(kTerminationHelperWait);
    if (!self)
        co_return;
    // An interface can have a proxy setting of its own that points here even when the system one
    // does not, so either is enough.
    if (m_services.isSystemProxyPointingToApp(true) || m_services.hasInterfaceProxyPointingToApp()) {
        // Putting the proxy back at the end is the ordinary way out, no fault.
        FW_LOG_INFO(QStringLiteral("Need Reset Proxy Setting again"));
        // Turns the callback of disableProxy() into something to await, with the remaining time as
        // its limit.
        CompletionLatch latch;
        m_services.disableProxy(false, latch.completion());
        const bool answered = co_await latch.wait(deadline);
        if (!self)
            co_return;
        // A missing answer is only logged; the shutdown goes on.
        if (!answered)
            FW_LOG_ERROR(QStringLiteral(
                "The helper did not answer in time; the system proxy may still point at the core"));
    }
    m_backgroundTaskManager.stop();
}

void AppDelegate::actionQuit()
{
    ApplicationTerminator::terminate();
}

// Opens the first file in the logger's list. With no file the path is empty, and so is the URL
// passed on.
void AppDelegate::actionShowLog()
{
    const QStringList files = Logger::shared().logFilePaths();
    m_services.openUrl(QUrl::fromLocalFile(files.isEmpty() ? QString() : files.first()).toString());
}

void AppDelegate::updateGEO()
{
    m_updateGeo.start();
}

void AppDelegate::flushFakeipCache()
{
    // The callback captures nothing of this object, so the result is posted even if the delegate
    // has gone by then.
    m_services.flushFakeipCache([](bool succeeded) {
        UserNotificationCenter::shared().post(
            Localization::localizedForSystem(QStringLiteral("Flush fake-ip cache")),
            Localization::localizedForSystem(succeeded ? QStringLiteral("Success")
                                                       : QStringLiteral("Failed")),
            std::nullopt, true);
    });
}

// Asks the core for the opposite of what the menu item shows and leaves the check mark alone until
// the answer. From an unchecked item the request is for true: success checks it, refusal sets it
// to unchecked again.
void AppDelegate::updateSniffing(QAction* item)
{
    if (!item)
        return;
    const bool previous = item->isChecked();
    const bool enable = !previous;
    FW_LOG_DEBUG(QStringLiteral("update sniffing:") + boolText(enable));
    m_services.updateSniffing(enable, [item = QPointer<QAction>(item), enable, previous](bool succeeded) {
        // What the core now does, not what was asked: a refused request leaves sniffing as it was.
        MainQueue::async([item, state = succeeded ? enable : previous] {
            if (item)
                item->setChecked(state);
        });
    });
}

void AppDelegate::handleApplicationWillRestart()
{
    StandardOutput::printLine(QStringLiteral("应用程序即将重启，执行最后的清理工作"));
    SettingsStore::standard();
    StandardOutput::printLine(QStringLiteral("已保存应用程序状态"));
    StandardOutput::printLine(QStringLiteral("已关闭所有活跃连接"));
    StandardOutput::printLine(QStringLiteral("已清理临时文件"));
    const QString version = AppVersionUtil::currentVersion();
    // An empty version is replaced by a fixed text, so the line never ends after the colon.
    writeStampedLine(QStringLiteral("应用程序重启，版本: ") +
                     (version.isEmpty() ? QStringLiteral("未知版本") : version));
}

void AppDelegate::handleApplicationWillUpdate()
{
    StandardOutput::printLine(QStringLiteral("应用程序即将安装更新"));
    StandardOutput::printLine(QStringLiteral("正在准备更新"));
    writeStampedLine(QStringLiteral("应用程序更新安装开始"));
}

void AppDelegate::handleUpdateAvailable(const Notification& notification)
{
    const QVariant version = notification.userInfo.value(QStringLiteral("version"));
    // The type is tested strictly, without conversion: a missing entry gives an invalid variant
    // and is ignored, and so is a number. An empty string does pass.
    if (version.metaType().id() != QMetaType::QString)
        return;
    const QString text = version.toString();
    StandardOutput::printLine(QStringLiteral("检测到新版本: ") + text);
    StandardOutput::printLine(QStringLiteral("显示更新徽章: ") + text);
    UserNotificationCenter::shared().postNotification(
        QStringLiteral("更新可用"), QStringLiteral("Fernwick ") + text + QStringLiteral(" 已准备好安装"),
        std::nullopt);
    writeStampedLine(QStringLiteral("检测到新版本: ") + text);
}

} // namespace fw
