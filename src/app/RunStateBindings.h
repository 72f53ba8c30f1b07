#pragma once

#include "base/Disposable.h"

#include <chrono>
#include <functional>
#include <QObject>

namespace fw {

class AppServices;

// The application delegate's reactive bindings: setupData() ties the shared run state (ConfigManager)
// to its effects (the state store, the system proxy, the port check, the core start), and
// setupNetworkNotifier() follows the network watchers' notifications. Subscriptions go into the bag
// given at construction, which the delegate owns.
class RunStateBindings final
{
public:
    // The core's port pair changed and automatic setting is on: the system proxy follows.
    static constexpr auto kProxyPortAutoSetKey = "proxyPortAutoSet";
    static constexpr std::chrono::milliseconds kNetworkWatcherStartDelay = std::chrono::seconds(5);
    static constexpr std::chrono::milliseconds kProxyChangeDelay{200};
    static constexpr std::chrono::milliseconds kAddressChangeDebounce = std::chrono::seconds(5);

    struct Actions
    {
        // The delegate's startProxyCore().
        std::function<void()> startProxyCore;
        // The delegate's healthCheckOnNetworkChange().
        std::function<void()> healthCheckOnNetworkChange;
        // The delegate's resetProxySettingOnWakeupFromSleep().
        std::function<void()> resetProxySettingOnWakeup;
    };

    // `context`: the delegate; the handlers do nothing once it is gone.
    RunStateBindings(AppServices& services, DisposeBag& bag, QObject* context, Actions actions);

    void setupData();
    void setupNetworkNotifier();

    // The check after the system proxy settings changed: hands "another program owns the proxy" to the
    // run state and logs it.
    void proxyChangeCheck();

    static bool proxyPortAutoSet();

private:
    AppServices& m_services;
    DisposeBag& m_bag;
    QObject* m_context;
    Actions m_actions;
};

} // namespace fw
