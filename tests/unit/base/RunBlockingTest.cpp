/*
 * Checks runBlocking(), which starts an asynchronous operation and blocks the caller until a
 * result arrives or the time runs out. The outcome is a variant: index 0 holds the result, 1 the
 * operation's error and 2 the time-out with its seconds. The operation itself runs on the main
 * thread, so runOnWorker() makes the blocking call on a second thread while the test's thread
 * keeps handling events.
 */
#include "base/RunBlocking.h"

#include "base/Clock.h"
#include "base/CustomError.h"
#include "base/MainQueue.h"
#include "support/TestEnvironment.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

using namespace fw;
using namespace std::chrono_literals;

namespace {

using Outcome = RunBlockingOutcome<int, CustomError>;
using Operation = std::function<void(std::stop_token, std::function<void(std::variant<int, CustomError>)>)>;

// Runs runBlocking on a worker thread while the main thread keeps its event loop going.
Outcome runOnWorker(double timeoutSeconds, Operation operation, qint64* elapsedMs = nullptr)
{
    // This is a plain variable shared by two threads: the worker writes it before setting
    // finished, and it is read only after worker->wait() has returned.
    std::optional<Outcome> outcome;
    std::atomic<bool> finished{false};
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QThread> worker(QThread::create([&] {
        outcome = runBlocking<int, CustomError>(timeoutSeconds, std::move(operation));
        finished = true;
    }));
    worker->start();
    // Going straight to worker->wait() would block the main thread, and the operation that the
    // worker waits for could not run there.
    EXPECT_TRUE(test::waitUntil([&] { return finished.load(); }, 20000));
    worker->wait();
    if (elapsedMs)
        *elapsedMs = timer.elapsed();
    return *outcome;
}

} // namespace

TEST(RunBlocking, HolderKeepsTheFirstResultAndDropsLateOnes)
{
    RunBlocking<int, CustomError> holder;
    EXPECT_FALSE(holder.value());
    EXPECT_TRUE(holder.store(1));
    EXPECT_FALSE(holder.store(2));
    EXPECT_EQ(std::get<0>(*holder.value()), 1);

    RunBlocking<int, CustomError> abandoned;
    abandoned.abandon();
    EXPECT_FALSE(abandoned.store(3));
    // The deadline is an hour away, so the test ends promptly only if an abandoned holder returns
    // at once.
    EXPECT_FALSE(abandoned.wait(std::chrono::steady_clock::now() + 1h));
}

TEST(RunBlocking, ReturnsTheResultOfWorkThatEndsInTime)
{
    // At scale 0.01 the 5 s time-out lasts about 50 ms and the 1 s of work about 10 ms, so the
    // work still finishes first.
    Clock::setScaleForTesting(0.01);
    std::atomic<bool> onMain{false};
    // A copied stop token shares its stop state, so it can still be asked after the operation has
    // ended.
    std::shared_ptr<std::stop_token> seenToken = std::make_shared<std::stop_token>();
    const Outcome outcome = runOnWorker(5.0, [&](std::stop_token stop, auto done) {
        onMain = MainQueue::isMainThread();
        *seenToken = stop;
        // One second of real work, scaled like every delay.
        MainQueue::after(1s, [done] { done(42); });
    });
    // This has to stop the test on failure, because std::get throws when the variant holds another
    // alternative.
    ASSERT_EQ(outcome.index(), 0u);
    EXPECT_EQ(std::get<0>(outcome), 42);
    EXPECT_TRUE(onMain);
    EXPECT_FALSE(seenToken->stop_requested());
}

TEST(RunBlocking, HandsOverTheOperationsError)
{
    const Outcome outcome =
        runOnWorker(5.0, [](std::stop_token, auto done) { done(CustomError::serverError(401, "expired")); });
    ASSERT_EQ(outcome.index(), 1u);
    EXPECT_EQ(std::get<1>(outcome), CustomError::serverError(401, "expired"));
}

TEST(RunBlocking, WorkThatNeverEndsTimesOutWithTheRequestedSecondsAndIsCancelled)
{
    Clock::setScaleForTesting(0.01);
    auto token = std::make_shared<std::stop_token>();
    std::function<void(std::variant<int, CustomError>)> lateDone;
    qint64 elapsed = 0;
    const Outcome outcome = runOnWorker(
        5.0,
        [&](std::stop_token stop, auto done) {
            *token = stop;
            // Keeping the callback without calling it forces the time-out and allows a late call
            // after runBlocking() has returned.
            lateDone = done;
        },
        &elapsed);
    ASSERT_EQ(outcome.index(), 2u);
    // The outcome reports the 5.0 seconds asked for, not the scaled wait of 0.05.
    EXPECT_EQ(std::get<2>(outcome).seconds, 5.0);
    EXPECT_TRUE(token->stop_requested());
    // It waited out the whole time-out (scaled like every delay) before it gave up.
    EXPECT_GE(elapsed, Clock::scaledMs(5s));
    // A late answer goes nowhere.
    lateDone(7);
}

TEST(RunBlocking, RefusesTheMainThreadAndBadTimeouts)
{
    bool started = false;
    const Operation operation = [&](std::stop_token, auto done) {
        started = true;
        done(1);
    };
    // Called directly on the main thread, where waiting would block the very loop the operation
    // needs; the answer is a time-out outcome and the operation is not started.
    const Outcome onMain = runBlocking<int, CustomError>(1.0, operation);
    ASSERT_EQ(onMain.index(), 2u);
    EXPECT_EQ(std::get<2>(onMain).seconds, 1.0);

    const Outcome negative = runOnWorker(-1.0, operation);
    EXPECT_EQ(negative.index(), 2u);
    const Outcome infinite = runOnWorker(std::numeric_limits<double>::infinity(), operation);
    EXPECT_EQ(infinite.index(), 2u);
    // Gives an operation that had been queued by mistake the chance to run, so that started
    // staying false means none was queued.
    QCoreApplication::processEvents();
    EXPECT_FALSE(started);
}
