#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

namespace fw::test {

// A relay on 127.0.0.1 in front of the stand-in core: every connection is passed through byte for byte
// to the core's port, and every HTTP request on the way in is recorded (method, target, headers, body),
// so a test sees exactly what the application sent. A WebSocket upgrade is recorded as its request; the
// frames after it pass unrecorded.
class CoreRequestRecorder final : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        // The request target as sent: the encoded path and query.
        QByteArray target;
        // Header names in lower case.
        QMap<QByteArray, QByteArray> headers;
        QByteArray body;

        QByteArray path() const;
        QByteArray query() const;
        bool isUpgrade() const;
        // "GET /proxies" (the path without the query).
        QByteArray line() const { return method + ' ' + path(); }
    };

    explicit CoreRequestRecorder(quint16 upstreamPort, QObject* parent = nullptr);
    ~CoreRequestRecorder() override;

    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    void setUpstreamPort(quint16 port) { m_upstreamPort = port; }

    QList<Request> requests() const { return m_requests; }
    // "METHOD /path" of each request, in arrival order.
    QList<QByteArray> lines() const;
    void clear() { m_requests.clear(); }
    // Waits until `count` requests arrived; false on the time-out.
    bool waitForRequests(qsizetype count, int timeoutMs = 10000) const;

    // Client connections that are open now, and those of them that were upgraded to WebSocket.
    int openConnections() const;
    int openUpgradedConnections() const;
    // Bytes the core sent on upgraded connections (handshake answers and frames).
    qint64 streamedBytes() const { return m_streamedBytes; }

Q_SIGNALS:
    void recorded();

private:
    struct Connection;
    void accept();
    void parse(Connection& connection);

    QTcpServer m_server;
    quint16 m_upstreamPort;
    QList<Request> m_requests;
    QList<Connection*> m_connections;
    qint64 m_streamedBytes = 0;
};

} // namespace fw::test
