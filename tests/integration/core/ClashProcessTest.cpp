// The core's life cycle with the helper daemon and the stand-in core it starts, on a scaled clock.

#include "core/ClashProcess.h"

#include "base/Clock.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "config/ConfigManager.h"
#include "core/ApiRequest.h"
#include "core/CoreLogStream.h"
#include "CoreFakes.h"
#include "CoreRequestRecorder.h"
#include "CoreTestBed.h"
#include "HelperDaemon.h"
#include "HelperManagerTestSupport.h"
#include "support/doubles/RecordingNoticeBackend.h"
#include "support/FreePort.h"
#include "support/ProcessSignal.h"
#include "support/TestEnvironment.h"
#include "system/helper/PrivilegedHelperManager.h"

#include <csignal>
#include <gtest/gtest.h>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTimer>
#include <QWebSocket>

using namespace fw;
using namespace fw::test;
using State = ClashProcess::CoreState;

namespace {

// The user's file on ports of its own, so parallel tests never meet on the defaults.
QByteArray userConfigOnFreePorts(QByteArray yaml = CoreTestBed::defaultConfig())
{
    yaml.replace("external-controller: 127.0.0.1:0",
                 "external-controller: 127.0.0.1:" + QByteArray::number(freePort()));
    yaml.replace("mixed-port: 0", "mixed-port: " + QByteArray::number(freePort()));
    return yaml;
}

// Runs a task to its end.
bool finish(QCoro::Task<> task, int timeoutMs = 10000)
{
    bool done = false;
    [](QCoro::Task<> t, bool* flag) -> QCoro::Task<> {
        co_await std::move(t);
        *flag = true;
    }(std::move(task), &done);
    return waitUntil([&done] { return done; }, timeoutMs);
}

template<typename T> std::optional<T> result(QCoro::Task<T> task)
{
    std::optional<T> value;
    [](QCoro::Task<T> t, std::optional<T>* out) -> QCoro::Task<> {
        out->emplace(co_await std::move(t));
    }(std::move(task), &value);
    waitUntil([&value] { return value.has_value(); });
    return value;
}

QString stateName(State state)
{
    return QString::number(int(state));
}

// A process with its helper, its delegate recording every call and state change in one list, and a
// recorder put in front of the core it starts.
struct ProcessBed
{
    explicit ProcessBed(const QString& socketPath)
        : helper(helperAt(socketPath))
        , process(helper, CoreExecutable::shared(), api)
    {
        process.setDelegate(&delegate);
        QObject::connect(&process, &ClashProcess::coreStateChanged,
                         [this](State state) { delegate.events << "state " + stateName(state); });
        delegate.stateNow = [this] { return stateName(process.coreState()); };
        delegate.portFor = [this](quint16 corePort) {
            recorder = std::make_unique<CoreRequestRecorder>(corePort);
            recorder->listen();
            return recorder->port();
        };
    }

    InstalledCoreFakes fakes;
    PrivilegedHelperManager helper;
    ApiRequest api;
    ClashProcess process;
    RecordingDelegate delegate;
    std::unique_ptr<CoreRequestRecorder> recorder;
};

// Whether the process's log stream to the core is open, as it is after each start in the application.
bool streamOpen(ApiRequest& api)
{
    return api.logStream().loggingWebSocket() &&
           api.logStream().loggingWebSocket()->state() == QAbstractSocket::ConnectedState;
}

// The user's notices, recorded for one test.
struct RecordedNotices
{
    RecordedNotices() { NoticeBackend::setShared(&backend); }
    ~RecordedNotices() { NoticeBackend::setShared(nullptr); }
    RecordedNotices(const RecordedNotices&) = delete;
    RecordedNotices& operator=(const RecordedNotices&) = delete;

    // The notices with `title` posted so far.
    qsizetype titled(const QString& title) const
    {
        return std::count_if(backend.added().begin(), backend.added().end(),
                             [&title](const NoticeRequest& notice) { return notice.title == title; });
    }

    RecordingNoticeBackend backend;
};

class ClashProcessWithHelper : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Short delays; the helper's answers keep their real time-out, which a busy machine never meets.
        Clock::setScaleForTesting(0.05);
        Clock::setTimeoutScaleForTesting(1.0);
        ASSERT_TRUE(daemon.start());
        bed = std::make_unique<ProcessBed>(daemon.socketPath());
    }

    // Starts the core on the user's ports with the system proxy pointing at it, and opens the log stream
    // as the application does once the core runs.
    void startWithOpenStream()
    {
        CoreTestBed::writeUserConfig("config", userConfigOnFreePorts());
        bed->delegate.portFor = [](quint16 corePort) { return corePort; };
        bed->fakes.systemProxy.pointingToApp = true;
        bed->process.start();
        ASSERT_TRUE(waitUntil([this] { return bed->delegate.events.contains("clashConfigUpdated"); }, 20000));
        ASSERT_TRUE(waitUntil([this] { return bed->process.coreState() == State::running; }));
        bed->api.resetStreams();
        ASSERT_TRUE(waitUntil([this] { return streamOpen(bed->api); }));
    }

    HelperDaemon daemon;
    std::unique_ptr<ProcessBed> bed;
};

} // namespace

TEST_F(ClashProcessWithHelper, AStartRunsTheChainAndAStopEndsTheCore)
{
    const QString configFile = CoreTestBed::writeUserConfig("config", userConfigOnFreePorts());
    bed->process.start();
    ASSERT_TRUE(waitUntil([this] { return bed->delegate.events.contains("clashConfigUpdated"); }, 20000))
        << bed->delegate.events.join(" | ").toStdString();
    // The delegate has the core's address and secret before anyone sees it running.
    EXPECT_EQ(bed->delegate.events,
              (QStringList{"state 2", "state 3", "state 4", "startProxyCoreSucceeded in 4", "state 5",
                           "clashConfigUpdated"}));
    EXPECT_EQ(bed->process.coreState(), State::running);
    EXPECT_EQ(bed->process.retryTimes(), 0);
    EXPECT_EQ(bed->delegate.secret, "test-secret");
    EXPECT_EQ(daemon.children().size(), 1);

    const auto requests = bed->recorder->requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().line(), "PUT /configs");
    EXPECT_EQ(QJsonDocument::fromJson(requests.first().body).object().value("Path").toString(), configFile);
    const QStringList lines = loggedLines();
    EXPECT_TRUE(lines.contains("[info] ClashProcess.cpp startProxy() Trying start core"));
    EXPECT_TRUE(lines.contains("[info] ClashProcess.cpp pushInitConfig(retryCount:maxRetries:) Push init "
                               "config file: config (attempt: 1)"));
    EXPECT_TRUE(lines.contains("[info] ClashProcess.cpp pushInitConfig(retryCount:maxRetries:) Push init "
                               "config file: config success"));
    EXPECT_TRUE(lines.contains("[info] ClashProcess.cpp start() Init config file success."));

    // A start while running goes through the guards and ends as a complete start.
    bed->process.start();
    EXPECT_TRUE(waitUntil([this] { return !bed->process.isStartInProgress(); }));
    EXPECT_EQ(bed->delegate.events.size(), 6);

    SettingsStore::standard().set(ClashProcess::kLaunchFailTimesKey, 3);
    bed->recorder->clear();
    ASSERT_TRUE(finish(bed->process.stop()));
    EXPECT_TRUE(waitUntil([this] { return bed->process.coreState() == State::stopped; }));
    EXPECT_TRUE(bed->recorder->waitForRequests(1));
    // The core may go down while the request is on the wire, and the client sends it once more.
    for (const QByteArray& line : bed->recorder->lines())
        EXPECT_EQ(line, "DELETE /connections");
    EXPECT_TRUE(waitUntil([this] { return daemon.children().isEmpty(); }));
    EXPECT_EQ(SettingsStore::standard().integerValue(ClashProcess::kLaunchFailTimesKey), 0);
    EXPECT_TRUE(loggedLines().contains("[info] ClashProcess.cpp stop() Vireon will terminate"));
    EXPECT_EQ(bed->fakes.systemProxy.disableCount, 0);
}

TEST_F(ClashProcessWithHelper, AStopTurnsOffASystemProxyThatStillPointsAtTheCore)
{
    CoreTestBed::writeUserConfig("config", userConfigOnFreePorts());
    bed->process.start();
    ASSERT_TRUE(waitUntil([this] { return bed->delegate.events.contains("clashConfigUpdated"); }, 20000));
    bed->fakes.systemProxy.pointingToApp = true;
    ASSERT_TRUE(finish(bed->process.stop()));
    EXPECT_EQ(bed->fakes.systemProxy.disableCount, 1);
    // The proxy going off with the core is what a stop does, no error.
    EXPECT_TRUE(loggedLines().contains("[info] ClashProcess.cpp stop() Need Reset Proxy Setting again"));
}

TEST_F(ClashProcessWithHelper, FourFailedPushesEndInStartFailedWithTheCoreStopped)
{
    QByteArray yaml = userConfigOnFreePorts();
    yaml.replace("  - MATCH,Proxy", "  - MATCH,Missing");
    CoreTestBed::writeUserConfig("config", yaml);
    bed->process.start();
    ASSERT_TRUE(waitUntil([this] { return !bed->delegate.errors.isEmpty(); }, 20000));
    const StartMetaError error = bed->delegate.errors.first();
    EXPECT_EQ(error.kind, StartMetaError::Kind::pushConfigFailed);
    EXPECT_FALSE(error.text.isEmpty());
    EXPECT_TRUE(waitUntil([this] { return bed->process.coreState() == State::startFailed; }));
    // The core that never got the user's file does not stay behind.
    EXPECT_TRUE(waitUntil([this] { return daemon.children().isEmpty(); }));
    EXPECT_FALSE(ConfigManager::shared().isRunning());
    EXPECT_EQ(bed->recorder->lines(), QList<QByteArray>(4, "PUT /configs"));

    const QString prefix = "[info] ClashProcess.cpp pushInitConfig(retryCount:maxRetries:) ";
    QStringList expected;
    for (int attempt = 1; attempt <= 4; ++attempt) {
        expected << prefix + "Push init config file: config (attempt: " + QString::number(attempt) + ")"
                 << prefix + "Push init config file: config error: " + error.text;
        if (attempt < 4)
            expected << prefix + "Will retry in 1 second (retry " + QString::number(attempt) + "/3)";
    }
    expected << prefix + "Push config failed after 4 attempts"
             << "[error] ClashProcess.cpp start() pushConfigFailed(\"" + error.text + "\")";
    QStringList pushLines;
    for (const QString& line : loggedLines()) {
        if (line.startsWith(prefix) || line.startsWith("[error] ClashProcess.cpp start()"))
            pushLines << line;
    }
    EXPECT_EQ(pushLines, expected);

    // The stop acts after a failed start as well.
    ASSERT_TRUE(finish(bed->process.stop()));
    EXPECT_TRUE(waitUntil([this] { return bed->process.coreState() == State::stopped; }));
}

TEST_F(ClashProcessWithHelper, AStalledPushFailsAfterItsTimeOut)
{
    // Nothing ever answers the push, so its time-out may be as short as the test likes.
    Clock::setScaleForTesting(0.01);
    CoreTestBed::writeUserConfig("config", userConfigOnFreePorts());
    // A "core" that takes every connection and never answers.
    QTcpServer stalled;
    ASSERT_TRUE(stalled.listen(QHostAddress::LocalHost));
    QObject::connect(&stalled, &QTcpServer::newConnection, [&stalled] { stalled.nextPendingConnection(); });
    bed->delegate.portFor = [&stalled](quint16) { return stalled.serverPort(); };
    bed->process.start();
    ASSERT_TRUE(waitUntil([this] { return !bed->delegate.errors.isEmpty(); }, 30000));
    EXPECT_EQ(bed->delegate.errors.first().kind, StartMetaError::Kind::pushConfigFailed);
    EXPECT_EQ(bed->delegate.errors.first().text, QLatin1String(ApiRequest::kTimedOut));
    EXPECT_EQ(loggedLines().count(
                  QStringLiteral("[error] ApiRequest.cpp requestConfigUpdate(configPath:callback:) ") +
                  QLatin1String(ApiRequest::kTimedOut)),
              4);
    EXPECT_TRUE(waitUntil([this] { return bed->process.coreState() == State::startFailed; }));
}

TEST_F(ClashProcessWithHelper, ACoreThatDiesIsStartedAgainAndTheProxyFollowsIt)
{
    ASSERT_NO_FATAL_FAILURE(startWithOpenStream());
    const QList<qint64> cores = daemon.children();
    ASSERT_EQ(cores.size(), 1);

    ASSERT_TRUE(signalProcess(cores.first(), SIGKILL));
    // The stream's end leads to the helper's answer, the proxy taken off the dead core, and a restart.
    ASSERT_TRUE(waitUntil([this] { return bed->fakes.systemProxy.disableCount == 1; }));
    EXPECT_FALSE(ConfigManager::shared().isRunning());
    ASSERT_TRUE(waitUntil([this] { return bed->delegate.events.count("clashConfigUpdated") == 2; }, 20000));
    EXPECT_TRUE(waitUntil([this] { return bed->fakes.systemProxy.enableCount == 1; }));
    EXPECT_TRUE(ConfigManager::shared().isRunning());
    EXPECT_EQ(daemon.children().size(), 1);
    EXPECT_NE(daemon.children(), cores);
    EXPECT_TRUE(loggedLines().contains(
        "[info] ClashProcess.cpp start() The core runs again: the system proxy points at it"));

    // A stream that ends while the core still runs changes nothing.
    bed->api.resetStreams();
    ASSERT_TRUE(waitUntil([this] { return streamOpen(bed->api); }));
    ASSERT_TRUE(finish(bed->process.coreStreamLost()));
    EXPECT_EQ(bed->fakes.systemProxy.disableCount, 1);
    EXPECT_FALSE(bed->process.isRestartPending());
}

TEST(ClashProcessStartFailure, ACoreThatRefusesToStartFailsWithTheHelpersText)
{
    Clock::setScaleForTesting(0.05);
    HelperDaemon daemon(HelperDaemon::Options{.environment = {{"FW_CORE_REFUSE_START", "no thanks"}}});
    ASSERT_TRUE(daemon.start());
    ProcessBed bed(daemon.socketPath());
    CoreTestBed::writeUserConfig("config", userConfigOnFreePorts());
    bed.process.start();
    ASSERT_TRUE(waitUntil([&bed] { return !bed.delegate.errors.isEmpty(); }, 20000));
    EXPECT_EQ(bed.delegate.errors.first().kind, StartMetaError::Kind::startMetaFailed);
    EXPECT_TRUE(bed.delegate.errors.first().text.endsWith("[fatal] no thanks"))
        << bed.delegate.errors.first().text.toStdString();
    EXPECT_TRUE(waitUntil([&bed] { return bed.process.coreState() == State::startFailed; }));
    EXPECT_FALSE(bed.delegate.events.contains("startProxyCoreSucceeded in 4"));
    // The core's last words are in the log.
    EXPECT_TRUE(loggedText().contains("[error] ClashProcess.cpp start() startMetaFailed(\"" +
                                      bed.delegate.errors.first().text + "\")"))
        << loggedText().toStdString();
}

TEST(ClashProcessWithoutHelper, RestartsBackOffByTheTableWithOnePendingRestart)
{
    // Each check fails at once on the missing socket; a check's time-out of 0.15 s, which a busy machine
    // can outlast, is no part of the table.
    Clock::setScaleForTesting(0.01);
    Clock::setTimeoutScaleForTesting(1.0);
    ProcessBed bed(TestEnvironment::runtimeDir() + "/absent/helper.sock");
    auto* timer = bed.process.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    QList<int> intervals;
    QObject::connect(&bed.process, &ClashProcess::coreStateChanged, [&](State state) {
        if (state == State::checkingHelper && bed.process.isRestartPending())
            intervals << timer->interval();
    });
    bed.process.start();
    ASSERT_TRUE(waitUntil([&bed] { return bed.process.retryTimes() == 42; }, 30000));
    QList<int> expected;
    for (int retry = 0; retry < 42; ++retry)
        expected << Clock::scaledMs(ClashProcess::restartDelay(retry));
    EXPECT_EQ(intervals, expected);
    EXPECT_EQ(bed.process.coreState(), State::checkingHelper);
    // Every restart asked the helper once: no second loop ever ran beside the first.
    EXPECT_EQ(bed.helper.connection(), std::optional<quint64>(42));
    EXPECT_TRUE(bed.delegate.errors.isEmpty());
    EXPECT_TRUE(loggedLines().contains(
        "[info] ClashProcess.cpp checkHelperVersion() Helper, check status failed, will try again"));
    EXPECT_TRUE(loggedLines().contains("[error] ClashProcess.cpp start() helperNotFound"));
}

TEST(ClashProcessWithoutHelper, StartsInOneTurnJoinAndAStartDuringAPendingRestartAsksAtOnce)
{
    // The first restart waits 50 ms, longer than one turn of the wait below may take, so that it is looked
    // at before it runs; asking the absent helper keeps the time-out it has at 0.01.
    Clock::setScaleForTesting(0.1);
    Clock::setTimeoutScaleForTesting(0.01);
    ProcessBed bed(TestEnvironment::runtimeDir() + "/absent/helper.sock");
    // Two starts in one turn: one attempt.
    bed.process.start();
    bed.process.start();
    ASSERT_TRUE(waitUntil([&bed] { return bed.process.isRestartPending(); }));
    EXPECT_EQ(bed.helper.connection(), std::optional<quint64>(1));
    EXPECT_EQ(bed.process.retryTimes(), 1);

    // Far into the back-off, where a restart waits a whole minute (at the real scale from here on).
    Clock::setScaleForTesting(0.002);
    ASSERT_TRUE(waitUntil([&bed] { return bed.process.retryTimes() == 41; }, 30000));
    Clock::setScaleForTesting(1.0);
    Clock::setTimeoutScaleForTesting(1.0);
    ASSERT_TRUE(waitUntil([&bed] { return bed.process.retryTimes() == 42; }, 5000));
    ASSERT_TRUE(bed.process.isRestartPending());
    const quint64 asked = bed.helper.connection().value_or(0);

    // A click on connect now reaches the helper at once instead of after the minute.
    bed.process.start();
    EXPECT_EQ(bed.helper.connection(), std::optional<quint64>(asked + 1));
    // It is the one loop: its failure schedules the next restart, and no other attempt runs beside it.
    ASSERT_TRUE(waitUntil([&bed] { return bed.process.retryTimes() == 43; }));
    EXPECT_TRUE(bed.process.isRestartPending());
    bed.process.start();
    bed.process.start();
    EXPECT_EQ(bed.helper.connection(), std::optional<quint64>(asked + 2));
}

TEST(ClashProcessWithoutHelper, NoCoreExecutableAsksTheDelegateToQuit)
{
    InstalledCoreFakes fakes;
    PrivilegedHelperManager helper(helperAt(TestEnvironment::runtimeDir() + "/absent/helper.sock"));
    ApiRequest api;
    CoreExecutable missing(CoreExecutable::Locations{}, false);
    ClashProcess process(helper, missing, api);
    RecordingDelegate delegate;
    process.setDelegate(&delegate);
    process.start();
    ASSERT_TRUE(waitUntil([&delegate] { return !delegate.events.isEmpty(); }));
    ASSERT_EQ(delegate.events.size(), 1);
    EXPECT_TRUE(delegate.events.first().startsWith("showQuitAlert:"));
    EXPECT_FALSE(process.isStartInProgress());
    ASSERT_TRUE(drainMainQueue());
    EXPECT_EQ(process.coreState(), State::stopped);
    EXPECT_EQ(helper.connection(), std::nullopt);
}

TEST(ClashProcessSteps, TheConfigurationFileIsFoundDownloadedOrReplacedByTheDefault)
{
    ProcessBed bed(TestEnvironment::runtimeDir() + "/absent/helper.sock");
    FakeConfigFiles& files = bed.fakes.configFiles;
    const QString prefix = "[info] ClashProcess.cpp prepareConfigFile() ";

    // Present: nothing else happens.
    CoreTestBed::writeUserConfig("config");
    EXPECT_TRUE(result(bed.process.prepareConfigFile())->ok());
    EXPECT_EQ(files.sampleInstallCount, 0);

    // The cloud folder in use but not found.
    files.iCloud = true;
    EXPECT_EQ(result(bed.process.prepareConfigFile())->error(), StartMetaError::configMissing());
    files.iCloud = false;

    // A remote subscription whose download fails, then one that succeeds.
    ConfigManager::setSelectConfigName("sub");
    files.remoteConfigs.insert("sub", QString("404 Not Found"));
    EXPECT_EQ(result(bed.process.prepareConfigFile())->error(), StartMetaError::remoteConfigMissing());
    files.remoteConfigs.insert("sub", std::nullopt);
    EXPECT_TRUE(result(bed.process.prepareConfigFile())->ok());
    EXPECT_EQ(files.remoteUpdates, (QStringList{"sub", "sub"}));
    EXPECT_EQ(ConfigManager::selectConfigName(), "sub");

    // A missing local file falls back to the default configuration.
    ConfigManager::setSelectConfigName("gone");
    EXPECT_TRUE(result(bed.process.prepareConfigFile())->ok());
    EXPECT_EQ(ConfigManager::selectConfigName(), "config");
    EXPECT_EQ(files.watchCount, 1);
    EXPECT_EQ(files.setupCount, 1);
    EXPECT_EQ(files.sampleInstallCount, 1);

    const QStringList lines = loggedLines();
    for (const char* line : {"sub not exists", "Try to download remote config sub",
                             "Download remote config failed, 404 Not Found", "Download remote config success",
                             "gone not exists", "Try to copy default config"})
        EXPECT_TRUE(lines.contains(prefix + line)) << line;
}

TEST(ClashProcessSteps, WithoutTheUsedPortsTheStartConfigurationKeepsTheFilesPortsAndLevel)
{
    ProcessBed bed(TestEnvironment::runtimeDir() + "/absent/helper.sock");
    SettingsStore::standard().set(ConfigManager::kSelectLoggingApiLevelKey, QString("warning"));
    CoreTestBed::writeUserConfig("config",
                                 "external-controller: 127.0.0.1:9999\nmixed-port: 7777\nsecret: s\n");
    const auto config = result(bed.process.generateInitConfig());
    ASSERT_TRUE(config);
    EXPECT_EQ(config->externalController, "127.0.0.1:9999");
    EXPECT_EQ(config->mixedPort, 7777);
    EXPECT_EQ(config->secret, "s");
    EXPECT_EQ(config->logLevel, "warning");
    EXPECT_TRUE(loggedLines().contains(
        "[error] ClashProcess.cpp generateInitConfig() helperNotFound, getUsedPorts failed"));
}

TEST(ClashProcessSteps, TheStartTakesAReadBegunAheadOnlyWhileTheFileIsAsItWasRead)
{
    ProcessBed bed(TestEnvironment::runtimeDir() + "/absent/helper.sock");
    CoreTestBed::writeUserConfig("config", "external-controller: 127.0.0.1:9999\nmixed-port: 7777\n");
    ASSERT_TRUE(finish(bed.process.readUserConfigEarly()));
    auto config = result(bed.process.generateInitConfig());
    ASSERT_TRUE(config);
    EXPECT_EQ(config->mixedPort, 7777);

    // Rewritten after the read began: the start reads it again.
    ASSERT_TRUE(finish(bed.process.readUserConfigEarly()));
    CoreTestBed::writeUserConfig("config", "external-controller: 127.0.0.1:9999\nmixed-port: 17778\n");
    config = result(bed.process.generateInitConfig());
    ASSERT_TRUE(config);
    EXPECT_EQ(config->mixedPort, 17778);
}

TEST(ClashProcessStart, TheHelperIsToldWhetherTheCoreStartsWithTun)
{
    struct Row
    {
        const char* name;
        QByteArray config;
        bool restoreTun;
        bool tun;
    };
    const Row rows[] = {
        {"TUN off", CoreTestBed::defaultConfig(), false, false},
        {"the user's file turns TUN on", CoreTestBed::defaultConfig() + "tun:\n  enable: true\n", false,
         true},
        {"the setting turns TUN on after each load", CoreTestBed::defaultConfig(), true, true},
        // The core takes YAML 1.1's words for a Boolean setting: so does the start.
        {"the user's file turns TUN on with yes", CoreTestBed::defaultConfig() + "tun: {enable: yes}\n",
         false, true},
    };
    FakeHelperListener helper;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CoreTestBed::writeUserConfig("config", userConfigOnFreePorts(row.config));
        SettingsStore::standard().set(QLatin1String(ConfigManager::kRestoreTunProxyKey), row.restoreTun);
        const qsizetype before = helper.requests().size();
        ProcessBed bed(helper.socketPath());
        bed.process.start();
        // The fake helper answers the start with nothing, which fails it.
        ASSERT_TRUE(waitUntil([&bed] { return bed.process.coreState() == State::startFailed; }))
            << bed.delegate.events.join(" | ").toStdString();
        QList<QJsonValue> tun;
        for (const QJsonObject& request : helper.requests().mid(before)) {
            if (request.value("method") == "startMeta")
                tun << request.value("args").toObject().value("tun");
        }
        EXPECT_EQ(tun, QList<QJsonValue>{row.tun});
    }
}

TEST_F(ClashProcessWithHelper, AHelperThatDiesAndComesBackHasTheCoreAndTheProxyBack)
{
    const RecordedNotices notices;
    ASSERT_NO_FATAL_FAILURE(startWithOpenStream());

    // The helper dies, and its core with it.
    daemon.process().kill();
    ASSERT_TRUE(daemon.process().waitForFinished(10000));
    ASSERT_TRUE(waitUntil([this] { return bed->process.coreState() == State::checkingHelper; }, 30000))
        << loggedText().toStdString();
    EXPECT_FALSE(ConfigManager::shared().isRunning());
    // Without the helper the proxy cannot be changed: the user is told, once.
    EXPECT_EQ(bed->fakes.systemProxy.disableCount, 0);
    EXPECT_TRUE(waitUntil([&notices] { return notices.titled("Fernwick Helper Stopped") == 1; }));

    // A new helper on the same socket: the proxy comes off the dead core, the core runs again and the
    // proxy follows it.
    ASSERT_TRUE(daemon.start());
    ASSERT_TRUE(waitUntil([this] { return bed->delegate.events.count("clashConfigUpdated") == 2; }, 30000))
        << loggedText().toStdString();
    EXPECT_EQ(bed->fakes.systemProxy.disableCount, 1);
    EXPECT_TRUE(waitUntil([this] { return bed->fakes.systemProxy.enableCount == 1; }));
    EXPECT_TRUE(ConfigManager::shared().isRunning());
    EXPECT_EQ(daemon.children().size(), 1);
    EXPECT_EQ(notices.titled("Fernwick Helper Stopped"), 1);
}

TEST_F(ClashProcessWithHelper, ACoreThatKeepsDyingIsStartedLaterEachTimeAndTheUserIsToldOnce)
{
    const RecordedNotices notices;
    // Each core dies a second after it started.
    daemon.process().kill();
    ASSERT_TRUE(daemon.process().waitForFinished(10000));
    HelperDaemon crashing(HelperDaemon::Options{.environment = {{"FW_CORE_CRASH_AFTER_S", "1"}}});
    ASSERT_TRUE(crashing.start());
    bed = std::make_unique<ProcessBed>(crashing.socketPath());
    CoreTestBed::writeUserConfig("config", userConfigOnFreePorts());
    bed->delegate.portFor = [](quint16 corePort) { return corePort; };
    auto* timer = bed->process.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    QList<int> delays;
    // Tied to a context of this test, which goes before `delays` does.
    QObject context;
    QObject::connect(&bed->process, &ClashProcess::coreStateChanged, &context,
                     [this, timer, &delays](State state) {
                         // The application opens the log stream once the core runs; its end tells of the
                         // death.
                         if (state == State::running)
                             QTimer::singleShot(0, &bed->api, [this] { bed->api.resetStreams(); });
                         if (state == State::checkingHelper && bed->process.isRestartPending())
                             delays << timer->interval();
                     });
    bed->process.start();
    constexpr int kDeaths = ClashProcess::kCrashesBeforeNotice + 2;
    ASSERT_TRUE(waitUntil([&delays] { return delays.size() == kDeaths; }, 60000))
        << loggedText().toStdString();
    QList<int> expected;
    for (int death = 1; death <= kDeaths; ++death)
        expected << Clock::scaledMs(ClashProcess::crashRestartDelay(death));
    EXPECT_EQ(delays, expected);
    EXPECT_EQ(notices.titled("Fernwick Core Keeps Stopping"), 1);
    EXPECT_EQ(bed->process.retryTimes(), 0);

    // The user's stop ends the row.
    ASSERT_TRUE(finish(bed->process.stop(), 20000));
    EXPECT_EQ(bed->process.crashesInARow(), 0);
}

TEST(ClashProcessWithoutHelper, SwitchingOffWhileWaitingForTheHelperIsTheLastWord)
{
    // The core's start below keeps its real time-outs, which a busy machine never meets.
    Clock::setScaleForTesting(0.01);
    Clock::setTimeoutScaleForTesting(1.0);
    const QString socket = TestEnvironment::runtimeDir() + "/late/helper.sock";
    ProcessBed bed(socket);
    bed.process.start();
    ASSERT_TRUE(waitUntil([&bed] { return bed.process.isRestartPending(); }));
    ASSERT_TRUE(waitUntil([&bed] { return bed.process.coreState() == State::checkingHelper; }));

    ASSERT_TRUE(finish(bed.process.stop()));
    // Nothing is left that could start the core: no restart waits, no start is on its way.
    EXPECT_FALSE(bed.process.isRestartPending());
    EXPECT_FALSE(bed.process.isStartInProgress());
    EXPECT_TRUE(waitUntil([&bed] { return bed.process.coreState() == State::stopped; }));

    // The helper comes: the core stays off until the switch says on again, which starts it at once.
    HelperDaemon daemon(HelperDaemon::Options{.socketPath = socket});
    ASSERT_TRUE(daemon.start());
    EXPECT_EQ(daemon.request(HelperRequest::getVersion()).status, HelperClient::Status::replied);
    EXPECT_EQ(bed.process.coreState(), State::stopped);
    EXPECT_TRUE(daemon.children().isEmpty());
    CoreTestBed::writeUserConfig("config", userConfigOnFreePorts());
    bed.process.start();
    EXPECT_TRUE(waitUntil([&bed] { return bed.delegate.events.contains("clashConfigUpdated"); }, 20000));
}

TEST_F(ClashProcessWithHelper, TurningTunOffWhileTheCoreHoldsItsRightsIsToldOnce)
{
    const RecordedNotices notices;
    SettingsStore::standard().set(QLatin1String(ConfigManager::kRestoreTunProxyKey), true);
    CoreTestBed::writeUserConfig("config", userConfigOnFreePorts());
    bed->process.start();
    ASSERT_TRUE(waitUntil([this] { return bed->process.coreState() == State::running; }, 20000));

    ConfigManager::shared().isTunModeVariable().accept(true);
    ConfigManager::shared().isTunModeVariable().accept(false);
    ConfigManager::shared().isTunModeVariable().accept(true);
    ConfigManager::shared().isTunModeVariable().accept(false);
    ASSERT_TRUE(waitUntil([&notices] { return notices.titled("TUN Is Off") > 0; }));
    // Tell-once: the main queue has delivered all four changes once a later turn comes.
    bool later = false;
    QTimer::singleShot(0, [&later] { later = true; });
    ASSERT_TRUE(waitUntil([&later] { return later; }));
    EXPECT_EQ(notices.titled("TUN Is Off"), 1);
}
