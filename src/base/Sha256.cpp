/*
 * Computes SHA-256 through OpenSSL functions looked up at run time, or through Qt's digest when
 * they can't all be found. The constructor picks one of the two for the life of the instance,
 * add() feeds it and hexDigest() ends it. With neither a context nor a fallback left, the instance
 * has failed or is finished: m_failed is then set, add() returns false and hexDigest() returns an
 * empty array. The static helpers run this same sequence.
 */
#include "base/Sha256.h"

#include "base/LoadedLibrary.h"

#include <openssl/evp.h>
#include <QIODevice>

namespace fw {

namespace {

constexpr qsizetype kReadChunk = 1 << 20;

// The functions of OpenSSL's library that a digest needs, looked up once.
struct Crypto
{
    decltype(&EVP_MD_CTX_new) contextNew = nullptr;
    decltype(&EVP_MD_CTX_free) contextFree = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
    decltype(&EVP_DigestInit_ex) init = nullptr;
    decltype(&EVP_DigestUpdate) update = nullptr;
    decltype(&EVP_DigestFinal_ex) final = nullptr;

    // All or nothing: a single missing symbol sends every digest to Qt, so no null pointer is
    // called.
    bool isLoaded() const { return contextNew && contextFree && sha256 && init && update && final; }
};

const Crypto& crypto()
{
    // A function-local static, so the lookup runs once even when threads race for the first
    // digest.
    static const Crypto loaded = [] {
        Crypto functions;
        // Kept for the process, as the TLS of Qt's network access keeps it once it needs it.
        const LoadedLibrary library(FW_LIBCRYPTO_SONAME);
        library.resolve("EVP_MD_CTX_new", functions.contextNew);
        library.resolve("EVP_MD_CTX_free", functions.contextFree);
        library.resolve("EVP_sha256", functions.sha256);
        library.resolve("EVP_DigestInit_ex", functions.init);
        library.resolve("EVP_DigestUpdate", functions.update);
        library.resolve("EVP_DigestFinal_ex", functions.final);
        return functions;
    }();
    return loaded;
}

} // namespace

void Sha256::ContextDeleter::operator()(evp_md_ctx_st* context) const
{
    // Runs only for a context that exists, which implies that the functions were loaded.
    crypto().contextFree(context);
}

Sha256::Sha256()
{
    const Crypto& functions = crypto();
    if (!functions.isLoaded()) {
        m_fallback.emplace(QCryptographicHash::Sha256);
        return;
    }
    m_context.reset(functions.contextNew());
    if (!m_context || functions.init(m_context.get(), functions.sha256(), nullptr) != 1) {
        m_context.reset();
        m_failed = true;
    }
}

Sha256::~Sha256() = default;

bool Sha256::add(QByteArrayView data)
{
    if (m_fallback) {
        m_fallback->addData(data);
        return true;
    }
    if (m_context && crypto().update(m_context.get(), data.data(), size_t(data.size())) != 1) {
        m_context.reset();
        m_failed = true;
    }
    return !m_failed;
}

QByteArray Sha256::hexDigest()
{
    if (m_fallback) {
        const QByteArray digest = m_fallback->result().toHex();
        m_fallback.reset();
        m_failed = true;
        return digest;
    }
    if (!m_context)
        return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    const bool finished = crypto().final(m_context.get(), digest, &size) == 1;
    m_context.reset();
    // Marks the instance as finished, so a late add() reports false instead of dropping data
    // silently.
    m_failed = true;
    if (!finished)
        return {};
    // The 32 digest bytes become 64 hex characters.
    return QByteArray(reinterpret_cast<const char*>(digest), int(size)).toHex();
}

QByteArray Sha256::hex(QByteArrayView data)
{
    Sha256 digest;
    // The result can be ignored because a failure leaves hexDigest() empty.
    digest.add(data);
    return digest.hexDigest();
}

std::optional<QByteArray> Sha256::hex(QIODevice& device)
{
    Sha256 digest;
    QByteArray buffer(kReadChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 n = device.read(buffer.data(), buffer.size());
        if (n < 0)
            return std::nullopt;
        // A device with no data still gives a digest, that of empty input, not none.
        if (n == 0)
            break;
        if (!digest.add(QByteArrayView(buffer.constData(), n)))
            return std::nullopt;
    }
    QByteArray hex = digest.hexDigest();
    if (hex.isEmpty())
        return std::nullopt;
    return hex;
}

} // namespace fw
