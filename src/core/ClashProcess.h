#pragma once

#include "base/Disposable.h"
#include "core/ClashMetaConfig.h"
#include "core/CoreExecutable.h"
#include "core/MetaServer.h"
#include "core/StartResult.h"
#include "core/UserConfigRead.h"

#include <chrono>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QJsonValue;
class QTimer;

namespace fw {

class ApiRequest;
class ClashProcessDelegate;
class HelperSocketWatcher;
class PrivilegedHelperManager;
struct HelperRequest;

// The life of the outside proxy core. It never starts the core itself: it makes sure a usable core
// executable exists, that the selected configuration file exists, builds a small start configuration on
// free ports, asks the privileged helper to start the core with it, marks the core running, and finally
// asks the running core to load the selected configuration file. It also stops the core through the
// helper. Its coreState is what the connect button and the menu-bar window show; its outcomes reach the
// application delegate.
//
// A start that fails only because the helper cannot be reached is retried with a growing delay, one
// pending restart at a time; every other failure ends the attempt. Lives on the main thread.
class ClashProcess final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClashProcess)

public:
    // Stored as its number; the guards compare these numbers.
    enum class CoreState
    {
        stopped = 0,
        startFailed = 1,
        checkingHelper = 2,
        helperReady = 3,
        starting = 4,
        running = 5,
    };
    Q_ENUM(CoreState)
    // None for a number outside 0-5.
    static std::optional<CoreState> coreStateFromRaw(int raw);

    // The core gets one try and this many retries to load the selected file, this far apart.
    static constexpr int kMaxPushRetries = 3;
    static constexpr std::chrono::milliseconds kPushRetryDelay = std::chrono::seconds(1);
    static constexpr auto kLoadCoreFailed = "Load internal Fernwick Core failed.";
    static constexpr auto kICloudError = "icloud error";
    static constexpr auto kLaunchFailTimesKey = "launch_fail_times";
    // The back-off before a restart after helperNotFound, by retryTimes before it grows: 0.5 s for
    // 0-9, 2 s for 10-19, 8 s for 20-29, 15 s for 30-39, 60 s from 40 on.
    static std::chrono::milliseconds restartDelay(int retryTimes);
    // A core that dies again and again is started again later each time: 0.5 s after its first death
    // in a row, twice as long after each further one, kMaxCrashRestartDelay at the most. A core that ran
    // kStableRunTime before it died starts a new row.
    static constexpr std::chrono::milliseconds kFirstCrashRestartDelay{500};
    static constexpr std::chrono::milliseconds kMaxCrashRestartDelay = std::chrono::seconds(60);
    static constexpr std::chrono::milliseconds kStableRunTime = std::chrono::seconds(60);
    // At this many deaths in a row the user is told, once for the row.
    static constexpr int kCrashesBeforeNotice = 3;
    static std::chrono::milliseconds crashRestartDelay(int crashesInARow);

    static ClashProcess& shared();
    // Has the next use make a new instance, at rest and over the shared instances of then (see
    // SharedInstance).
    static void resetForTesting();
    ClashProcess(PrivilegedHelperManager& helperManager, CoreExecutable& executable, ApiRequest& api,
                 QObject* parent = nullptr);
    ~ClashProcess() override;

    // Restarts scheduled after helperNotFound since the last complete start.
    int retryTimes() const { return m_retryTimes; }
    CoreState coreState() const { return m_coreState; }
    // A stop was asked for and has not finished: the core may still run but is on its way out.
    bool isStopping() const { return m_stopping; }
    // Not owned: the application delegate, which lives for the process.
    ClashProcessDelegate* delegate() const { return m_delegate; }
    void setDelegate(ClashProcessDelegate* delegate) { m_delegate = delegate; }
    // The core executable's path or the reason there is none, resolved once per process.
    CoreExecutable::LaunchPath launchPath();

    // Queues the assignment of coreState on the main queue and returns at once; every change goes here.
    void setCoreState(CoreState state);

    // Begins a start attempt and returns at once. A start while an attempt runs joins it; a start while
    // a restart is pending begins that restart now, asking the helper again at once (one loop of
    // restarts, never two starts side by side).
    void start();
    // Begins reading the user's file for the start configuration, beside the start's first steps or
    // ahead of the start; a start takes the read while the file is still the one that was read.
    QCoro::Task<> readUserConfigEarly();
    // The stop sequence, in `running` and in `startFailed` (a failed push leaves a core behind). A start
    // on its way (waiting for the helper, or for a restart) is called off: the last word is the stop, and
    // a core the helper started for it meanwhile is stopped again. In every other state it completes at
    // once.
    QCoro::Task<> stop();
    // Whether a start attempt is under way / a restart after helperNotFound is waiting.
    bool isStartInProgress() const { return m_startInProgress; }
    bool isRestartPending() const;

    // The steps of a start.
    QCoro::Task<StartResult<std::optional<QString>>> checkHelperVersion();
    QCoro::Task<StartResult<void>> startProxy();
    QCoro::Task<StartResult<void>> prepareConfigFile();
    QCoro::Task<ClashMetaConfig::Config> generateInitConfig();
    QCoro::Task<StartResult<MetaServer>> startMeta(ClashMetaConfig::Config config);
    QCoro::Task<StartResult<void>> pushInitConfig(int retryCount, int maxRetries);
    // Asks the helper to stop the core; completes once the helper took the request or could not be
    // reached (logged).
    QCoro::Task<> stopMeta();

    // The running core's log stream closed without being asked to: asks the helper whether the core's
    // controller still listens. When it does not, the core has died under the application: the run
    // state says so, the system proxy is turned off (or the saved settings restored) at once so the user
    // keeps a working connection, and the core is started again after crashRestartDelay(); once it runs,
    // the system proxy points at it again.
    //
    // When the helper does not answer either, it has gone and taken its core along: the run state says
    // so, and the core is started again once the helper is back (its socket is watched meanwhile, beside
    // the restart back-off). The system proxy cannot be changed without the helper: the user is told,
    // and it is taken off the dead core as soon as the helper answers again.
    QCoro::Task<> coreStreamLost();
    // Deaths of the core in a row (crashRestartDelay()).
    int crashesInARow() const { return m_crashesInARow; }

    // The executable's operations (CoreExecutable).
    std::optional<QString> unzipMetaCore();
    std::optional<QString> verify(const QString& configFolder, const QString& confFilePath);

Q_SIGNALS:
    // Emitted on every assignment of coreState, also when the value stays the same.
    void coreStateChanged(fw::ClashProcess::CoreState state);

private:
    QCoro::Task<> runStart();
    void scheduleRestart();
    void scheduleCrashRestart();
    // The core went down under the application: `helperAnswered` tells whether the helper is there to
    // take the system proxy off it.
    QCoro::Task<> coreEnded(bool helperAnswered);
    // Calls off the start on its way and any pending restart; the steps still running find their
    // generation outdated and end without effect.
    void cancelStart();
    bool isCurrent(quint64 generation) const { return generation == m_startGeneration; }
    void watchForHelper();
    void helperMayBeBack();
    // Takes the system proxy off the core that ended with the helper, once the helper answers.
    QCoro::Task<> releaseProxyFromDeadCore();
    void takeProxyOffDeadCore();
    void tunModeChanged(bool on);
    // The helper's reply, undefined for requests without one, none when the helper could not be reached.
    QCoro::Task<std::optional<QJsonValue>> helperRequest(HelperRequest request);

    PrivilegedHelperManager& m_helperManager;
    CoreExecutable& m_executable;
    ApiRequest& m_api;
    ClashProcessDelegate* m_delegate = nullptr;
    CoreState m_coreState = CoreState::stopped;
    int m_retryTimes = 0;
    bool m_startInProgress = false;
    bool m_stopping = false;
    bool m_checkingCore = false;
    // The log stream was opened again after a loss while the core's port was still held; cleared when
    // the stream connects.
    bool m_streamReopened = false;
    // The system proxy was taken off a core that died; it follows the core's next complete start.
    bool m_proxyAwaitsCore = false;
    // The system proxy points at a core that died with the helper: off with it once the helper is back.
    bool m_proxyOnDeadCore = false;
    // Changes with every start called off; a step compares the number it began with.
    quint64 m_startGeneration = 0;
    int m_crashesInARow = 0;
    bool m_toldCrashes = false;
    // The running core was started with TUN's capabilities asked for, and the user was told (once) that
    // it keeps them after TUN went off.
    bool m_startedWithTun = false;
    bool m_toldTunRights = false;
    QElapsedTimer m_runningSince;
    std::unique_ptr<HelperSocketWatcher> m_helperWatch;
    Disposable m_tunObservation;
    QTimer* m_restartTimer;
    std::optional<UserConfigRead> m_userConfigRead;
};

} // namespace fw
