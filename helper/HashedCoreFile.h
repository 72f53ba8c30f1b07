#pragma once

#include "helper/FileDescriptor.h"

#include <optional>
#include <QByteArray>
#include <QString>

namespace fw {

// A core executable opened once and hashed through that open file. Its SHA-256 tells the bundled core,
// whose digest the build records, from a core of the user's own; the bundled core is later run from this
// same open file (fexecve), so what was checked is what runs: swapping the file at its path in between
// changes nothing.
//
// Only a regular file of at most kMaxBytes is hashed. It is opened without blocking and judged by the open
// descriptor, so a FIFO, a device or a huge file named as the core costs no more than a refusal.
class HashedCoreFile final
{
public:
    // Well above any real core (about 40 MiB), far below what takes long to hash.
    static constexpr qint64 kMaxBytes = qint64(256) * 1024 * 1024;

    // Opens and hashes `path` with the rights of the calling thread; none with `error` set when it is
    // missing, unreadable, no regular file or too large.
    static std::optional<HashedCoreFile> open(const QString& path, QString* error);

    int descriptor() const { return m_fd.get(); }
    // The lower-case hexadecimal SHA-256 of the content.
    const QByteArray& sha256() const { return m_sha256; }
    // Whether the content is the core the helper was built with.
    bool isBundledCore() const;
    // A path that names this open file in this process and in a child forked from it.
    QString descriptorPath() const;

    // The digest recorded at build time; empty when the build has none.
    static QByteArray bundledCoreSha256();

private:
    HashedCoreFile(FileDescriptor fd, QByteArray sha256);

    FileDescriptor m_fd;
    QByteArray m_sha256;
};

} // namespace fw
