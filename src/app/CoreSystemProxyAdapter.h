#pragma once

#include "core/CoreSystemProxy.h"

namespace fw {

// What the core control's stop and its recovery from a dead core need of the system proxy, over
// NetworkChangeNotifier's probes and SystemProxyManager.
class CoreSystemProxyAdapter final : public CoreSystemProxy
{
public:
    bool isSystemProxyPointingToApp() override;
    void disableProxy() override;
    void enableProxy() override;
};

} // namespace fw
