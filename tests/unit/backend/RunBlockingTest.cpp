#include "base/RunBlocking.h"

#include "base/Clock.h"
#include "base/MainQueue.h"
#include "support/TestEnvironment.h"

#include <atomic>
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QString>
#include <thread>

using namespace fw;
using namespace std::chrono_literals;

namespace {

using Outcome = RunBlockingOutcome<int, QString>;
using Complete = std::function<void(std::variant<int, QString>)>;

// Runs runBlocking on a worker thread, as the backend session does, while the main thread keeps its
// event loop turning for the operation. Returns the outcome and the time the worker was blocked.
std::pair<Outcome, qint64> blockOnWorker(double timeoutSeconds,
                                         std::function<void(std::stop_token, Complete)> operation)
{
    std::optional<Outcome> outcome;
    qint64 blockedMs = 0;
    std::atomic<bool> done{false};
    std::thread worker([&]() {
        QElapsedTimer elapsed;
        elapsed.start();
        outcome = runBlocking<int, QString>(timeoutSeconds, operation);
        blockedMs = elapsed.elapsed();
        done = true;
    });
    test::waitUntil([&]() { return done.load(); }, 20000);
    worker.join();
    return {*outcome, blockedMs};
}

} // namespace

TEST(RunBlocking, OperationThatFinishesGivesItsValue)
{
    Clock::setScaleForTesting(0.1);
    const auto [outcome, blockedMs] = blockOnWorker(5.0, [](std::stop_token, Complete complete) {
        MainQueue::after(1000ms, [complete]() { complete(42); });
    });
    ASSERT_EQ(outcome.index(), 0u);
    EXPECT_EQ(std::get<0>(outcome), 42);
    EXPECT_LT(blockedMs, 500);
}

TEST(RunBlocking, OperationThatFailsGivesItsError)
{
    const auto [outcome, blockedMs] =
        blockOnWorker(5.0, [](std::stop_token, Complete complete) { complete(QStringLiteral("boom")); });
    ASSERT_EQ(outcome.index(), 1u);
    EXPECT_EQ(std::get<1>(outcome), "boom");
}

TEST(RunBlocking, OperationThatNeverEndsTimesOutAndIsStopped)
{
    Clock::setScaleForTesting(0.1);
    auto stopped = std::make_shared<std::atomic<bool>>(false);
    auto lateComplete = std::make_shared<Complete>();
    const auto [outcome, blockedMs] =
        blockOnWorker(5.0, [stopped, lateComplete](std::stop_token stop, Complete complete) {
            *lateComplete = complete;
            // Checked once the wait is over: by then the stop must have been asked for.
            MainQueue::after(6000ms, [stopped, stop]() { *stopped = stop.stop_requested(); });
        });
    ASSERT_EQ(outcome.index(), 2u);
    EXPECT_EQ(std::get<2>(outcome).seconds, 5.0);
    // 5 s scaled, at most the half-second grace (scaled) more, with room for a busy machine.
    EXPECT_GE(blockedMs, 450);
    EXPECT_LT(blockedMs, 2000);
    ASSERT_TRUE(test::waitUntil([&]() { return stopped->load(); }));
    // A result after the wait gave up goes nowhere.
    (*lateComplete)(7);
}

TEST(RunBlocking, RefusesToWaitOnTheThreadTheOperationNeeds)
{
    bool ran = false;
    const Outcome outcome = runBlocking<int, QString>(5.0, [&ran](std::stop_token, Complete) { ran = true; });
    EXPECT_EQ(outcome.index(), 2u);
    test::waitUntil([&]() { return ran; }, 100);
    EXPECT_FALSE(ran);
}
