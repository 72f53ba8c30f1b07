#include "helper/HelperServer.h"

#include "helper/HelperConnection.h"
#include "helper/HelperLog.h"

#include <QLocalSocket>

namespace fw {

HelperServer::HelperServer(const PeerAccessPolicy& policy, HelperService& service, QObject* parent)
    : QObject(parent)
    , m_policy(policy)
    , m_service(service)
{
    m_server.setMaxPendingConnections(kMaxConnections);
    connect(&m_server, &QLocalServer::newConnection, this, &HelperServer::onNewConnection);
}

bool HelperServer::listen(int listeningDescriptor)
{
    return m_server.listen(qintptr(listeningDescriptor));
}

void HelperServer::onNewConnection()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        if (findChildren<HelperConnection*>(Qt::FindDirectChildrenOnly).size() >= kMaxConnections) {
            qCWarning(lcHelper) << "too many connections; one closed";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        new HelperConnection(socket, m_policy, m_service, this);
    }
}

} // namespace fw
