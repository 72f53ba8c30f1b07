#include "base/Sha256.h"

#include <openssl/evp.h>
#include <QIODevice>

namespace fw {

namespace {

constexpr qsizetype kReadChunk = 1 << 20;

} // namespace

void Sha256::ContextDeleter::operator()(evp_md_ctx_st* context) const
{
    EVP_MD_CTX_free(context);
}

Sha256::Sha256()
    : m_context(EVP_MD_CTX_new())
{
    if (m_context && EVP_DigestInit_ex(m_context.get(), EVP_sha256(), nullptr) != 1)
        m_context.reset();
}

Sha256::~Sha256() = default;

bool Sha256::add(QByteArrayView data)
{
    if (m_context && EVP_DigestUpdate(m_context.get(), data.data(), size_t(data.size())) != 1)
        m_context.reset();
    return m_context != nullptr;
}

QByteArray Sha256::hexDigest()
{
    if (!m_context)
        return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    const bool finished = EVP_DigestFinal_ex(m_context.get(), digest, &size) == 1;
    m_context.reset();
    if (!finished)
        return {};
    return QByteArray(reinterpret_cast<const char*>(digest), int(size)).toHex();
}

QByteArray Sha256::hex(QByteArrayView data)
{
    Sha256 digest;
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
