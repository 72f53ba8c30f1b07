/*
 * Checks value streams: BehaviorRelay, which replays its current value to a new subscriber,
 * PublishSubject, which does not, and the operators between source and subscriber. Plain operators
 * deliver within the call that emits, so their results are compared at once. Debounce, delay and
 * observeOnMain deliver later on the main thread, so those tests wait, with the clock scaled where
 * a delay is involved.
 */
#include "base/BehaviorRelay.h"
#include "base/Clock.h"
#include "base/PublishSubject.h"
#include "support/TestEnvironment.h"

#include <atomic>
#include <gtest/gtest.h>
#include <QThread>

using namespace fw;
using namespace std::chrono_literals;

TEST(BehaviorRelay, ReplaysTheCurrentValueThenFollowsChanges)
{
    BehaviorRelay<int> relay(1);
    std::vector<int> seen;
    DisposeBag bag;
    relay.asObservable().subscribe([&](int v) { seen.push_back(v); }).disposed(bag);
    relay.accept(2);
    // Accepting the same value again still notifies; dropping repeats is left to
    // distinctUntilChanged.
    relay.accept(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(relay.value(), 2);
    bag.clear();
    relay.accept(3);
    EXPECT_EQ(seen.size(), 3u);
}

TEST(BehaviorRelay, ValueIsSafeToReadWhileAnotherThreadWrites)
{
    BehaviorRelay<QString> relay(QStringLiteral("start"));
    std::atomic<bool> done{false};
    QThread* writer = QThread::create([&] {
        for (int i = 0; i < 20000; ++i)
            relay.accept(QString::number(i));
        done = true;
    });
    writer->start();
    // The value is "start" or a number at all times, so an empty text would mean a read caught
    // halfway through a write.
    while (!done)
        EXPECT_FALSE(relay.value().isEmpty());
    writer->wait();
    delete writer;
    EXPECT_EQ(relay.value(), "19999");
}

TEST(PublishSubject, OnlyCurrentSubscribersReceive)
{
    PublishSubject<int> subject;
    // Emitted before anyone subscribes and therefore lost, where a relay would have kept it.
    subject.onNext(0);
    std::vector<int> seen;
    auto subscription = subject.asObservable().subscribe([&](int v) { seen.push_back(v); });
    subject.onNext(1);
    subscription.dispose();
    subject.onNext(2);
    EXPECT_EQ(seen, std::vector<int>{1});
}

TEST(Observable, SynchronousOperatorsTable)
{
    PublishSubject<int> subject;
    const auto source = subject.asObservable();
    std::vector<int> skipped, distinct, filtered, mapped, started, taken;
    std::vector<std::pair<int, int>> pairs;
    DisposeBag bag;
    source.skip(2).subscribe([&](int v) { skipped.push_back(v); }).disposed(bag);
    source.distinctUntilChanged().subscribe([&](int v) { distinct.push_back(v); }).disposed(bag);
    source.filter([](int v) { return v % 2 == 0; })
        .subscribe([&](int v) { filtered.push_back(v); })
        .disposed(bag);
    source.map([](int v) { return v * 10; }).subscribe([&](int v) { mapped.push_back(v); }).disposed(bag);
    source.startWith(-1).subscribe([&](int v) { started.push_back(v); }).disposed(bag);
    source.take(2).subscribe([&](int v) { taken.push_back(v); }).disposed(bag);
    source.pairwise().subscribe([&](const auto& p) { pairs.push_back(p); }).disposed(bag);

    // All seven chains see the same five values. For example, skip(2) loses both ones and passes
    // 2, 2, 3, while pairwise holds back the first value and makes four pairs out of five.
    for (int v : {1, 1, 2, 2, 3})
        subject.onNext(v);

    EXPECT_EQ(skipped, (std::vector<int>{2, 2, 3}));
    EXPECT_EQ(distinct, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(filtered, (std::vector<int>{2, 2}));
    EXPECT_EQ(mapped, (std::vector<int>{10, 10, 20, 20, 30}));
    EXPECT_EQ(started, (std::vector<int>{-1, 1, 1, 2, 2, 3}));
    EXPECT_EQ(taken, (std::vector<int>{1, 1}));
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 2}, {2, 3}}));
}

TEST(Observable, OperatorStateBelongsToEachSubscription)
{
    BehaviorRelay<int> relay(5);
    // One observable, subscribed twice. The first subscription skips the replayed 5 and gets 6 and
    // 7; the second skips the replayed 6 and gets 7. With a shared count the second would have
    // received 6 as well.
    const auto skipFirst = relay.asObservable().skip(1);
    std::vector<int> a, b;
    DisposeBag bag;
    skipFirst.subscribe([&](int v) { a.push_back(v); }).disposed(bag);
    relay.accept(6);
    skipFirst.subscribe([&](int v) { b.push_back(v); }).disposed(bag);
    relay.accept(7);
    EXPECT_EQ(a, (std::vector<int>{6, 7}));
    EXPECT_EQ(b, (std::vector<int>{7}));
}

TEST(Observable, TakeEndsTheSubscriptionEvenWhenTheReplayFillsIt)
{
    BehaviorRelay<int> relay(1);
    std::vector<int> seen;
    // The replay arrives inside subscribe, before the caller could hold a handle, so take(1) has
    // to end the subscription by itself.
    relay.asObservable().take(1).subscribe([&](int v) { seen.push_back(v); });
    relay.accept(2);
    EXPECT_EQ(seen, std::vector<int>{1});
}

TEST(Observable, DebounceDeliversTheLastValueOnceQuietOnTheMainThread)
{
    // Two seconds become 20 ms.
    Clock::setScaleForTesting(0.01);
    PublishSubject<int> subject;
    std::vector<int> seen;
    bool onMain = false;
    DisposeBag bag;
    subject.asObservable()
        .debounce(2s)
        .subscribe([&](int v) {
            onMain = MainQueue::isMainThread();
            seen.push_back(v);
        })
        .disposed(bag);
    QThread* producer = QThread::create([&] {
        for (int v : {1, 2, 3})
            subject.onNext(v);
    });
    producer->start();
    // The main thread is blocked here, so the whole burst is emitted before anything can be
    // delivered on it.
    producer->wait();
    delete producer;
    ASSERT_TRUE(test::waitUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, std::vector<int>{3});
    EXPECT_TRUE(onMain);
    // A later value, after its own quiet period, comes next: a second delivery of the burst would have
    // been due before it.
    subject.onNext(4);
    // Accepts more than two values, so that a surplus delivery is reported by the comparison below
    // and not as a timeout.
    ASSERT_TRUE(test::waitUntil([&] { return seen.size() >= 2; }));
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));
}

TEST(Observable, DelayAndObserveOnMainKeepOrderAndStopWhenDisposed)
{
    Clock::setScaleForTesting(0.01);
    PublishSubject<int> subject;
    std::vector<int> delayed, onMain;
    auto delaySub = subject.asObservable().delay(1s).subscribe([&](int v) { delayed.push_back(v); });
    auto mainSub = subject.asObservable().observeOnMain().subscribe([&](int v) { onMain.push_back(v); });
    subject.onNext(1);
    subject.onNext(2);
    // Even values emitted on the main thread are queued, so nothing has arrived yet.
    EXPECT_TRUE(onMain.empty());
    ASSERT_TRUE(test::waitUntil([&] { return delayed.size() == 2 && onMain.size() == 2; }));
    EXPECT_EQ(delayed, (std::vector<int>{1, 2}));
    EXPECT_EQ(onMain, (std::vector<int>{1, 2}));

    // Later subscriptions that stay see the next value after the first ones would have.
    std::vector<int> delayedLater, onMainLater;
    auto delayProbe = subject.asObservable().delay(1s).subscribe([&](int v) { delayedLater.push_back(v); });
    auto mainProbe =
        subject.asObservable().observeOnMain().subscribe([&](int v) { onMainLater.push_back(v); });
    // Emitted before the disposals, so its delivery is already under way for all four
    // subscriptions; disposing must stop it for the first two.
    subject.onNext(3);
    delaySub.dispose();
    mainSub.dispose();
    // An absence cannot be waited for. The probes subscribed after the disposed pair, so once they
    // have the 3, the others would have had it too.
    ASSERT_TRUE(test::waitUntil([&] { return delayedLater.size() == 1 && onMainLater.size() == 1; }));
    EXPECT_EQ(delayed.size(), 2u);
    EXPECT_EQ(onMain.size(), 2u);
}
