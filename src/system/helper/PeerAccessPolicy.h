#pragma once

#include "platform/PeerCredentials.h"

#include <optional>

namespace fw {

// Which peers may talk to the other side: the root user and the one user the helper serves (set at
// install, or the user who started a helper in user mode). The helper applies it to every caller; the
// application applies it to the helper before it sends anything, the start record with the controller
// secret included.
class PeerAccessPolicy final
{
public:
    // Allows root and `servedUid`.
    explicit PeerAccessPolicy(uid_t servedUid);
    // Allows root and the user running this process.
    static PeerAccessPolicy currentUser();

    bool allows(uid_t uid) const;
    // False also when the peer could not be identified.
    bool allows(const std::optional<PeerCredentials>& peer) const;
    // Both checks in one: the credentials of the socket's peer, judged.
    bool allowsPeerOf(int socketDescriptor) const;

    uid_t servedUid() const { return m_servedUid; }

private:
    uid_t m_servedUid;
};

} // namespace fw
