/*
 * Keeps up to three loopback TCP servers in step with the ports in GeneralSettings. apply() passes
 * the port fields by reference to applyOne(), which looks up the slot for its key in m_listeners
 * and closes, keeps or opens the server there. A port that is out of range or cannot be bound is
 * set to 0 in the caller's settings, so those then show what really listens.
 */
#include "ProxyListeners.h"

#include "CoreConfig.h"
#include "CoreLog.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace fw::standin {

struct ProxyListeners::Listener
{
    std::unique_ptr<QTcpServer> server;
    qint64 port = 0;
};

ProxyListeners::ProxyListeners(QObject* parent)
    : QObject(parent)
{}

ProxyListeners::~ProxyListeners() = default;

void ProxyListeners::apply(GeneralSettings& general)
{
    applyOne(QStringLiteral("http"), QStringLiteral("HTTP"), general.port);
    applyOne(QStringLiteral("socks"), QStringLiteral("SOCKS"), general.socksPort);
    applyOne(QStringLiteral("mixed"), QStringLiteral("Mixed(http+socks)"), general.mixedPort);
}

void ProxyListeners::applyOne(const QString& key, const QString& logName, qint64& port)
{
    auto& slot = m_listeners[key];
    // An unchanged port keeps its open server, so a reload neither interrupts it nor logs the
    // listening line again.
    if (slot && slot->port == port && port > 0)
        return;
    // From here the old server is closed whatever follows: a failed move leaves the slot empty,
    // not on its former port.
    slot.reset();
    if (port <= 0 || port > 65535) {
        port = 0;
        return;
    }
    auto server = std::make_unique<QTcpServer>();
    const QString address = QStringLiteral("127.0.0.1:%1").arg(port);
    if (!server->listen(QHostAddress::LocalHost, quint16(port))) {
        const QString reason = server->serverError() == QAbstractSocket::AddressInUseError
                                   ? QStringLiteral("bind: address already in use")
                               : server->serverError() == QAbstractSocket::SocketAccessError
                                   ? QStringLiteral("bind: permission denied")
                                   : server->errorString();
        logError(QStringLiteral("Start %1 server error: listen tcp %2: %3").arg(logName, address, reason));
        port = 0;
        return;
    }
    // The server is moved into the Listener below, so the lambda holds the raw pointer; as the
    // connection's context, the server ends the connection when it is destroyed.
    QTcpServer* raw = server.get();
    connect(raw, &QTcpServer::newConnection, raw, [raw] {
        while (QTcpSocket* socket = raw->nextPendingConnection()) {
            socket->abort();
            socket->deleteLater();
        }
    });
    logInfo(QStringLiteral("%1 proxy listening at: %2").arg(logName, address));
    slot = std::make_unique<Listener>(Listener{std::move(server), port});
}

} // namespace fw::standin
