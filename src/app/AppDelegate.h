#pragma once

#include "app/BackgroundTaskManager.h"
#include "app/GeoDatabaseUpdate.h"
#include "app/RunStateBindings.h"
#include "base/Disposable.h"
#include "core/ClashProcessDelegate.h"

#include <chrono>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <QObject>
#include <QString>

class QAction;
class QTimer;

namespace fw {

class AppServices;
struct Notification;

// The application delegate: it wires every subsystem at launch in a fixed order, starts the proxy core
// once per launch as soon as the helper is usable, turns the core's life-cycle events into the run
// state, notices and the system proxy, handles the "clash…" URLs, and leaves the machine clean at the
// end. Everything runs on the main thread.
class AppDelegate final : public QObject, public ClashProcessDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppDelegate)

public:
    static constexpr auto kApiServerKey = "apiServer";
    static constexpr auto kHasCheckedKey = "hasChecked";
    static constexpr auto kRestoreSystemProxyKey = "restoreSystemProxy";
    // How long the end of the application waits for the helper to put the system proxy back.
    static constexpr std::chrono::milliseconds kTerminationHelperWait = std::chrono::seconds(2);
    // The longest a core start's road counts as under way: the configuration's loads (four at most,
    // a second apart) and the read that follows have long ended by then.
    static constexpr std::chrono::milliseconds kCoreStartRoadLimit = std::chrono::seconds(10);

    explicit AppDelegate(AppServices& services, QObject* parent = nullptr);
    ~AppDelegate() override;

    // The launch callbacks, in the order the application object calls them.
    void applicationWillFinishLaunching();
    void applicationDidFinishLaunching();
    void postFinishLaunching();
    // Starts the core on the first call of the launch, when it is stopped and not marked running.
    void startProxyCore();

    // The bindings (setupData) and the network notifications (setupNetworkNotifier).
    void setupData();
    void setupNetworkNotifier();

    // The first-launch check of the backend server list: ranks the built-in servers when "apiServer"
    // holds none, and stores the outcome.
    QCoro::Task<> checkApiServers();

    // The core's life-cycle callbacks.
    void showQuitAlert(const QString& message) override;
    void startProxyCoreFailed(const StartMetaError& error) override;
    void startProxyCoreSucceeded(const QString& controller, const QString& secret) override;
    void clashConfigUpdated() override;

    // Handlers of network events.
    void healthCheckOnNetworkChange();
    void resetProxySettingOnWakeupFromSleep();

    // A "clash…" URL from the desktop or a second instance.
    void handleURL(const QString& url);

    // The end of the application: the launch counter reset, the system proxy put back when it still
    // points at the core (waiting at most kTerminationHelperWait for the helper), the background timer
    // stopped. The caller ends the process afterwards.
    QCoro::Task<> applicationWillTerminate();

    // Menu actions.
    void actionQuit();
    void actionShowLog();
    void updateGEO();
    void flushFakeipCache();
    // Toggles the core's sniffing; `item` shows what the core answered.
    void updateSniffing(QAction* item);
    // Update notification handlers.
    void handleApplicationWillRestart();
    void handleApplicationWillUpdate();
    void handleUpdateAvailable(const Notification& notification);

    bool hasStartProxyCore() const { return m_hasStartProxyCore; }
    // Whether a core start's road is under way: from the helper's word that the core runs until the
    // configuration the core loaded has been read back and acted on (the system proxy asked for, or
    // TUN), or the start failed, at the latest after kCoreStartRoadLimit.
    bool isOnCoreStartRoad() const { return m_onCoreStartRoad; }
    bool hasRunAfterConfigReload() const { return static_cast<bool>(m_runAfterConfigReload); }
    bool isUpdatingGeo() const { return m_updateGeo.isRunning(); }
    BackgroundTaskManager& backgroundTaskManager() { return m_backgroundTaskManager; }

    // The part of a controller address after its last ":" (the whole address without one).
    static QString controllerPort(const QString& controller);

Q_SIGNALS:
    // A core start's road has begun, and has ended (see isOnCoreStartRoad).
    void coreStartRoadBegan();
    void coreStartRoadEnded();

private:
    void beginCoreStartRoad();
    void endCoreStartRoad();
    void pruneSavedProxySelections();
    void runAfterConfigReload();

    AppServices& m_services;
    DisposeBag m_disposeBag;
    std::function<void()> m_runAfterConfigReload;
    GeoDatabaseUpdate m_updateGeo;
    bool m_hasStartProxyCore = false;
    bool m_onCoreStartRoad = false;
    RunStateBindings m_bindings;
    QTimer* m_coreStartRoadLimit;
    BackgroundTaskManager m_backgroundTaskManager;
};

} // namespace fw
