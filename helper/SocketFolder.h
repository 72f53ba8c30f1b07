#pragma once

#include "helper/FileDescriptor.h"

#include <optional>
#include <QString>
#include <sys/types.h>

namespace fw {

// The helper's listening socket and the folder it lives in. The folder belongs to the served user and
// only that user (and root) can enter it (mode 0700); the socket inside is reachable to whoever can
// enter. A root helper does all its work in that user-owned folder through an open descriptor of it,
// so swapping the folder for a link cannot send it anywhere else.
class SocketFolder final
{
public:
    // Prepares the folder of `socketPath` (created when missing, handed to `ownerUid`, mode 0700),
    // removes a stale socket and binds a listening socket there. None with `error` set when the folder
    // belongs to someone else, another helper already listens there, or a step fails.
    static std::optional<SocketFolder> bind(const QString& socketPath, uid_t ownerUid, gid_t ownerGid,
                                            QString* error);

    // The listening socket; whoever takes it over closes it.
    int takeListeningDescriptor() { return m_listening.release(); }
    QString socketPath() const { return m_socketPath; }
    // Removes the socket file, when it is still the one this helper made.
    void removeSocket();

private:
    SocketFolder() = default;

    FileDescriptor m_folder;
    FileDescriptor m_listening;
    QString m_socketPath;
    QByteArray m_socketName;
    ino_t m_socketInode = 0;
};

} // namespace fw
