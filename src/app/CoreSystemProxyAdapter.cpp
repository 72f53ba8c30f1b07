#include "app/CoreSystemProxyAdapter.h"

#include "system/NetworkChangeNotifier.h"
#include "system/SystemProxyManager.h"

namespace fw {

bool CoreSystemProxyAdapter::isSystemProxyPointingToApp()
{
    return NetworkChangeNotifier::isSystemProxyPointingToApp(true) ||
           NetworkChangeNotifier::hasInterfaceProxyPointingToApp();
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
