#pragma once

#include "base/Observable.h"
#include "config/GeoDatabaseKind.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <QList>
#include <QString>
#include <QStringList>

class QObject;

namespace fw {

class AppDelegate;
class ClashConfig;
class ClashProxyResp;
class ClashRule;
class LumoStore;
class MenuBarCore;

// Everything the application delegate asks of the other subsystems: the core control, the system
// proxy and its probes, the helper, the configuration side, the state store and the update check.
// The subsystems call back into the delegate (the core's life-cycle callbacks) and the delegate calls
// them, so the delegate depends on this narrow surface rather than on their classes. The application's
// implementation (SharedAppServices) hands every call to the shared instances; the tests record them.
//
// Every call is made on the main thread and completions run there too, except the probes of the network
// (primaryInterface, primaryIPAddress and the proxy checks), which any thread may call.
class AppServices
{
public:
    virtual ~AppServices();

    // Launch.
    virtual QStringList builtInApiServers() = 0;
    // The backend servers that answered, best first.
    virtual QCoro::Task<QStringList> rankApiServers(QStringList servers) = 0;
    virtual bool checkConfigDir() = 0;
    virtual void checkRule(GeoDatabaseKind kind) = 0;
    virtual void checkInstall() = 0;
    virtual void installSampleConfigIfMissing() = 0;
    virtual bool useiCloud() = 0;
    // Prunes the remembered selections against the cloud folder's configurations.
    virtual void pruneSelectionsInICloud() = 0;
    // The configuration names of the local configuration folder.
    virtual QStringList localConfigNames() = 0;
    virtual void updateCoreLogLevel() = 0;
    virtual void watchConfigFile() = 0;
    virtual bool remoteConfigAutoUpdateEnable() = 0;
    virtual void remoteConfigUpdateCheck() = 0;
    virtual void registerOpenSettingWindowShortcut() = 0;
    virtual void checkVersionOnly() = 0;
    virtual QCoro::Task<bool> fetchSession() = 0;

    // The helper check and the core's life cycle.
    virtual bool isHelperCheckFinished() = 0;
    virtual Observable<bool> helperCheckFinished() = 0;
    virtual bool isCoreStopped() = 0;
    // True while the core runs and no stop has been asked for: only then is the system proxy ours.
    virtual bool isCoreServing() = 0;
    // Makes `delegate` the core control's delegate and starts the core.
    virtual void startCore(AppDelegate& delegate) = 0;

    // Requests to the running core.
    virtual void resetTrafficStreamRetry() = 0;
    virtual void resetStreams() = 0;
    // PATCH /configs; `answered` runs once the core answered, whatever it said.
    virtual void updateAllowLan(bool allow, std::function<void()> answered) = 0;
    virtual void updateTun(bool enable, std::function<void()> answered) = 0;
    virtual void updateSniffing(bool enable, std::function<void(bool succeeded)> answered) = 0;
    // GET /configs; `done` only receives a configuration that was read (a failure is reported there).
    virtual void requestConfig(std::function<void(std::shared_ptr<ClashConfig>)> done) = 0;
    virtual void storeCurrentConfig(std::shared_ptr<ClashConfig> config, std::function<void()> stored) = 0;
    virtual void syncConfigWithTun(bool start) = 0;
    virtual void selectProxyGroupWithMemory() = 0;
    // Null when the proxies could not be read.
    virtual void requestMergedProxyList(std::function<void(std::shared_ptr<ClashProxyResp>)> done) = 0;
    virtual void setLatestProxyList(std::shared_ptr<ClashProxyResp> list) = 0;
    virtual void healthCheck(const QString& name) = 0;
    // `done` is not called when the request failed.
    virtual void requestRuleList(std::function<void(QList<std::shared_ptr<ClashRule>>)> done) = 0;
    virtual void updateGEO(std::function<void(bool succeeded)> answered) = 0;
    virtual void flushFakeipCache(std::function<void(bool succeeded)> answered) = 0;
    // Reloads the selected configuration into the running core; `done` gets the core's refusal, if any.
    virtual void updateConfig(std::function<void(const std::optional<QString>& error)> done) = 0;
    virtual bool isExternalControllerSelected() = 0;
    // Ends the application when `config` opens no port.
    virtual void checkPortConfig(std::shared_ptr<const ClashConfig> config) = 0;
    // Sends the TUN state to the helper, when one can be reached.
    virtual void sendHelperTun(bool enable) = 0;

    // The system proxy.
    virtual void enableProxy(qint64 port, qint64 socksPort) = 0;
    virtual void enableProxy() = 0;
    // `complete` runs once the helper answered; never when it could not be asked.
    virtual void disableProxy(bool forceDisable, std::function<void()> complete) = 0;
    virtual void setupSSIDSuspend() = 0;
    virtual void startNetworkWatchers() = 0;
    virtual std::optional<QString> primaryInterface() = 0;
    virtual std::optional<QString> primaryIPAddress() = 0;
    virtual bool isSystemProxyPointingToApp(bool looser) = 0;
    virtual bool hasInterfaceProxyPointingToApp() = 0;
    // Whether a change of the system proxy that the application asked for is still on its way.
    virtual bool isSystemProxyChanging() = 0;
    // Whether the application's last change pointed the system proxy at the core.
    virtual bool expectsSystemProxyPointingToApp() = 0;
    // The system proxy settings as text, for log lines.
    virtual QString systemProxyDescription() = 0;
    // Reads the helper's proxy state again; false when no answer came within `timeout`.
    virtual QCoro::Task<bool> refreshSystemProxyState(std::chrono::milliseconds timeout) = 0;

    // The state store.
    virtual void setProxyMode(const QString& label) = 0;
    virtual void setIsTunModeEnable(bool enable) = 0;

    // The desktop.
    virtual void openUrl(const QString& url) = 0;

    // What the application object follows and installs.
    // The state store and the core control that the menu-bar window shows and drives; both live as long
    // as the services.
    virtual LumoStore& store() = 0;
    virtual MenuBarCore& menuBarCore() = 0;
    // Calls `apply` with the application's language (a language folder name), now and at every change,
    // while `context` exists.
    virtual void observeLanguage(QObject* context, std::function<void(const QString&)> apply) = 0;
    // How the helper's install alert ends the application when the user chose "Quit": at once, without
    // the termination sequence.
    virtual void installHelperExitHandler(std::function<void(int status)> exit) = 0;
};

} // namespace fw
