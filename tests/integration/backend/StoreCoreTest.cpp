// The state store with the stand-in core behind the core control: the session's profile applied and
// loaded, and the speed test.

#include "backend/LumoStore.h"
#include "backend/SessionRefresh.h"
#include "backend/SessionToken.h"
#include "backend/SpeedTest.h"
#include "BackendTestBed.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "base/Utils.h"
#include "config/ConfigManager.h"
#include "core/ApiRequest.h"
#include "core/CoreHttpSession.h"
#include "CoreTestBed.h"
#include "support/doubles/RecordingNoticeBackend.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using namespace fw;
using namespace fw::test;

namespace {

constexpr auto kToken = "tok-bo-0002";
constexpr auto kBegun = "Benchmark has begun, please wait.";
constexpr auto kProcessing = "Benchmark is processing, please wait.";
constexpr auto kFinished = "Benchmark Finished!";

// Two nodes with fixed delays, and a provider whose health check waits for a slow node of its own.
constexpr auto kSpeedTestConfig = R"(external-controller: 127.0.0.1:0
secret: "test-secret"
mixed-port: 0
mode: rule
proxies:
  - {name: A, type: ss, server: a.example.invalid, port: 443, cipher: aes-128-gcm, password: x}
  - {name: B, type: ss, server: b.example.invalid, port: 443, cipher: aes-128-gcm, password: x}
proxy-groups:
  - {name: Proxy, type: select, proxies: [A, B]}
proxy-providers:
  pool:
    type: inline
    payload:
      - {name: "pool-slow", type: ss, server: s.example.invalid, port: 1, cipher: aes-128-gcm, password: x}
rules:
  - MATCH,Proxy
)";
constexpr auto kSpeedTestDelays = R"({"A": 120, "B": 80, "pool-slow": 1500})";

class StoreWithCore : public BackendTestBed
{
protected:
    void SetUp() override
    {
        BackendTestBed::SetUp();
        notices.setAuthorizationStatus(NoticeAuthorization::authorized);
        NoticeBackend::setShared(&notices);
    }

    void TearDown() override
    {
        NoticeBackend::setShared(nullptr);
        BackendTestBed::TearDown();
    }

    QStringList noticeBodies() const
    {
        QStringList bodies;
        for (const NoticeRequest& notice : notices.added())
            bodies << notice.body;
        return bodies;
    }

    // Of the speed test's requests only one is still on the wire: the health check of the slow pool.
    static bool onlyOneRequestLeft() { return ApiRequest::shared().session().inFlight() == 1; }

    CoreTestBed core;
    RecordingNoticeBackend notices;
};

} // namespace

TEST_F(StoreWithCore, TheSessionProfileIsAppliedAndLoadedIntoTheCore)
{
    BackendStandin& backend = standin("A", {"--user", QStringLiteral("bo@example.com:pw:%1").arg(kToken)});
    storeServers({backend.baseUrl()});
    SessionToken::store(kToken);
    ASSERT_TRUE(core.start());
    core.useCore();
    // The launch has put the configuration folder in place.
    QDir().mkpath(Paths::configFolderPath());
    LumoStore store;
    int configurationsRead = 0;
    Disposable reads = ConfigManager::shared().currentConfigVariable().asObservable().subscribe(
        [&configurationsRead](const ConfigManager::ConfigPointer& read) {
            configurationsRead += read != nullptr;
        });

    EXPECT_EQ(QCoro::waitFor(store.sessionRefresh().fetch()), SessionResult::handled());

    const QString clientID = Utils::clientID().value_or(QString());
    ASSERT_FALSE(clientID.isEmpty());
    const QString userFile = Paths::configFolderPath() + clientID + QStringLiteral(".yaml");
    ASSERT_TRUE(core.recorder().waitForRequests(1));
    const auto load = core.recorder().requests().first();
    EXPECT_EQ(load.line(), "PUT /configs");
    EXPECT_EQ(QJsonDocument::fromJson(load.body).object().value("Path").toString(), userFile);
    EXPECT_EQ(QFile::permissions(userFile) & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(ConfigManager::selectConfigName(), clientID);

    // The core now runs the account's nodes.
    ASSERT_TRUE(waitUntil([this] { return core.proxies().contains("US-01"); }));
    const QJsonObject proxies = core.proxies();
    for (const char* name : {"US-02", "US-03", "Proxy", "Auto"})
        EXPECT_TRUE(proxies.contains(name)) << name;

    // And the store lists them as the profile orders them.
    ASSERT_TRUE(waitUntil([&store] { return !store.outboundTags().isEmpty(); }));
    EXPECT_EQ(store.outboundTags(), QStringList({"Auto", "US-01", "US-02", "US-03"}));
    EXPECT_EQ(store.servers().value("Auto"), (ServerItem{"Auto", "url-test", 0}));
    EXPECT_EQ(store.servers().value("US-02"), (ServerItem{"US-02", "trojan", 0}));
    EXPECT_EQ(store.currentGroupTag(), "Proxy");
    EXPECT_EQ(store.currentServerTag(), "Auto");
    // The reload ends by reading the core's configuration back, once after the load and once after the
    // mode is set; asked of a core already gone, either would tell its failure to the case that runs next.
    EXPECT_TRUE(waitUntil([&configurationsRead] { return configurationsRead >= 2; })) << configurationsRead;
    reads.dispose();
}

TEST_F(StoreWithCore, SpeedTestWritesTheRowsOnlyWhenEveryRequestHasCompleted)
{
    ASSERT_TRUE(core.start(kSpeedTestConfig, {{"FW_CORE_DELAYS", kSpeedTestDelays}}));
    core.useCore();
    LumoStore store;
    store.setServers({{"A", {"A", "ss", 0}}, {"B", {"B", "ss", 0}}, {"Gone", {"Gone", "ss", 7}}});

    QList<bool> testingWhenWritten;
    QObject::connect(&store, &LumoStore::serversChanged,
                     [&store, &testingWhenWritten] { testingWhenWritten << store.speedTest().isRunning(); });

    store.speedTest().start();
    EXPECT_TRUE(store.speedTest().isRunning());
    // A second test while the first runs only says so.
    store.speedTest().start();

    // The two lists, then a health check of the provider and a delay test of each GLOBAL member
    // (DIRECT, REJECT, A, B, Proxy).
    ASSERT_TRUE(core.recorder().waitForRequests(8)) << core.recorder().lines().join(" | ").constData();
    const QList<QByteArray> lines = core.recorder().lines();
    EXPECT_EQ(lines.count("GET /providers/proxies/pool/healthcheck"), 1);
    for (const char* name : {"DIRECT", "REJECT", "A", "B", "Proxy"})
        EXPECT_EQ(lines.count("GET /proxies/" + QByteArray(name) + "/delay"), 1) << name;

    // Every answer but the slow health check's is in and handled: still nothing is written.
    ASSERT_TRUE(waitUntil(onlyOneRequestLeft));
    ASSERT_TRUE(drainMainQueue());
    EXPECT_TRUE(testingWhenWritten.isEmpty());
    EXPECT_EQ(store.servers().value("A").delay, 0);
    EXPECT_TRUE(store.speedTest().isRunning());

    ASSERT_TRUE(waitUntil([&store] { return !store.speedTest().isRunning(); }));
    EXPECT_EQ(testingWhenWritten, QList<bool>{false}) << "one write, after the finish step";
    EXPECT_EQ(store.servers().value("A"), (ServerItem{"A", "ss", 120}));
    EXPECT_EQ(store.servers().value("B"), (ServerItem{"B", "ss", 80}));
    EXPECT_EQ(store.servers().value("Gone").delay, 7);
    ASSERT_TRUE(waitUntil([this] { return notices.added().size() == 3; }))
        << noticeBodies().join(" | ").toStdString();
    EXPECT_EQ(noticeBodies(), QStringList({kBegun, kProcessing, kFinished}));
    for (const NoticeRequest& notice : notices.added())
        EXPECT_EQ(notice.title, "Benchmark");
}

TEST_F(StoreWithCore, ARowDroppedWhileMeasuringStaysDropped)
{
    ASSERT_TRUE(core.start(kSpeedTestConfig, {{"FW_CORE_DELAYS", kSpeedTestDelays}}));
    core.useCore();
    LumoStore store;
    store.setServers({{"A", {"A", "ss", 0}}, {"B", {"B", "ss", 0}}});

    store.speedTest().start();
    ASSERT_TRUE(core.recorder().waitForRequests(8));
    // A refresh replaces the list while the health check still runs, once the other answers are in.
    ASSERT_TRUE(waitUntil(onlyOneRequestLeft));
    store.setServers({{"B", {"B", "vmess", 0}}});

    ASSERT_TRUE(waitUntil([&store] { return !store.speedTest().isRunning(); }));
    EXPECT_FALSE(store.servers().contains("A"));
    // The row keeps the type it had when its delay arrived, as measured.
    EXPECT_EQ(store.servers().value("B"), (ServerItem{"B", "ss", 80}));
}

TEST_F(StoreWithCore, SpeedTestWithNothingToMeasureFinishesAtOnce)
{
    ASSERT_TRUE(core.start(kSpeedTestConfig));
    // The core is not marked running: nothing reaches it, and no list comes back.
    core.useCore(false);
    LumoStore store;
    store.setServers({{"A", {"A", "ss", 5}}});
    QSignalSpy servers(&store, &LumoStore::serversChanged);

    store.speedTest().start();
    ASSERT_TRUE(waitUntil([&store] { return !store.speedTest().isRunning(); }));
    ASSERT_TRUE(waitUntil([this] { return notices.added().size() == 2; }));
    EXPECT_EQ(noticeBodies(), QStringList({kBegun, kFinished}));
    EXPECT_TRUE(core.recorder().requests().isEmpty());
    EXPECT_EQ(servers.count(), 0);
    EXPECT_EQ(store.servers().value("A").delay, 5);

    // And the next test may start.
    store.speedTest().start();
    ASSERT_TRUE(waitUntil([this] { return notices.added().size() == 4; }));
    EXPECT_EQ(noticeBodies(), QStringList({kBegun, kFinished, kBegun, kFinished}));
}
