#pragma once

#include "core/CoreSystemProxy.h"

#include <chrono>

namespace fw {

// What the core control's stop and its recovery from a dead core need of the system proxy, over
// NetworkChangeNotifier's probes and SystemProxyManager.
class CoreSystemProxyAdapter final : public CoreSystemProxy
{
public:
    static constexpr std::chrono::milliseconds kRefreshTimeout{2000};

    QCoro::Task<> refresh() override;
    bool isSystemProxyPointingToApp() override;
    bool wasLastPointedAtApp() override;
    void disableProxy() override;
    void enableProxy() override;
};

} // namespace fw
