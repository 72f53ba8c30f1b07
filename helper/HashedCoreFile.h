#pragma once

#include "helper/FileDescriptor.h"

#include <optional>
#include <QByteArray>
#include <QString>

namespace fw {

// A core executable opened once and hashed. Its SHA-256 tells the bundled core, whose digest the build
// records, from a core of the user's own.
//
// The caller's file lies where the caller can write, so its bytes may change at any moment, also between
// the hash and the start. The bundled core, which runs with network capabilities, therefore never runs
// from that file: its bytes are copied into memory that only the helper holds (a sealed memfd, which
// nobody can change any more), the copy is hashed, and the copy is what runs (fexecve). Should the bytes
// have changed during the copy, the copy is no bundled core and runs as the user's own, without any
// capability. A core of the user's own is not copied: it runs by its path like any program of the user.
//
// Only a regular file of at most kMaxBytes is hashed. It is opened without blocking and judged by the open
// descriptor, so a FIFO, a device or a huge file named as the core costs no more than a refusal.
class HashedCoreFile final
{
public:
    // Well above any real core (about 40 MiB), far below what takes long to hash.
    static constexpr qint64 kMaxBytes = qint64(256) * 1024 * 1024;

    // Opens and hashes `path` with the rights of the calling thread, and copies it when it is the
    // bundled core; none with `error` set when it is missing, unreadable, no regular file or too large.
    static std::optional<HashedCoreFile> open(const QString& path, QString* error);

    // The sealed copy for the bundled core, else the caller's file.
    int descriptor() const { return m_fd.get(); }
    // The lower-case hexadecimal SHA-256 of the content: of the sealed copy for the bundled core.
    const QByteArray& sha256() const { return m_sha256; }
    // Whether the sealed copy is the core the helper was built with.
    bool isBundledCore() const { return m_bundled; }
    // A path that names this open file in this process and in a child forked from it.
    QString descriptorPath() const;

    // The digest recorded at build time; empty when the build has none.
    static QByteArray bundledCoreSha256();

private:
    HashedCoreFile(FileDescriptor fd, QByteArray sha256, bool bundled);

    FileDescriptor m_fd;
    QByteArray m_sha256;
    bool m_bundled = false;
};

} // namespace fw
