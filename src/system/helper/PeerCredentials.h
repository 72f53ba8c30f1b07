#pragma once

#include <optional>
#include <sys/types.h>
#include <vector>

namespace fw {

// Who is at the other end of a connected Unix socket, as the kernel recorded it (SO_PEERCRED): for a
// caller of the helper, the connecting process; for the application, the process that made the helper's
// listening socket.
struct PeerCredentials
{
    pid_t pid = 0;
    uid_t uid = 0;
    gid_t gid = 0;

    // None when `socketDescriptor` is no connected Unix socket.
    static std::optional<PeerCredentials> ofSocket(int socketDescriptor);
    // The connecting process's supplementary groups as they were at connect (SO_PEERGROUPS); none when
    // the system cannot tell.
    static std::optional<std::vector<gid_t>> groupsOfSocket(int socketDescriptor);

    bool operator==(const PeerCredentials&) const = default;
};

} // namespace fw
