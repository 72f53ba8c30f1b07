/*
 * Starts a core process for each case and checks what it streams over WebSocket and chunked HTTP,
 * which upgrades it turns down, and how it takes SIGHUP and terminate. The fixture has the process
 * running before a case begins, so its port can be asked for at once. Clients only collect what Qt
 * signals bring them, so a case opens its streams, waits for a condition, and then looks at flags
 * and messages. Requests that should leave a log record are sent after the stream meant to show it
 * is up.
 */
#include "StandinCoreProcess.h"
#include "support/ProcessSignal.h"
#include "support/TestEnvironment.h"

#include <csignal>
#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkReply>
#include <QWebSocket>

using namespace fw::test;

namespace {

// The core started by SetUp has to accept this value; changed here alone, the connections expected
// to succeed would be refused.
const QString kSecret = QStringLiteral("test-secret");

// A WebSocket client that remembers what happened to it.
struct StreamClient
{
    QWebSocket socket;
    QStringList messages;
    bool connected = false;
    bool failed = false;

    // The slots capture `this`, so a client has to stay at one address; the QWebSocket member
    // already rules out copying.
    StreamClient()
    {
        QObject::connect(&socket, &QWebSocket::connected, [this] { connected = true; });
        QObject::connect(&socket, &QWebSocket::textMessageReceived,
                         [this](const QString& m) { messages.append(m); });
        // A disconnect counts as a failure if no connection came first. After a good connection,
        // !true || false leaves `failed` at false.
        QObject::connect(&socket, &QWebSocket::disconnected, [this] { failed = !connected || failed; });
        QObject::connect(&socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error),
                         [this](QAbstractSocket::SocketError) { failed = true; });
    }

    // Without a secret no Authorization header is sent, so a case can put a token in the query or
    // send no credentials.
    void open(const QString& url, const QString& secret = {})
    {
        QNetworkRequest request{QUrl(url)};
        if (!secret.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + secret.toUtf8());
        socket.open(request);
    }

    // True means that an outcome is known, not that it is a good one: a refused client settles
    // too, so callers check `connected` as well.
    bool settle()
    {
        return waitUntil([this] { return connected || failed; });
    }
    // The type must match exactly, the text may be any part of the payload. A message that is not
    // JSON parses to an empty object and is passed over.
    bool hasPayload(const QString& type, const QString& text) const
    {
        for (const QString& m : messages) {
            const QJsonObject object = QJsonDocument::fromJson(m.toUtf8()).object();
            if (object.value("type").toString() == type && object.value("payload").toString().contains(text))
                return true;
        }
        return false;
    }
};

class StandinCoreStream : public testing::Test
{
protected:
    void SetUp() override
    {
        configPath = core.copyFixture(QStringLiteral("configs/standin-basic.yaml"));
        // A fatal failure in SetUp keeps the case body from running against a core that did not
        // start.
        ASSERT_TRUE(core.start(configPath)) << core.output().toStdString();
    }

    QString wsUrl(const QString& pathAndQuery) const
    {
        return QStringLiteral("ws://127.0.0.1:%1%2").arg(core.port()).arg(pathAndQuery);
    }

    StandinCoreProcess core;
    QString configPath;
};

} // namespace

TEST_F(StandinCoreStream, LogsOverWebSocketWithHeaderOrToken)
{
    StreamClient byHeader;
    byHeader.open(wsUrl("/logs?level=debug"), kSecret);
    StreamClient byToken;
    byToken.open(wsUrl("/logs?level=info&token=" + kSecret));
    StreamClient warningsOnly;
    warningsOnly.open(wsUrl("/logs?level=warning"), kSecret);
    ASSERT_TRUE(byHeader.settle() && byToken.settle() && warningsOnly.settle());
    ASSERT_TRUE(byHeader.connected && byToken.connected && warningsOnly.connected);

    // A debug record per request, info records from a reload, a warning from the geo update.
    EXPECT_EQ(core.request("POST", "/configs/geo", kSecret).status, 204);
    EXPECT_TRUE(
        waitUntil([&] { return warningsOnly.hasPayload("warning", "[GEO] update GEO databases success"); }));
    EXPECT_TRUE(waitUntil([&] { return byHeader.hasPayload("debug", "[API] POST /configs/geo"); }));
    EXPECT_TRUE(waitUntil([&] { return byToken.hasPayload("info", "Initial configuration complete"); }));
    // Absence is checked after the waits, when both clients have received a record; an empty list
    // would prove nothing.
    EXPECT_FALSE(byToken.hasPayload("debug", "[API]"));
    EXPECT_FALSE(warningsOnly.hasPayload("info", "Initial configuration complete"));
}

TEST_F(StandinCoreStream, RefusedUpgrades)
{
    struct Row
    {
        QString path;
        QString secret;
    };
    // The first three rows fail on their credentials; the last two carry the right secret and fail
    // on the level and the path.
    const Row rows[] = {
        {"/logs?level=info", {}},         {"/logs?level=info", "wrong"}, {"/logs?level=info&token=wrong", {}},
        {"/logs?level=verbose", kSecret}, {"/nowhere", kSecret},
    };
    for (const Row& row : rows) {
        StreamClient client;
        client.open(wsUrl(row.path), row.secret);
        ASSERT_TRUE(client.settle()) << row.path.toStdString();
        EXPECT_FALSE(client.connected) << row.path.toStdString();
    }
    // The socket client shows just that it failed; a plain request also shows the status.
    EXPECT_EQ(core.request("GET", "/logs?level=verbose", kSecret).status, 400);
}

TEST_F(StandinCoreStream, PerSecondStreams)
{
    StreamClient traffic;
    traffic.open(wsUrl("/traffic"), kSecret);
    StreamClient memory;
    memory.open(wsUrl("/memory?token=" + kSecret));
    ASSERT_TRUE(waitUntil([&] { return !traffic.messages.isEmpty() && !memory.messages.isEmpty(); }));
    EXPECT_EQ(QJsonDocument::fromJson(traffic.messages.first().toUtf8()).object(),
              (QJsonObject{{"up", 0}, {"down", 0}}));
    EXPECT_TRUE(QJsonDocument::fromJson(memory.messages.first().toUtf8()).object().contains("inuse"));
}

TEST_F(StandinCoreStream, LogsOverPlainHttpAreAChunkedStream)
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(core.baseUrl() + "/logs?level=debug"));
    request.setRawHeader("Authorization", "Bearer " + kSecret.toUtf8());
    QNetworkReply* reply = network.get(request);
    QByteArray received;
    QObject::connect(reply, &QNetworkReply::readyRead, [&] { received += reply->readAll(); });
    ASSERT_TRUE(
        waitUntil([&] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid(); }));
    EXPECT_EQ(core.request("GET", "/version", kSecret).status, 200);
    // Pieces are joined before the search, so a record split over two reads is still found.
    EXPECT_TRUE(waitUntil([&] { return received.contains(R"("payload":"[API] GET /version")"); }));
    // The log stream is still open here, so the case ends it itself, while `received`, which the
    // slot writes to, still exists.
    reply->abort();
    delete reply;
}

TEST_F(StandinCoreStream, HangupReloadsAndTerminateEnds)
{
    core.writeFile(QStringLiteral("config.yaml"),
                   "external-controller: 127.0.0.1:1\nsecret: other\nrules: [\"MATCH,REJECT\"]\n");
    ASSERT_TRUE(signalProcess(core.process().processId(), SIGHUP));
    // The start in SetUp logged this line once already, so the reload is done at the second one.
    ASSERT_TRUE(waitUntil([&] { return core.outputCount("Initial configuration complete") == 2; }));
    // The REST interface stays where it is, with its secret; the rules are the new file's.
    const auto rules = core.request("GET", "/rules", kSecret);
    EXPECT_EQ(rules.status, 200);
    EXPECT_EQ(rules.json().object().value("rules").toArray().size(), 1);

    core.process().terminate();
    ASSERT_TRUE(core.waitForExit());
    // A process killed by the signal itself would give CrashExit; a normal exit with 0 shows that
    // the core handled it.
    EXPECT_EQ(core.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(core.process().exitCode(), 0);
}
