#pragma once

#include "helper/RefusalLog.h"
#include "system/PeerAccessPolicy.h"

#include <map>
#include <QLocalServer>
#include <QObject>
#include <sys/types.h>
#include <utility>

namespace fw {

class HelperService;

// Accepts the callers' connections on the listening socket and gives each its own HelperConnection.
// Each calling process may hold a bounded number of connections at once, so one that opens many and
// sends nothing crowds out only itself, never another caller.
class HelperServer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelperServer)

public:
    // A process's connections beyond this many at once are closed unread. The application has a few
    // requests open at a time.
    static constexpr int kMaxConnectionsPerPeer = 16;

    HelperServer(const PeerAccessPolicy& policy, HelperService& service, QObject* parent = nullptr);

    // Serves on an already bound and listening socket, which the server takes over.
    bool listen(int listeningDescriptor);

private:
    // A calling process: its uid and pid, as the kernel recorded them at connect.
    using Peer = std::pair<uid_t, pid_t>;

    void onNewConnection();

    PeerAccessPolicy m_policy;
    HelperService& m_service;
    QLocalServer m_server;
    RefusalLog m_refusals;
    std::map<Peer, int> m_connections;
};

} // namespace fw
