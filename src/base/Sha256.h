#pragma once

#include <memory>
#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>

class QIODevice;
struct evp_md_ctx_st;

namespace fw {

// SHA-256 digests as lower-case hex, computed with OpenSSL: the core executable is checked on every
// start, and OpenSSL's digest is ten times faster than Qt's own on these machines. An instance digests
// data that arrives in pieces, such as a file while it is being written.
//
// OpenSSL's library is loaded on the first digest, not with the application: binding its thousands of
// symbols and touching its pages would cost every launch before its event loop, for a digest taken on a
// worker afterwards. Where it cannot be loaded, Qt's own digest stands in.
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
    // Without OpenSSL's library.
    std::optional<QCryptographicHash> m_fallback;
    bool m_failed = false;
};

} // namespace fw
