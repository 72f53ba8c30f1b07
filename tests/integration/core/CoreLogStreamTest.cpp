// The core's log stream against the stand-in core, through the recording relay.

#include "core/CoreLogStream.h"

#include "base/Clock.h"
#include "base/SettingsStore.h"
#include "config/ConfigManager.h"
#include "core/ApiRequest.h"
#include "CoreFakes.h"
#include "CoreTestBed.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>

using namespace fw;
using namespace fw::test;

namespace {

// Each test gets a freshly started core that the application is already set to use, so a test only
// has to reset the streams and wait. Members are destroyed in reverse order, so `api` and its
// sockets go before the `bed` they talk to.
class CoreLogStreamAgainstCore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bed.start());
        bed.useCore();
    }

    // The socket is looked up on every call because a reset replaces it. A null pointer counts as
    // not connected, so polling may begin at any moment.
    bool connectedNow()
    {
        QWebSocket* socket = api.logStream().loggingWebSocket();
        return socket && socket->state() == QAbstractSocket::ConnectedState;
    }

    CoreTestBed bed;
    ApiRequest api;
};

} // namespace

TEST_F(CoreLogStreamAgainstCore, ResetsInARowLeaveOneOpenSocket)
{
    api.resetStreams();
    ASSERT_TRUE(waitUntil([this] { return connectedNow(); }));
    // A QPointer turns null when its object is destroyed, so the old socket can still be examined
    // after the resets have discarded it.
    QPointer<QWebSocket> first = api.logStream().loggingWebSocket();
    api.resetStreams();
    // No wait stands between these two resets, so the second one meets a socket that has had no
    // turn of this test's event loop to finish connecting.
    api.resetStreams();
    // The first socket is closed before the next one is made, and goes away.
    EXPECT_TRUE(!first || first->state() == QAbstractSocket::UnconnectedState);
    ASSERT_TRUE(waitUntil([this] { return connectedNow(); }));
    // The recorder learns of a closed connection only over the network, so the count is polled
    // instead of read once.
    ASSERT_TRUE(waitUntil([this] { return bed.recorder().openUpgradedConnections() == 1; }));
    // Objects given to deleteLater() wait for a DeferredDelete event. Sending those events here
    // makes the null check independent of when the event loop would deliver them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    // The middle socket may be closed before its request went out.
    const auto requests = bed.recorder().requests();
    ASSERT_GE(requests.size(), 2);
    for (const auto& request : requests) {
        EXPECT_TRUE(request.isUpgrade());
        EXPECT_EQ(request.target, "/logs?level=info");
        EXPECT_EQ(request.headers.value("authorization"), "Bearer test-secret");
    }
    // Resets made on request are no failures: the delays stay at 1.0 and no traffic retry is
    // scheduled.
    EXPECT_EQ(api.logStream().loggingWebSocketRetryDelay(), 1.0);
    EXPECT_EQ(api.logStream().trafficWebSocketRetryDelay(), 1.0);
    EXPECT_EQ(api.logStream().memoryWebSocketRetryDelay(), 1.0);
    EXPECT_EQ(api.logStream().trafficWebSocketRetryTimer(), nullptr);
}

TEST_F(CoreLogStreamAgainstCore, TheLevelOfTheSettingsReachesTheCore)
{
    struct Case
    {
        const char* setting;
        QByteArray target;
    };
    // The first two settings reach the core unchanged, while "verbose" is requested as "info".
    for (const Case& c : {Case{"warning", "/logs?level=warning"}, Case{"debug", "/logs?level=debug"},
                          Case{"verbose", "/logs?level=info"}}) {
        SettingsStore::standard().set(ConfigManager::kSelectLoggingApiLevelKey, QString(c.setting));
        // Without this, entry 0 below would still be the request of the previous level.
        bed.recorder().clear();
        api.resetStreams();
        ASSERT_TRUE(waitUntil([this] { return connectedNow(); })) << c.setting;
        EXPECT_EQ(bed.recorder().requests().value(0).target, c.target);
    }
}

TEST_F(CoreLogStreamAgainstCore, AnExternalControllerGetsTheStreamWithItsSecret)
{
    // The override address names the core itself, past the recorder; the override secret is its own.
    ConfigManager::shared().setApiSecret("not the one");
    ConfigManager::shared().setOverrideApiURL(QUrl(bed.core().baseUrl()));
    ConfigManager::shared().setOverrideSecret(QString(CoreTestBed::kSecret));
    api.resetStreams();
    // The core turns away a wrong secret, so a connection here shows that the override secret was
    // sent and not the API secret set above.
    ASSERT_TRUE(waitUntil([this] { return connectedNow(); }));
    EXPECT_TRUE(bed.recorder().requests().isEmpty());
    EXPECT_EQ(api.logStream().loggingWebSocket()->requestUrl().scheme(), "ws");
}

TEST_F(CoreLogStreamAgainstCore, TheCoresLogLinesProduceNoOutput)
{
    SettingsStore::standard().set(ConfigManager::kSelectLoggingApiLevelKey, QString("debug"));
    testing::internal::CaptureStdout();
    api.resetStreams();
    ASSERT_TRUE(waitUntil([this] { return connectedNow(); }));
    // Every request makes the core log a debug line onto the stream; the lines are counted as the
    // application's socket hands them out, after the application's own handling of each.
    int lines = 0;
    QObject::connect(api.logStream().loggingWebSocket(), &QWebSocket::textMessageReceived,
                     api.logStream().loggingWebSocket(), [&lines] { ++lines; });
    for (int i = 0; i < 5; ++i)
        bed.core().request("GET", "/version", CoreTestBed::kSecret);
    ASSERT_TRUE(waitUntil([&] { return lines >= 5; }));
    const QString output = QString::fromStdString(testing::internal::GetCapturedStdout());
    // The one line is the connection message. If the five log lines were printed too, there would
    // be at least six.
    EXPECT_EQ(output.count('\n'), 1) << output.toStdString();
    EXPECT_TRUE(output.startsWith("websocket is connected: ws://127.0.0.1:")) << output.toStdString();
}

TEST_F(CoreLogStreamAgainstCore, AWrongSecretLeavesTheStreamDown)
{
    bed.useCore(true, "wrong");
    // The spy is in place before the reset, so the end of the stream cannot be missed.
    QSignalSpy ended(&api.logStream(), &CoreLogStream::ended);
    api.resetStreams();
    ASSERT_TRUE(waitUntil([&ended] { return ended.count() == 1; }));
    EXPECT_FALSE(connectedNow());
}

TEST(CoreLogStream, AStreamThatDoesNotConnectInTimeIsGivenUp)
{
    // At a hundredth of the usual delays, the connection time-out falls well within the
    // five-second wait below.
    Clock::setScaleForTesting(0.01);
    // Accepts the connection and never answers the handshake.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    ConfigManager::shared().setApiPort(QString::number(silent.serverPort()));
    CoreLogStream stream;
    QSignalSpy ended(&stream, &CoreLogStream::ended);
    testing::internal::CaptureStdout();
    stream.resetStreams();
    ASSERT_TRUE(waitUntil([&ended] { return ended.count() == 1; }, 5000));
    // Comparing the whole output also shows that no connection message came before the error.
    EXPECT_EQ(QString::fromStdString(testing::internal::GetCapturedStdout()),
              "websocket encountered an error: The connection timed out.\n");
    EXPECT_NE(stream.loggingWebSocket()->state(), QAbstractSocket::ConnectedState);
}

TEST(CoreLogStream, ARefusedStreamTellsThatTheCoreMayHaveEnded)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    // The port is read while the server still listens, since serverPort() returns 0 after close().
    // Closing then leaves a port that refuses connections.
    ConfigManager::shared().setApiPort(QString::number(closed.serverPort()));
    closed.close();
    CoreLogStream stream;
    QSignalSpy ended(&stream, &CoreLogStream::ended);
    QSignalSpy lost(&stream, &CoreLogStream::lost);
    stream.resetStreams();
    ASSERT_TRUE(waitUntil([&lost] { return lost.count() == 1; }));
    // This is read without a further wait: `ended` must have fired, exactly once, by the time
    // `lost` is seen.
    EXPECT_EQ(ended.count(), 1);
}

TEST(CoreLogStream, AnAddressThatCannotBeFormedOpensNoSocket)
{
    CoreLogStream stream;
    ConfigManager::shared().setApiPort("8080");
    stream.requestLog();
    // The socket exists as soon as the request is made, connected or not. That gives the next
    // request something to clear.
    ASSERT_NE(stream.loggingWebSocket(), nullptr);
    // This URL has a scheme but no host. The request must then drop the earlier socket and leave
    // null, not keep the stale one.
    ConfigManager::shared().setOverrideApiURL(QUrl("http://"));
    stream.requestLog();
    EXPECT_EQ(stream.loggingWebSocket(), nullptr);
}
