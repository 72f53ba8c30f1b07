// Selecting an external controller, with the core control's REST client and log stream, between two
// stand-in cores: the application's own and another one reached by its address and secret.

#include "base/SettingsStore.h"
#include "config/ConfigManager.h"
#include "core/ApiRequest.h"
#include "core/CoreControlActions.h"
#include "core/CoreLogStream.h"
#include "models/ClashConfig.h"
#include "models/ClashProxyResp.h"
#include "StandinCoreProcess.h"
#include "support/doubles/RecordingNoticeBackend.h"
#include "support/TestEnvironment.h"
#include "system/control/CoreActions.h"
#include "system/control/MenuItemFactory.h"
#include "system/control/RemoteControlManager.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <QPointer>
#include <QSignalSpy>
#include <QWebSocket>

using namespace fw;
using namespace fw::test;

namespace {

// Each core logs at debug level, so every request it serves is a line on its standard output
// ("[API] GET /configs") and on its log stream.
QByteArray coreConfig(const QByteArray& secret, const QByteArray& mode, const QByteArray& node)
{
    return "external-controller: 127.0.0.1:0\nsecret: \"" + secret +
           "\"\nmixed-port: 0\nlog-level: debug\nmode: " + mode + "\nproxies:\n  - {name: \"" + node +
           "\", type: ss, server: n.example.invalid, port: 443, cipher: aes-128-gcm, password: x}\n"
           "rules:\n  - MATCH,DIRECT\n";
}

// The application's log stream as the core at its other end serves it: the socket the last reset
// opened and the core's log lines that arrived on it.
class LogStreamProbe final
{
public:
    // Takes the socket the last reset opened; true once it is connected.
    bool followNewSocket()
    {
        m_lines.clear();
        m_socket = ApiRequest::shared().logStream().loggingWebSocket();
        if (!m_socket)
            return false;
        QObject::connect(m_socket, &QWebSocket::textMessageReceived, m_socket,
                         [this](const QString& line) { m_lines << line; });
        return waitUntil([this] { return m_socket && m_socket->state() == QAbstractSocket::ConnectedState; });
    }

    int peerPort() const { return m_socket ? m_socket->peerPort() : 0; }

    // Has `core` log a line that only it can log and waits for that line on the stream.
    bool carriesTheLogOf(StandinCoreProcess& core, const QString& secret)
    {
        const QString marker = QStringLiteral("/only-on-%1").arg(core.port());
        core.request("GET", marker, secret);
        return waitUntil([this, marker] {
            return std::any_of(m_lines.cbegin(), m_lines.cend(), [&marker](const QString& line) {
                return line.contains("[API] GET " + marker);
            });
        });
    }

private:
    QPointer<QWebSocket> m_socket;
    QStringList m_lines;
};

class RemoteController : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(own.start(own.writeFile("own.yaml", coreConfig("own-secret", "rule", "Own 01"))))
            << own.output().toStdString();
        ASSERT_TRUE(
            other.start(other.writeFile("other.yaml", coreConfig("other-secret", "global", "Other 01"))))
            << other.output().toStdString();
        // The stream at debug level carries the line of every request the core serves.
        SettingsStore::standard().set(ConfigManager::kSelectLoggingApiLevelKey, QString("debug"));
        ConfigManager& run = ConfigManager::shared();
        run.setApiPort(QString::number(own.port()));
        run.setApiSecret("own-secret");
        run.setIsRunning(true);
        NoticeBackend::setShared(&notices);
        CoreControlActions::installShared();
    }
    void TearDown() override
    {
        CoreActions::setShared(nullptr);
        NoticeBackend::setShared(nullptr);
    }

    static std::optional<ClashProxyMode> modeNow()
    {
        const auto config = ConfigManager::shared().currentConfigVariable().value();
        return config ? std::optional(config->mode) : std::nullopt;
    }
    static bool latestListHolds(const QString& node)
    {
        const auto list = MenuItemFactory::latestProxyList();
        return list && list->proxiesMap().contains(node);
    }

    StandinCoreProcess own;
    StandinCoreProcess other;
    RecordingNoticeBackend notices;
    LogStreamProbe stream;
};

} // namespace

TEST_F(RemoteController, SelectingAControllerMovesTheRestBaseAndTheLogStreamToItAndBack)
{
    ApiRequest::shared().resetStreams();
    ASSERT_TRUE(stream.followNewSocket());
    ASSERT_TRUE(stream.carriesTheLogOf(own, "own-secret"));

    RemoteControlManager::didSelectMenuItem(
        RemoteControl{"other", other.baseUrl(), "other-secret", "uuid-other"});
    EXPECT_EQ(ConfigManager::apiUrl(), other.baseUrl());
    // The configuration and the proxy list are the other core's, read with its secret.
    ASSERT_TRUE(waitUntil([] { return modeNow() == ClashProxyMode::global; }));
    ASSERT_TRUE(waitUntil([] { return latestListHolds("Other 01"); }));
    // The log stream was opened again, against the other core.
    ASSERT_TRUE(stream.followNewSocket());
    EXPECT_EQ(stream.peerPort(), other.port());
    EXPECT_TRUE(stream.carriesTheLogOf(other, "other-secret"));

    RemoteControlManager::didSelectMenuItem(std::nullopt);
    EXPECT_EQ(ConfigManager::apiUrl(), own.baseUrl());
    ASSERT_TRUE(waitUntil([] { return modeNow() == ClashProxyMode::rule; }));
    ASSERT_TRUE(waitUntil([] { return latestListHolds("Own 01"); }));
    ASSERT_TRUE(stream.followNewSocket());
    EXPECT_EQ(stream.peerPort(), own.port());
    EXPECT_TRUE(stream.carriesTheLogOf(own, "own-secret"));
    EXPECT_TRUE(notices.added().isEmpty());
}

TEST_F(RemoteController, AWrongSecretIsRefusedByTheOtherCore)
{
    RemoteControlManager::didSelectMenuItem(
        RemoteControl{"other", other.baseUrl(), "wrong-secret", "uuid-other"});
    CoreLogStream& logStream = ApiRequest::shared().logStream();
    QSignalSpy connected(&logStream, &CoreLogStream::connected);
    QSignalSpy ended(&logStream, &CoreLogStream::ended);

    // The configuration read reaches the other core, which refuses it: an "Error" notice, nothing stored.
    ASSERT_TRUE(waitUntil([this] { return notices.added().size() == 1; }));
    EXPECT_EQ(notices.added().first().title, "Error");
    EXPECT_EQ(modeNow(), std::nullopt);
    EXPECT_TRUE(waitUntil([this] { return other.outputCount("[API] GET /configs") == 1; }));
    // So does the log stream, which stays down.
    ASSERT_TRUE(waitUntil([&ended] { return ended.count() == 1; }));
    EXPECT_EQ(connected.count(), 0);
    EXPECT_TRUE(waitUntil([this] { return other.outputCount("[API] GET /logs") == 1; }));
    EXPECT_EQ(own.outputCount("[API] GET"), 0);

    // Neither secret is written to the application's log.
    const QString log = loggedText();
    EXPECT_TRUE(log.contains("external controller selected: other " + other.baseUrl())) << log.toStdString();
    EXPECT_FALSE(log.contains("wrong-secret")) << log.toStdString();
    EXPECT_FALSE(log.contains("own-secret")) << log.toStdString();
}
