#pragma once

#include "app/CoreLifecycleServices.h"
#include "app/CoreRequestServices.h"
#include "app/LaunchServices.h"
#include "app/ShellServices.h"
#include "app/SystemProxyServices.h"

namespace fw {

// Everything the application delegate asks of the other subsystems: the core control, the system
// proxy and its probes, the helper, the configuration side, the state store and the update check.
// The subsystems call back into the delegate (the core's life-cycle callbacks) and the delegate calls
// them, so the delegate depends on this narrow surface rather than on their classes. The application's
// implementation (SharedAppServices) hands every call to the shared instances; the tests record them.
// Whoever needs only one part of it takes that interface.
//
// Every call is made on the main thread and completions run there too, except the probes of the network
// (primaryInterface, primaryIPAddress and the proxy checks), which any thread may call.
class AppServices : public LaunchServices,
                    public CoreLifecycleServices,
                    public CoreRequestServices,
                    public SystemProxyServices,
                    public ShellServices
{
public:
    ~AppServices() override;
};

} // namespace fw
