/*
 * Checks that a session has at most a hundred requests on the wire, and that a refused request is
 * answered without the network. A local server holds what arrives until answerAll() frees places
 * for the queue. The server's counters need no lock, since its handlers run in the event loop that
 * waitUntil() turns.
 */
#include "core/CoreHttpSession.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QTcpServer>
#include <QTcpSocket>

using namespace fw;
using namespace fw::test;

namespace {

// Holds every request until told to answer, and counts the connections open at once.
class HoldingServer final : public QObject
{
public:
    HoldingServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several connections, so all pending ones are
            // taken.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                ++open;
                maxOpen = std::max(maxOpen, open);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    if (socket->readAll().contains("\r\n\r\n"))
                        held << socket;
                });
                connect(socket, &QTcpSocket::disconnected, this, [this] { --open; });
            }
        });
    }

    void answerAll()
    {
        // The list is emptied before the first answer, so requests that arrive later wait for the
        // next call.
        for (QTcpSocket* socket : std::exchange(held, {})) {
            socket->write("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
        }
    }

    quint16 port() const { return m_server.serverPort(); }

    int open = 0;
    int maxOpen = 0;
    QList<QTcpSocket*> held;

private:
    QTcpServer m_server;
};

void sendCounting(CoreHttpSession& session, CoreRequest request, int* answered)
{
    // The lambda takes parameters instead of captures: they are copied into the coroutine's frame,
    // while captures would die with the lambda at the end of this statement.
    [](CoreHttpSession* s, CoreRequest r, int* count) -> QCoro::Task<> {
        const CoreReply reply = co_await s->send(std::move(r));
        if (reply.isNoContent())
            ++*count;
    }(&session, std::move(request), answered);
}

} // namespace

TEST(CoreHttpSession, KeepsAHundredRequestsOnTheWireAndQueuesTheRest)
{
    HoldingServer server;
    CoreHttpSession session;
    int answered = 0;
    for (int i = 0; i < 150; ++i) {
        CoreRequest request;
        request.method = "GET";
        request.url = QUrl(QStringLiteral("http://127.0.0.1:%1/proxies/n%2/delay").arg(server.port()).arg(i));
        sendCounting(session, request, &answered);
    }
    ASSERT_TRUE(waitUntil([&server] { return server.held.size() == 100; }));
    // Gives a request beyond the limit the chance to show up before the count is compared.
    ASSERT_TRUE(test::drainMainQueue());
    EXPECT_EQ(server.held.size(), 100);
    EXPECT_EQ(session.inFlight(), 100);
    // At most 100 are answered per round, so the 50 queued ones need another.
    while (answered < 150) {
        server.answerAll();
        ASSERT_TRUE(waitUntil([&] { return answered == 150 || !server.held.isEmpty(); }));
    }
    EXPECT_EQ(session.peakInFlight(), 100);
    EXPECT_LE(server.maxOpen, 100);
    EXPECT_TRUE(waitUntil([&session] { return session.inFlight() == 0; }));
}

TEST(CoreHttpSession, ARefusedRequestIsAnsweredLaterAndLocally)
{
    CoreHttpSession session;
    std::optional<CoreReply> reply;
    [](CoreHttpSession* s, std::optional<CoreReply>* out) -> QCoro::Task<> {
        out->emplace(co_await s->send(CoreRequest::refused("GET", "stopped")));
    }(&session, &reply);
    // Even a refusal arrives only through the event loop, not inside the call.
    EXPECT_FALSE(reply.has_value());
    ASSERT_TRUE(waitUntil([&reply] { return reply.has_value(); }));
    EXPECT_FALSE(reply->hasAnswer());
    EXPECT_EQ(reply->errorText, "stopped");
    // The refused request never took a place on the wire.
    EXPECT_EQ(session.peakInFlight(), 0);
}
