#pragma once

#include <functional>
#include <memory>

namespace fw {

class ClashProxyResp;

// The kinds of provider the core updates in one go; the values are the menu items' tags.
enum class ProviderKind
{
    rule = 0,
    proxy = 1,
};

// The requests to the core that the menu actions of the provider update and of the external
// controllers send. The core control implements them over its REST client and installs them; every
// completion runs on the main thread.
class CoreActions
{
public:
    using FailureCount = std::function<void(int failed)>;
    using ProxyListCompletion = std::function<void(std::shared_ptr<ClashProxyResp> merged)>;

    virtual ~CoreActions();

    // Updates every provider of `kind` once (proxy providers: those fetched over HTTP); `done` receives
    // how many updates failed, after all of them answered.
    virtual void updateAllProviders(ProviderKind kind, FailureCount done) = 0;
    // The core's proxies with the providers' proxies merged in; null when they cannot be read.
    virtual void requestMergedProxyList(ProxyListCompletion done) = 0;
    // Stops the streams' retry timers, sets their retry delays back and opens the log stream again
    // against the current REST base.
    virtual void resetStreams() = 0;
    // Reads the core's configuration and stores it as the run state's current configuration.
    virtual void reloadCurrentConfig() = 0;

    // The installed actions, or nullptr (nothing is sent then).
    static CoreActions* shared();
    // The caller keeps ownership; nullptr removes them.
    static void setShared(CoreActions* actions);
};

} // namespace fw
