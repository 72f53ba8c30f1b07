#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <QString>

namespace fw {

// The system proxy and the probes of the network that judge it. The probes (primaryInterface,
// primaryIPAddress and the proxy checks) may be called from any thread.
class SystemProxyServices
{
public:
    virtual ~SystemProxyServices();

    virtual void enableProxy(qint64 port, qint64 socksPort) = 0;
    virtual void enableProxy() = 0;
    // `complete` runs once the helper answered; never when it could not be asked.
    virtual void disableProxy(bool forceDisable, std::function<void()> complete) = 0;
    virtual void setupSSIDSuspend() = 0;
    virtual void startNetworkWatchers() = 0;
    virtual std::optional<QString> primaryInterface() = 0;
    virtual std::optional<QString> primaryIPAddress() = 0;
    virtual bool isSystemProxyPointingToApp(bool looser) = 0;
    virtual bool hasInterfaceProxyPointingToApp() = 0;
    // Whether a change of the system proxy that the application asked for is still on its way.
    virtual bool isSystemProxyChanging() = 0;
    // Whether the application's last change pointed the system proxy at the core.
    virtual bool expectsSystemProxyPointingToApp() = 0;
    // The system proxy settings as text, for log lines.
    virtual QString systemProxyDescription() = 0;
    // Reads the helper's proxy state again; false when no answer came within `timeout`.
    virtual QCoro::Task<bool> refreshSystemProxyState(std::chrono::milliseconds timeout) = 0;
};

} // namespace fw
