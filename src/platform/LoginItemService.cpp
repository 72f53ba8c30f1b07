/*
 * Picks the login item service the application uses: an installed override if there is one,
 * otherwise an autostart entry for the running executable.
 */
#include "platform/LoginItemService.h"

#include "platform/XdgAutostartService.h"

#include <atomic>
#include <QCoreApplication>

namespace fw {

namespace {
std::atomic<LoginItemService*> g_override{nullptr};
} // namespace

LoginItemService::~LoginItemService() = default;

LoginItemService& LoginItemService::shared()
{
    if (LoginItemService* overridden = g_override.load())
        return *overridden;
    // Needs the QCoreApplication to exist by the first call that gets here.
    static XdgAutostartService service(XdgAutostartService::standardEntryPath(),
                                       QCoreApplication::applicationFilePath());
    return service;
}

void LoginItemService::setSharedForTesting(LoginItemService* service)
{
    g_override.store(service);
}

} // namespace fw
