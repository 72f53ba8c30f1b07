/*
 * Declares the AppServices implementation that stands in front of the process-wide subsystems. Its
 * calls take three shapes: an immediate call, a request whose result goes to a callback, and a
 * coroutine task to be awaited. The object must exist while the core control needs the system
 * proxy, because it owns the adapter used for that.
 */
#pragma once

#include "app/AppServices.h"

#include <memory>

namespace fw {

// Forward declarations are enough because the constructor and destructor are defined in the source
// file, where both types are complete; std::unique_ptr needs the full type to delete its object.
class CoreSystemProxyAdapter;
class SharedMenuBarCore;

// The application's services: every call goes to the shared instance of the subsystem that owns it.
// Made once in main(); it also installs what the core control needs of the system proxy and the menu
// side's core actions.
class SharedAppServices final : public AppServices
{
public:
    // Installs process-wide hooks, so two instances would disturb each other: the second replaces
    // the first one's adapter, and destroying either leaves none installed.
    SharedAppServices();
    ~SharedAppServices() override;
    SharedAppServices(const SharedAppServices&) = delete;
    SharedAppServices& operator=(const SharedAppServices&) = delete;

    QStringList builtInApiServers() override;
    // The list is taken by value: it then lives in the coroutine's frame, where a reference could
    // dangle once the task is suspended.
    QCoro::Task<QStringList> rankApiServers(QStringList servers) override;
    bool checkConfigDir() override;
    void checkRule(GeoDatabaseKind kind) override;
    void checkInstall() override;
    void installSampleConfigIfMissing() override;
    bool useiCloud() override;
    void pruneSelectionsInICloud() override;
    QStringList localConfigNames() override;
    void updateCoreLogLevel() override;
    void watchConfigFile() override;
    bool remoteConfigAutoUpdateEnable() override;
    void remoteConfigUpdateCheck() override;
    void registerOpenSettingWindowShortcut() override;
    void checkVersionOnly() override;
    QCoro::Task<bool> fetchSession() override;
    bool isHelperCheckFinished() override;
    Observable<bool> helperCheckFinished() override;
    bool isCoreStopped() override;
    bool isCoreServing() override;
    void readUserConfigAhead() override;
    // The delegate is passed on by address and not owned.
    void startCore(AppDelegate& delegate) override;
    void resetTrafficStreamRetry() override;
    void resetStreams() override;
    // `answered` may be empty for this call and the two after it.
    void updateAllowLan(bool allow, std::function<void()> answered) override;
    void updateTun(bool enable, std::function<void()> answered) override;
    void updateSniffing(bool enable, std::function<void(bool)> answered) override;
    void requestConfig(std::function<void(std::shared_ptr<ClashConfig>)> done) override;
    void storeCurrentConfig(std::shared_ptr<ClashConfig> config, std::function<void()> stored) override;
    void syncConfigWithTun(bool start) override;
    void selectProxyGroupWithMemory() override;
    void requestMergedProxyList(std::function<void(std::shared_ptr<ClashProxyResp>)> done) override;
    void setLatestProxyList(std::shared_ptr<ClashProxyResp> list) override;
    void healthCheck(const QString& name) override;
    void requestRuleList(std::function<void(QList<std::shared_ptr<ClashRule>>)> done) override;
    void updateGEO(std::function<void(bool)> answered) override;
    void flushFakeipCache(std::function<void(bool)> answered) override;
    void updateConfig(std::function<void(const std::optional<QString>&)> done) override;
    bool isExternalControllerSelected() override;
    void checkPortConfig(std::shared_ptr<const ClashConfig> config) override;
    // Does nothing when no helper is available.
    void sendHelperTun(bool enable) override;
    void enableProxy(qint64 port, qint64 socksPort) override;
    void enableProxy() override;
    void disableProxy(bool forceDisable, std::function<void()> complete) override;
    void setupSSIDSuspend() override;
    void startNetworkWatchers() override;
    std::optional<QString> primaryInterface() override;
    std::optional<QString> primaryIPAddress() override;
    bool isSystemProxyPointingToApp(bool looser) override;
    bool hasInterfaceProxyPointingToApp() override;
    bool isSystemProxyChanging() override;
    bool expectsSystemProxyPointingToApp() override;
    QString systemProxyDescription() override;
    QCoro::Task<bool> refreshSystemProxyState(std::chrono::milliseconds timeout) override;
    void setProxyMode(const QString& label) override;
    void setIsTunModeEnable(bool enable) override;
    void openUrl(const QString& url) override;
    LumoStore& store() override;
    // The reference stays valid until this object is destroyed.
    MenuBarCore& menuBarCore() override;
    // `apply` is called once before this returns, so whatever it touches must be ready by then.
    void observeLanguage(QObject* context, std::function<void(const QString&)> apply) override;
    void installHelperExitHandler(std::function<void(int)> exit) override;

private:
    // Must not be replaced or reset while the core control holds the plain pointer to it.
    std::unique_ptr<CoreSystemProxyAdapter> m_systemProxy;
    // Made on first use, over the shared core control.
    std::unique_ptr<SharedMenuBarCore> m_menuBarCore;
};

} // namespace fw
