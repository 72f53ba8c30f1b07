#pragma once

#include <memory>
#include <optional>
#include <QByteArray>
#include <QByteArrayView>

class QIODevice;
struct evp_md_ctx_st;

namespace fw {

// SHA-256 digests as lower-case hex, computed with OpenSSL: the core executable is checked on every
// start, and OpenSSL's digest is ten times faster than Qt's own on these machines. An instance digests
// data that arrives in pieces, such as a file while it is being written.
class Sha256 final
{
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    // False once anything failed; the digest is empty then.
    bool add(QByteArrayView data);
    // The digest of everything added; the instance is finished afterwards.
    QByteArray hexDigest();

    static QByteArray hex(QByteArrayView data);
    // Reads `device` to its end; none on a read error.
    static std::optional<QByteArray> hex(QIODevice& device);

private:
    struct ContextDeleter
    {
        void operator()(evp_md_ctx_st* context) const;
    };
    std::unique_ptr<evp_md_ctx_st, ContextDeleter> m_context;
};

} // namespace fw
