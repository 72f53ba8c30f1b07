#include "helper/HelperServer.h"

#include "helper/HelperConnection.h"

#include <QLocalSocket>

namespace fw {

HelperServer::HelperServer(const PeerAccessPolicy& policy, HelperService& service, QObject* parent)
    : QObject(parent)
    , m_policy(policy)
    , m_service(service)
{
    connect(&m_server, &QLocalServer::newConnection, this, &HelperServer::onNewConnection);
}

bool HelperServer::listen(int listeningDescriptor)
{
    return m_server.listen(qintptr(listeningDescriptor));
}

void HelperServer::onNewConnection()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        const auto credentials = PeerCredentials::ofSocket(int(socket->socketDescriptor()));
        const Peer peer = credentials ? Peer{credentials->uid, credentials->pid} : Peer{uid_t(-1), 0};
        const QString who = QStringLiteral("uid %1, pid %2").arg(qint64(peer.first)).arg(qint64(peer.second));
        int& count = m_connections[peer];
        if (count >= kMaxConnectionsPerPeer) {
            m_refusals.refused(QStringLiteral("too many connections of one process"), who);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++count;
        std::optional<CallerIdentity> caller;
        if (m_policy.allows(credentials))
            caller = CallerIdentity::forUid(credentials->uid, credentials->gid);
        else
            m_refusals.refused(QStringLiteral("a caller that is not allowed"), who);
        auto* connection = new HelperConnection(socket, caller, m_service, this);
        connect(connection, &QObject::destroyed, this, [this, peer] {
            const auto it = m_connections.find(peer);
            if (it != m_connections.end() && --it->second <= 0)
                m_connections.erase(it);
        });
    }
}

} // namespace fw
