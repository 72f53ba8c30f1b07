#pragma once

#include "helper/FileDescriptor.h"
#include "helper/RefusalLog.h"
#include "system/helper/PeerAccessPolicy.h"

#include <chrono>
#include <map>
#include <QObject>
#include <sys/types.h>
#include <utility>

class QSocketNotifier;
class QTimer;

namespace fw {

class HelperService;

// Accepts the callers' connections on the listening socket and gives each its own HelperConnection.
// Each calling process may hold a bounded number of connections at once, so one that opens many and
// sends nothing crowds out only itself, never another caller; all callers together hold at most
// kMaxConnections. Whatever happens to the connections, the helper goes on listening: with its
// descriptor table full, it still takes each waiting connection off the queue (through a descriptor it
// keeps spare for this) and closes it, and says so in its log.
class HelperServer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelperServer)

public:
    // A process's connections beyond this many at once are closed unread. The application has a few
    // requests open at a time.
    static constexpr int kMaxConnectionsPerPeer = 16;
    // Connections of all callers beyond this many at once are closed unread; far below the usual
    // descriptor limit of 1024, so the helper keeps descriptors for its own work.
    static constexpr int kMaxConnections = 256;
    // How long accepting rests when not even the spare descriptor can be had back.
    static constexpr auto kAcceptPause = std::chrono::milliseconds(500);

    HelperServer(const PeerAccessPolicy& policy, HelperService& service, QObject* parent = nullptr);
    ~HelperServer() override;

    // Serves on an already bound and listening socket, which the server takes over.
    bool listen(int listeningDescriptor);
    // The connections open now.
    int connectionCount() const { return m_total; }

private:
    // A calling process: its uid and pid, as the kernel recorded them at connect.
    using Peer = std::pair<uid_t, pid_t>;

    void onReadable();
    void take(int descriptor);
    // The descriptor table is full: the next waiting connection is closed through the spare.
    bool refuseWithoutDescriptors();
    void pauseAccepting();

    PeerAccessPolicy m_policy;
    HelperService& m_service;
    FileDescriptor m_listening;
    FileDescriptor m_spare;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_resume;
    RefusalLog m_refusals;
    std::map<Peer, int> m_connections;
    int m_total = 0;
};

} // namespace fw
