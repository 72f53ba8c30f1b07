/*
 * Prepares a private folder and a listening Unix socket in it, working through an open descriptor
 * so that later steps stay with the folder that was checked. bind() goes from the parent to the
 * folder, its owner and mode, then to a leftover socket and the new one; a failure it reports ends
 * in nullopt with a text in `error`. The resulting object keeps the folder's descriptor and the
 * inode of the socket file, by which removeSocket() later recognises its own file.
 */
#include "helper/SocketFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

namespace fw {

namespace {

constexpr mode_t kFolderMode = 0700;
// Inside the 0700 folder the socket itself is open: the folder is what keeps others out.
constexpr mode_t kSocketUmask = 0111;
constexpr int kListenBacklog = 64;

// Call it directly after the failed step: it reads errno, which another call in between could
// replace.
QString systemError(const char* step)
{
    return QString::fromLatin1(step) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// The path through which this process reaches `name` in the open folder `folderFd`.
std::optional<sockaddr_un> addressIn(int folderFd, const QByteArray& name)
{
    // Going through the descriptor ties the address to the open folder and keeps it short however
    // deep the folder lies: descriptor 7 and "helper.sock" make "/proc/self/fd/7/helper.sock", 27
    // bytes. The test below uses >= to leave room for the closing zero, which the zeroed struct
    // supplies.
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(folderFd) + '/' + name;
    sockaddr_un address = {};
    if (size_t(path.size()) >= sizeof(address.sun_path))
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return address;
}

// A socket file can outlive its process. Connecting to one that nobody listens on is refused, so a
// successful connect means that a live process holds it.
bool someoneListens(const sockaddr_un& address)
{
    const FileDescriptor probe(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    return probe.isValid() &&
           ::connect(probe.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
}

} // namespace

std::optional<SocketFolder> SocketFolder::bind(const QString& socketPath, uid_t ownerUid, gid_t ownerGid,
                                               QString* error)
{
    const QFileInfo info(socketPath);
    if (!info.isAbsolute() || info.fileName().isEmpty()) {
        *error = QStringLiteral("the socket path must be absolute");
        return std::nullopt;
    }
    const QString folderPath = info.absolutePath();
    const QByteArray folderName = QFile::encodeName(QFileInfo(folderPath).fileName());
    const QString parentPath = QFileInfo(folderPath).absolutePath();
    // "/run/app/helper.sock" gives the folder "app" in "/run". "/helper.sock" would give the root
    // folder, which has no name and must not change its owner or mode, so it is refused.
    if (folderName.isEmpty() || parentPath == folderPath) {
        *error = QStringLiteral("the socket needs a folder of its own");
        return std::nullopt;
    }
    // The result is not looked at because the open below fails when the parent is still missing.
    QDir().mkpath(parentPath);
    const FileDescriptor parent(
        ::open(QFile::encodeName(parentPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent.isValid()) {
        *error = systemError("open the socket folder's parent");
        return std::nullopt;
    }
    // A folder that already exists is no error: owner and mode are checked below for old and new
    // ones alike. A new one starts with 0700, so it is not open to others even for a moment.
    if (::mkdirat(parent.get(), folderName.constData(), kFolderMode) != 0 && errno != EEXIST) {
        *error = systemError("create the socket folder");
        return std::nullopt;
    }

    SocketFolder result;
    result.m_socketPath = socketPath;
    result.m_socketName = QFile::encodeName(info.fileName());
    result.m_folder.reset(
        ::openat(parent.get(), folderName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!result.m_folder.isValid()) {
        *error = systemError("open the socket folder (it must be a folder, not a link)");
        return std::nullopt;
    }
    struct stat folderInfo = {};
    if (::fstat(result.m_folder.get(), &folderInfo) != 0) {
        *error = systemError("inspect the socket folder");
        return std::nullopt;
    }
    if (folderInfo.st_uid != ownerUid) {
        // A folder made by root (a fresh one, or the service manager's runtime folder) is handed to the
        // served user; one of any other user is not ours to take.
        if (folderInfo.st_uid != 0 || ::geteuid() != 0 ||
            ::fchown(result.m_folder.get(), ownerUid, ownerGid) != 0) {
            *error = QStringLiteral("the socket folder belongs to another user: ") + folderPath;
            return std::nullopt;
        }
    }
    // The mask takes in the setuid, setgid and sticky bits too, so a folder with mode 02700 is
    // also set back to 0700.
    if ((folderInfo.st_mode & 07777) != kFolderMode && ::fchmod(result.m_folder.get(), kFolderMode) != 0) {
        *error = systemError("restrict the socket folder");
        return std::nullopt;
    }

    const auto address = addressIn(result.m_folder.get(), result.m_socketName);
    if (!address) {
        *error = QStringLiteral("the socket name is too long");
        return std::nullopt;
    }
    // A symbolic link is inspected as itself and not followed, so a link to a socket counts as
    // something in the way.
    struct stat existing = {};
    if (::fstatat(result.m_folder.get(), result.m_socketName.constData(), &existing, AT_SYMLINK_NOFOLLOW) ==
        0) {
        if (!S_ISSOCK(existing.st_mode)) {
            *error = QStringLiteral("something other than a socket is in the way: ") + socketPath;
            return std::nullopt;
        }
        // Only a socket without a listener is removed. The removal is needed because bind() fails
        // on a name that exists, even when its owner is long gone.
        if (someoneListens(*address)) {
            *error = QStringLiteral("another helper already listens on ") + socketPath;
            return std::nullopt;
        }
        ::unlinkat(result.m_folder.get(), result.m_socketName.constData(), 0);
    }

    FileDescriptor listening(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!listening.isValid()) {
        *error = systemError("create the socket");
        return std::nullopt;
    }
    // The file gets 0777 less the mask, which is 0666. The umask belongs to the whole process, so
    // it is changed only around bind() and put back before the result is examined.
    const mode_t previousMask = ::umask(kSocketUmask);
    const int bound = ::bind(listening.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address));
    ::umask(previousMask);
    if (bound != 0) {
        *error = systemError("bind the socket");
        return std::nullopt;
    }
    struct stat created = {};
    // If this fails the inode stays 0, and removeSocket() then leaves the file alone.
    if (::fstatat(result.m_folder.get(), result.m_socketName.constData(), &created, AT_SYMLINK_NOFOLLOW) == 0)
        result.m_socketInode = created.st_ino;
    if (::listen(listening.get(), kListenBacklog) != 0) {
        *error = systemError("listen on the socket");
        // The file exists since bind(), and dropping `result` would close descriptors but leave
        // the file behind.
        result.removeSocket();
        return std::nullopt;
    }
    result.m_listening = std::move(listening);
    return result;
}

void SocketFolder::removeSocket()
{
    // Inode 0 means that there is nothing to remove. It is set back to 0 at the end, so a second
    // call does nothing.
    if (!m_folder.isValid() || m_socketInode == 0)
        return;
    struct stat current = {};
    if (::fstatat(m_folder.get(), m_socketName.constData(), &current, AT_SYMLINK_NOFOLLOW) == 0 &&
        current.st_ino == m_socketInode && S_ISSOCK(current.st_mode))
        ::unlinkat(m_folder.get(), m_socketName.constData(), 0);
    m_socketInode = 0;
}

} // namespace fw
