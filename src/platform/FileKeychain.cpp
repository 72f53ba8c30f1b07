/*
 * Stores each item as a file of its own, named after service and account, in a folder that is
 * checked again at the start of every operation. Adding and writing share one path: the value goes
 * into a temporary file in that folder, is flushed to disk, and is then published under the item's
 * name. Only this last step differs, a hard link for adding and a rename for writing. Failures
 * come back as a status with the system's error text, and nothing is cached between calls.
 */
#include "platform/FileKeychain.h"

#include "base/Paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kItemMode = 0600;

KeychainResult result(KeychainStatus status, QString errorText = {})
{
    return KeychainResult{status, {}, std::move(errorText)};
}

// Reads `errno`, so it has to run before another system call can overwrite the value.
QString errnoText(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// Continues after short writes: if 4 of 10 bytes are taken, the next call starts at offset 4 with
// 6 left. Empty data succeeds without a write.
bool writeAll(int fd, const QByteArray& data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace

FileKeychain::FileKeychain() = default;

FileKeychain::FileKeychain(QString folderPath)
    : m_folderPath(std::move(folderPath))
{}

std::optional<QString> FileKeychain::defaultFolderPath()
{
    const auto support = Paths::appSupportFolderURL();
    if (!support)
        return std::nullopt;
    return *support + QStringLiteral("/keychain");
}

// Service "a/b" with account "c@d" gives "a%2Fb@c%40d". Changing the encoding would make items
// already stored unreachable.
QString FileKeychain::itemFileName(const QString& service, const QString& account)
{
    // '.' stays readable; "@" is encoded inside the parts, so the name always holds exactly one "@" and
    // can never be "." or "..". '/' is never left unencoded.
    const QByteArray include = QByteArrayLiteral("@~");
    return QString::fromLatin1(service.toUtf8().toPercentEncoding({}, include) + '@' +
                               account.toUtf8().toPercentEncoding({}, include));
}

std::optional<QString> FileKeychain::folderPath() const
{
    return m_folderPath ? m_folderPath : defaultFolderPath();
}

// Sets `folder` before the checks, so callers use it only when the result is ok. Reading and
// removing create the folder too, which is why a first read reports `itemNotFound`, not
// `unavailable`.
KeychainResult FileKeychain::prepareFolder(QString& folder) const
{
    const auto path = folderPath();
    if (!path || path->isEmpty())
        return result(KeychainStatus::unavailable, QStringLiteral("no folder for the keychain file"));
    folder = *path;
    const QByteArray native = QFile::encodeName(folder);

    // Only the parents are made here; the last level is left to mkdir, which sets the private mode
    // at creation. If a parent is still missing, mkdir reports it.
    QDir().mkpath(QFileInfo(folder).path());
    if (::mkdir(native.constData(), kFolderMode) != 0 && errno != EEXIST)
        return result(KeychainStatus::unavailable, errnoText("mkdir"));

    struct stat info
    {};
    // Unlike stat, lstat does not follow a link, so a symbolic link fails the directory test
    // below.
    if (::lstat(native.constData(), &info) != 0)
        return result(KeychainStatus::unavailable, errnoText("lstat"));
    // A symbolic link or a folder of someone else could hand our secrets to another user.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return result(KeychainStatus::unavailable, QStringLiteral("keychain folder is not a private folder"));
    // The mask includes the set-id and sticky bits, so 02700 counts as different just as 0755
    // does.
    if ((info.st_mode & 07777) != kFolderMode && ::chmod(native.constData(), kFolderMode) != 0)
        return result(KeychainStatus::unavailable, errnoText("chmod"));
    return result(KeychainStatus::success);
}

KeychainResult FileKeychain::read(const QString& service, const QString& account)
{
    QString folder;
    if (auto prepared = prepareFolder(folder); !prepared.ok())
        return prepared;
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + itemFileName(service, account));

    // With O_NOFOLLOW a symbolic link under the item's name makes open fail, which is reported as
    // `failure`, not as a missing item.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return result(errno == ENOENT ? KeychainStatus::itemNotFound : KeychainStatus::failure,
                      errnoText("open"));

    KeychainResult item{KeychainStatus::success, {}, {}};
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Replaces the whole result, so bytes read before the error are not handed out as a
            // value.
            item = result(KeychainStatus::failure, errnoText("read"));
            break;
        }
        if (n == 0)
            break;
        item.data.append(buffer, n);
    }
    ::close(fd);
    return item;
}

KeychainResult FileKeychain::store(const QString& service, const QString& account, const QByteArray& data,
                                   Publish publish)
{
    QString folder;
    if (auto prepared = prepareFolder(folder); !prepared.ok())
        return prepared;
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + itemFileName(service, account));
    // Lies in the same folder because neither link nor rename works across file systems. The name
    // has no "@", so it cannot collide with an item's. mkostemp fills in the X's in place, and the
    // later calls rely on that.
    QByteArray temporary = QFile::encodeName(folder) + "/.item-XXXXXX";

    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return result(KeychainStatus::failure, errnoText("mkostemp"));
    // Stops at the first step that fails, so `errno` belongs to that step. The sync comes before
    // publishing, so the item's name is not given to data still waiting to be written.
    const bool written = ::fchmod(fd, kItemMode) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    // Taken before close and unlink, which may change `errno`.
    const QString writeError = written ? QString() : errnoText("write");
    ::close(fd);
    if (!written) {
        ::unlink(temporary.constData());
        return result(KeychainStatus::failure, writeError);
    }

    KeychainResult stored = result(KeychainStatus::success);
    // A link leaves the temporary name in place, so that name is removed on success and failure
    // alike. A successful rename uses it up, so only a failed one needs the unlink.
    if (publish == Publish::link) {
        if (::link(temporary.constData(), path.constData()) != 0)
            stored = result(errno == EEXIST ? KeychainStatus::duplicateItem : KeychainStatus::failure,
                            errnoText("link"));
        ::unlink(temporary.constData());
    } else if (::rename(temporary.constData(), path.constData()) != 0) {
        stored = result(KeychainStatus::failure, errnoText("rename"));
        ::unlink(temporary.constData());
    }
    return stored;
}

KeychainResult FileKeychain::add(const QString& service, const QString& account, const QByteArray& data)
{
    return store(service, account, data, Publish::link);
}

KeychainResult FileKeychain::write(const QString& service, const QString& account, const QByteArray& data)
{
    return store(service, account, data, Publish::rename);
}

KeychainResult FileKeychain::remove(const QString& service, const QString& account)
{
    QString folder;
    if (auto prepared = prepareFolder(folder); !prepared.ok())
        return prepared;
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + itemFileName(service, account));
    if (::unlink(path.constData()) != 0)
        return result(errno == ENOENT ? KeychainStatus::itemNotFound : KeychainStatus::failure,
                      errnoText("unlink"));
    return result(KeychainStatus::success);
}

} // namespace fw
