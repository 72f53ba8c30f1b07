#pragma once

#include "core/CoreSystemProxy.h"

namespace fw {

// What the core control's stop needs of the system proxy, over NetworkChangeNotifier's probes and
// SystemProxyManager.
class CoreSystemProxyAdapter final : public CoreSystemProxy
{
public:
    bool isSystemProxyPointingToApp() override;
    void disableProxy() override;
};

} // namespace fw
