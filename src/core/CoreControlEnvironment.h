#pragma once

namespace fw {

class CoreConfigFiles;
class CoreControlStore;
class CoreSystemProxy;

// Where the core control finds the parts of the application that are built on top of it: the state
// store, the system proxy and the configuration side. Each is installed once by its owner (the
// application installs them before the core is first started) and must outlive its use. Until one is
// installed, a stand-in answers: for the store, no mode label and writes dropped; for the system proxy,
// never pointing at the application; for the configuration side, StandardCoreConfigFiles (cloud folder
// and watcher, no remote subscriptions).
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
