/*
 * Forwards the core control's proxy questions and orders to the network probes and the shared
 * proxy manager, keeping no state of its own.
 */
#include "app/CoreSystemProxyAdapter.h"

#include "system/network/NetworkChangeNotifier.h"
#include "system/proxy/SystemProxyManager.h"

namespace fw {

QCoro::Task<> CoreSystemProxyAdapter::refresh()
{
    QCoro::Task<bool> refreshing = NetworkChangeNotifier::refreshProxyState(kRefreshTimeout);
    co_await refreshing;
}

bool CoreSystemProxyAdapter::isSystemProxyPointingToApp()
{
    // Either probe is enough; the second runs only when the first says no.
    return NetworkChangeNotifier::isSystemProxyPointingToApp(true) ||
           NetworkChangeNotifier::hasInterfaceProxyPointingToApp();
}

bool CoreSystemProxyAdapter::wasLastPointedAtApp()
{
    // Answers from what the manager expects, not from the probes used above.
    return SystemProxyManager::shared().expectsPointingToApp();
}

void CoreSystemProxyAdapter::disableProxy()
{
    SystemProxyManager::shared().disableProxy(false);
}

void CoreSystemProxyAdapter::enableProxy()
{
    SystemProxyManager::shared().enableProxy();
}

} // namespace fw
