#pragma once

#include "system/PeerAccessPolicy.h"

#include <QLocalServer>
#include <QObject>

namespace fw {

class HelperService;

// Accepts the callers' connections on the listening socket and gives each its own HelperConnection.
class HelperServer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelperServer)

public:
    // Connections beyond this many at once are closed unread.
    static constexpr int kMaxConnections = 64;

    HelperServer(const PeerAccessPolicy& policy, HelperService& service, QObject* parent = nullptr);

    // Serves on an already bound and listening socket, which the server takes over.
    bool listen(int listeningDescriptor);

private:
    void onNewConnection();

    PeerAccessPolicy m_policy;
    HelperService& m_service;
    QLocalServer m_server;
};

} // namespace fw
