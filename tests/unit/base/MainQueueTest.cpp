/*
 * Checks the two ways in which work reaches other code: queued on the main thread, or delivered at
 * once to observers of a name. MainQueue calls never run inside the call that queues them, so
 * those tests wait until the results are in. NotificationCenter runs its observers within post, so
 * the results are compared directly afterwards.
 */
#include "base/MainQueue.h"

#include "base/Clock.h"
#include "base/NotificationCenter.h"
#include "support/TestEnvironment.h"

#include <atomic>
#include <gtest/gtest.h>
#include <QObject>
#include <QThread>

using namespace fw;
using namespace std::chrono_literals;

TEST(MainQueue, AsyncIsQueuedAndInOrderEvenOnTheMainThread)
{
    QStringList order;
    MainQueue::async([&] { order << "a"; });
    order << "sync";
    // When b runs, c is already in the queue, so the d it adds comes last. Running d at once would
    // give b, d, c.
    MainQueue::async([&] {
        order << "b";
        MainQueue::async([&] { order << "d"; });
    });
    MainQueue::async([&] { order << "c"; });
    ASSERT_TRUE(test::waitUntil([&] { return order.size() == 5; }));
    EXPECT_EQ(order, (QStringList{"sync", "a", "b", "c", "d"}));
}

TEST(MainQueue, AsyncFromAnotherThreadRunsOnTheMainThreadInOrder)
{
    // Needs no lock: the queued calls and the condition of the wait both run on the main thread.
    std::vector<int> seen;
    std::atomic<bool> wrongThread{false};
    QThread* thread = QThread::create([&] {
        for (int i = 0; i < 100; ++i)
            MainQueue::async([&, i] {
                if (!MainQueue::isMainThread())
                    wrongThread = true;
                seen.push_back(i);
            });
    });
    thread->start();
    ASSERT_TRUE(test::waitUntil([&] { return seen.size() == 100; }));
    thread->wait();
    delete thread;
    EXPECT_FALSE(wrongThread);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST(MainQueue, AfterIsScaledThroughTheClock)
{
    Clock::setScaleForTesting(0.001);
    bool fired = false;
    // An hour, scaled to 3.6 s, would time the wait out at the default scale.
    MainQueue::after(std::chrono::hours(1) / 1000, [&] { fired = true; });
    EXPECT_TRUE(test::waitUntil([&] { return fired; }, 2000));
}

TEST(MainQueue, AfterFromAnotherThreadRunsOnTheMainThread)
{
    std::atomic<bool> onMain{false};
    bool fired = false;
    QThread* thread = QThread::create([&] {
        // The worker has no event loop and ends right after this call, so the delay cannot depend
        // on that thread.
        MainQueue::after(1ms, [&] {
            // Set before fired, so it is final once the wait ends.
            onMain = MainQueue::isMainThread();
            fired = true;
        });
    });
    thread->start();
    ASSERT_TRUE(test::waitUntil([&] { return fired; }));
    thread->wait();
    delete thread;
    EXPECT_TRUE(onMain);
}

TEST(NotificationCenter, DeliversSynchronouslyWithUserInfoToObserversOfThatName)
{
    NotificationCenter center;
    QStringList got;
    auto first = center.addObserver(
        "didGetUrl", [&](const Notification& n) { got << "1:" + n.userInfo["url"].toString(); });
    // The returned handle is dropped, yet the observer stays: ending it takes dispose() or the end
    // of a context.
    center.addObserver("didGetUrl",
                       [&](const Notification& n) { got << "2:" + n.userInfo["url"].toString(); });
    center.addObserver("other", [&](const Notification&) { got << "other"; });
    center.post("didGetUrl", {{"url", "https://x"}});
    EXPECT_EQ(got, (QStringList{"1:https://x", "2:https://x"}));
    first.dispose();
    center.post("didGetUrl", {{"url", "y"}});
    EXPECT_EQ(got.last(), "2:y");
    EXPECT_EQ(got.size(), 3);
}

TEST(NotificationCenter, ObserverEndsWithItsContext)
{
    NotificationCenter center;
    int count = 0;
    auto* context = new QObject;
    center.addObserver(
        "n", [&](const Notification&) { ++count; }, context);
    center.post("n");
    // The handle was not kept, so deleting the context is what ends the observer; the second post
    // must not reach it.
    delete context;
    center.post("n");
    EXPECT_EQ(count, 1);
}

TEST(NotificationCenter, ObserverMayRemoveItselfWhileBeingNotified)
{
    NotificationCenter center;
    int count = 0;
    Disposable self;
    self = center.addObserver("n", [&](const Notification&) {
        ++count;
        // Changes the list of observers while the center is going through it, which post has to
        // bear.
        self.dispose();
    });
    center.post("n");
    center.post("n");
    EXPECT_EQ(count, 1);
}
