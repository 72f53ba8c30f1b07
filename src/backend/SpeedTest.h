#pragma once

namespace fw {

class LumoStore;

// The delay test of the store's nodes, kept apart from the store's properties. The store makes and owns
// it. Main thread.
class SpeedTest final
{
public:
    explicit SpeedTest(LumoStore& store);
    SpeedTest(const SpeedTest&) = delete;
    SpeedTest& operator=(const SpeedTest&) = delete;

    // Measures the delay of every node the core lists under "GLOBAL" (and health-checks its proxy
    // providers), with the notices "Benchmark has begun, please wait." and, once every request has
    // completed, "Benchmark Finished!"; only then are the delays written into the store's rows. While one
    // runs, another only posts "Benchmark is processing, please wait.". Returns at once.
    void start();
    bool isRunning() const { return m_isRunning; }

private:
    LumoStore& m_store;
    bool m_isRunning = false;
};

} // namespace fw
