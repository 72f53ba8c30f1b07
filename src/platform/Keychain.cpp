#include "platform/Keychain.h"

#include "platform/FallbackKeychain.h"
#include "platform/FileKeychain.h"
#include "platform/SecretServiceKeychain.h"

#include <atomic>
#include <memory>

namespace fw {

namespace {
std::atomic<Keychain*> g_override{nullptr};
} // namespace

Keychain::~Keychain() = default;

Keychain& Keychain::shared()
{
    if (Keychain* overridden = g_override.load())
        return *overridden;
    // Kept for the whole process and on purpose never destroyed, like the keychain worker thread behind
    // it: nothing of it may be torn down during static destruction, after the application object.
    static Keychain* const instance =
        new FallbackKeychain(std::make_unique<SecretServiceKeychain>(), std::make_unique<FileKeychain>());
    return *instance;
}

void Keychain::setSharedForTesting(Keychain* keychain)
{
    g_override.store(keychain);
}

} // namespace fw
