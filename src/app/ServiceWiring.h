#pragma once

namespace fw {

// Connects the lower folders' ports to what implements them: the platform's keychain and notice
// service, and the core's test of downloaded configurations. Each program that runs the application's
// code (the application, its tests, the pictures and the benchmarks) installs them once at start; the
// implementations themselves are still made on first use.
class ServiceWiring final
{
public:
    ServiceWiring() = delete;

    static void install();
};

} // namespace fw
