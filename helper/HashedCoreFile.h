#pragma once

#include "helper/FileDescriptor.h"

#include <optional>
#include <QByteArray>
#include <QString>

namespace fw {

// A core executable opened once, hashed through that open file and later run from that same open file
// (fexecve), so what was checked is what runs: swapping the file at its path in between changes nothing.
// Its SHA-256 decides how it runs: the bundled core, whose digest the build records, runs with the
// helper's rights; any other core only with the rights of the user who asked for it.
class HashedCoreFile final
{
public:
    // Opens and hashes `path`; none with `error` set when it is missing, unreadable or no regular file.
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
