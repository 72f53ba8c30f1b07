#include "base/Keychain.h"

#include "base/Logger.h"
#include "base/PortInstance.h"

namespace fw {

namespace {

// What a process without a platform keychain gets: no store, so nothing is kept and nothing leaks.
class NoKeychain final : public Keychain
{
public:
    KeychainResult read(const QString&, const QString&) override { return unavailable(); }
    KeychainResult add(const QString&, const QString&, const QByteArray&) override { return unavailable(); }
    KeychainResult write(const QString&, const QString&, const QByteArray&) override { return unavailable(); }
    KeychainResult remove(const QString&, const QString&) override { return unavailable(); }

private:
    static KeychainResult unavailable()
    {
        return {KeychainStatus::unavailable, {}, QStringLiteral("no keychain installed")};
    }
};

PortInstance<Keychain, NoKeychain>& instance()
{
    // Never destroyed, so that a use during the process's exit still finds it.
    static auto* const port = new PortInstance<Keychain, NoKeychain>;
    return *port;
}

} // namespace

Keychain::~Keychain() = default;

void Keychain::setFactory(Factory factory)
{
    instance().setFactory(std::move(factory));
}

Keychain& Keychain::shared()
{
    return instance().get(
        [] { FW_LOG_WARNING(QStringLiteral("no keychain installed, secrets are not kept")); });
}

void Keychain::setSharedForTesting(Keychain* keychain)
{
    instance().setOverride(keychain);
}

} // namespace fw
