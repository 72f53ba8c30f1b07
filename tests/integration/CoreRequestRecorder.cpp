/*
 * Sits between a client and a local upstream port, passing bytes both ways while noting the
 * requests that go by. accept() pairs each client with an upstream socket and wires their signals;
 * parse() works on a separate copy of the client's bytes, so recording does not alter the traffic.
 * Once a WebSocket upgrade is seen, parsing stops and only bytes coming back are counted.
 * Connections stay in the list after closing and are freed in the destructor.
 */
#include "CoreRequestRecorder.h"

#include "support/TestEnvironment.h"

#include <QTcpSocket>

namespace fw::test {

// One client with its upstream partner and the parsing state between reads. Both sockets have no
// parent and are deleted by the recorder's destructor.
struct CoreRequestRecorder::Connection
{
    QTcpSocket* client = nullptr;
    QTcpSocket* upstream = nullptr;
    // Client bytes that arrived before the upstream connection was up.
    QByteArray toUpstream;
    QByteArray unparsed;
    bool upgraded = false;
    // Needed because a closed connection stays in the list; the open counts go by this flag.
    bool clientOpen = true;
    // The request whose body is still arriving.
    std::optional<Request> pending;
    qsizetype bodyLeft = 0;
};

QByteArray CoreRequestRecorder::Request::path() const
{
    // For "/configs?force=true" the path is "/configs" and query() gives "force=true".
    const qsizetype mark = target.indexOf('?');
    return mark < 0 ? target : target.left(mark);
}

QByteArray CoreRequestRecorder::Request::query() const
{
    const qsizetype mark = target.indexOf('?');
    return mark < 0 ? QByteArray() : target.mid(mark + 1);
}

bool CoreRequestRecorder::Request::isUpgrade() const
{
    // Relies on parse() storing header names in lower case; the value is lowered here.
    return headers.value("upgrade").toLower() == "websocket";
}

CoreRequestRecorder::CoreRequestRecorder(quint16 upstreamPort, QObject* parent)
    : QObject(parent)
    , m_upstreamPort(upstreamPort)
{
    connect(&m_server, &QTcpServer::newConnection, this, &CoreRequestRecorder::accept);
}

CoreRequestRecorder::~CoreRequestRecorder()
{
    for (Connection* connection : m_connections) {
        // Closing one side must not reach for the other once it is gone.
        connection->client->disconnect(this);
        connection->upstream->disconnect(this);
        delete connection->client;
        delete connection->upstream;
        delete connection;
    }
}

bool CoreRequestRecorder::listen()
{
    // Port 0 leaves the choice to the system, so several recorders can run at once.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QList<QByteArray> CoreRequestRecorder::lines() const
{
    QList<QByteArray> lines;
    for (const Request& request : m_requests)
        lines << request.line();
    return lines;
}

bool CoreRequestRecorder::waitForRequests(qsizetype count, int timeoutMs) const
{
    // Counts everything recorded so far, not just what arrives after the call.
    return waitUntil([this, count] { return m_requests.size() >= count; }, timeoutMs);
}

int CoreRequestRecorder::openConnections() const
{
    return int(std::count_if(m_connections.begin(), m_connections.end(),
                             [](const Connection* c) { return c->clientOpen; }));
}

int CoreRequestRecorder::openUpgradedConnections() const
{
    return int(std::count_if(m_connections.begin(), m_connections.end(),
                             [](const Connection* c) { return c->clientOpen && c->upgraded; }));
}

void CoreRequestRecorder::accept()
{
    while (QTcpSocket* client = m_server.nextPendingConnection()) {
        // The server would otherwise own the socket, which the recorder deletes itself.
        client->setParent(nullptr);
        auto* connection = new Connection;
        connection->client = client;
        connection->upstream = new QTcpSocket;
        m_connections << connection;

        connect(connection->upstream, &QTcpSocket::connected, this, [connection] {
            // Sends what was held back before anything newer, which keeps the client's bytes in
            // order.
            connection->upstream->write(connection->toUpstream);
            connection->toUpstream.clear();
        });
        connect(connection->upstream, &QTcpSocket::readyRead, this, [this, connection] {
            const QByteArray data = connection->upstream->readAll();
            // The flag is set when the request is parsed, so the upstream's handshake reply is
            // counted along with the stream.
            if (connection->upgraded)
                m_streamedBytes += data.size();
            connection->client->write(data);
        });
        connect(connection->upstream, &QTcpSocket::disconnected, this,
                [connection] { connection->client->disconnectFromHost(); });
        connect(connection->upstream, &QTcpSocket::errorOccurred, this, [connection] {
            // A failed connect brings no disconnected signal, so the client is dropped here.
            // Errors on a live connection are left to the handler above.
            if (connection->upstream->state() != QAbstractSocket::ConnectedState)
                connection->client->abort();
        });
        connect(client, &QTcpSocket::readyRead, this, [this, connection] {
            const QByteArray data = connection->client->readAll();
            if (!connection->upgraded) {
                connection->unparsed += data;
                // Recorded before the bytes are forwarded, so a request is in the list before the
                // upstream can answer it.
                parse(*connection);
            }
            if (connection->upstream->state() == QAbstractSocket::ConnectedState)
                connection->upstream->write(data);
            else
                connection->toUpstream += data;
        });
        connect(client, &QTcpSocket::disconnected, this, [connection] {
            connection->clientOpen = false;
            connection->upstream->disconnectFromHost();
        });
        // Started only after all handlers are wired, so no signal is missed.
        connection->upstream->connectToHost(QHostAddress::LocalHost, m_upstreamPort);
    }
}

// Takes as many whole requests as the buffer holds and keeps the rest for the next read. Each pass
// either reads a head, which sets pending, or feeds the body of the pending request.
void CoreRequestRecorder::parse(Connection& connection)
{
    while (!connection.upgraded) {
        if (connection.pending) {
            // With a content length of 10 and 4 bytes at hand, 4 are taken and 6 remain for later
            // reads.
            const qsizetype take = std::min(connection.bodyLeft, connection.unparsed.size());
            connection.pending->body += connection.unparsed.left(take);
            connection.unparsed.remove(0, take);
            connection.bodyLeft -= take;
            if (connection.bodyLeft > 0)
                return;
            m_requests << *connection.pending;
            // An upgrade ends the loop, because what follows is no longer HTTP.
            connection.upgraded = connection.pending->isUpgrade();
            connection.pending.reset();
            Q_EMIT recorded();
            continue;
        }
        const qsizetype end = connection.unparsed.indexOf("\r\n\r\n");
        // The head is still incomplete; its bytes stay in the buffer.
        if (end < 0)
            return;
        const QList<QByteArray> lines = connection.unparsed.left(end).split('\n');
        connection.unparsed.remove(0, end + 4);
        // "GET /rules HTTP/1.1" gives the method GET and the target /rules; a missing part reads
        // as empty.
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        Request request;
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                       lines[i].mid(colon + 1).trimmed());
        }
        connection.pending = request;
        // Without the header this is 0, and the next pass records the request at once with an
        // empty body.
        connection.bodyLeft = request.headers.value("content-length").toLongLong();
    }
}

} // namespace fw::test
