/*
 * Asks the kernel through getsockopt who is at the other end of a socket, and turns every failed
 * or incomplete answer into none.
 */
#include "system/helper/PeerCredentials.h"

#include <cerrno>
#include <sys/socket.h>

namespace fw {

std::optional<PeerCredentials> PeerCredentials::ofSocket(int socketDescriptor)
{
    if (socketDescriptor < 0)
        return std::nullopt;
    struct ucred credentials = {};
    socklen_t length = sizeof(credentials);
    if (::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof(credentials))
        return std::nullopt;
    // A socket that was never connected reports no process.
    if (credentials.pid <= 0)
        return std::nullopt;
    return PeerCredentials{credentials.pid, credentials.uid, credentials.gid};
}

std::optional<std::vector<gid_t>> PeerCredentials::groupsOfSocket(int socketDescriptor)
{
    if (socketDescriptor < 0)
        return std::nullopt;
    // Room for 32 groups at first. If 40 are needed, the kernel answers ERANGE with a length of
    // 160 bytes, and the second attempt uses 41 entries.
    std::vector<gid_t> groups(32);
    for (int attempt = 0; attempt < 2; ++attempt) {
        socklen_t length = socklen_t(groups.size() * sizeof(gid_t));
        if (::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERGROUPS, groups.data(), &length) == 0) {
            // Cut to what was written, so a peer without groups gives an empty list, not none.
            groups.resize(length / sizeof(gid_t));
            return groups;
        }
        // Too small: the length says how much it takes.
        if (errno != ERANGE)
            return std::nullopt;
        groups.resize(length / sizeof(gid_t) + 1);
    }
    return std::nullopt;
}

} // namespace fw
