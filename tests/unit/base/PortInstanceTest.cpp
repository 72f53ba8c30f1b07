/*
 * Pins down which object PortInstance hands out: an override first, otherwise a single instance
 * from the factory, or the fallback type when no factory was installed. Each implementation
 * returns its own number from which(), so a test can tell them apart, and captured counters show
 * how often the factory and the callback given to get() ran.
 */
#include "base/PortInstance.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace fw;

namespace {

struct Port
{
    // Lets an implementation be deleted through a Port pointer, which would otherwise be undefined
    // behaviour.
    virtual ~Port() = default;
    virtual int which() const = 0;
};

struct Platform final : Port
{
    int which() const override { return 1; }
};

struct Fallback final : Port
{
    int which() const override { return 0; }
};

struct Double final : Port
{
    int which() const override { return 2; }
};

} // namespace

TEST(PortInstance, TheInstalledFactoryMakesTheInstanceOnceOnFirstUse)
{
    PortInstance<Port, Fallback> port;
    int made = 0;
    port.setFactory([&made]() -> Port* {
        ++made;
        return new Platform;
    });
    // Installing the factory must not run it; creation waits for the first get().
    EXPECT_EQ(made, 0);
    int fallbacks = 0;
    Port& first = port.get([&fallbacks] { ++fallbacks; });
    Port& second = port.get([&fallbacks] { ++fallbacks; });
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.which(), 1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(fallbacks, 0);
}

TEST(PortInstance, WithoutAFactoryTheFallbackIsMadeAndReportedOnce)
{
    PortInstance<Port, Fallback> port;
    int fallbacks = 0;
    EXPECT_EQ(port.get([&fallbacks] { ++fallbacks; }).which(), 0);
    EXPECT_EQ(port.get([&fallbacks] { ++fallbacks; }).which(), 0);
    EXPECT_EQ(fallbacks, 1);
}

TEST(PortInstance, AnOverrideWinsUntilItIsRemovedAndMakesNothing)
{
    PortInstance<Port, Fallback> port;
    int made = 0;
    port.setFactory([&made]() -> Port* {
        ++made;
        return new Platform;
    });
    // This object lives on the stack, so the holder may only borrow it and must never delete it.
    Double stand;
    port.setOverride(&stand);
    EXPECT_EQ(&port.get([] {}), &stand);
    EXPECT_EQ(made, 0);
    port.setOverride(nullptr);
    EXPECT_EQ(port.get([] {}).which(), 1);
    EXPECT_EQ(made, 1);
}

TEST(PortInstance, ThreadsRacingToTheFirstUseShareOneInstance)
{
    PortInstance<Port, Fallback> port;
    std::atomic<int> made{0};
    port.setFactory([&made]() -> Port* {
        ++made;
        return new Platform;
    });
    // The vector has its full size before any thread starts and each thread writes only its own
    // slot, so these writes need no lock.
    std::vector<Port*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&port, &seen, i] { seen[i] = &port.get([] {}); });
    // The joins must come before the reads below, as they make the threads' writes visible here.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(made.load(), 1);
    for (Port* each : seen)
        EXPECT_EQ(each, seen.front());
}
