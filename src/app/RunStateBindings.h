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
    // How long the desktop's settings may take to be read again after the application's own change.
    static constexpr std::chrono::milliseconds kAnsweredRefreshTimeout = std::chrono::seconds(2);
    // A takeover is told only when the proxy is still not the application's this much later: a change
    // that is the application's own passes through states that are nobody else's doing.
    static constexpr std::chrono::milliseconds kTakeoverSettleDelay = std::chrono::seconds(1);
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
    // run state and logs it. A change of the application's own that is still on its way is not judged
    // (it is once answered), and the proxy taken off the core by the application itself (a stop, a
    // disconnect, the quit) is no takeover.
    void proxyChangeCheck();
    // Whether the proxy is another program's now: not the application's, with nothing of the
    // application's own on its way and the application's last change having pointed it at the core.
    bool isTakenOver();

    static bool proxyPortAutoSet();

private:
    AppServices& m_services;
    DisposeBag& m_bag;
    QObject* m_context;
    Actions m_actions;
};

} // namespace fw
