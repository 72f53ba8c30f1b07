/*
 * Accepts a peer whose uid is root's or the served user's, with the socket and credential checks
 * both ending in that one uid comparison.
 */
#include "system/helper/PeerAccessPolicy.h"

#include <unistd.h>

namespace fw {

PeerAccessPolicy::PeerAccessPolicy(uid_t servedUid)
    : m_servedUid(servedUid)
{}

PeerAccessPolicy PeerAccessPolicy::currentUser()
{
    return PeerAccessPolicy(::getuid());
}

bool PeerAccessPolicy::allows(uid_t uid) const
{
    return uid == 0 || uid == m_servedUid;
}

bool PeerAccessPolicy::allows(const std::optional<PeerCredentials>& peer) const
{
    // An unidentified peer is refused before its uid is read.
    return peer && allows(peer->uid);
}

bool PeerAccessPolicy::allowsPeerOf(int socketDescriptor) const
{
    return allows(PeerCredentials::ofSocket(socketDescriptor));
}

} // namespace fw
