/*
 * Asks the kernel through SO_PEERCRED which process, user and group are at the other end of a
 * connected Unix socket, and yields nothing when it cannot tell.
 */
#include "system/PeerCredentials.h"

#include <sys/socket.h>

namespace fw {

std::optional<PeerCredentials> PeerCredentials::ofSocket(int socketDescriptor)
{
    if (socketDescriptor < 0)
        return std::nullopt;
    struct ucred credentials = {};
    socklen_t length = sizeof(credentials);
    // A different length would mean the struct was not filled as declared.
    if (::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof(credentials))
        return std::nullopt;
    // A socket that was never connected reports no process.
    if (credentials.pid <= 0)
        return std::nullopt;
    return PeerCredentials{credentials.pid, credentials.uid, credentials.gid};
}

} // namespace fw
