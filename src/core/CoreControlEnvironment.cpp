#include "core/CoreControlEnvironment.h"

#include "core/CoreConfigFiles.h"
#include "core/CoreControlStore.h"
#include "core/CoreSystemProxy.h"
#include "core/StandardCoreConfigFiles.h"

#include <atomic>

namespace fw {

namespace {

class QuietStore final : public CoreControlStore
{
public:
    QString proxyMode() const override { return {}; }
    void setIsTunModeEnable(bool) override {}
    void setCurrentGroupTag(const QString&) override {}
    void setCurrentServerTag(const QString&) override {}
};

class QuietSystemProxy final : public CoreSystemProxy
{
public:
    // Finishes without waiting for anything, so a caller awaiting it carries on.
    QCoro::Task<> refresh() override { co_return; }
    bool isSystemProxyPointingToApp() override { return false; }
    bool wasLastPointedAtApp() override { return false; }
    void disableProxy() override {}
    void enableProxy() override {}
};

std::atomic<CoreControlStore*> g_store{nullptr};
std::atomic<CoreSystemProxy*> g_systemProxy{nullptr};
std::atomic<CoreConfigFiles*> g_configFiles{nullptr};

template<typename Interface, typename Quiet> Interface& installedOr(const std::atomic<Interface*>& slot)
{
    static Quiet quiet;
    // A single load keeps the test and the dereference on the same pointer, even if another thread
    // uninstalls in between.
    Interface* installed = slot.load();
    return installed ? *installed : quiet;
}

} // namespace

void CoreControlEnvironment::installStore(CoreControlStore* store)
{
    g_store.store(store);
}

void CoreControlEnvironment::installSystemProxy(CoreSystemProxy* systemProxy)
{
    g_systemProxy.store(systemProxy);
}

void CoreControlEnvironment::installConfigFiles(CoreConfigFiles* configFiles)
{
    g_configFiles.store(configFiles);
}

CoreControlStore& CoreControlEnvironment::store()
{
    return installedOr<CoreControlStore, QuietStore>(g_store);
}

CoreSystemProxy& CoreControlEnvironment::systemProxy()
{
    return installedOr<CoreSystemProxy, QuietSystemProxy>(g_systemProxy);
}

CoreConfigFiles& CoreControlEnvironment::configFiles()
{
    return installedOr<CoreConfigFiles, StandardCoreConfigFiles>(g_configFiles);
}

} // namespace fw
