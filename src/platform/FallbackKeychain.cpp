/*
 * Puts two stores behind one interface and picks between them by the status the first one answers
 * with. `unavailable` sends reads, adds and writes on to the second store, while other errors go
 * straight back to the caller, so a failing first store is not hidden behind an older value.
 * Removal goes to both, as a copy may lie in either.
 */
#include "platform/FallbackKeychain.h"

namespace fw {

FallbackKeychain::FallbackKeychain(std::unique_ptr<Keychain> primary, std::unique_ptr<Keychain> fallback)
    : m_primary(std::move(primary))
    , m_fallback(std::move(fallback))
{}

FallbackKeychain::~FallbackKeychain() = default;

KeychainResult FallbackKeychain::read(const QString& service, const QString& account)
{
    KeychainResult primary = m_primary->read(service, account);
    // `itemNotFound` also goes on to the file, because the item may have been stored there while
    // the primary was unavailable.
    if (primary.status != KeychainStatus::unavailable && primary.status != KeychainStatus::itemNotFound)
        return primary;
    KeychainResult fallback = m_fallback->read(service, account);
    // With the primary up and no file either, the primary's answer is the one that counts.
    if (primary.status == KeychainStatus::itemNotFound && !fallback.ok())
        return primary;
    return fallback;
}

KeychainResult FallbackKeychain::add(const QString& service, const QString& account, const QByteArray& data)
{
    // An item kept in the file counts as present: reads return it, so adding must not shadow it.
    if (m_fallback->read(service, account).ok())
        return KeychainResult{
            KeychainStatus::duplicateItem, {}, QStringLiteral("item exists in the fallback file")};
    KeychainResult primary = m_primary->add(service, account, data);
    if (primary.status != KeychainStatus::unavailable)
        return primary;
    return m_fallback->add(service, account, data);
}

KeychainResult FallbackKeychain::write(const QString& service, const QString& account, const QByteArray& data)
{
    KeychainResult primary = m_primary->write(service, account, data);
    if (primary.status == KeychainStatus::unavailable)
        return m_fallback->write(service, account, data);
    // The file copy goes only after the primary has accepted the value; removing it earlier could
    // lose the item if the write failed.
    if (primary.ok())
        m_fallback->remove(service, account);
    return primary;
}

KeychainResult FallbackKeychain::remove(const QString& service, const QString& account)
{
    const KeychainResult primary = m_primary->remove(service, account);
    const KeychainResult fallback = m_fallback->remove(service, account);
    if (primary.ok() || fallback.ok())
        return KeychainResult{KeychainStatus::success, {}, {}};
    // Neither store removed anything here: the primary's answer explains why, unless it was
    // unavailable and only the file could tell.
    return primary.status == KeychainStatus::unavailable ? fallback : primary;
}

} // namespace fw
