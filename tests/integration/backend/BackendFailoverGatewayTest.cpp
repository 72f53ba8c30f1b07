// The backend client behind gateways and redirecting servers: a gateway's "bad gateway", "unavailable"
// and "gateway time-out" fail that server over; redirects stay within their origin and keep the request.

#include "backend/ApiService.h"
#include "backend/ServerRankingGate.h"
#include "backend/SessionToken.h"
#include "BackendTestBed.h"
#include "base/Clock.h"
#include "models/ServerEntry.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QJsonDocument>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

using namespace fw;
using namespace fw::test;

namespace {

constexpr auto kPlan = "/client/v1/plan";
constexpr auto kToken = "token-of-the-session";

// A plain-HTTP server on 127.0.0.1 that answers each request as `respond` says and keeps what came.
class ScriptedServer final
{
public:
    // Header names are kept in lower case, so look them up that way; of a repeated header the last
    // value stays.
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers;
        QByteArray body;
    };
    // Filled by position as status, location, body. An empty location sends no Location header.
    struct Answer
    {
        int status = 200;
        QByteArray location;
        QByteArray body;
    };
    using Respond = std::function<Answer(const Request&, int index)>;

    // The handler captures this, so the server must stay where it was constructed.
    explicit ScriptedServer(Respond respond)
        : m_respond(std::move(respond))
    {
        // No port is given, so the system picks a free one; baseUrl() reads it back and is usable
        // right after construction.
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // A reference to the live list: it grows with each request served and is valid as long as the
    // server.
    const QList<Request>& requests() const { return m_requests; }

private:
    // Handles one request per connection. Data may arrive in pieces, so the handler runs on each
    // readyRead and returns without consuming anything until headers and body are complete.
    void serve(QTcpSocket* socket)
    {
        // Frees the socket once its connection ends instead of keeping it until the server is
        // destroyed.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // peek leaves the bytes in the buffer, so the next call sees the request from its
            // start again. It looks at 1 MiB at most, which a whole request must fit into.
            const QByteArray pending = socket->peek(1 << 20);
            const qsizetype end = pending.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            Request request;
            // Splitting at the line feed leaves a carriage return on each line; trimmed() removes
            // it here and below.
            const QList<QByteArray> lines = pending.left(end).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.path = first.value(1);
            for (const QByteArray& line : lines.mid(1)) {
                const qsizetype colon = line.indexOf(':');
                if (colon > 0)
                    request.headers.insert(line.left(colon).trimmed().toLower(),
                                           line.mid(colon + 1).trimmed());
            }
            // Without the header this is 0, and a GET is complete at its blank line.
            const qsizetype length = request.headers.value("content-length").toLongLong();
            // With the blank line found at 100 and a length of 20, the request is complete at 100
            // + 4 + 20 = 124 bytes.
            if (pending.size() < end + 4 + length)
                return;
            // Drops the headers and the 4 bytes of the blank line, which leaves the body next in
            // the buffer.
            socket->read(end + 4);
            request.body = socket->read(length);
            // The request is appended only afterwards, so the first one is answered with index 0.
            const Answer answer = m_respond(request, int(m_requests.size()));
            m_requests.append(request);
            QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + " Scripted\r\n";
            if (!answer.location.isEmpty())
                response += "Location: " + answer.location + "\r\n";
            // Announcing the close makes the client open a new connection for a redirected
            // request, as this handler serves just one per socket.
            response += "Content-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                        QByteArray::number(answer.body.size()) + "\r\n\r\n" + answer.body;
            socket->write(response);
            // Closes only after the pending response has been written.
            socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    Respond m_respond;
    QList<Request> m_requests;
};

class BackendGateways : public BackendTestBed
{
protected:
    void SetUp() override
    {
        BackendTestBed::SetUp();
        // The 2 s retry delay takes 200 ms, the 5 s time-outs 500 ms.
        Clock::setScaleForTesting(0.1);
    }

    static JsonAnswer plan()
    {
        return awaitCall([](JsonResolver r) { ApiService::shared().plan(r); });
    }
};

} // namespace

TEST_F(BackendGateways, AGatewaysBadGatewayUnavailableOrTimeOutFailsThatServerOver)
{
    struct Row
    {
        int status;
        // A gateway whose server is gone answers with a page of its own ("html"); the service answers
        // with its JSON error object ("status").
        const char* mode;
        bool failsOver;
    };
    // 503 stands in both modes, which shows that the status alone does not decide, and 500 does
    // not fail over even with a page.
    const Row rows[] = {{502, "html", true},  {503, "html", true},    {504, "html", true},
                        {500, "html", false}, {503, "status", false}, {500, "status", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.status) + " " + row.mode);
        // The name carries status and mode, as in G502html, which tells the gateways of the rows
        // apart.
        BackendStandin& gateway = standin("G" + QString::number(row.status) + row.mode);
        gateway.setFault(kPlan, row.mode, -1, 0, row.status);
        BackendStandin& healthy = standin("H" + QString::number(row.status));
        storeServers({gateway.baseUrl(), healthy.baseUrl()});

        const JsonAnswer answer = plan();
        // One request in failing rows too: the gateway is not tried again before the next server
        // gets its turn.
        EXPECT_EQ(gateway.requests(kPlan).size(), 1);
        if (row.failsOver) {
            EXPECT_TRUE(answer.isFulfilled());
            EXPECT_EQ(healthy.requests(kPlan).size(), 1);
            EXPECT_EQ(storedServers(), QStringList{healthy.baseUrl()});
        } else {
            // A server's own error is its answer.
            EXPECT_TRUE(healthy.requests(kPlan).isEmpty());
            // Its JSON answer reaches the caller; a page that is no JSON is refused by the caller.
            EXPECT_EQ(answer.isFulfilled(), QByteArray(row.mode) == "status");
            // An error of the server's own leaves the stored list as it was, order included.
            EXPECT_EQ(storedServers(), (QStringList{gateway.baseUrl(), healthy.baseUrl()}));
        }
    }
}

TEST_F(BackendGateways, ARedirectWithinTheOriginKeepsTheMethodAndTheBody)
{
    struct Row
    {
        int status;
        QByteArray followedMethod;
        bool keepsBody;
    };
    // 301 and 302 keep the POST here, although HTTP lets clients turn it into a GET; 303 asks for
    // a GET, which goes out without a body.
    const Row rows[] = {{301, "POST", true},
                        {302, "POST", true},
                        {307, "POST", true},
                        {308, "POST", true},
                        {303, "GET", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status);
        // The first request is sent to another path by a relative Location, which stays within the
        // origin; later ones get a token.
        ScriptedServer server([&row](const ScriptedServer::Request&, int index) {
            if (index == 0)
                return ScriptedServer::Answer{row.status, "/client/v1/login/moved", {}};
            return ScriptedServer::Answer{200, {}, R"({"token":"t-1"})"};
        });
        storeServers({server.baseUrl()});
        const JsonAnswer answer =
            awaitCall([](JsonResolver r) { ApiService::shared().login(r, "a@example.com", "secret-1"); });
        EXPECT_TRUE(answer.isFulfilled());
        // Has to stop the test on failure, because at(1) below needs a second request.
        ASSERT_EQ(server.requests().size(), 2);
        const ScriptedServer::Request& first = server.requests().at(0);
        const ScriptedServer::Request& second = server.requests().at(1);
        EXPECT_EQ(first.method, "POST");
        EXPECT_EQ(second.path, "/client/v1/login/moved");
        EXPECT_EQ(second.method, row.followedMethod);
        EXPECT_EQ(second.body, row.keepsBody ? first.body : QByteArray());
        // Also shows that the first body was not empty, which would make the comparison above
        // meaningless.
        EXPECT_EQ(QJsonDocument::fromJson(first.body)["email"].toString(), "a@example.com");
    }
}

TEST_F(BackendGateways, ARedirectToAnotherOriginIsNotFollowedAndTheTokenStaysHome)
{
    // Stored before the call so that the request carries it.
    SessionToken::store(kToken);
    BackendStandin& elsewhere = standin("E");
    ScriptedServer server([&elsewhere](const ScriptedServer::Request&, int) {
        return ScriptedServer::Answer{302, (elsewhere.baseUrl() + "/client/v1/ticket").toUtf8(), {}};
    });
    storeServers({server.baseUrl()});
    const JsonAnswer answer =
        awaitCall([](JsonResolver r) { ApiService::shared().feedback(r, "the nodes are slow"); });
    EXPECT_FALSE(answer.isFulfilled());
    // A single request also means that the refused redirect was not retried; first() below relies
    // on the list not being empty.
    ASSERT_EQ(server.requests().size(), 1);
    // The token did go out to its own server, so its absence elsewhere is not for want of one.
    EXPECT_EQ(server.requests().first().headers.value("token"), kToken);
    // The whole exchange is over: had it gone on to the other host, that host would have it.
    EXPECT_TRUE(elsewhere.requests().isEmpty());
}

TEST_F(BackendGateways, OnAFreshInstallationRequestsWaitForTheLaunchRanking)
{
    // The first built-in server is down behind its gateway; the ranking finds the healthy one.
    BackendStandin& down = standin("D");
    down.setFault(kPlan, "html", -1, 0, 502);
    BackendStandin& healthy = standin("H");
    useEndpoints({down.baseUrl(), healthy.baseUrl()}, {});
    // The empty stored list makes this a fresh installation, and with no resolvers only the
    // built-in list is left.
    storeServers({});

    // Keeps the shared gate from staying closed for later tests if the timer never gets to end it.
    // In a normal run end() is called twice, by the timer and by the destructor.
    struct Ranking
    {
        Ranking() { ServerRankingGate::shared().begin(); }
        ~Ranking() { ServerRankingGate::shared().end(); }
    };
    JsonAnswer answer;
    {
        // The ranking has to be under way before the request is made, or there is nothing to wait
        // for.
        const Ranking ranking;
        // The ranking stores its outcome once the request has either left or waits for it.
        QTimer ranked;
        // Runs every 10 ms and goes on in either case: the request is held at the gate, or it has
        // already reached the server that is down. Without the second check a request that did not
        // wait would leave the ranking unfinished.
        QObject::connect(&ranked, &QTimer::timeout, [&healthy, &down, &ranked] {
            if (ServerRankingGate::shared().heldRequests() == 0 && down.requests(kPlan).isEmpty())
                return;
            ranked.stop();
            // The order matters: a request released by end() must find the new list already
            // stored.
            ServerEntry::store({healthy.baseUrl()});
            ServerRankingGate::shared().end();
        });
        answer = awaitCall([&ranked](JsonResolver r) {
            ApiService::shared().plan(r);
            ranked.start(10);
        });
    }
    EXPECT_TRUE(answer.isFulfilled());
    EXPECT_EQ(healthy.requests(kPlan).size(), 1);
    EXPECT_TRUE(down.requests(kPlan).isEmpty());
}
