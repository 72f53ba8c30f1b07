#include "helper/HashedCoreFile.h"

#include "base/Sha256.h"

#include <BundledCoreDigest.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <QFile>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

// Small enough to come from the heap the thread already has: a buffer of a megabyte was mapped afresh,
// zeroed and faulted in page by page at every core start.
constexpr size_t kChunkBytes = 64 * 1024;
constexpr int kSeals = F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Reads `fd` from its start to its end, handing each piece to `take`; false on a read error or when
// there is more than kMaxBytes.
template<typename Take> bool readWhole(int fd, Take take)
{
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return false;
    const std::unique_ptr<char[]> buffer(new char[kChunkBytes]);
    qint64 total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.get(), kChunkBytes);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        total += n;
        if (total > HashedCoreFile::kMaxBytes || !take(QByteArrayView(buffer.get(), n)))
            return false;
    }
}

std::optional<QByteArray> digestOf(int fd)
{
    Sha256 digest;
    if (!readWhole(fd, [&digest](QByteArrayView piece) { return digest.add(piece); }))
        return std::nullopt;
    const QByteArray hex = digest.hexDigest();
    if (hex.isEmpty())
        return std::nullopt;
    return hex;
}

bool writeAll(int fd, QByteArrayView piece)
{
    qsizetype written = 0;
    while (written < piece.size()) {
        const ssize_t n = ::write(fd, piece.data() + written, size_t(piece.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// A copy of `source` that nobody, the helper included, can change any more.
std::optional<FileDescriptor> sealedCopy(int source, QString* error)
{
    FileDescriptor copy(::memfd_create("fernwick-core", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (!copy.isValid()) {
        *error = QStringLiteral("cannot copy the core: ") + systemError();
        return std::nullopt;
    }
    if (!readWhole(source, [&copy](QByteArrayView piece) { return writeAll(copy.get(), piece); })) {
        *error = QStringLiteral("cannot copy the core: ") + systemError();
        return std::nullopt;
    }
    if (::fcntl(copy.get(), F_ADD_SEALS, kSeals) != 0) {
        *error = QStringLiteral("cannot seal the core's copy: ") + systemError();
        return std::nullopt;
    }
    return copy;
}

} // namespace

std::optional<HashedCoreFile> HashedCoreFile::open(const QString& path, QString* error)
{
    // Without O_NONBLOCK, opening a FIFO would wait for a writer that may never come.
    FileDescriptor fd(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.isValid()) {
        *error = systemError();
        return std::nullopt;
    }
    struct stat info = {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        *error = QStringLiteral("not a regular file");
        return std::nullopt;
    }
    if (info.st_size > kMaxBytes) {
        *error = QStringLiteral("larger than %1 MiB").arg(kMaxBytes / (1024 * 1024));
        return std::nullopt;
    }
    const std::optional<QByteArray> digest = digestOf(fd.get());
    if (!digest) {
        *error = QStringLiteral("read error");
        return std::nullopt;
    }
    const QByteArray bundled = bundledCoreSha256();
    if (bundled.isEmpty() || *digest != bundled)
        return HashedCoreFile(std::move(fd), *digest, false);

    // The file held the bundled core a moment ago; what runs is the copy, judged on its own.
    std::optional<FileDescriptor> copy = sealedCopy(fd.get(), error);
    if (!copy)
        return std::nullopt;
    const std::optional<QByteArray> copied = digestOf(copy->get());
    if (!copied) {
        *error = QStringLiteral("read error");
        return std::nullopt;
    }
    if (*copied != bundled)
        return HashedCoreFile(std::move(fd), *copied, false);
    return HashedCoreFile(std::move(*copy), *copied, true);
}

HashedCoreFile::HashedCoreFile(FileDescriptor fd, QByteArray sha256, bool bundled)
    : m_fd(std::move(fd))
    , m_sha256(std::move(sha256))
    , m_bundled(bundled)
{}

QString HashedCoreFile::descriptorPath() const
{
    return QStringLiteral("/proc/self/fd/") + QString::number(m_fd.get());
}

QByteArray HashedCoreFile::bundledCoreSha256()
{
    return QByteArray(kBundledCoreSha256).toLower();
}

} // namespace fw
