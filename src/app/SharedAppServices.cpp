/*
 * Turns the AppServices interface into calls on process-wide instances and static functions, so
 * that a caller holding the interface need not know the subsystems. Many methods only forward;
 * others adapt a callback, await a task or combine two states into one answer. Results that take
 * time come back through the caller's callback or a coroutine. The object's own state is the
 * system proxy adapter, lent to the core control for as long as the object lives, and the menu-bar
 * core.
 */
#include "app/SharedAppServices.h"

#include "app/AppDelegate.h"
#include "app/CoreSystemProxyAdapter.h"
#include "app/StaleSystemProxyRepair.h"
#include "backend/DoHService.h"
#include "backend/LumoStore.h"
#include "backend/SessionRefresh.h"
#include "base/Deployment.h"
#include "config/ClashResourceManager.h"
#include "config/ClashStatusTool.h"
#include "config/ConfigFileManager.h"
#include "config/ConfigManager.h"
#include "config/ICloudManager.h"
#include "config/RemoteConfigManager.h"
#include "core/ApiRequest.h"
#include "core/ClashCommand.h"
#include "core/ClashProcess.h"
#include "core/CoreControlActions.h"
#include "core/CoreControlEnvironment.h"
#include "core/CoreLogStream.h"
#include "core/CoreReply.h"
#include "platform/UrlOpener.h"
#include "system/control/MenuItemFactory.h"
#include "system/control/RemoteControlManager.h"
#include "system/desktop/GlobalShortcuts.h"
#include "system/helper/HelperRequest.h"
#include "system/helper/PrivilegedHelperManager.h"
#include "system/network/NetworkChangeNotifier.h"
#include "system/proxy/HelperProxyState.h"
#include "system/proxy/SSIDSuspendTool.h"
#include "system/proxy/SystemProxyManager.h"
#include "system/update/UpdaterManager.h"
#include "views/main/SharedMenuBarCore.h"

#include <QJsonDocument>
#include <QObject>
#include <QPointer>
#include <QUrl>

namespace fw {

SharedAppServices::SharedAppServices()
    : m_systemProxy(std::make_unique<CoreSystemProxyAdapter>())
{
    // The core control gets a plain pointer while ownership stays with m_systemProxy, so the
    // destructor has to take it back.
    CoreControlEnvironment::installSystemProxy(m_systemProxy.get());
    CoreControlActions::installShared();
}

SharedAppServices::~SharedAppServices()
{
    // The destructor's body runs before the members are destroyed, so the pointer is cleared while
    // the adapter still exists.
    CoreControlEnvironment::installSystemProxy(nullptr);
}

QStringList SharedAppServices::builtInApiServers()
{
    return Deployment::current().builtInApiServers();
}

QCoro::Task<QStringList> SharedAppServices::rankApiServers(QStringList servers)
{
    // The task is made before the await: g++ 12 destroys temporaries of an await expression twice.
    auto ranked = std::make_shared<QStringList>();
    // The list is shared between this callback, which fills it, and the coroutine, which reads it
    // after the await. If the ranking ends without calling the callback, the result is an empty
    // list.
    std::function<void(QStringList)> completion = [ranked](QStringList list) { *ranked = std::move(list); };
    QCoro::Task<void> ranking = DoHService::checkServers(std::move(servers), std::move(completion));
    co_await ranking;
    co_return *ranked;
}

bool SharedAppServices::checkConfigDir()
{
    return ClashResourceManager::checkConfigDir();
}

void SharedAppServices::checkRule(GeoDatabaseKind kind)
{
    ClashResourceManager::checkRule(kind);
}

void SharedAppServices::checkInstall()
{
    PrivilegedHelperManager::shared().checkInstall();
}

void SharedAppServices::installSampleConfigIfMissing()
{
    ConfigFileManager::installSampleConfigIfMissing();
}

bool SharedAppServices::useiCloud()
{
    return ICloudManager::shared().useiCloud().value();
}

void SharedAppServices::pruneSelectionsInICloud()
{
    ICloudManager::shared().pruneSavedProxySelections();
}

QStringList SharedAppServices::localConfigNames()
{
    return ConfigManager::getConfigFilesList();
}

void SharedAppServices::updateCoreLogLevel()
{
    ClashCommand::shared().updateCoreLogLevel();
}

void SharedAppServices::watchConfigFile()
{
    ConfigFileManager::shared().watchConfigFile();
}

bool SharedAppServices::remoteConfigAutoUpdateEnable()
{
    return RemoteConfigManager::autoUpdateEnable();
}

void SharedAppServices::remoteConfigUpdateCheck()
{
    RemoteConfigManager::shared().updateCheck(false, false);
}

void SharedAppServices::registerOpenSettingWindowShortcut()
{
    GlobalShortcuts::registerOpenSettingWindow();
}

void SharedAppServices::checkVersionOnly()
{
    UpdaterManager::shared().checkVersionOnly();
}

QCoro::Task<bool> SharedAppServices::fetchSession()
{
    // Only the success flag is passed on; whatever else the result holds is dropped here.
    const SessionResult result = co_await LumoStore::shared().sessionRefresh().fetch();
    co_return result.ok;
}

bool SharedAppServices::isHelperCheckFinished()
{
    return PrivilegedHelperManager::shared().isHelperCheckFinished().value();
}

Observable<bool> SharedAppServices::helperCheckFinished()
{
    // Lets a caller follow the value that isHelperCheckFinished() only samples at the moment of
    // the call.
    return PrivilegedHelperManager::shared().isHelperCheckFinished().asObservable();
}

bool SharedAppServices::isCoreStopped()
{
    return ClashProcess::shared().coreState() == ClashProcess::CoreState::stopped;
}

bool SharedAppServices::isCoreServing()
{
    const ClashProcess& process = ClashProcess::shared();
    // A running core that is already stopping no longer counts as serving. In that state
    // isCoreStopped() is false too, so a caller must not treat one as the opposite of the other.
    return process.coreState() == ClashProcess::CoreState::running && !process.isStopping();
}

void SharedAppServices::readUserConfigAhead()
{
    ClashProcess::shared().readUserConfigEarly();
}

void SharedAppServices::startCore(AppDelegate& delegate)
{
    ClashProcess& process = ClashProcess::shared();
    // Set before the coroutine below begins, so the delegate is in place by the time start() runs.
    process.setDelegate(&delegate);
    // A proxy left on a dead port by an earlier run is put back before this run's core points it anew.
    [](ClashProcess* core) -> QCoro::Task<> {
        // The process comes in as a parameter because parameters are copied into the coroutine's
        // frame, while a capture would be gone with the temporary lambda after the first
        // suspension. The QPointer becomes null if the process is destroyed during the repair, and
        // the start is then skipped.
        const QPointer<ClashProcess> self(core);
        // run() reports no result: whether it put a proxy back or returned early, the start
        // follows. Nobody awaits the outer task, so startCore() can return before the core has
        // been told to start.
        co_await StaleSystemProxyRepair::run();
        if (self)
            self->start();
    }(&process);
}

void SharedAppServices::resetTrafficStreamRetry()
{
    ApiRequest::shared().logStream().resetTrafficRetry();
}

void SharedAppServices::resetStreams()
{
    ApiRequest::shared().resetStreams();
}

void SharedAppServices::updateAllowLan(bool allow, std::function<void()> answered)
{
    // The reply is not looked at: `answered` tells the caller that a reply came, not that the core
    // accepted the change. It is tested first because calling an empty std::function throws.
    ApiRequest::shared().updateAllowLan(allow, [answered](const CoreReply&) {
        if (answered)
            answered();
    });
}

void SharedAppServices::updateTun(bool enable, std::function<void()> answered)
{
    ApiRequest::shared().updateTun(enable, [answered](const CoreReply&) {
        if (answered)
            answered();
    });
}

void SharedAppServices::updateSniffing(bool enable, std::function<void(bool)> answered)
{
    // Unlike the two calls above, this one passes on the outcome: true only if isNoContent()
    // holds, false for every other reply.
    ApiRequest::shared().updateSniffing(enable, [answered](const CoreReply& reply) {
        if (answered)
            answered(reply.isNoContent());
    });
}

void SharedAppServices::requestConfig(std::function<void(std::shared_ptr<ClashConfig>)> done)
{
    ApiRequest::shared().requestConfig(std::move(done));
}

void SharedAppServices::storeCurrentConfig(std::shared_ptr<ClashConfig> config, std::function<void()> stored)
{
    ClashCommand::shared().storeCurrentConfig(std::move(config), std::move(stored));
}

void SharedAppServices::syncConfigWithTun(bool start)
{
    ClashCommand::shared().syncConfigWithTun(start);
}

void SharedAppServices::selectProxyGroupWithMemory()
{
    ClashCommand::shared().selectProxyGroupWithMemory();
}

void SharedAppServices::requestMergedProxyList(std::function<void(std::shared_ptr<ClashProxyResp>)> done)
{
    ApiRequest::shared().requestMergedProxyList(std::move(done));
}

void SharedAppServices::setLatestProxyList(std::shared_ptr<ClashProxyResp> list)
{
    MenuItemFactory::setLatestProxyList(std::move(list));
}

void SharedAppServices::healthCheck(const QString& name)
{
    ApiRequest::shared().healthCheck(name);
}

void SharedAppServices::requestRuleList(std::function<void(QList<std::shared_ptr<ClashRule>>)> done)
{
    ApiRequest::shared().requestRuleList(std::move(done));
}

void SharedAppServices::updateGEO(std::function<void(bool)> answered)
{
    ApiRequest::shared().updateGEO(std::move(answered));
}

void SharedAppServices::flushFakeipCache(std::function<void(bool)> answered)
{
    ApiRequest::shared().flushFakeipCache(std::move(answered));
}

void SharedAppServices::updateConfig(std::function<void(const std::optional<QString>&)> done)
{
    ClashCommand::shared().updateConfig(std::nullopt, std::move(done));
}

bool SharedAppServices::isExternalControllerSelected()
{
    // Only the presence of a selected configuration matters here; its contents are not used.
    return RemoteControlManager::selectConfig().has_value();
}

void SharedAppServices::checkPortConfig(std::shared_ptr<const ClashConfig> config)
{
    ClashStatusTool::checkPortConfig(config);
}

void SharedAppServices::sendHelperTun(bool enable)
{
    // Without a helper nothing is sent, and the caller is not told. The DNS value is read at the
    // moment of the call and goes along when TUN is switched off as well.
    if (const auto remote = PrivilegedHelperManager::shared().helper())
        remote->send(HelperRequest::updateTun(enable, ConfigManager::tunDNS()));
}

void SharedAppServices::enableProxy(qint64 port, qint64 socksPort)
{
    // The caller names the ports here; the overload without arguments leaves them to
    // SystemProxyManager.
    SystemProxyManager::shared().enableProxy(port, socksPort);
}

void SharedAppServices::enableProxy()
{
    SystemProxyManager::shared().enableProxy();
}

void SharedAppServices::disableProxy(bool forceDisable, std::function<void()> complete)
{
    SystemProxyManager::shared().disableProxy(forceDisable, std::move(complete));
}

void SharedAppServices::setupSSIDSuspend()
{
    SSIDSuspendTool::shared().setup();
}

void SharedAppServices::startNetworkWatchers()
{
    NetworkChangeNotifier::start();
}

std::optional<QString> SharedAppServices::primaryInterface()
{
    return NetworkChangeNotifier::getPrimaryInterface();
}

std::optional<QString> SharedAppServices::primaryIPAddress()
{
    return NetworkChangeNotifier::getPrimaryIPAddress(false);
}

bool SharedAppServices::isSystemProxyPointingToApp(bool looser)
{
    return NetworkChangeNotifier::isSystemProxyPointingToApp(looser);
}

bool SharedAppServices::hasInterfaceProxyPointingToApp()
{
    return NetworkChangeNotifier::hasInterfaceProxyPointingToApp();
}

bool SharedAppServices::isSystemProxyChanging()
{
    return SystemProxyManager::shared().isChanging();
}

bool SharedAppServices::expectsSystemProxyPointingToApp()
{
    // A takeover, as RunStateBindings::isTakenOver() describes it, needs this to be true while
    // isSystemProxyChanging() and isSystemProxyPointingToApp() are false.
    return SystemProxyManager::shared().expectsPointingToApp();
}

QString SharedAppServices::systemProxyDescription()
{
    // The compact form keeps the whole state on one line; an empty state gives "{}".
    return QString::fromUtf8(QJsonDocument(HelperProxyState::current()).toJson(QJsonDocument::Compact));
}

QCoro::Task<bool> SharedAppServices::refreshSystemProxyState(std::chrono::milliseconds timeout)
{
    co_return co_await NetworkChangeNotifier::refreshProxyState(timeout);
}

void SharedAppServices::setProxyMode(const QString& label)
{
    LumoStore::shared().setProxyMode(label);
}

void SharedAppServices::setIsTunModeEnable(bool enable)
{
    LumoStore::shared().setIsTunModeEnable(enable);
}

void SharedAppServices::openUrl(const QString& url)
{
    // QUrl parses in its tolerant mode by default, so a raw space, for example, is encoded rather
    // than refused. Text it cannot parse is passed on as an invalid URL.
    UrlOpener::openUrl(QUrl(url));
}

LumoStore& SharedAppServices::store()
{
    return LumoStore::shared();
}

MenuBarCore& SharedAppServices::menuBarCore()
{
    // Later calls return the same object. The test takes no lock, so calls must not come from
    // several threads at once.
    if (!m_menuBarCore)
        m_menuBarCore = std::make_unique<SharedMenuBarCore>();
    return *m_menuBarCore;
}

void SharedAppServices::observeLanguage(QObject* context, std::function<void(const QString&)> apply)
{
    LumoStore& store = LumoStore::shared();
    // The signal reports only later changes, so without this direct call `apply` would not learn
    // the present language until the first change.
    apply(store.localeIdentifier());
    // The handler reads the store again and so passes on the language in force when it runs. With
    // `context` as the receiver, Qt drops the connection when that object is destroyed.
    QObject::connect(&store, &LumoStore::localeIdentifierChanged, context,
                     [apply, &store] { apply(store.localeIdentifier()); });
}

void SharedAppServices::installHelperExitHandler(std::function<void(int)> exit)
{
    PrivilegedHelperManager::shared().setExitHandler(std::move(exit));
}

} // namespace fw
