#pragma once

#include <qcoro/qcorotask.h>

namespace fw {

// What stopping the core, and recovering from its death, need of the system proxy (NetworkChangeNotifier and
// SystemProxyManager): the check whether the desktop's proxy still points at the application's ports, and
// turning it off. The application installs an implementation through CoreControlEnvironment.
class CoreSystemProxy
{
public:
    virtual ~CoreSystemProxy() = default;

    // Reads the desktop's proxy settings afresh, for a judgement that cannot wait for the watchers,
    // which start a few seconds after the launch.
    virtual QCoro::Task<> refresh() = 0;

    // The looser check (any one of the HTTP, HTTPS and SOCKS ports is the application's) or any network
    // service's proxy settings pointing at the application's ports.
    virtual bool isSystemProxyPointingToApp() = 0;
    // Whether the application's own last change pointed the system proxy at the core: what is known
    // when the settings cannot be read (no desktop store, and no helper to ask).
    virtual bool wasLastPointedAtApp() = 0;
    // Turns the system proxy off, or restores the saved settings, through the helper; not forced, no
    // completion.
    virtual void disableProxy() = 0;
    // Points the system proxy at the ports of the current configuration through the helper.
    virtual void enableProxy() = 0;
};

} // namespace fw
