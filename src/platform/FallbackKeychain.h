#pragma once

#include "base/Keychain.h"

#include <memory>

namespace fw {

// A keychain that uses `primary` (the Secret Service) and turns to `fallback` (the private file) for
// every operation the primary answers with `unavailable`. An item that was stored in the fallback while
// the primary was away stays readable once the primary is back, so the client ID does not change with
// the desktop session; a successful write to the primary removes such a file copy, so no secret stays
// in a file once the keyring holds it.
class FallbackKeychain final : public Keychain
{
public:
    FallbackKeychain(std::unique_ptr<Keychain> primary, std::unique_ptr<Keychain> fallback);
    ~FallbackKeychain() override;

    KeychainResult read(const QString& service, const QString& account) override;
    KeychainResult add(const QString& service, const QString& account, const QByteArray& data) override;
    KeychainResult write(const QString& service, const QString& account, const QByteArray& data) override;
    KeychainResult remove(const QString& service, const QString& account) override;

private:
    std::unique_ptr<Keychain> m_primary;
    std::unique_ptr<Keychain> m_fallback;
};

} // namespace fw
