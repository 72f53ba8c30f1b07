#include "helper/HashedCoreFile.h"

#include "base/Sha256.h"

#include <BundledCoreDigest.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QFile>
#include <sys/stat.h>

namespace fw {

std::optional<HashedCoreFile> HashedCoreFile::open(const QString& path, QString* error)
{
    // Without O_NONBLOCK, opening a FIFO would wait for a writer that may never come.
    FileDescriptor fd(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.isValid()) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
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
    QFile file;
    if (!file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        *error = file.errorString();
        return std::nullopt;
    }
    const auto digest = Sha256::hex(file);
    file.close();
    if (!digest) {
        *error = QStringLiteral("read error");
        return std::nullopt;
    }
    return HashedCoreFile(std::move(fd), *digest);
}

HashedCoreFile::HashedCoreFile(FileDescriptor fd, QByteArray sha256)
    : m_fd(std::move(fd))
    , m_sha256(std::move(sha256))
{}

bool HashedCoreFile::isBundledCore() const
{
    const QByteArray expected = bundledCoreSha256();
    return !expected.isEmpty() && m_sha256 == expected;
}

QString HashedCoreFile::descriptorPath() const
{
    return QStringLiteral("/proc/self/fd/") + QString::number(m_fd.get());
}

QByteArray HashedCoreFile::bundledCoreSha256()
{
    return QByteArray(kBundledCoreSha256).toLower();
}

} // namespace fw
