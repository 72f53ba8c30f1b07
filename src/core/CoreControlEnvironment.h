#pragma once

namespace fw {

class CoreConfigFiles;
class CoreControlStore;
class CoreSystemProxy;

// Where the core control finds the parts of the application that are built on top of it: the state
// store, the system proxy and the configuration side. Each is installed once by its owner (the
// application installs them before the core is first started) and must outlive its use. Until one is
// installed, a quiet stand-in answers: no mode label, no system proxy, no cloud folder, no remote
// subscriptions, no cache files, and every write or watch is dropped.
class CoreControlEnvironment final
{
public:
    CoreControlEnvironment() = delete;

    // nullptr uninstalls.
    static void installStore(CoreControlStore* store);
    static void installSystemProxy(CoreSystemProxy* systemProxy);
    static void installConfigFiles(CoreConfigFiles* configFiles);

    static CoreControlStore& store();
    static CoreSystemProxy& systemProxy();
    static CoreConfigFiles& configFiles();
};

} // namespace fw
