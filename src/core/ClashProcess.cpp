#include "core/ClashProcess.h"

#include "base/Clock.h"
#include "base/Logger.h"
#include "base/MainQueue.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "base/SharedInstance.h"
#include "base/StandardOutput.h"
#include "base/UserNotificationCenter.h"
#include "config/ConfigManager.h"
#include "core/ApiRequest.h"
#include "core/ClashProcessDelegate.h"
#include "core/CoreConfigFiles.h"
#include "core/CoreControlEnvironment.h"
#include "core/CoreLogStream.h"
#include "core/CoreSystemProxy.h"
#include "system/helper/HelperReply.h"
#include "system/helper/HelperRequest.h"
#include "system/helper/HelperSocketWatcher.h"
#include "system/helper/PrivilegedHelperManager.h"

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>
#include <QFileInfo>
#include <QFuture>
#include <QJsonValue>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <QTimer>

namespace fw {

namespace {

using namespace std::chrono_literals;

constexpr auto kDefaultConfigName = "config";

void logLine(ClashLogLevel level, const QString& message, const char* function)
{
    Logger::log(message, level, __FILE__, function);
}

// Whether a core started on `config` runs with TUN on: by the user's file, or by the setting that turns
// it on after each load. The capabilities TUN needs can be given to the core only as it starts.
bool asksForTun(const ClashMetaConfig::Config& config)
{
    return config.tun ||
           SettingsStore::standard().boolValue(QLatin1String(ConfigManager::kRestoreTunProxyKey));
}

} // namespace

std::optional<ClashProcess::CoreState> ClashProcess::coreStateFromRaw(int raw)
{
    if (raw < int(CoreState::stopped) || raw > int(CoreState::running))
        return std::nullopt;
    return CoreState(raw);
}

std::chrono::milliseconds ClashProcess::restartDelay(int retryTimes)
{
    if (retryTimes < 10)
        return 500ms;
    if (retryTimes < 20)
        return 2s;
    if (retryTimes < 30)
        return 8s;
    if (retryTimes < 40)
        return 15s;
    return 60s;
}

std::chrono::milliseconds ClashProcess::crashRestartDelay(int crashesInARow)
{
    std::chrono::milliseconds delay = kFirstCrashRestartDelay;
    for (int crash = 1; crash < crashesInARow && delay < kMaxCrashRestartDelay; ++crash)
        delay *= 2;
    return std::min(delay, kMaxCrashRestartDelay);
}

namespace {
constinit SharedInstance<ClashProcess> g_shared;
}

ClashProcess& ClashProcess::shared()
{
    return g_shared.get([] {
        return new ClashProcess(PrivilegedHelperManager::shared(), CoreExecutable::shared(),
                                ApiRequest::shared());
    });
}

void ClashProcess::resetForTesting()
{
    // The replaced instance starts no core of its own any more.
    g_shared.resetForTesting([](ClashProcess& process) { process.m_restartTimer->stop(); });
}

ClashProcess::ClashProcess(PrivilegedHelperManager& helperManager, CoreExecutable& executable,
                           ApiRequest& api, QObject* parent)
    : QObject(parent)
    , m_helperManager(helperManager)
    , m_executable(executable)
    , m_api(api)
    , m_restartTimer(new QTimer(this))
{
    m_restartTimer->setSingleShot(true);
    connect(m_restartTimer, &QTimer::timeout, this, [this] {
        StandardOutput::printLine(QStringLiteral("restart...."));
        start();
    });
    connect(&m_api.logStream(), &CoreLogStream::lost, this, [this] { coreStreamLost(); });
    connect(&m_api.logStream(), &CoreLogStream::connected, this, [this] { m_streamReopened = false; });
    m_tunObservation = ConfigManager::shared().isTunModeVariable().asObservable().subscribe(
        [self = QPointer<ClashProcess>(this)](bool on) {
            MainQueue::async([self, on] {
                if (self)
                    self->tunModeChanged(on);
            });
        });
}

ClashProcess::~ClashProcess()
{
    m_tunObservation.dispose();
}

CoreExecutable::LaunchPath ClashProcess::launchPath()
{
    return m_executable.launchPath();
}

std::optional<QString> ClashProcess::unzipMetaCore()
{
    return m_executable.unzipMetaCore();
}

std::optional<QString> ClashProcess::verify(const QString& configFolder, const QString& confFilePath)
{
    return m_executable.verify(configFolder, confFilePath);
}

bool ClashProcess::isRestartPending() const
{
    return m_restartTimer->isActive();
}

void ClashProcess::setCoreState(CoreState state)
{
    MainQueue::async([self = QPointer<ClashProcess>(this), state] {
        if (!self)
            return;
        self->m_coreState = state;
        Q_EMIT self->coreStateChanged(state);
    });
}

void ClashProcess::start()
{
    // The guards of the steps read a state that is assigned a turn later; this flag is set at once, so
    // two starts in one turn cannot both pass. A pending restart is taken now instead of after its delay:
    // it stays the one loop of retries.
    if (m_startInProgress)
        return;
    m_restartTimer->stop();
    m_startInProgress = true;
    readUserConfigEarly();
    runStart();
}

QCoro::Task<> ClashProcess::readUserConfigEarly()
{
    const QPointer<ClashProcess> self(this);
    const QString name = ConfigManager::selectConfigName();
    const std::optional<QString> path = co_await CoreControlEnvironment::configFiles().configFilePath(name);
    if (!self || !path || (m_userConfigRead && m_userConfigRead->isOf(*path)))
        co_return;
    m_userConfigRead = UserConfigRead::start(*path, ClashMetaConfig::defaultConfig());
}

QCoro::Task<> ClashProcess::runStart()
{
    constexpr auto function = "start()";
    const QPointer<ClashProcess> self(this);
    const quint64 generation = m_startGeneration;
    // The first resolution may unpack the core, hash it and wait for its banner: a worker's job, not
    // the interface's. Later starts find it resolved and go on in the same turn.
    std::optional<CoreExecutable::LaunchPath> path = m_executable.resolvedLaunchPath();
    if (!path) {
        path = co_await QtConcurrent::run([&executable = m_executable] { return executable.launchPath(); });
        if (!self || !isCurrent(generation))
            co_return;
    }
    if (!path->path) {
        m_startInProgress = false;
        if (m_delegate)
            m_delegate->showQuitAlert(path->err.value_or(QLatin1String(kLoadCoreFailed)));
        co_return;
    }
    std::optional<StartMetaError> error;
    const auto version = co_await checkHelperVersion();
    if (!self || !isCurrent(generation))
        co_return;
    if (version.ok()) {
        // The proxy that the helper's loss left on the dead core comes off it now, and follows the core
        // once it runs.
        takeProxyOffDeadCore();
        const auto started = co_await startProxy();
        if (!self || !isCurrent(generation))
            co_return;
        error = started.error();
    } else {
        error = version.error();
    }
    m_startInProgress = false;

    if (!error) {
        m_retryTimes = 0;
        m_helperWatch.reset();
        logLine(ClashLogLevel::info, QStringLiteral("Init config file success."), function);
        if (std::exchange(m_proxyAwaitsCore, false)) {
            logLine(ClashLogLevel::info, QStringLiteral("The core runs again: the system proxy points at it"),
                    function);
            CoreControlEnvironment::systemProxy().enableProxy();
        }
        co_return;
    }
    logLine(ClashLogLevel::error, error->description(), function);
    if (error->kind == StartMetaError::Kind::helperNotFound) {
        setCoreState(CoreState::checkingHelper);
        scheduleRestart();
        co_return;
    }
    m_helperWatch.reset();
    if (error->kind == StartMetaError::Kind::pushConfigFailed) {
        // The core runs but never got the user's file: stop it rather than leave a core behind that
        // the application no longer counts as running.
        co_await stopMeta();
        if (!self || !isCurrent(generation))
            co_return;
    }
    setCoreState(CoreState::startFailed);
    if (m_delegate)
        m_delegate->startProxyCoreFailed(*error);
}

void ClashProcess::scheduleRestart()
{
    const std::chrono::milliseconds delay = restartDelay(m_retryTimes);
    ++m_retryTimes;
    m_restartTimer->start(Clock::scaledMs(delay));
    watchForHelper();
}

void ClashProcess::scheduleCrashRestart()
{
    constexpr auto function = "coreStreamLost()";
    // A core that ran long enough before it died had no part in a row of deaths.
    if (m_crashesInARow > 0 && m_runningSince.isValid() &&
        m_runningSince.elapsed() >= Clock::scaledMs(kStableRunTime)) {
        m_crashesInARow = 0;
        m_toldCrashes = false;
    }
    ++m_crashesInARow;
    const std::chrono::milliseconds delay = crashRestartDelay(m_crashesInARow);
    if (m_crashesInARow >= kCrashesBeforeNotice && !std::exchange(m_toldCrashes, true)) {
        logLine(ClashLogLevel::warning,
                QStringLiteral("The core has ended %1 times in a row; it is started again after %2 ms, and "
                               "later each time")
                    .arg(m_crashesInARow)
                    .arg(delay.count()),
                function);
        UserNotificationCenter::shared().postCoreKeepsEndingNotice();
    }
    m_restartTimer->start(Clock::scaledMs(delay));
}

void ClashProcess::watchForHelper()
{
    if (m_helperWatch)
        return;
    m_helperWatch = std::make_unique<HelperSocketWatcher>(m_helperManager.environment().socketPath);
    connect(m_helperWatch.get(), &HelperSocketWatcher::socketAppeared, this, &ClashProcess::helperMayBeBack);
}

void ClashProcess::helperMayBeBack()
{
    if (m_startInProgress)
        return;
    // A start that waits for the helper is hurried; the back-off goes on should it not answer.
    if (isRestartPending()) {
        logLine(ClashLogLevel::info, QStringLiteral("A helper listens again: starting the core now"),
                "helperMayBeBack()");
        start();
        return;
    }
    if (m_proxyOnDeadCore)
        releaseProxyFromDeadCore();
}

QCoro::Task<> ClashProcess::releaseProxyFromDeadCore()
{
    const QPointer<ClashProcess> self(this);
    const std::optional<QJsonValue> reply = co_await helperRequest(HelperRequest::getVersion());
    if (!self || !reply || m_startInProgress)
        co_return;
    m_helperWatch.reset();
    takeProxyOffDeadCore();
}

void ClashProcess::takeProxyOffDeadCore()
{
    if (!std::exchange(m_proxyOnDeadCore, false))
        return;
    logLine(ClashLogLevel::info,
            QStringLiteral("The helper answers again: the system proxy is taken off the core that ended with "
                           "it"),
            "helperMayBeBack()");
    CoreControlEnvironment::systemProxy().disableProxy();
}

void ClashProcess::cancelStart()
{
    ++m_startGeneration;
    m_startInProgress = false;
    m_restartTimer->stop();
    m_proxyAwaitsCore = false;
    // Without a start, the helper is still awaited when the proxy is left on a core that ended with it.
    if (!m_proxyOnDeadCore)
        m_helperWatch.reset();
}

void ClashProcess::tunModeChanged(bool on)
{
    if (on || !m_startedWithTun || m_toldTunRights || m_coreState != CoreState::running || m_stopping)
        return;
    // Capabilities cannot be taken from a running process: they go with the core's next start.
    m_toldTunRights = true;
    logLine(ClashLogLevel::info,
            QStringLiteral("TUN is off; the running core keeps the network capabilities TUN needs until it "
                           "is started again"),
            "tunModeChanged(_:)");
    UserNotificationCenter::shared().postCoreKeepsTunRightsNotice();
}

QCoro::Task<std::optional<QJsonValue>> ClashProcess::helperRequest(HelperRequest request)
{
    const std::optional<HelperRemoteProxy> remote = m_helperManager.helper();
    // No connection can be made at all (no socket path): the same as a helper that does not answer.
    if (!remote)
        co_return std::nullopt;
    co_return co_await remote->request(std::move(request));
}

QCoro::Task<StartResult<std::optional<QString>>> ClashProcess::checkHelperVersion()
{
    constexpr auto function = "checkHelperVersion()";
    if (m_coreState > CoreState::checkingHelper)
        co_return std::optional<QString>();
    const quint64 generation = m_startGeneration;
    setCoreState(CoreState::checkingHelper);
    const QPointer<ClashProcess> self(this);
    const std::optional<QJsonValue> reply = co_await helperRequest(HelperRequest::getVersion());
    // Called off meanwhile: what the helper said no longer matters.
    if (!self || !isCurrent(generation))
        co_return StartMetaError::helperNotFound();
    if (!reply) {
        logLine(ClashLogLevel::info, QStringLiteral("Helper, check status failed, will try again"), function);
        co_return StartMetaError::helperNotFound();
    }
    const QString version = reply->toString();
    logLine(ClashLogLevel::info, QStringLiteral("Helper, check status success ") + version, function);
    setCoreState(CoreState::helperReady);
    co_return std::optional<QString>(version);
}

QCoro::Task<StartResult<void>> ClashProcess::startProxy()
{
    constexpr auto function = "startProxy()";
    if (m_coreState > CoreState::helperReady)
        co_return StartResult<void>();
    const quint64 generation = m_startGeneration;
    setCoreState(CoreState::starting);
    logLine(ClashLogLevel::info, QStringLiteral("Trying start core"), function);

    const QPointer<ClashProcess> self(this);
    const StartResult<void> prepared = co_await prepareConfigFile();
    if (!self || !isCurrent(generation))
        co_return StartResult<void>();
    if (!prepared.ok())
        co_return prepared;
    ClashMetaConfig::Config config = co_await generateInitConfig();
    if (!self || !isCurrent(generation))
        co_return StartResult<void>();
    const bool tun = asksForTun(config);
    const StartResult<MetaServer> started = co_await startMeta(std::move(config));
    if (!self)
        co_return StartResult<void>();
    if (!isCurrent(generation)) {
        // The start was called off while the helper started the core: it goes again.
        if (started.ok()) {
            logLine(ClashLogLevel::info, QStringLiteral("The start was called off: stopping the core again"),
                    function);
            co_await stopMeta();
        }
        co_return StartResult<void>();
    }
    if (!started.ok())
        co_return *started.error();
    m_startedWithTun = tun;
    m_toldTunRights = false;
    m_runningSince.start();

    const MetaServer& server = started.value();
    if (!server.log.isEmpty()) {
        logLine(ClashLogLevel::info,
                QStringLiteral("\n########  Core Start Log  #########\n") + server.log +
                    QStringLiteral("\n########  END  #########"),
                function);
    }
    // The state change is queued while the delegate runs now: it stores the port and the secret and
    // marks the run state running before anyone sees `running`.
    setCoreState(CoreState::running);
    if (m_delegate)
        m_delegate->startProxyCoreSucceeded(server.externalController, server.secret);
    co_return co_await pushInitConfig(0, kMaxPushRetries);
}

QCoro::Task<StartResult<void>> ClashProcess::prepareConfigFile()
{
    constexpr auto function = "prepareConfigFile()";
    CoreConfigFiles& files = CoreControlEnvironment::configFiles();
    const QString name = ConfigManager::selectConfigName();
    const std::optional<QString> path = co_await files.configFilePath(name);
    if (!path)
        co_return StartMetaError::configMissing();
    if (QFileInfo::exists(*path))
        co_return StartResult<void>();

    logLine(ClashLogLevel::info, name + QStringLiteral(" not exists"), function);
    if (files.hasRemoteConfig(name)) {
        logLine(ClashLogLevel::info, QStringLiteral("Try to download remote config ") + name, function);
        const std::optional<QString> error = co_await files.updateRemoteConfig(name);
        if (error) {
            logLine(ClashLogLevel::info, QStringLiteral("Download remote config failed, ") + *error,
                    function);
            co_return StartMetaError::remoteConfigMissing();
        }
        logLine(ClashLogLevel::info, QStringLiteral("Download remote config success"), function);
        co_return StartResult<void>();
    }
    if (name != QLatin1String(kDefaultConfigName)) {
        ConfigManager::setSelectConfigName(QLatin1String(kDefaultConfigName));
        files.watchConfigFile();
    }
    logLine(ClashLogLevel::info, QStringLiteral("Try to copy default config"), function);
    files.setupICloud();
    files.installSampleConfigIfMissing();
    co_return StartResult<void>();
}

QCoro::Task<ClashMetaConfig::Config> ClashProcess::generateInitConfig()
{
    const QString name = ConfigManager::selectConfigName();
    const std::optional<QString> found = co_await CoreControlEnvironment::configFiles().configFilePath(name);
    const QString path = found.value_or(QString());
    // The read the start began early, while it is still the file's; else the file is read now, while
    // the helper is asked.
    const std::optional<UserConfigRead> early = std::exchange(m_userConfigRead, std::nullopt);
    QFuture<ClashMetaConfig::Config> read =
        early && early->isOf(path) ? early->config()
                                   : UserConfigRead::start(path, ClashMetaConfig::defaultConfig()).config();

    const std::optional<QJsonValue> reply = co_await helperRequest(HelperRequest::getUsedPorts());
    ClashMetaConfig::Config config = co_await read;
    if (!reply) {
        logLine(ClashLogLevel::error, QStringLiteral("helperNotFound, getUsedPorts failed"),
                "generateInitConfig()");
        co_return config;
    }
    config.logLevel = toRaw(ClashLogLevel::info);
    ClashMetaConfig::assignPorts(HelperReply::optionalString(*reply).value_or(QString()), config);
    co_return config;
}

QCoro::Task<StartResult<MetaServer>> ClashProcess::startMeta(ClashMetaConfig::Config config)
{
    const MetaServer record{config.externalController, config.secret.value_or(QString()), QString()};
    const QString json = record.toJson();
    const CoreExecutable::LaunchPath path = launchPath();
    if (!path.path)
        co_return StartMetaError::launchPathMissing();
    const QString file = ClashMetaConfig::writeConfigFile(config);

    HelperRequest request =
        HelperRequest::startMeta(*path.path, Paths::configFolderPath(), file, json, asksForTun(config));
    const std::optional<QJsonValue> reply = co_await helperRequest(std::move(request));
    if (!reply) {
        logLine(ClashLogLevel::error, QStringLiteral("helperNotFound, start Fernwick failed"),
                "startMeta(_:)");
        co_return StartMetaError::helperNotFound();
    }
    const std::optional<QString> text = HelperReply::optionalString(*reply);
    if (!text)
        co_return StartMetaError::startMetaFailed(QStringLiteral("unknown error"));
    std::optional<MetaServer> server = MetaServer::fromJson(*text);
    if (!server)
        co_return StartMetaError::startMetaFailed(*text);
    // The record carries the controller's secret: the diagnostic line shows it masked.
    MetaServer shown = *server;
    if (!shown.secret.isEmpty())
        shown.secret = QStringLiteral("***");
    StandardOutput::printLine(QStringLiteral("start Fernwick ") + shown.toJson());
    co_return *server;
}

QCoro::Task<StartResult<void>> ClashProcess::pushInitConfig(int retryCount, int maxRetries)
{
    constexpr auto function = "pushInitConfig(retryCount:maxRetries:)";
    const QPointer<ClashProcess> self(this);
    const quint64 generation = m_startGeneration;
    for (int attempt = retryCount;; ++attempt) {
        const QString name = ConfigManager::selectConfigName();
        logLine(ClashLogLevel::info,
                QStringLiteral("Push init config file: ") + name + QStringLiteral(" (attempt: ") +
                    QString::number(attempt + 1) + QLatin1Char(')'),
                function);
        std::optional<QString> error;
        const std::optional<QString> path =
            co_await CoreControlEnvironment::configFiles().configFilePath(name);
        if (path)
            error = co_await m_api.configUpdate(*path);
        else
            error = QLatin1String(kICloudError);
        if (!self || !isCurrent(generation))
            co_return StartResult<void>();

        if (!error) {
            logLine(ClashLogLevel::info,
                    QStringLiteral("Push init config file: ") + name + QStringLiteral(" success"), function);
            if (m_delegate)
                m_delegate->clashConfigUpdated();
            co_return StartResult<void>();
        }
        logLine(ClashLogLevel::info,
                QStringLiteral("Push init config file: ") + name + QStringLiteral(" error: ") + *error,
                function);
        if (attempt >= maxRetries) {
            logLine(ClashLogLevel::info,
                    QStringLiteral("Push config failed after ") + QString::number(maxRetries + 1) +
                        QStringLiteral(" attempts"),
                    function);
            co_return StartMetaError::pushConfigFailed(*error);
        }
        logLine(ClashLogLevel::info,
                QStringLiteral("Will retry in 1 second (retry ") + QString::number(attempt + 1) +
                    QLatin1Char('/') + QString::number(maxRetries) + QLatin1Char(')'),
                function);
        co_await QCoro::sleepFor(Clock::scaled(kPushRetryDelay));
        if (!self || !isCurrent(generation))
            co_return StartResult<void>();
    }
}

QCoro::Task<> ClashProcess::stop()
{
    constexpr auto function = "stop()";
    // Whatever start was on its way, the user's stop is the last word.
    const bool startOnItsWay = m_startInProgress || isRestartPending();
    if (startOnItsWay)
        cancelStart();
    // The user steps in: a row of deaths before this counts no more.
    m_crashesInARow = 0;
    m_toldCrashes = false;
    if (m_coreState != CoreState::running && m_coreState != CoreState::startFailed) {
        if (startOnItsWay) {
            logLine(ClashLogLevel::info, QStringLiteral("The start on its way is called off"), function);
            setCoreState(CoreState::stopped);
        }
        co_return;
    }
    // The core's end from here on is asked for, not a death to recover from.
    m_stopping = true;
    SettingsStore::standard().set(QLatin1String(kLaunchFailTimesKey), 0);
    logLine(ClashLogLevel::info, QStringLiteral("Vireon will terminate"), function);
    m_api.closeAllConnections();
    CoreSystemProxy& systemProxy = CoreControlEnvironment::systemProxy();
    if (systemProxy.isSystemProxyPointingToApp()) {
        // The proxy going off with the core is what a stop does: nothing has gone wrong.
        logLine(ClashLogLevel::info, QStringLiteral("Need Reset Proxy Setting again"), function);
        systemProxy.disableProxy();
    }
    const QPointer<ClashProcess> self(this);
    co_await stopMeta();
    if (!self)
        co_return;
    setCoreState(CoreState::stopped);
    m_stopping = false;
}

QCoro::Task<> ClashProcess::coreStreamLost()
{
    constexpr auto function = "coreStreamLost()";
    if (m_coreState != CoreState::running || m_startInProgress || m_stopping || m_checkingCore)
        co_return;
    const QString controllerPort = ConfigManager::shared().apiPort();
    m_checkingCore = true;
    const QPointer<ClashProcess> self(this);
    const std::optional<QJsonValue> reply = co_await helperRequest(HelperRequest::getUsedPorts());
    if (!self)
        co_return;
    m_checkingCore = false;
    if (m_coreState != CoreState::running || m_startInProgress || m_stopping)
        co_return;
    if (!reply) {
        // The core is the helper's child and ends with it.
        logLine(ClashLogLevel::error,
                QStringLiteral("The helper does not answer: the core has ended with it; it is started again "
                               "once the helper is back"),
                function);
        co_await coreEnded(false);
        co_return;
    }
    const QStringList usedPorts =
        HelperReply::optionalString(*reply).value_or(QString()).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (usedPorts.contains(controllerPort)) {
        // A core that is being killed closes its sockets one by one and may still hold its port just after
        // its stream broke: the stream is opened once more, which a core that has ended refuses.
        if (!std::exchange(m_streamReopened, true))
            m_api.logStream().requestLog();
        co_return;
    }

    logLine(ClashLogLevel::error,
            QStringLiteral("The core has ended unexpectedly (its controller port ") + controllerPort +
                QStringLiteral(" is closed); starting it again"),
            function);
    co_await coreEnded(true);
}

QCoro::Task<> ClashProcess::coreEnded(bool helperAnswered)
{
    constexpr auto function = "coreStreamLost()";
    const QPointer<ClashProcess> self(this);
    ConfigManager::shared().setIsRunning(false);
    CoreSystemProxy& systemProxy = CoreControlEnvironment::systemProxy();
    // The watchers may not have read the settings yet, or may be a moment behind.
    m_checkingCore = true;
    co_await systemProxy.refresh();
    if (!self)
        co_return;
    m_checkingCore = false;
    // A start or stop asked for meanwhile has taken over.
    if (m_startInProgress || m_stopping || isRestartPending())
        co_return;
    // Without the helper the settings may not be readable at all: then what the application last did
    // to them counts.
    if (systemProxy.isSystemProxyPointingToApp() || (!helperAnswered && systemProxy.wasLastPointedAtApp())) {
        m_proxyAwaitsCore = true;
        if (helperAnswered) {
            logLine(ClashLogLevel::info, QStringLiteral("Need Reset Proxy Setting again"), function);
            systemProxy.disableProxy();
        } else if (!std::exchange(m_proxyOnDeadCore, true)) {
            logLine(ClashLogLevel::warning,
                    QStringLiteral("The system proxy points at the ended core and cannot be changed without "
                                   "the helper"),
                    function);
            UserNotificationCenter::shared().postHelperGoneNotice();
        }
    }
    setCoreState(CoreState::checkingHelper);
    if (helperAnswered)
        scheduleCrashRestart();
    else
        scheduleRestart();
}

QCoro::Task<> ClashProcess::stopMeta()
{
    const std::optional<QJsonValue> reply = co_await helperRequest(HelperRequest::stopMeta());
    if (!reply)
        logLine(ClashLogLevel::error, QStringLiteral("helperNotFound, start Fernwick failed"), "stopMeta()");
}

} // namespace fw
