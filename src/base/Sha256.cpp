#include "base/Sha256.h"

#include <QIODevice>

#include <memory>

#include <openssl/evp.h>

namespace fw {

namespace {

struct ContextDeleter
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_MD_CTX, ContextDeleter>;

Context start()
{
    Context context(EVP_MD_CTX_new());
    if (context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        context.reset();
    return context;
}

QByteArray finish(EVP_MD_CTX* context)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(context, digest, &size) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char*>(digest), int(size)).toHex();
}

} // namespace

QByteArray Sha256::hex(QByteArrayView data)
{
    const Context context = start();
    if (!context || EVP_DigestUpdate(context.get(), data.data(), size_t(data.size())) != 1)
        return {};
    return finish(context.get());
}

std::optional<QByteArray> Sha256::hex(QIODevice& device)
{
    const Context context = start();
    if (!context)
        return std::nullopt;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = device.read(buffer.data(), buffer.size());
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        if (EVP_DigestUpdate(context.get(), buffer.constData(), size_t(n)) != 1)
            return std::nullopt;
    }
    return finish(context.get());
}

} // namespace fw
