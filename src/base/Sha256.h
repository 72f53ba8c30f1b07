#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

class QIODevice;

namespace fw {

// SHA-256 digests as lower-case hex, computed with OpenSSL: the core executable is checked on every
// start, and OpenSSL's digest is ten times faster than Qt's own on these machines.
class Sha256 final
{
public:
    static QByteArray hex(QByteArrayView data);
    // Reads `device` to its end; none on a read error.
    static std::optional<QByteArray> hex(QIODevice& device);
};

} // namespace fw
