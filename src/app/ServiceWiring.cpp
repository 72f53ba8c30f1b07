/*
 * Registers two factories and one check function with the classes that use them. Nothing is built
 * during install(): a backend is created only when its factory is called.
 */
#include "app/ServiceWiring.h"

#include "base/Keychain.h"
#include "base/NoticeBackend.h"
#include "config/RemoteConfigManager.h"
#include "core/CoreExecutable.h"
#include "platform/FallbackKeychain.h"
#include "platform/FileKeychain.h"
#include "platform/FreedesktopNoticeBackend.h"
#include "platform/SecretServiceKeychain.h"

#include <memory>

namespace fw {

void ServiceWiring::install()
{
    // The wrapper owns both stores; the Secret Service one is passed first, the file one second.
    Keychain::setFactory([]() -> Keychain* {
        return new FallbackKeychain(std::make_unique<SecretServiceKeychain>(),
                                    std::make_unique<FileKeychain>());
    });
    NoticeBackend::setFactory([]() -> NoticeBackend* { return new FreedesktopNoticeBackend; });
    RemoteConfigManager::setCoreCheck([](const QString& folder, const QString& path) {
        return CoreExecutable::shared().verify(folder, path);
    });
}

} // namespace fw
